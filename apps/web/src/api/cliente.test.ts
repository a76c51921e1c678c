import { http, HttpResponse } from 'msw';
import { describe, expect, it, vi } from 'vitest';
import { Sessao } from '../sessao/sessao';
import { API, servidor, tokens, usarServidor } from '../testes/servidor';
import { z } from 'zod';
import { ApiError, RespostaInvalida } from './erros';

const livre = z.unknown();

usarServidor();

async function sessaoCom(acesso = 'acesso-0', refresh = 'refresh-0') {
  const sessao = new Sessao(API);
  await sessao.tokens.persistSession(acesso, refresh, true);
  const aoPerder = vi.fn();
  sessao.aoPerderSessao(aoPerder);
  return { sessao, aoPerder };
}

/** Answers 401 to an old token and records what was sent. */
function recursoProtegido(caminho: string, vistos: string[]) {
  return http.get(`${API}${caminho}`, ({ request }) => {
    const auth = request.headers.get('Authorization') ?? '';
    vistos.push(auth);
    return auth === 'Bearer acesso-1' ? HttpResponse.json({ ok: caminho }) : HttpResponse.json({}, { status: 401 });
  });
}

describe('refresh on 401', () => {
  it('five requests failing at once share one refresh and are all repeated with the new token', async () => {
    const { sessao } = await sessaoCom();
    const refreshes: unknown[] = [];
    const vistos: string[] = [];
    servidor.use(
      http.post(`${API}/auth/refresh`, async ({ request }) => {
        refreshes.push({ corpo: await request.json(), auth: request.headers.get('Authorization'), dispositivo: request.headers.get('x-device-id') });
        return HttpResponse.json(tokens(1));
      }),
      ...[1, 2, 3, 4, 5].map((n) => recursoProtegido(`/r${n}`, vistos)),
    );
    const respostas = await Promise.all([1, 2, 3, 4, 5].map((n) => sessao.api.get(`/r${n}`, livre)));
    expect(respostas).toEqual([1, 2, 3, 4, 5].map((n) => ({ ok: `/r${n}` })));
    expect(refreshes).toEqual([{ corpo: { refreshToken: 'refresh-0' }, auth: null, dispositivo: null }]);
    expect(vistos.filter((v) => v === 'Bearer acesso-1')).toHaveLength(5);
    expect(sessao.tokens.getAccessToken()).toBe('acesso-1');
  });

  it('a request failing again after the refresh ends the session without a second refresh', async () => {
    const { sessao, aoPerder } = await sessaoCom();
    let refreshes = 0;
    servidor.use(
      http.post(`${API}/auth/refresh`, () => {
        refreshes++;
        return HttpResponse.json(tokens(1));
      }),
      http.get(`${API}/sempre-401`, () => HttpResponse.json({}, { status: 401 })),
    );
    await expect(sessao.api.get('/sempre-401', livre)).rejects.toMatchObject({ status: 401 });
    expect(refreshes).toBe(1);
    expect(aoPerder).toHaveBeenCalledTimes(1);
    expect(sessao.tokens.getAccessToken()).toBeNull();
    expect(await sessao.tokens.getRefreshToken()).toBeNull();
    expect(sessao.store.getState().status).toBe('anonimo');
  });

  it.each(['/auth/verify-otp', '/auth/login', '/auth/reset-password'])('a 401 on %s never refreshes', async (caminho) => {
    const { sessao, aoPerder } = await sessaoCom();
    const refresh = vi.fn(() => HttpResponse.json(tokens(1)));
    servidor.use(
      http.post(`${API}/auth/refresh`, refresh),
      http.post(`${API}${caminho}`, () => HttpResponse.json({ message: 'Código inválido' }, { status: 401 })),
    );
    await expect(sessao.api.post(caminho, { code: '123456' }, livre)).rejects.toMatchObject({ status: 401, message: 'Código inválido' });
    expect(refresh).not.toHaveBeenCalled();
    expect(aoPerder).not.toHaveBeenCalled();
    expect(sessao.tokens.getAccessToken()).toBe('acesso-0');
  });

  it('a refresh refused because the account was opened elsewhere leaves the notice once', async () => {
    const { sessao, aoPerder } = await sessaoCom();
    servidor.use(
      http.post(`${API}/auth/refresh`, () => HttpResponse.json({ codigo: 'SESSAO_EM_OUTRO_DISPOSITIVO' }, { status: 401 })),
      http.get(`${API}/conversations`, () => HttpResponse.json({}, { status: 401 })),
    );
    await expect(sessao.api.get('/conversations', livre)).rejects.toBeInstanceOf(ApiError);
    expect(aoPerder).toHaveBeenCalledTimes(1);
    expect(sessionStorage.getItem('vorlane_aviso_de_saida')).toBe(
      'Sua sessão foi encerrada porque sua conta foi acessada em outro dispositivo.',
    );
    sessionStorage.clear();
    // The note is consumed: a later plain expiry says nothing about other devices.
    await sessao.tokens.persistSession('acesso-0', 'refresh-0', true);
    servidor.use(http.post(`${API}/auth/refresh`, () => HttpResponse.json({}, { status: 401 })));
    await expect(sessao.api.get('/conversations', livre)).rejects.toBeInstanceOf(ApiError);
    expect(sessionStorage.getItem('vorlane_aviso_de_saida')).toBeNull();
  });

  it('an unreachable refresh passes the 401 on and keeps the session', async () => {
    const { sessao, aoPerder } = await sessaoCom();
    servidor.use(
      http.post(`${API}/auth/refresh`, () => HttpResponse.error()),
      http.get(`${API}/conversations`, () => HttpResponse.json({}, { status: 401 })),
    );
    await expect(sessao.api.get('/conversations', livre)).rejects.toMatchObject({ status: 401 });
    expect(aoPerder).not.toHaveBeenCalled();
    expect(sessao.tokens.getAccessToken()).toBe('acesso-0');
    expect(await sessao.tokens.getRefreshToken()).toBe('refresh-0');
  });
});

describe('requests', () => {
  it('carry the bearer token and the device id, and leave multipart content types to the platform', async () => {
    const { sessao } = await sessaoCom();
    const vistos: Array<Record<string, string | null>> = [];
    servidor.use(
      http.post(`${API}/upload`, ({ request }) => {
        vistos.push({
          tipo: request.headers.get('Content-Type'),
          auth: request.headers.get('Authorization'),
          dispositivo: request.headers.get('x-device-id'),
        });
        return HttpResponse.json({});
      }),
    );
    const form = new FormData();
    form.append('file', new Blob(['x']), 'a.txt');
    await sessao.api.post('/upload', { a: 1 }, livre);
    await sessao.api.post('/upload', form, livre);
    const dispositivo = localStorage.getItem('vorlane.device.id');
    expect(dispositivo).toBeTruthy();
    expect(vistos[0]).toEqual({ tipo: 'application/json', auth: 'Bearer acesso-0', dispositivo });
    expect(vistos[1]!.tipo).toMatch(/^multipart\/form-data; boundary=/);
  });

  it('answers with the schema\'s value and refuses an answer of another shape', async () => {
    const { sessao } = await sessaoCom();
    servidor.use(http.get(`${API}/contagem`, () => HttpResponse.json({ total: '3', extra: true })));
    const comoTexto = z.object({ total: z.string() });
    await expect(sessao.api.get('/contagem', comoTexto)).resolves.toEqual({ total: '3' });
    await expect(sessao.api.get('/contagem', z.object({ total: z.number() }))).rejects.toBeInstanceOf(RespostaInvalida);
  });

  it('merge identical JSON writes in flight but never uploads', async () => {
    const { sessao } = await sessaoCom();
    let envios = 0;
    servidor.use(
      http.post(`${API}/mensagens`, async () => {
        envios++;
        await new Promise((r) => setTimeout(r, 20));
        return HttpResponse.json({ id: envios });
      }),
    );
    const [a, b] = await Promise.all([
      sessao.api.post('/mensagens', { texto: 'oi' }, livre),
      sessao.api.post('/mensagens', { texto: 'oi' }, livre),
    ]);
    expect(envios).toBe(1);
    expect(a).toEqual(b);

    await sessao.api.post('/mensagens', { texto: 'oi' }, livre);
    expect(envios).toBe(2);

    const arquivo = new Blob(['mesmo conteúdo']);
    const formulario = () => {
      const f = new FormData();
      f.append('file', arquivo, 'a.txt');
      return f;
    };
    await Promise.all([sessao.api.post('/mensagens', formulario(), livre), sessao.api.post('/mensagens', formulario(), livre)]);
    expect(envios).toBe(4);
  });

  it.each([
    [423, null, 'Arquivo em verificação de segurança. O download será liberado assim que a verificação for concluída.'],
    [423, { code: 'ARQUIVO_EM_VERIFICACAO' }, 'Arquivo em verificação de segurança. O download será liberado assim que a verificação for concluída.'],
    [410, null, 'Arquivo bloqueado pela verificação de segurança e indisponível para download.'],
    [410, { code: 'ARQUIVO_RECUSADO_NA_VERIFICACAO' }, 'Arquivo bloqueado pela verificação de segurança e indisponível para download.'],
    [423, { code: 'OUTRO', message: 'Recurso bloqueado' }, 'Recurso bloqueado'],
    [410, { message: ['Primeira', 'Segunda'] }, 'Primeira'],
  ])('a %i answer with body %j reads "%s"', async (status, corpo, mensagem) => {
    const { sessao } = await sessaoCom();
    servidor.use(
      http.get(`${API}/arquivo`, () => (corpo === null ? new HttpResponse(null, { status }) : HttpResponse.json(corpo, { status }))),
    );
    await expect(sessao.api.request({ method: 'GET', path: '/arquivo', resposta: 'blob' }, livre)).rejects.toMatchObject({ status, message: mensagem });
  });

  it('repeats a request once after the recent verification is confirmed, and passes the error on when cancelled', async () => {
    const { sessao } = await sessaoCom();
    let tentativas = 0;
    servidor.use(
      http.delete(`${API}/sensivel`, () => {
        tentativas++;
        return tentativas === 1
          ? HttpResponse.json({ code: 'VERIFICACAO_RECENTE_EXIGIDA' }, { status: 403 })
          : HttpResponse.json({ apagado: true });
      }),
    );
    const pedido = sessao.api.delete('/sensivel', livre);
    await vi.waitFor(() => expect(sessao.verificacao.aberto()).toBe(true));
    sessao.verificacao.concluir(true);
    await expect(pedido).resolves.toEqual({ apagado: true });

    tentativas = 0;
    const outro = sessao.api.delete('/sensivel', livre);
    await vi.waitFor(() => expect(sessao.verificacao.aberto()).toBe(true));
    sessao.verificacao.concluir(false);
    await expect(outro).rejects.toMatchObject({ status: 403 });
    expect(tentativas).toBe(1);
  });
});

describe('time-out', () => {
  it('gives up after the client limit, or after the request own longer one', async () => {
    const { sessao } = await sessaoCom();
    vi.useFakeTimers();
    try {
      // A server that never answers: only the time-out ends the request.
      vi.stubGlobal('fetch', (_url: unknown, init: RequestInit) => new Promise((_r, falhar) => init.signal?.addEventListener('abort', () => falhar(new DOMException('abortado', 'AbortError')))));
      const curto = sessao.api.post('/lento', {}, livre).catch((e: unknown) => e);
      const longo = sessao.api.request({ method: 'POST', path: '/lento', body: { longo: true }, tempoLimiteMs: 120_000 }, livre).catch((e: unknown) => e);
      let longoAcabou = false;
      void longo.then(() => (longoAcabou = true));
      await vi.advanceTimersByTimeAsync(30_001);
      expect(await curto).toMatchObject({ status: null, message: 'O servidor demorou demais para responder.' });
      expect(longoAcabou).toBe(false);
      await vi.advanceTimersByTimeAsync(90_000);
      expect(await longo).toBeInstanceOf(ApiError);
    } finally {
      vi.useRealTimers();
      vi.unstubAllGlobals();
    }
  });
});
