import { act, render, renderHook, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it, vi } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { ToastHost } from '../ui/ToastHost';
import { aplicarModelo, modelos } from './fluxo';
import { chavesDeAgentes, esquemaDoAgente, useAgentes, useReordenarAgentes, type Agent } from './api';
import { CONFIRMAR_MODO_GARANTIDO, TITULO_DO_MODO_GARANTIDO, useAlternarStatusDoAgente } from './use-alternar-status-do-agente';

usarServidor();

// The engine's own template passes the guaranteed-mode check; a webhook step never does.
const pesquisa = modelos.find((m) => m.id === 'pesquisa-satisfacao')!;
const fluxoBom = aplicarModelo({ nodes: [], edges: [] }, pesquisa, { instancia: 't' }).fluxo;
const comWebhook = { ...fluxoBom, nodes: [...fluxoBom.nodes, { id: 'w', type: 'webhook', position: { x: 0, y: 900 }, data: { url: 'https://exemplo.com.br/gancho' } }] };
const agente = (campos: Record<string, unknown>): Agent => esquemaDoAgente.parse({ id: 'agt 1', name: 'Lia', status: 'paused', ...campos });

/** Every activation request: its path and body. */
function registrarAtivacoes(responder: (corpo: unknown, n: number) => Response) {
  const pedidos: { caminho: string; corpo: unknown }[] = [];
  servidor.use(
    http.patch(`${API}/agents/:id/activate`, async ({ request }) => {
      const texto = await request.text();
      const corpo = texto ? JSON.parse(texto) : null;
      pedidos.push({ caminho: new URL(request.url).pathname, corpo });
      return responder(corpo, pedidos.length);
    }),
  );
  return pedidos;
}

function Interruptor({ a, aoConcluir }: { a: Agent; aoConcluir: () => void }) {
  const { alternar, dialogo, ocupado } = useAlternarStatusDoAgente();
  return (
    <>
      <button type="button" onClick={() => alternar(a, 'activate', { aoConcluir })} disabled={ocupado}>
        Ativar
      </button>
      {dialogo}
      <ToastHost />
    </>
  );
}

const montar = (a: Agent, aoConcluir = vi.fn()) => {
  render(<Interruptor a={a} aoConcluir={aoConcluir} />, { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) });
  return aoConcluir;
};
const ativo = (a: Agent) => HttpResponse.json({ ...a, flow: fluxoBom, status: 'active' });

describe('switching an agent on', { timeout: 20_000 }, () => {
  it('a guaranteed-mode agent asks before any request; cancelling sends nothing, confirming sends the flag once', async () => {
    const a = agente({ modoDoFluxo: 'garantido', flow: fluxoBom });
    const pedidos = registrarAtivacoes(() => ativo(a));
    const aoConcluir = montar(a);
    await userEvent.click(screen.getByRole('button', { name: 'Ativar' }));
    expect(screen.getByRole('dialog', { name: TITULO_DO_MODO_GARANTIDO })).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Cancelar' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(pedidos).toEqual([]);

    await userEvent.click(screen.getByRole('button', { name: 'Ativar' }));
    await userEvent.click(screen.getByRole('button', { name: CONFIRMAR_MODO_GARANTIDO }));
    await waitFor(() => expect(aoConcluir).toHaveBeenCalledTimes(1));
    expect(pedidos).toEqual([{ caminho: '/agents/agt%201/activate', corpo: { confirmarModoGarantido: true } }]);
  });

  it('a script-mode agent goes out at once, with no body', async () => {
    const a = agente({ modoDoFluxo: 'qualquer', flow: fluxoBom });
    const pedidos = registrarAtivacoes(() => ativo(a));
    const aoConcluir = montar(a);
    await userEvent.click(screen.getByRole('button', { name: 'Ativar' }));
    await waitFor(() => expect(aoConcluir).toHaveBeenCalled());
    expect(pedidos).toEqual([{ caminho: '/agents/agt%201/activate', corpo: null }]);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('the platform asking for the confirmation opens it instead of failing, then one request carries the flag', async () => {
    const a = agente({ flow: fluxoBom });
    const pedidos = registrarAtivacoes((_, n) =>
      n === 1 ? HttpResponse.json({ message: 'Confirme o modo garantido.', code: 'CONFIRMACAO_DO_MODO_GARANTIDO' }, { status: 409 }) : ativo(a),
    );
    const aoConcluir = montar(a);
    await userEvent.click(screen.getByRole('button', { name: 'Ativar' }));
    await userEvent.click(await screen.findByRole('button', { name: CONFIRMAR_MODO_GARANTIDO }));
    await waitFor(() => expect(aoConcluir).toHaveBeenCalledTimes(1));
    expect(pedidos.map((p) => p.corpo)).toEqual([null, { confirmarModoGarantido: true }]);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('a guaranteed-mode flow that fails its check shows the first finding and sends nothing', async () => {
    const pedidos = registrarAtivacoes(() => HttpResponse.json({}));
    montar(agente({ modoDoFluxo: 'garantido', flow: comWebhook }));
    await userEvent.click(screen.getByRole('button', { name: 'Ativar' }));
    expect(await screen.findByText(/sistema externo/)).toBeInTheDocument();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(pedidos).toEqual([]);
  });
});

describe('the manual order', { timeout: 20_000 }, () => {
  it('a poll answering while the reorder is held keeps the new order, and the platform settles it', async () => {
    let ordem = ['a', 'b', 'c'];
    let soltar: () => void = () => undefined;
    const lista = () => HttpResponse.json(ordem.map((id) => ({ id, name: id.toUpperCase(), status: 'draft' })));
    servidor.use(
      http.get(`${API}/agents`, lista),
      http.get(`${API}/agents/:id`, ({ params }) => HttpResponse.json({ id: params.id, name: 'Um', status: 'draft' })),
      http.patch(`${API}/agents/reorder`, async ({ request }) => {
        const { orderedIds } = (await request.json()) as { orderedIds: string[] };
        await new Promise<void>((r) => (soltar = r));
        ordem = orderedIds;
        return lista();
      }),
    );
    const consultas = criarQueryClient();
    const { result } = renderHook(
      () => ({ lista: useAgentes(), reordenar: useReordenarAgentes(() => undefined) }),
      { wrapper: comAplicacao(new Sessao(API), consultas) },
    );
    // A single record under the same root must come through the optimistic step untouched.
    await consultas.fetchQuery({ queryKey: ['agents', 'a'], queryFn: () => ({ id: 'a', name: 'Um' }) });
    await waitFor(() => expect(result.current.lista.data?.map((a) => a.id)).toEqual(['a', 'b', 'c']));

    act(() => result.current.reordenar.mutate(['c', 'a', 'b']));
    await waitFor(() => expect(result.current.lista.data?.map((a) => a.id)).toEqual(['c', 'a', 'b']));
    const ids = () => consultas.getQueryData<Agent[]>(chavesDeAgentes.lista({ status: null }))?.map((a) => a.id);
    const sondagem = await act(() => result.current.lista.refetch());
    expect(sondagem.data?.map((a) => a.id)).toEqual(['c', 'a', 'b']);
    expect(ids()).toEqual(['c', 'a', 'b']);
    expect(consultas.getQueryData(['agents', 'a'])).toEqual({ id: 'a', name: 'Um' });

    act(() => soltar());
    await waitFor(() => expect(result.current.reordenar.isSuccess).toBe(true));
    await waitFor(() => expect(consultas.isFetching()).toBe(0));
    expect(ids()).toEqual(['c', 'a', 'b']);
  });
});
