import { act, renderHook, waitFor } from '@testing-library/react';
import { http, HttpResponse } from 'msw';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ReactNode } from 'react';
import { criarQueryClient } from '../api/consultas';
import { lerConfiguracao } from '../aplicacao/config';
import { ContextoDaAplicacao } from '../aplicacao/contexto';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { instalarPonteFalsa } from '../desktop/ponteFalsa';
import { API, servidor, usarServidor } from '../testes/servidor';
import { filaDeToasts, toastsAtuais } from '../ui/toasts';
import { ERRO_DA_PASSAGEM, useConectarWhatsApp } from './seletor-de-modalidade';
import { ERRO_DO_SDK, ERRO_NAO_CONFIGURADA, ERRO_SEM_IDENTIFICADORES, ESPERA_PELO_FINISH_MS, useEmbeddedSignup } from './use-embedded-signup';

usarServidor();

const META = 'https://www.facebook.com';
const finish = { type: 'WA_EMBEDDED_SIGNUP', event: 'FINISH', data: { waba_id: 'w1', phone_number_id: 'p1', business_id: 'b1' } };
const cancel = { type: 'WA_EMBEDDED_SIGNUP', event: 'CANCEL', data: { current_step: 'PHONE' } };
const mensagem = (data: unknown, origin = META) => act(() => void window.dispatchEvent(new MessageEvent('message', { origin, data })));

function montar<T>(hook: () => T, consultas = criarQueryClient()) {
  const sessao = new Sessao(API);
  return renderHook(hook, { wrapper: comAplicacao(sessao, consultas) });
}

/** A fake SDK whose login answers what the test says, when it says. */
function sdkFalso() {
  const sdk = { init: vi.fn(), login: vi.fn(), responder: (_r: unknown) => {} };
  sdk.login.mockImplementation((callback: (r: unknown) => void) => (sdk.responder = callback));
  window.FB = sdk;
  return sdk;
}

function lancar(launch: ReturnType<typeof useEmbeddedSignup>['launch'], coexistencia = false) {
  const cb = { onResult: vi.fn(), onCancel: vi.fn(), onError: vi.fn() };
  act(() => launch(cb, { coexistencia }));
  return cb;
}
const chamadas = (cb: ReturnType<typeof lancar>) => cb.onResult.mock.calls.length + cb.onCancel.mock.calls.length + cb.onError.mock.calls.length;

afterEach(() => {
  filaDeToasts.visibleToasts.forEach((t) => filaDeToasts.close(t.key));
  delete window.FB;
  vi.useRealTimers();
});

describe('loading the SDK', () => {
  it('appends one script for every caller and fails every launch with the load error, not retrying', async () => {
    const { result } = montar(useEmbeddedSignup);
    const a = lancar(result.current.launch);
    const b = lancar(result.current.launch);
    const scripts = document.querySelectorAll<HTMLScriptElement>('script[src="https://connect.facebook.net/en_US/sdk.js"]');
    expect(scripts).toHaveLength(1);
    expect([scripts[0]!.async, scripts[0]!.defer, scripts[0]!.crossOrigin]).toEqual([true, true, 'anonymous']);
    expect(result.current.loading).toBe(true);
    act(() => void scripts[0]!.dispatchEvent(new Event('error')));
    await waitFor(() => expect(a.onError).toHaveBeenCalledWith(ERRO_DO_SDK));
    await waitFor(() => expect(b.onError).toHaveBeenCalledWith(ERRO_DO_SDK));
    expect(result.current.loading).toBe(false);
    const c = lancar(result.current.launch);
    await waitFor(() => expect(c.onError).toHaveBeenCalledWith(ERRO_DO_SDK));
    expect(document.querySelectorAll('script[src$="sdk.js"]')).toHaveLength(1);
  });
});

describe('a build without both of Meta\'s ids', () => {
  it.each([
    ['no settings at all', {}],
    ['only the configuration id', { META_CONFIG_ID: '6543210987654321' }],
    ['only the application id', { META_APP_ID: '1234567890123456' }],
  ])('%s: not configured, and a launch fails without loading the SDK', async (_caso, ids) => {
    const config = lerConfiguracao({ API_URL: API, ...ids });
    const consultas = criarQueryClient();
    const { result } = renderHook(useEmbeddedSignup, {
      wrapper: ({ children }: { children: ReactNode }) => (
        <ContextoDaAplicacao.Provider value={{ config, sessao: new Sessao(API), consultas }}>{children}</ContextoDaAplicacao.Provider>
      ),
    });
    expect(result.current.configured).toBe(false);
    const scripts = document.querySelectorAll('script').length;
    const cb = lancar(result.current.launch);
    expect(cb.onError).toHaveBeenCalledWith(ERRO_NAO_CONFIGURADA);
    expect(document.querySelectorAll('script')).toHaveLength(scripts);
  });
});

describe('the launch', () => {
  it('calls FB.login with the exact options, coexistence or not', async () => {
    const sdk = sdkFalso();
    const { result } = montar(useEmbeddedSignup);
    expect(result.current).toMatchObject({ configured: true, appId: '1234567890123456', configId: '6543210987654321', graphVersion: 'v26.0' });
    for (const [coexistencia, featureType] of [[true, 'whatsapp_business_app_onboarding'], [false, '']] as const) {
      lancar(result.current.launch, coexistencia);
      await waitFor(() =>
        expect(sdk.login).toHaveBeenLastCalledWith(expect.any(Function), {
          config_id: '6543210987654321',
          response_type: 'code',
          override_default_response_type: true,
          extras: { setup: {}, featureType, sessionInfoVersion: '3' },
        }),
      );
    }
  });

  it('a login without code is a cancel, even after a FINISH', async () => {
    const sdk = sdkFalso();
    const { result } = montar(useEmbeddedSignup);
    const cb = lancar(result.current.launch);
    await waitFor(() => expect(sdk.login).toHaveBeenCalled());
    mensagem(finish);
    act(() => sdk.responder({ authResponse: null }));
    expect(cb.onCancel).toHaveBeenCalledOnce();
    expect(chamadas(cb)).toBe(1);
  });

  it('CANCEL then a login with a code: a result when FINISH came before, the identifiers error otherwise', async () => {
    const sdk = sdkFalso();
    const { result } = montar(useEmbeddedSignup);
    const comFinish = lancar(result.current.launch);
    await waitFor(() => expect(sdk.login).toHaveBeenCalledTimes(1));
    mensagem(JSON.stringify(finish));
    mensagem(cancel);
    act(() => sdk.responder({ authResponse: { code: 'c1' } }));
    await waitFor(() => expect(comFinish.onResult).toHaveBeenCalledWith({ code: 'c1', wabaId: 'w1', phoneNumberId: 'p1', businessId: 'b1' }));

    vi.useFakeTimers();
    const semFinish = lancar(result.current.launch);
    await vi.waitFor(() => expect(sdk.login).toHaveBeenCalledTimes(2));
    mensagem(cancel);
    // A FINISH from a look-alike host does not count.
    mensagem(finish, 'https://facebook.com.evil.example');
    act(() => sdk.responder({ authResponse: { code: 'c2' } }));
    await act(() => vi.advanceTimersByTimeAsync(ESPERA_PELO_FINISH_MS - 100));
    expect(chamadas(semFinish)).toBe(0);
    await act(() => vi.advanceTimersByTimeAsync(200));
    expect(semFinish.onError).toHaveBeenCalledWith(ERRO_SEM_IDENTIFICADORES);
    expect(chamadas(semFinish)).toBe(1);
  });

  it('waits for a FINISH that arrives just after the login callback', async () => {
    const sdk = sdkFalso();
    const { result } = montar(useEmbeddedSignup);
    const cb = lancar(result.current.launch);
    await waitFor(() => expect(sdk.login).toHaveBeenCalled());
    act(() => sdk.responder({ authResponse: { code: 'c3' } }));
    mensagem({ ...finish, data: { waba_id: 'w9', phone_number_id: 'p9' } });
    await waitFor(() => expect(cb.onResult).toHaveBeenCalledWith({ code: 'c3', wabaId: 'w9', phoneNumberId: 'p9' }));
    // A second answer of the SDK changes nothing.
    act(() => sdk.responder({ authResponse: null }));
    expect(chamadas(cb)).toBe(1);
  });
});

describe("Meta's login window", () => {
  const original = window.open;
  afterEach(() => void (window.open = original));

  it.each([
    ['the session answers: the SDK gets the window, pointed at its address', 200, '/dialog/oauth', false],
    ['the session fails: the blank window is closed', 503, 'about:blank', true],
  ])('opens blank before the platform answers; %s', async (_caso, status, endereco, fechada) => {
    let responder: (() => void) | null = null;
    servidor.use(
      http.post(`${API}/whatsapp/connection/signup/session`, async () => {
        await new Promise<void>((r) => (responder = r));
        return status === 200 ? HttpResponse.json({ state: 'estado-1' }) : HttpResponse.json({ message: 'fora do ar' }, { status });
      }),
    );
    const janela = { location: { href: 'about:blank' }, closed: false, close: vi.fn() };
    const abrir = vi.fn(() => janela as unknown as Window);
    window.open = abrir;
    const sdk = sdkFalso();
    let devolvida: Window | null = null;
    sdk.login.mockImplementation(() => (devolvida = window.open('https://www.facebook.com/v26.0/dialog/oauth?config_id=1', 'f1', '')));
    const { result } = montar(() => useConectarWhatsApp());
    let conectando = Promise.resolve();
    act(() => void (conectando = result.current.conectar('CLOUD_API')));
    expect(abrir).toHaveBeenCalledWith('about:blank', 'login-da-meta', 'width=480,height=640');
    await waitFor(() => expect(responder).not.toBeNull());
    await act(async () => {
      responder!();
      await conectando;
    });
    await waitFor(() => expect(janela.location.href).toContain(endereco));
    await waitFor(() => expect(janela.close).toHaveBeenCalledTimes(fechada ? 1 : 0));
    if (!fechada) {
      expect(devolvida).toBe(janela);
      // Only the SDK's own call was redirected: window.open is the page's again.
      expect(abrir).toHaveBeenCalledTimes(1);
      expect(window.open('x')).toBe(janela);
      expect(abrir).toHaveBeenCalledTimes(2);
    }
  });
});

describe('a cancel in the browser', () => {
  const registro = { id: 'w-1', status: 'ERROR', connected: false, errorMessage: 'Invalid OAuth access token' };
  it.each([
    ['the platform answers the record it kept', 200, registro],
    ['the report fails, silently', 503, undefined],
  ])('%s: the record stored is the platform’s, and only the cancel toast shows', async (_caso, status, guardado) => {
    const pedidos: string[] = [];
    servidor.use(
      http.post(`${API}/whatsapp/connection/signup/session`, () => HttpResponse.json({ state: 'estado-1' })),
      http.post(`${API}/whatsapp/connection/embedded-signup/cancelled`, () => {
        pedidos.push('cancelado');
        return status === 200 ? HttpResponse.json(registro) : HttpResponse.json({ message: 'fora do ar' }, { status });
      }),
    );
    const sdk = sdkFalso();
    const consultas = criarQueryClient();
    const { result } = montar(() => useConectarWhatsApp(), consultas);
    await act(() => result.current.conectar('CLOUD_API'));
    await waitFor(() => expect(sdk.login).toHaveBeenCalled());
    act(() => sdk.responder({ authResponse: null }));
    await waitFor(() => expect(pedidos).toEqual(['cancelado']));
    await waitFor(() => expect(consultas.getQueryData(['whatsapp', 'connection'])).toEqual(guardado && expect.objectContaining({ status: 'ERROR' })));
    expect(toastsAtuais()).toEqual([{ tom: 'info', titulo: 'Conexão cancelada.', texto: 'Nenhuma alteração foi feita na sua conta.' }]);
  });
});

describe('starting a connection inside the shell', () => {
  beforeEach(() => {
    servidor.use(http.post(`${API}/auth/passagem`, () => HttpResponse.json({ url: 'https://app.vorlane.test/passagem?token=segredo-unico' })));
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    delete window.vorlaneConexaoWhatsApp;
  });

  it.each([
    ['the shell refuses the address', () => Promise.reject(new Error('endereço recusado')), null],
    ['the hand-off request fails', () => Promise.resolve(), 503],
  ])('%s: the error toast, the busy mark cleared, no selector and no SDK', async (_caso, abrirJanela, falhaDaPassagem) => {
    instalarPonteFalsa();
    const abrir = vi.fn(abrirJanela);
    window.vorlaneConexaoWhatsApp = abrir;
    if (falhaDaPassagem) servidor.use(http.post(`${API}/auth/passagem`, () => HttpResponse.json({ message: 'x' }, { status: falhaDaPassagem })));
    const scripts = document.querySelectorAll('script').length;
    const { result } = montar(() => useConectarWhatsApp());
    act(() => result.current.iniciar());
    expect(result.current.ocupado).toBe(true);
    await waitFor(() => expect(result.current.ocupado).toBe(false));
    expect(toastsAtuais().at(-1)).toEqual({ tom: 'erro', titulo: ERRO_DA_PASSAGEM });
    expect(JSON.stringify(toastsAtuais())).not.toContain('segredo-unico');
    expect(result.current.seletorAberto).toBe(false);
    expect(document.querySelectorAll('script')).toHaveLength(scripts);
    // The button works again.
    act(() => result.current.iniciar());
    await waitFor(() => expect(result.current.ocupado).toBe(false));
    expect(abrir).toHaveBeenCalledTimes(falhaDaPassagem ? 0 : 2);
  });

  it('gives the address to the shell and waits for it', async () => {
    instalarPonteFalsa();
    let fechar = () => {};
    const abrir = vi.fn(() => new Promise<void>((r) => (fechar = r)));
    window.vorlaneConexaoWhatsApp = abrir;
    const { result } = montar(() => useConectarWhatsApp());
    act(() => result.current.iniciar());
    await waitFor(() => expect(abrir).toHaveBeenCalledWith('https://app.vorlane.test/passagem?token=segredo-unico'));
    expect(result.current.ocupado).toBe(true);
    act(() => fechar());
    await waitFor(() => expect(result.current.ocupado).toBe(false));
  });
});
