import { QueryClient } from '@tanstack/react-query';
import { act, renderHook, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it, vi } from 'vitest';
import { chavesDeComplementos } from '../conversa/complementos/api';
import { chavesDeConversas } from '../conversas/api';
import { Sessao } from '../sessao/sessao';
import { abrir, comAplicacao, lembrarSessao, sessaoComPapel } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { useBatimento, useVigiaDePolitica } from './vigias';

usarServidor();

describe('global search', () => {
  it('shows local screens before the server answers, sends nothing under two letters, and Enter navigates', async () => {
    await lembrarSessao();
    const buscas: string[] = [];
    let responder: () => void = () => undefined;
    servidor.use(
      ...sessaoComPapel('manager'),
      http.get(`${API}/busca`, async ({ request }) => {
        buscas.push(new URL(request.url).searchParams.get('q') ?? '');
        await new Promise<void>((r) => (responder = r));
        return HttpResponse.json({ itens: [{ tipo: 'conversa', id: 'c1', titulo: 'Mariana Teixeira', detalhe: null, em: null, href: '/onboarding/app/inbox/c1' }] });
      }),
    );
    abrir('/onboarding/app/clientes');
    await screen.findByRole('heading', { name: 'Clientes' }, { timeout: 10_000 });
    const pessoa = userEvent.setup();
    const botao = screen.getByRole('button', { name: 'Buscar (Ctrl + K)' });
    botao.focus();
    await pessoa.keyboard('{Control>}k{/Control}');
    const campo = await screen.findByRole('combobox', { name: 'Buscar' });

    await pessoa.type(campo, 'c');
    await new Promise((r) => setTimeout(r, 400));
    expect(screen.getByText('Digite pelo menos duas letras. Você vê somente o que já pode acessar.')).toBeInTheDocument();
    expect(buscas).toEqual([]);

    await pessoa.type(campo, 'onv');
    expect(await screen.findByRole('option', { name: /^Conversas/ })).toBeInTheDocument();
    expect(screen.queryByText('Mariana Teixeira')).toBeNull();
    await waitFor(() => expect(buscas).toEqual(['conv']));
    act(() => responder());
    expect(await screen.findByText('Mariana Teixeira')).toBeInTheDocument();

    await pessoa.keyboard('{ArrowDown}{Enter}');
    await waitFor(() => expect(window.location.pathname).toBe('/onboarding/app/inbox'));
    expect(screen.queryByRole('dialog', { name: 'Busca global' })).toBeNull();
    expect(botao).toHaveFocus();
  }, 20_000);
});

describe('the rail at medium widths', () => {
  it('opens an area as an overlay panel that its rail button, Escape and a click outside close', async () => {
    const largura = window.innerWidth;
    Object.defineProperty(window, 'innerWidth', { configurable: true, value: 900 });
    try {
      await lembrarSessao();
      servidor.use(...sessaoComPapel('manager'));
      abrir('/onboarding/app/clientes');
      await screen.findByRole('heading', { name: 'Clientes' }, { timeout: 30_000 });
      const pessoa = userEvent.setup();
      const botao = screen.getByRole('button', { name: 'Automação' });
      const painel = () => screen.queryByRole('navigation', { name: 'Automação' });

      await pessoa.click(botao);
      expect(painel()).toBeInTheDocument();
      await pessoa.click(botao); // the same rail button toggles it
      expect(painel()).toBeNull();

      await pessoa.click(botao);
      act(() => within(painel()!).getByRole('link', { name: 'Agentes IA' }).focus());
      await pessoa.keyboard('{Escape}');
      expect(painel()).toBeNull();
      expect(botao).toHaveFocus();

      await pessoa.click(botao);
      await pessoa.click(screen.getByRole('heading', { name: 'Clientes' }));
      expect(painel()).toBeNull();

    } finally {
      Object.defineProperty(window, 'innerWidth', { configurable: true, value: largura });
    }
  }, 60_000);
});

describe('the frame across window widths', () => {
  it('keeps the screen mounted, with what was typed, as the window crosses the drawer and rail widths', async () => {
    const largura = window.innerWidth;
    const redimensionar = (px: number) =>
      act(() => {
        Object.defineProperty(window, 'innerWidth', { configurable: true, value: px });
        window.dispatchEvent(new Event('resize'));
      });
    redimensionar(1280);
    try {
      await lembrarSessao();
      servidor.use(...sessaoComPapel('manager'));
      abrir('/onboarding/app/clientes');
      const titulo = await screen.findByRole('heading', { name: 'Clientes' }, { timeout: 30_000 });
      const campo = screen.getByRole('searchbox', { name: 'Buscar clientes' });
      await userEvent.type(campo, 'Mariana');

      // Drawer, rail, full: each frame is really in place, and the screen under it is the same one.
      for (const [px, frame] of [
        [600, () => screen.getByRole('button', { name: 'Abrir menu' })],
        [900, () => screen.getByRole('navigation', { name: 'Áreas' })],
        [1280, () => screen.getByRole('button', { name: 'Recolher menu' })],
        [700, () => screen.getByRole('button', { name: 'Abrir menu' })],
      ] as const) {
        redimensionar(px);
        expect(frame()).toBeInTheDocument();
        expect(screen.getByRole('heading', { name: 'Clientes' })).toBe(titulo);
        expect(screen.getByRole('searchbox', { name: 'Buscar clientes' })).toHaveValue('Mariana');
      }
    } finally {
      redimensionar(largura);
    }
  }, 60_000);
});

describe('the presence gate', () => {
  it('replaces the workspace while paused and leaves it without a reload', async () => {
    await lembrarSessao();
    let status = 'paused';
    const mudancas: unknown[] = [];
    // Earlier handlers win: these override the quiet workspace's.
    servidor.use(
      http.get(`${API}/users/me`, () => HttpResponse.json({ id: 'u-1', name: 'Marina', email: 'm@x.br', role: 'manager', status })),
      http.patch(`${API}/users/me/status`, async ({ request }) => {
        const corpo = (await request.json()) as { status: string };
        mudancas.push(corpo);
        status = corpo.status;
        return HttpResponse.json({ status });
      }),
      ...sessaoComPapel('manager'),
    );
    abrir('/onboarding/app/clientes');
    expect(await screen.findByRole('heading', { name: 'Você está em pausa' })).toBeInTheDocument();
    expect(screen.getByText('Nada se perde enquanto você respira. Volte quando quiser continuar.')).toBeInTheDocument();
    expect(screen.queryByRole('navigation', { name: 'Áreas' })).toBeNull();

    await userEvent.click(screen.getByRole('button', { name: 'Voltar a ficar disponível' }));
    expect(await screen.findByRole('heading', { name: 'Clientes' })).toBeInTheDocument();
    expect(screen.getByRole('navigation', { name: 'Áreas' })).toBeInTheDocument();
    expect(mudancas).toEqual([{ status: 'available' }]);
  }, 15_000);
});

describe('a policy watcher', () => {
  it('marks every read about conversations stale once when the revision goes 4, 4, 5', async () => {
    const revisoes = [4, 4, 5];
    servidor.use(http.get(`${API}/acesso-as-conversas/minha`, () => HttpResponse.json({ revisao: revisoes.shift() })));
    const sessao = new Sessao(API);
    const consultas = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const invalidar = vi.spyOn(consultas, 'invalidateQueries');
    // The list and a complement of one conversation, as the screens keep them.
    const lidas = [chavesDeConversas.lista, chavesDeComplementos.compartilhamentos('conv-1')];
    for (const chave of lidas) consultas.setQueryData(chave, []);
    renderHook(() => useVigiaDePolitica('acesso'), { wrapper: comAplicacao(sessao, consultas) });
    const buscar = async (restantes: number) => {
      await act(() => consultas.refetchQueries({ queryKey: ['politica', 'acesso'] }));
      await waitFor(() => expect(revisoes).toHaveLength(restantes));
    };
    await waitFor(() => expect(revisoes).toHaveLength(2));
    await buscar(1);
    expect(invalidar).not.toHaveBeenCalled();
    await buscar(0);
    await waitFor(() => expect(invalidar).toHaveBeenCalledTimes(1));
    expect(lidas.map((chave) => consultas.getQueryState(chave)?.isInvalidated)).toEqual([true, true]);
  });
});

describe('the presence heartbeat', () => {
  it('beats on mount and whenever the page becomes visible, and stops on unmount', async () => {
    let batidas = 0;
    servidor.use(http.post(`${API}/presence/heartbeat`, () => (batidas++, HttpResponse.json({ message: 'falha' }, { status: 500 }))));
    const sessao = new Sessao(API);
    const { unmount } = renderHook(() => useBatimento(), { wrapper: comAplicacao(sessao, new QueryClient()) });
    await waitFor(() => expect(batidas).toBe(1));
    const visibilidade = vi.spyOn(document, 'visibilityState', 'get');
    visibilidade.mockReturnValue('hidden');
    document.dispatchEvent(new Event('visibilitychange'));
    visibilidade.mockReturnValue('visible');
    document.dispatchEvent(new Event('visibilitychange'));
    await waitFor(() => expect(batidas).toBe(2));
    unmount();
    document.dispatchEvent(new Event('visibilitychange'));
    await new Promise((r) => setTimeout(r, 50));
    expect(batidas).toBe(2);
    visibilidade.mockRestore();
  });
});
