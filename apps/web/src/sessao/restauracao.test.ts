import { http, HttpResponse } from 'msw';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { API, empresa, permissoes, servidor, sessaoValida, tokens, usarServidor, usuario } from '../testes/servidor';
import type { Cofre } from '../desktop/cofre';
import { Sessao } from './sessao';

usarServidor();

async function sessaoLembrada() {
  const sessao = new Sessao(API);
  // What a reload leaves behind: the remember-me flag and the vaulted refresh token.
  await sessao.tokens.persistSession('descartado', 'refresh-0', true);
  return new Sessao(API);
}

describe('restore schedule', () => {
  beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] }));
  afterEach(() => vi.useRealTimers());

  it('tries at about 0, 0.8, 2.6 and 6.1 s, then gives up as unavailable', async () => {
    const sessao = await sessaoLembrada();
    const inicio = Date.now();
    const tentativas: number[] = [];
    servidor.use(
      http.post(`${API}/auth/refresh`, () => {
        tentativas.push(Date.now() - inicio);
        return HttpResponse.error();
      }),
    );
    const fases: string[] = [];
    sessao.store.subscribe(() => fases.push(sessao.store.getState().phase));
    const fim = sessao.restaurar(new AbortController().signal);
    await vi.advanceTimersByTimeAsync(10_000);
    await fim;
    expect(tentativas).toEqual([0, 800, 2_600, 6_100]);
    expect(sessao.store.getState().status).toBe('indisponivel');
    expect(fases).toContain('recovering');
    // The session is kept for the next try.
    expect(await sessao.tokens.getRefreshToken()).toBe('refresh-0');
  });

  it('recovers when the platform answers on the third attempt', async () => {
    const sessao = await sessaoLembrada();
    let n = 0;
    servidor.use(
      http.post(`${API}/auth/refresh`, () => (++n < 3 ? new HttpResponse(null, { status: 503 }) : HttpResponse.json(tokens(1)))),
      ...sessaoValida,
    );
    const fim = sessao.restaurar(new AbortController().signal);
    await vi.advanceTimersByTimeAsync(10_000);
    await fim;
    expect(n).toBe(3);
    expect(sessao.store.getState()).toMatchObject({ status: 'autenticado', phase: 'ready', user: { id: 'u-1' } });
  });

  it('stops silently when the screen that started it goes away', async () => {
    const sessao = await sessaoLembrada();
    let n = 0;
    servidor.use(
      http.post(`${API}/auth/refresh`, () => {
        n++;
        return HttpResponse.error();
      }),
    );
    const saida = new AbortController();
    const fim = sessao.restaurar(saida.signal);
    await vi.advanceTimersByTimeAsync(100);
    saida.abort();
    await vi.advanceTimersByTimeAsync(10_000);
    await fim;
    expect(n).toBe(1);
    expect(sessao.store.getState().status).toBe('carregando');
  });
});

describe('restore outcome', () => {
  it('signs in with null permissions when the permission read fails', async () => {
    const sessao = await sessaoLembrada();
    servidor.use(
      http.post(`${API}/auth/refresh`, () => HttpResponse.json(tokens(1))),
      http.get(`${API}/me/permissions`, () => new HttpResponse(null, { status: 500 })),
      ...sessaoValida,
    );
    await sessao.restaurar(new AbortController().signal);
    expect(sessao.store.getState()).toMatchObject({ status: 'autenticado', permissions: null, accessMode: 'full' });
  });

  it('without any token the person is simply anonymous, and nothing is asked of the platform', async () => {
    const sessao = new Sessao(API);
    await sessao.restaurar(new AbortController().signal);
    expect(sessao.store.getState()).toMatchObject({ status: 'anonimo', phase: 'ready' });
  });

  it.each([
    ['access not allowed', { user: usuario, access: { accountStatus: 'suspended', allowed: false } }, empresa, permissoes],
    ['blocked mode', { user: usuario, access: { accountStatus: 'active', mode: 'blocked' } }, empresa, permissoes],
    ['unknown role', { user: { ...usuario, role: 'intern' }, access: { accountStatus: 'active' } }, empresa, permissoes],
    ['another company', { user: usuario, access: { accountStatus: 'active' } }, { ...empresa, id: 'c-2' }, permissoes],
    ['permissions of another company', { user: usuario, access: { accountStatus: 'active' } }, empresa, { ...permissoes, companyId: 'c-9' }],
  ])('%s ends the session', async (_caso, checagem, companhia, registro) => {
    const sessao = await sessaoLembrada();
    servidor.use(
      http.post(`${API}/auth/refresh`, () => HttpResponse.json(tokens(1))),
      http.get(`${API}/auth/session`, () => HttpResponse.json(checagem)),
      http.get(`${API}/companies/me`, () => HttpResponse.json(companhia)),
      http.get(`${API}/me/permissions`, () => HttpResponse.json(registro)),
    );
    await sessao.restaurar(new AbortController().signal);
    expect(sessao.store.getState().status).toBe('anonimo');
    expect(await sessao.tokens.getRefreshToken()).toBeNull();
    expect(localStorage.getItem('vorlane_remember')).toBeNull();
  });

  it('keeps the limited access mode the platform gives', async () => {
    const sessao = await sessaoLembrada();
    servidor.use(
      http.post(`${API}/auth/refresh`, () => HttpResponse.json(tokens(1))),
      http.get(`${API}/auth/session`, () => HttpResponse.json({ user: usuario, access: { accountStatus: 'active', mode: 'limited' } })),
      ...sessaoValida.slice(1),
    );
    await sessao.restaurar(new AbortController().signal);
    expect(sessao.store.getState()).toMatchObject({ status: 'autenticado', accessMode: 'limited' });
  });
});

describe('remember-me', () => {
  it('off: the refresh token does not survive a reload', async () => {
    const antes = new Sessao(API);
    await antes.tokens.persistSession('a', 'r', false);
    expect(await antes.tokens.getRefreshToken()).toBe('r');
    const depois = new Sessao(API);
    await depois.restaurar(new AbortController().signal);
    expect(depois.store.getState().status).toBe('anonimo');
  });
});

describe('nothing to restore', () => {
  // A vault like the shell's before its first paint: the clear answers only when let go, and each
  // operation takes effect when it answers.
  function cofreQueSegura() {
    let soltar = () => {};
    const solto = new Promise<void>((r) => (soltar = r));
    const cofre: Cofre & { guardado: string | null } = {
      guardado: 'antigo',
      disponivel: async () => true,
      ler: async () => cofre.guardado,
      gravar: async (valor: string) => {
        cofre.guardado = valor;
        return true;
      },
      limpar: async () => {
        await solto;
        cofre.guardado = null;
      },
    };
    return { cofre, soltar };
  }

  it('shows the sign-in at once, and a remembered sign-in meanwhile outlives the clear', async () => {
    const { cofre, soltar } = cofreQueSegura();
    const sessao = new Sessao(API, cofre);
    const fim = sessao.restaurar(new AbortController().signal);
    await vi.waitFor(() => expect(sessao.store.getState()).toMatchObject({ status: 'anonimo', phase: 'ready' }));
    expect(localStorage.getItem('vorlane_remember')).toBeNull();

    const gravou = sessao.tokens.persistSession('a', 'refresh-novo', true);
    soltar();
    await Promise.all([fim, gravou]);
    expect(cofre.guardado).toBe('refresh-novo');
  });
});
