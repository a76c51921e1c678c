import { http, HttpResponse } from 'msw';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { z } from 'zod';
import { Sessao } from '../sessao/sessao';
import { API, servidor, tokens, usarServidor } from '../testes/servidor';
import { ApiClient } from './cliente';
import { enviarArquivo, SILENCIO_MAXIMO_MS } from './envio-de-arquivo';
import { ApiError } from './erros';

const livre = z.unknown();

/** An XMLHttpRequest the test drives: progress, silence and the answer come when the test says. */
class XhrFalso {
  static feitos: XhrFalso[] = [];
  cabecalhos: Record<string, string> = {};
  corpo: unknown;
  abortado = false;
  status = 0;
  responseText = '';
  upload: { onprogress: ((e: ProgressEventInit) => void) | null } = { onprogress: null };
  onprogress: (() => void) | null = null;
  onload: (() => void) | null = null;
  onerror: (() => void) | null = null;
  onabort: (() => void) | null = null;
  metodo = '';
  url = '';

  constructor() {
    XhrFalso.feitos.push(this);
  }
  open(metodo: string, url: string) {
    this.metodo = metodo;
    this.url = url;
  }
  setRequestHeader(nome: string, valor: string) {
    this.cabecalhos[nome] = valor;
  }
  send(corpo: unknown) {
    this.corpo = corpo;
  }
  abort() {
    this.abortado = true;
    this.onabort?.();
  }
  progredir(loaded: number, total: number) {
    this.upload.onprogress?.({ loaded, total, lengthComputable: true });
  }
  responder(status: number, corpo: unknown) {
    this.status = status;
    this.responseText = corpo === undefined ? '' : JSON.stringify(corpo);
    this.onload?.();
  }
}

function clienteFalso() {
  vi.stubGlobal('XMLHttpRequest', XhrFalso);
  XhrFalso.feitos = [];
  const refreshSession = vi.fn(async () => null);
  const api = new ApiClient({
    baseUrl: API,
    getAccessToken: () => 'acesso-0',
    getDeviceId: () => 'disp-1',
    refreshSession,
    clearSession: async () => {},
    notarOutroDispositivo: () => {},
  });
  return { api, refreshSession };
}

const umArquivo = () => {
  const corpo = new FormData();
  corpo.set('file', new File(['prazo de entrega: 30 dias'], 'prazo.md', { type: 'text/markdown' }));
  return corpo;
};

describe('upload transport, driven step by step', () => {
  afterEach(() => vi.useRealTimers());

  it('a slow upload that keeps moving is never cut, and its progress and headers are the session’s', async () => {
    vi.useFakeTimers();
    const { api } = clienteFalso();
    const vistos: [number, number | null][] = [];
    const envio = enviarArquivo(api, { path: '/agents/a1/documents', corpo: umArquivo(), aoProgredir: (e, t) => vistos.push([e, t]) }, z.object({ id: z.string() }));
    const xhr = XhrFalso.feitos[0]!;
    // Five minutes at one event every 25 s: far past any fixed time-out, never 30 s without progress.
    for (let i = 1; i <= 12; i++) {
      await vi.advanceTimersByTimeAsync(SILENCIO_MAXIMO_MS - 5_000);
      xhr.progredir(i * 1000, 12_000);
    }
    await vi.advanceTimersByTimeAsync(SILENCIO_MAXIMO_MS - 1);
    xhr.responder(201, { id: 'doc-1' });
    await expect(envio).resolves.toEqual({ id: 'doc-1' });
    expect(xhr.abortado).toBe(false);
    expect(vistos.at(-1)).toEqual([12_000, 12_000]);
    expect(vistos).toHaveLength(12);
    expect([xhr.metodo, xhr.url]).toEqual(['POST', `${API}/agents/a1/documents`]);
    expect(xhr.cabecalhos).toEqual({ Authorization: 'Bearer acesso-0', 'x-device-id': 'disp-1' });
    expect(xhr.corpo).toBeInstanceOf(FormData);
  });

  it('30 s without any progress abort the upload with its own sentence, and it is not tried again', async () => {
    vi.useFakeTimers();
    const { api } = clienteFalso();
    const envio = enviarArquivo(api, { path: '/arquivos', corpo: umArquivo() }, livre);
    const pego = envio.catch((e: unknown) => e);
    XhrFalso.feitos[0]!.progredir(10, 100);
    await vi.advanceTimersByTimeAsync(SILENCIO_MAXIMO_MS);
    const erro = await pego;
    expect(erro).toBeInstanceOf(ApiError);
    expect(erro).toMatchObject({ status: null, message: 'O envio ficou parado por 30 segundos e foi interrompido.' });
    expect(XhrFalso.feitos).toHaveLength(1);
    expect(XhrFalso.feitos[0]!.abortado).toBe(true);
  });

  it('the caller’s signal stops the upload, before or during it, as a cancellation', async () => {
    const { api } = clienteFalso();
    const controle = new AbortController();
    const envio = enviarArquivo(api, { path: '/arquivos', corpo: umArquivo(), signal: controle.signal }, livre);
    controle.abort();
    await expect(envio).rejects.toMatchObject({ name: 'AbortError' });
    expect(XhrFalso.feitos[0]!.abortado).toBe(true);

    await expect(enviarArquivo(api, { path: '/arquivos', corpo: umArquivo(), signal: controle.signal }, livre)).rejects.toMatchObject({ name: 'AbortError' });
    expect(XhrFalso.feitos).toHaveLength(1);
  });

  it.each([
    ['a 413 with the platform’s message', 413, { message: 'Arquivo grande demais.', statusCode: 413 }, 'Arquivo grande demais.'],
    ['the first of a list of messages', 422, { message: ['Formato não suportado.', 'outro'] }, 'Formato não suportado.'],
    ['a 500 with no body', 500, undefined, 'Falha na requisição (500).'],
    ['a 503 that names the outage', 503, { message: 'Serviço temporariamente indisponível.' }, 'Serviço temporariamente indisponível.'],
  ])('%s becomes an ApiError with that text, sent once', async (_caso, status, corpo, mensagem) => {
    const { api, refreshSession } = clienteFalso();
    const envio = enviarArquivo(api, { path: '/arquivos', corpo: umArquivo() }, livre);
    XhrFalso.feitos[0]!.responder(status, corpo);
    await expect(envio).rejects.toMatchObject({ status, message: mensagem });
    expect(XhrFalso.feitos).toHaveLength(1);
    expect(refreshSession).not.toHaveBeenCalled();
  });

  it('two uploads of the same file at once are two uploads: none is merged into the other', async () => {
    const { api } = clienteFalso();
    const corpo = umArquivo();
    const envios = [0, 1].map(() => enviarArquivo(api, { path: '/agents/a1/documents', corpo }, z.object({ id: z.string() })));
    expect(XhrFalso.feitos).toHaveLength(2);
    XhrFalso.feitos.forEach((x, i) => x.responder(201, { id: `doc-${i}` }));
    await expect(Promise.all(envios)).resolves.toEqual([{ id: 'doc-0' }, { id: 'doc-1' }]);
  });

  it('a dropped connection is reported and never repeated', async () => {
    const { api } = clienteFalso();
    const envio = enviarArquivo(api, { path: '/arquivos', corpo: umArquivo() }, livre);
    XhrFalso.feitos[0]!.onerror?.();
    await expect(envio).rejects.toMatchObject({ status: null, message: 'Não foi possível falar com o servidor.' });
    expect(XhrFalso.feitos).toHaveLength(1);
  });

  it('an answer of the wrong shape is refused like any other read', async () => {
    const { api } = clienteFalso();
    const envio = enviarArquivo(api, { path: '/arquivos', corpo: umArquivo() }, z.object({ id: z.string() }));
    XhrFalso.feitos[0]!.responder(200, { nada: true });
    await expect(envio).rejects.toMatchObject({ name: 'RespostaInvalida' });
  });
});

// The browser asks first: a cross-origin upload with a bearer token and progress listeners is preflighted.
const CORS = { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Headers': 'Authorization, x-device-id', 'Access-Control-Allow-Methods': 'POST' };
const preflight = http.options(`${API}/agents/a1/documents`, () => new HttpResponse(null, { status: 204, headers: CORS }));

describe('upload transport over a session', () => {
  usarServidor();

  it('a 401 refreshes the session once and repeats the upload with the new token and the same file', async () => {
    const sessao = new Sessao(API);
    await sessao.tokens.persistSession('acesso-0', 'refresh-0', true);
    let refreshes = 0;
    const vistos: { auth: string | null; nome: string | undefined; texto: string | undefined }[] = [];
    servidor.use(
      preflight,
      http.post(`${API}/auth/refresh`, () => {
        refreshes++;
        return HttpResponse.json(tokens(1));
      }),
      http.post(`${API}/agents/a1/documents`, async ({ request }) => {
        const auth = request.headers.get('Authorization');
        // The handler's File is Node's, not the page's: read it by its fields.
        const arquivo = (await request.formData()).get('file') as { name?: string; text?: () => Promise<string> } | null;
        vistos.push({ auth, nome: arquivo?.name, texto: await arquivo?.text?.() });
        return auth === 'Bearer acesso-1'
          ? HttpResponse.json({ id: 'doc-1' }, { status: 201, headers: CORS })
          : HttpResponse.json({}, { status: 401, headers: CORS });
      }),
    );
    await expect(enviarArquivo(sessao.api, { path: '/agents/a1/documents', corpo: umArquivo() }, livre)).resolves.toEqual({ id: 'doc-1' });
    expect(refreshes).toBe(1);
    expect(vistos).toEqual([
      { auth: 'Bearer acesso-0', nome: 'prazo.md', texto: 'prazo de entrega: 30 dias' },
      { auth: 'Bearer acesso-1', nome: 'prazo.md', texto: 'prazo de entrega: 30 dias' },
    ]);
  });

  it('a second 401 after the refresh ends the session instead of trying forever', async () => {
    const sessao = new Sessao(API);
    await sessao.tokens.persistSession('acesso-0', 'refresh-0', true);
    const aoPerder = vi.fn();
    sessao.aoPerderSessao(aoPerder);
    let envios = 0;
    servidor.use(
      preflight,
      http.post(`${API}/auth/refresh`, () => HttpResponse.json(tokens(1))),
      http.post(`${API}/agents/a1/documents`, () => {
        envios++;
        return HttpResponse.json({ message: 'Sessão expirada.' }, { status: 401, headers: CORS });
      }),
    );
    await expect(enviarArquivo(sessao.api, { path: '/agents/a1/documents', corpo: umArquivo() }, livre)).rejects.toMatchObject({ status: 401 });
    expect(envios).toBe(2);
    expect(aoPerder).toHaveBeenCalledTimes(1);
  });
});
