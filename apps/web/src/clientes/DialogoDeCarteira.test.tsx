import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { filaDeToasts, toastsAtuais } from '../ui/toasts';
import { DialogoDeCarteira } from './DialogoDeCarteira';

usarServidor();
afterEach(() => filaDeToasts.clear());

const carteira = (n: number, minha = false) => ({ id: `cart-${n}`, nome: `Carteira ${n}`, minha, dono: { nome: minha ? 'Eu' : 'Bruno Carvalho' }, totalClientes: n });

/** The dialog over a stand-in of `paginas` (by cursor) that answers additions with `adicao`. */
function abrir(paginas: Record<string, unknown>, adicao: () => Response = () => HttpResponse.json({ adicionados: 2, jaIncluidos: 0, semVaga: 0, falhas: [] })) {
  const buscas: Record<string, string>[] = [];
  const enviados: unknown[] = [];
  servidor.use(
    http.get(`${API}/carteiras/onde-posso-adicionar`, ({ request }) => {
      const params = Object.fromEntries(new URL(request.url).searchParams);
      buscas.push(params);
      const pagina = paginas[params.cursor ?? ''];
      return pagina instanceof Response ? pagina : HttpResponse.json(pagina ?? { itens: [], proximoCursor: null });
    }),
    http.post(`${API}/carteiras/:id/clientes`, async ({ request, params }) => {
      enviados.push({ id: params.id, corpo: await request.json() });
      return adicao();
    }),
    http.post(`${API}/carteiras`, async ({ request }) => {
      enviados.push({ nova: await request.json() });
      return HttpResponse.json({ id: 'cart-nova-1', nome: 'Reativar' });
    }),
  );
  const aoFechar = vi.fn();
  const consultas = criarQueryClient();
  render(
    <MemoryRouter initialEntries={['/onboarding/app/clientes']}>
      <Routes>
        <Route path="/onboarding/app/clientes" element={<DialogoDeCarteira ids={['c1', 'c2']} aoFechar={aoFechar} />} />
        <Route path="/onboarding/app/carteiras/:id" element={<p>página da carteira</p>} />
      </Routes>
    </MemoryRouter>,
    { wrapper: comAplicacao(new Sessao(API), consultas) },
  );
  return { buscas, enviados, aoFechar, consultas };
}

describe('adding the selected customers to a portfolio', { timeout: 20_000 }, () => {
  it('lists whose each portfolio is, pages 20 at a time and adds the selected', async () => {
    const u = userEvent.setup();
    const { buscas, enviados, aoFechar, consultas } = abrir({ '': { itens: [carteira(1, true), carteira(3)], proximoCursor: '20' }, '20': { itens: [carteira(21)], proximoCursor: null } });
    // The customers' list and the CRM's, as on screen before the run.
    const listas = [['customers', 'pagina', { ordem: 'recente' }], ['crm', 'clientes', { visao: 'todos' }]];
    for (const chave of listas) consultas.setQueryData(chave, { itens: [] });
    expect(screen.getByText('2 clientes selecionados. Nada é copiado: a carteira só agrupa.')).toBeTruthy();
    expect(await screen.findByRole('radio', { name: 'Carteira 1', description: 'Sua carteira · 1 cliente' })).toBeTruthy();
    expect(screen.getByRole('radio', { name: 'Carteira 3', description: 'Carteira de Bruno Carvalho · 3 clientes' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Adicionar' })).toHaveProperty('disabled', true);

    await u.click(screen.getByRole('button', { name: 'Carregar mais carteiras' }));
    await u.click(await screen.findByRole('radio', { name: 'Carteira 21' }));
    expect(screen.queryByRole('button', { name: 'Carregar mais carteiras' })).toBeNull();
    expect(buscas).toEqual([{ limit: '20' }, { limit: '20', cursor: '20' }]);

    await u.click(screen.getByRole('button', { name: 'Adicionar' }));
    await vi.waitFor(() => expect(aoFechar).toHaveBeenCalled());
    expect(enviados).toEqual([{ id: 'cart-21', corpo: { customerIds: ['c1', 'c2'], origem: 'clientes' } }]);
    expect(toastsAtuais()).toEqual([{ tom: 'sucesso', titulo: '2 clientes adicionados à carteira.' }]);
    expect(listas.map((chave) => consultas.getQueryState(chave)?.isInvalidated)).toEqual([true, true]);
  });

  it.each([
    ['no portfolio at all', '', 'Você ainda não tem carteira ativa em que possa adicionar clientes. Crie uma nova — os selecionados entram nela.'],
    ['none with that name', 'zzz', 'Nenhuma carteira ativa com esse nome em que você possa adicionar clientes.'],
  ])('says so when there is %s', async (_caso, termo, texto) => {
    const { buscas } = abrir({});
    if (termo) await userEvent.setup().type(screen.getByLabelText('Buscar carteira pelo nome'), termo);
    expect(await screen.findByText(texto)).toBeTruthy();
    if (termo) expect(buscas.at(-1)).toEqual({ q: termo, limit: '20' });
  });

  it.each([
    ['no answer: the platform may have added them', () => HttpResponse.error(), 'Não foi possível confirmar o resultado — repetir é seguro.'],
    ['a refusal with its message', () => HttpResponse.json({ message: 'Você não pode adicionar clientes a esta carteira.' }, { status: 403 }), 'Você não pode adicionar clientes a esta carteira.'],
    ['a failure without one', () => new HttpResponse(null, { status: 500 }), 'Não foi possível adicionar.'],
  ])('keeps the dialog open on %s', async (_caso, resposta, texto) => {
    const u = userEvent.setup();
    const { aoFechar } = abrir({ '': { itens: [carteira(1, true)], proximoCursor: null } }, resposta);
    await u.click(await screen.findByRole('radio', { name: 'Carteira 1' }));
    await u.click(screen.getByRole('button', { name: 'Adicionar' }));
    expect((await screen.findByRole('alert')).textContent).toBe(texto);
    expect(screen.getByRole('button', { name: 'Adicionar' })).toHaveProperty('disabled', false);
    expect(aoFechar).not.toHaveBeenCalled();
  });

  it('shows why the list was refused', async () => {
    abrir({ '': HttpResponse.json({ message: 'Você não tem permissão para usar carteiras de clientes.' }, { status: 403 }) });
    expect((await screen.findByRole('alert')).textContent).toBe('Você não tem permissão para usar carteiras de clientes.');
  });

  it('creates a new portfolio with the selected and opens it', async () => {
    const u = userEvent.setup();
    const { enviados } = abrir({});
    await u.click(await screen.findByRole('button', { name: 'Criar carteira nova' }));
    expect(screen.getByRole('button', { name: 'Criar carteira' })).toHaveProperty('disabled', true);
    await u.type(screen.getByLabelText('Nome da carteira'), '  Reativar {Enter}');
    expect(await screen.findByText('página da carteira')).toBeTruthy();
    expect(enviados).toEqual([{ nova: { nome: 'Reativar', customerIds: ['c1', 'c2'] } }]);
  });
});
