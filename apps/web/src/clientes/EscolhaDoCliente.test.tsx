import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it, vi } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { EscolhaDoCliente } from './EscolhaDoCliente';

usarServidor();

function abrir(inicial?: string) {
  const buscas: unknown[] = [];
  servidor.use(
    http.post(`${API}/customers/pagina`, async ({ request }) => {
      buscas.push(await request.json());
      const achados = JSON.stringify(buscas.at(-1)).includes('Hel')
        ? [{ id: 'cli-vip', name: 'Dra. Helena Vasconcelos', phone: null, organization: { id: 'org-2', tradeName: 'Horizonte' } }, { id: 'cli-sem-nome', name: null, phone: '5511900000000', organization: null }]
        : [];
      return HttpResponse.json({ itens: achados });
    }),
  );
  const aoEscolher = vi.fn();
  render(<EscolhaDoCliente rotulo="Cliente" inicial={inicial} aoEscolher={aoEscolher} />, { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) });
  return { buscas, aoEscolher, pessoa: userEvent.setup(), caixa: screen.getByRole('combobox', { name: 'Cliente' }) };
}

// They type as a person does: a loaded machine needs more than the default 5 s.
describe('the customer picker', { timeout: 15_000 }, () => {
  it('offers what the platform found, with the company, and forgets the choice once the text changes', async () => {
    const { aoEscolher, pessoa, caixa } = abrir();
    await pessoa.type(caixa, 'Hel');
    expect(await screen.findByRole('option', { name: /^Dra\. Helena Vasconcelos/ })).toHaveTextContent('Dra. Helena Vasconcelos · Horizonte');
    expect(screen.getByRole('option', { name: '5511900000000' })).toBeInTheDocument();
    await pessoa.click(screen.getByRole('option', { name: /^Dra\. Helena Vasconcelos/ }));
    expect(aoEscolher).toHaveBeenLastCalledWith({ id: 'cli-vip', nome: 'Dra. Helena Vasconcelos' });
    expect(caixa).toHaveValue('Dra. Helena Vasconcelos');
    await pessoa.type(caixa, 'x');
    expect(aoEscolher).toHaveBeenLastCalledWith(null);
  });

  it.each([
    ['one letter', 'H', 'Digite ao menos duas letras.'],
    ['nobody found', 'Zz', 'Nenhum cliente com "Zz".'],
  ])('tells why the list is empty: %s', async (_caso, texto, aviso) => {
    const { pessoa, caixa } = abrir();
    await pessoa.type(caixa, texto);
    expect(await screen.findByText(aviso)).toBeInTheDocument();
  });

});
