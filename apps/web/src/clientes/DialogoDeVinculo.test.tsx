import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it, vi } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { toastsAtuais } from '../ui/toasts';
import { DialogoDeVinculo } from './DialogoDeVinculo';

usarServidor();

function abrir(props: Partial<Parameters<typeof DialogoDeVinculo>[0]>, responder: () => Response) {
  const enviados: unknown[] = [];
  servidor.use(
    http.post(`${API}/customers/pagina`, () => HttpResponse.json({ itens: [{ id: 'cli-vip', name: 'Dra. Helena Vasconcelos', phone: null, organization: null }] })),
    http.put(`${API}/crm/organizations/org-2/contacts`, async ({ request }) => {
      enviados.push(await request.json());
      return responder();
    }),
  );
  const aoFechar = vi.fn();
  render(<DialogoDeVinculo organizationId="org-2" aoFechar={aoFechar} {...props} />, { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) });
  return { enviados, aoFechar, pessoa: userEvent.setup() };
}

// They type as a person does: a loaded machine needs more than the default 5 s.
describe('the link dialog', { timeout: 15_000 }, () => {
  it('sends the role decision_maker as a decision maker though the box is not ticked', async () => {
    const { enviados, aoFechar, pessoa } = abrir({}, () => HttpResponse.json({}));
    const salvar = screen.getByRole('button', { name: 'Salvar' });
    expect(salvar).toBeDisabled();
    await pessoa.type(screen.getByRole('combobox', { name: 'Pessoa' }), 'Hel');
    await pessoa.click(await screen.findByRole('option', { name: 'Dra. Helena Vasconcelos' }));
    await pessoa.selectOptions(screen.getByLabelText('Papel na compra'), 'decision_maker');
    expect(screen.getByRole('checkbox', { name: 'Toma a decisão final' })).not.toBeChecked();
    await pessoa.click(salvar);
    await vi.waitFor(() => expect(aoFechar).toHaveBeenCalled());
    expect(enviados).toEqual([{ customerId: 'cli-vip', jobTitle: null, department: null, buyingRole: 'decision_maker', influence: 3, isDecisionMaker: true }]);
    expect(toastsAtuais()).toContainEqual(expect.objectContaining({ tom: 'sucesso', titulo: 'Pessoa vinculada.' }));
  });

  it('edits the link it was given, sending the link alone, and stays open on a refusal', async () => {
    const atual = { customerId: 'cli-portugal', nome: 'Inês Carvalho', jobTitle: 'Sócia', department: null, buyingRole: 'decision_maker', influence: 4, isDecisionMaker: false };
    const { enviados, aoFechar, pessoa } = abrir({ atual }, () => HttpResponse.json({ message: 'Escolha a pessoa.', statusCode: 422 }, { status: 422 }));
    expect(screen.getByRole('heading', { name: 'Papel na compra' })).toBeInTheDocument();
    expect(screen.getByLabelText('Pessoa')).toHaveValue('Inês Carvalho');
    await pessoa.selectOptions(screen.getByLabelText('Influência (1–5)'), '5');
    await pessoa.click(screen.getByRole('button', { name: 'Salvar' }));
    await vi.waitFor(() => expect(toastsAtuais()).toContainEqual(expect.objectContaining({ tom: 'erro', titulo: 'Escolha a pessoa.' })));
    expect(enviados).toEqual([{ customerId: 'cli-portugal', jobTitle: 'Sócia', department: null, buyingRole: 'decision_maker', influence: 5, isDecisionMaker: true }]);
    expect(aoFechar).not.toHaveBeenCalled();
    expect(screen.getByLabelText('Influência (1–5)')).toHaveValue('5');
  });
});
