import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { instalarPonteFalsa } from '../desktop/ponteFalsa';
import { API, servidor, sessaoValida, tokens, usarServidor } from '../testes/servidor';
import { Sessao } from './sessao';

usarServidor();

/** Shell commands and platform requests in the order they happened. */
function registrarOrdem() {
  const ordem: string[] = [];
  const ponte = instalarPonteFalsa({ 'janela|esta_maximizada': () => false, secure_session_set: () => true });
  const invoke = window.__VORLANE_IPC__!.invoke;
  window.__VORLANE_IPC__!.invoke = (comando, args) => {
    if (comando.startsWith('janela|')) ordem.push(comando);
    return invoke(comando, args);
  };
  servidor.events.on('request:start', ({ request }) => ordem.push(new URL(request.url).pathname));
  return { ordem, ponte };
}

describe('entering the workspace', () => {
  it('an interactive sign-in sizes the window before the restore runs', async () => {
    const { ordem } = registrarOrdem();
    servidor.use(
      http.post(`${API}/auth/login`, () => HttpResponse.json({ status: 'AUTHENTICATED', factor: 1, ...tokens(1) })),
      ...sessaoValida,
    );
    const sessao = new Sessao(API);
    await sessao.login('marina@padaria.com.br', 'segredo', true, new AbortController().signal);
    expect(ordem).toEqual([
      '/auth/login',
      'janela|esta_maximizada',
      'janela|definir_tamanho',
      'janela|centralizar',
      '/auth/session',
      '/companies/me',
      '/me/permissions',
    ]);
    expect(sessao.store.getState().status).toBe('autenticado');
    servidor.events.removeAllListeners();
  });

  it('the start-up restore never resizes', async () => {
    const { ordem } = registrarOrdem();
    servidor.use(http.post(`${API}/auth/refresh`, () => HttpResponse.json(tokens(1))), ...sessaoValida);
    localStorage.setItem('vorlane_remember', '1');
    window.__VORLANE_IPC__!.invoke = ((original) => (c: string, a?: Record<string, unknown>) =>
      c === 'secure_session_get' ? Promise.resolve('refresh-0') : original(c, a))(window.__VORLANE_IPC__!.invoke);
    const sessao = new Sessao(API);
    await sessao.restaurar(new AbortController().signal);
    expect(sessao.store.getState().status).toBe('autenticado');
    expect(ordem.filter((o) => o.startsWith('janela|'))).toEqual([]);
    servidor.events.removeAllListeners();
  });
});
