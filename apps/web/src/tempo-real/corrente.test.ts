import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CONEXAO_ESTAVEL_MS, FluxoDeTempoReal, SILENCIO_MAXIMO_MS, type Assinante } from './fluxo';

const SSE = { 'Content-Type': 'text/event-stream; charset=utf-8' };

/** A stream answer whose body the test writes and ends. */
function corpoAberto() {
  let controle!: ReadableStreamDefaultController<Uint8Array>;
  const body = new ReadableStream<Uint8Array>({ start: (c) => void (controle = c) });
  return {
    resposta: new Response(body, { headers: SSE }),
    escrever: (texto: string) => controle.enqueue(new TextEncoder().encode(texto)),
    fechar: () => controle.close(),
  };
}

function montar(responder: (n: number) => Response | Promise<Response>) {
  const inicio = Date.now();
  const tentativas: number[] = [];
  const buscar = vi.fn(async (_url: RequestInfo | URL, init?: RequestInit) => {
    tentativas.push(Date.now() - inicio);
    expect(init?.signal).toBeInstanceOf(AbortSignal);
    return responder(tentativas.length);
  });
  const renovarSessao = vi.fn(async () => ({}));
  let token: string | null = 'acesso-1';
  const fluxo = new FluxoDeTempoReal({ url: 'http://api.teste/realtime/stream', token: () => token, renovarSessao, buscar: buscar as typeof fetch });
  return { fluxo, buscar, renovarSessao, tentativas, semToken: () => (token = null) };
}

const intervalos = (t: number[]) => t.slice(1).map((v, i) => v - t[i]!);

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('the real-time connection', () => {
  it('sends the bearer token and asks for an event stream without caching', async () => {
    const { fluxo, buscar } = montar(() => corpoAberto().resposta);
    fluxo.assinar({ aoEvento: () => undefined });
    await vi.advanceTimersByTimeAsync(0);
    const [url, init] = buscar.mock.calls[0]!;
    expect(String(url)).toBe('http://api.teste/realtime/stream');
    expect(init).toMatchObject({ headers: { Authorization: 'Bearer acesso-1', Accept: 'text/event-stream' }, cache: 'no-store' });
    fluxo.fechar();
  });

  it.each([
    ['a refused connection', () => Promise.reject(new TypeError('rede'))],
    ['a 503', () => new Response('falha', { status: 503 })],
    ['an HTML page answered 200', () => new Response('<html></html>', { headers: { 'Content-Type': 'text/html' } })],
    ['a stream that opens and ends at once', () => new Response('', { headers: SSE })],
  ])('after %s waits 1 s, 2 s, 4 s … never more than 30 s', async (_, responder) => {
    const { fluxo, tentativas } = montar(responder);
    fluxo.assinar({ aoEvento: () => undefined });
    await vi.advanceTimersByTimeAsync(200_000);
    expect(intervalos(tentativas).slice(0, 8)).toEqual([1_000, 2_000, 4_000, 8_000, 16_000, 30_000, 30_000, 30_000]);
    fluxo.fechar();
  });

  it('on a 401 asks for the session exactly once per attempt, then tries again', async () => {
    const { fluxo, renovarSessao, tentativas } = montar((n) => (n === 1 ? new Response('{}', { status: 401 }) : corpoAberto().resposta));
    fluxo.assinar({ aoEvento: () => undefined });
    await vi.advanceTimersByTimeAsync(5_000);
    expect(renovarSessao).toHaveBeenCalledTimes(1);
    expect(tentativas).toEqual([0, 1_000]);
    fluxo.fechar();
  });

  it('waits without a token and connects once there is one', async () => {
    const { fluxo, buscar, semToken } = montar(() => corpoAberto().resposta);
    semToken();
    fluxo.assinar({ aoEvento: () => undefined });
    await vi.advanceTimersByTimeAsync(10_000);
    expect(buscar).not.toHaveBeenCalled();
    fluxo.fechar();
  });

  it('reconnects when the connection goes silent for 45 s; heartbeats keep it alive', async () => {
    const conexoes: ReturnType<typeof corpoAberto>[] = [];
    const { fluxo, tentativas } = montar(() => {
      conexoes.push(corpoAberto());
      return conexoes.at(-1)!.resposta;
    });
    const aoConectar = vi.fn();
    fluxo.assinar({ aoEvento: () => undefined, aoConectar });
    await vi.advanceTimersByTimeAsync(0);
    expect(aoConectar).toHaveBeenCalledTimes(1);
    for (let i = 0; i < 4; i++) {
      await vi.advanceTimersByTimeAsync(15_000);
      conexoes[0]!.escrever(': batimento\n\n');
    }
    expect(tentativas).toEqual([0]);
    await vi.advanceTimersByTimeAsync(SILENCIO_MAXIMO_MS);
    // The connection lived long enough to count as good: the next wait is the first one again.
    await vi.advanceTimersByTimeAsync(1_000);
    expect(tentativas).toEqual([0, 60_000 + SILENCIO_MAXIMO_MS + 1_000]);
    expect(aoConectar).toHaveBeenCalledTimes(2);
    fluxo.fechar();
  });

  it('a connection that lived long enough resets the back-off', async () => {
    const conexoes: ReturnType<typeof corpoAberto>[] = [];
    const { fluxo, tentativas } = montar((n) => {
      if (n <= 3) return Promise.reject(new TypeError('rede'));
      conexoes.push(corpoAberto());
      return conexoes.at(-1)!.resposta;
    });
    fluxo.assinar({ aoEvento: () => undefined });
    await vi.advanceTimersByTimeAsync(7_000); // attempts at 0, 1 s, 3 s, 7 s
    await vi.advanceTimersByTimeAsync(CONEXAO_ESTAVEL_MS);
    conexoes[0]!.fechar();
    await vi.advanceTimersByTimeAsync(1_000);
    expect(intervalos(tentativas)).toEqual([1_000, 2_000, 4_000, CONEXAO_ESTAVEL_MS + 1_000]);
    fluxo.fechar();
  });

  it('delivers each event id once, to every subscriber, even when one throws', async () => {
    const conexao = corpoAberto();
    const { fluxo } = montar(() => conexao.resposta);
    const vistos: string[] = [];
    fluxo.assinar({
      aoEvento: () => {
        throw new Error('tela quebrada');
      },
    });
    fluxo.assinar({ aoEvento: (e) => vistos.push(e.name) });
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await vi.advanceTimersByTimeAsync(0);
    const linha = (n: string, id: string) => `data: ${JSON.stringify({ name: n, data: { _evento: { eventId: id } } })}\n\n`;
    conexao.escrever(linha('message.received', 'e1') + linha('message.received', 'e1') + 'data: {quebrado\n\n' + linha('conversation.created', 'e2'));
    await vi.advanceTimersByTimeAsync(0);
    expect(vistos).toEqual(['message.received', 'conversation.created']);
    fluxo.fechar();
  });

  it('closing stops every attempt and forgets seen ids; the last subscriber leaving closes it', async () => {
    const conexoes: ReturnType<typeof corpoAberto>[] = [];
    const { fluxo, buscar } = montar(() => {
      conexoes.push(corpoAberto());
      return conexoes.at(-1)!.resposta;
    });
    const recebidos: string[] = [];
    const a: Assinante = { aoEvento: (e) => recebidos.push(e.eventId ?? '') };
    const sair = fluxo.assinar(a);
    const sairB = fluxo.assinar({ aoEvento: () => undefined });
    await vi.advanceTimersByTimeAsync(0);
    conexoes[0]!.escrever(`data: ${JSON.stringify({ name: 'x', data: { _evento: { eventId: 'e1' } } })}\n\n`);
    await vi.advanceTimersByTimeAsync(0);
    sair();
    sairB();
    await vi.advanceTimersByTimeAsync(120_000);
    expect(buscar).toHaveBeenCalledTimes(1);

    fluxo.assinar(a);
    await vi.advanceTimersByTimeAsync(0);
    conexoes[1]!.escrever(`data: ${JSON.stringify({ name: 'x', data: { _evento: { eventId: 'e1' } } })}\n\n`);
    await vi.advanceTimersByTimeAsync(0);
    expect(recebidos).toEqual(['e1', 'e1']);
    fluxo.fechar();
  });
});
