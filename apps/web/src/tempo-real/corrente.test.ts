import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SessionStore } from '../sessao/store';
import { empresa, usuario } from '../testes/servidor';
import { CONEXAO_ESTAVEL_MS, CorrenteDeTempoReal, SILENCIO_MAXIMO_MS, type Assinante } from './corrente';
import { reiniciarComASessao } from './pagina';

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
  const corrente = new CorrenteDeTempoReal({ url: 'http://api.teste/realtime/stream', token: () => token, renovarSessao, buscar: buscar as typeof fetch });
  const cancelamentos: (() => void)[] = [];
  const assinar = (a: Assinante) => {
    const cancelar = corrente.assinar(a);
    cancelamentos.push(cancelar);
    return cancelar;
  };
  // Every subscription gone closes the connection and stops its timers.
  const encerrar = () => cancelamentos.forEach((c) => c());
  return { corrente, assinar, encerrar, buscar, renovarSessao, tentativas, semToken: () => (token = null), comToken: (t: string) => (token = t) };
}

const intervalos = (t: number[]) => t.slice(1).map((v, i) => v - t[i]!);
const linha = (name: string, eventId: string) => `data: ${JSON.stringify({ name, data: { _evento: { eventId } } })}\n\n`;

/** Every connection the stream opens, in order, each with its own body. */
function conexoesAbertas() {
  const conexoes: ReturnType<typeof corpoAberto>[] = [];
  return {
    conexoes,
    responder: () => {
      conexoes.push(corpoAberto());
      return conexoes.at(-1)!.resposta;
    },
  };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('the real-time connection', () => {
  it('sends the bearer token and asks for an event stream without caching', async () => {
    const { assinar, encerrar, buscar } = montar(() => corpoAberto().resposta);
    assinar({ aoEvento: () => undefined });
    await vi.advanceTimersByTimeAsync(0);
    const [url, init] = buscar.mock.calls[0]!;
    expect(String(url)).toBe('http://api.teste/realtime/stream');
    expect(init).toMatchObject({ headers: { Authorization: 'Bearer acesso-1', Accept: 'text/event-stream' }, cache: 'no-store' });
    encerrar();
  });

  it.each([
    ['a refused connection', () => Promise.reject(new TypeError('rede'))],
    ['a 503', () => new Response('falha', { status: 503 })],
    ['an HTML page answered 200', () => new Response('<html></html>', { headers: { 'Content-Type': 'text/html' } })],
    ['a stream that opens and ends at once', () => new Response('', { headers: SSE })],
  ])('after %s waits 1 s, 2 s, 4 s … never more than 30 s', async (_, responder) => {
    const { assinar, encerrar, tentativas } = montar(responder);
    assinar({ aoEvento: () => undefined });
    await vi.advanceTimersByTimeAsync(200_000);
    expect(intervalos(tentativas).slice(0, 8)).toEqual([1_000, 2_000, 4_000, 8_000, 16_000, 30_000, 30_000, 30_000]);
    encerrar();
  });

  it('on a 401 asks for the session exactly once per attempt, then tries again', async () => {
    const { assinar, encerrar, renovarSessao, tentativas } = montar((n) => (n === 1 ? new Response('{}', { status: 401 }) : corpoAberto().resposta));
    assinar({ aoEvento: () => undefined });
    await vi.advanceTimersByTimeAsync(5_000);
    expect(renovarSessao).toHaveBeenCalledTimes(1);
    expect(tentativas).toEqual([0, 1_000]);
    encerrar();
  });

  it('waits without a token and connects once there is one', async () => {
    const { assinar, encerrar, buscar, semToken } = montar(() => corpoAberto().resposta);
    semToken();
    assinar({ aoEvento: () => undefined });
    await vi.advanceTimersByTimeAsync(10_000);
    expect(buscar).not.toHaveBeenCalled();
    encerrar();
  });

  it('reconnects when the connection goes silent for 45 s; heartbeats keep it alive', async () => {
    const conexoes: ReturnType<typeof corpoAberto>[] = [];
    const { assinar, encerrar, tentativas } = montar(() => {
      conexoes.push(corpoAberto());
      return conexoes.at(-1)!.resposta;
    });
    const aoConectar = vi.fn();
    assinar({ aoEvento: () => undefined, aoConectar });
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
    encerrar();
  });

  it('a connection that lived long enough resets the back-off', async () => {
    const conexoes: ReturnType<typeof corpoAberto>[] = [];
    const { assinar, encerrar, tentativas } = montar((n) => {
      if (n <= 3) return Promise.reject(new TypeError('rede'));
      conexoes.push(corpoAberto());
      return conexoes.at(-1)!.resposta;
    });
    assinar({ aoEvento: () => undefined });
    await vi.advanceTimersByTimeAsync(7_000); // attempts at 0, 1 s, 3 s, 7 s
    await vi.advanceTimersByTimeAsync(CONEXAO_ESTAVEL_MS);
    conexoes[0]!.fechar();
    await vi.advanceTimersByTimeAsync(1_000);
    expect(intervalos(tentativas)).toEqual([1_000, 2_000, 4_000, CONEXAO_ESTAVEL_MS + 1_000]);
    encerrar();
  });

  it('delivers each event id once, to every subscriber, even when one throws', async () => {
    const conexao = corpoAberto();
    const { assinar, encerrar } = montar(() => conexao.resposta);
    const vistos: string[] = [];
    assinar({
      aoEvento: () => {
        throw new Error('tela quebrada');
      },
    });
    assinar({ aoEvento: (e) => vistos.push(e.name) });
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await vi.advanceTimersByTimeAsync(0);
    const linha = (n: string, id: string) => `data: ${JSON.stringify({ name: n, data: { _evento: { eventId: id } } })}\n\n`;
    conexao.escrever(linha('message.received', 'e1') + linha('message.received', 'e1') + 'data: {quebrado\n\n' + linha('conversation.created', 'e2'));
    await vi.advanceTimersByTimeAsync(0);
    expect(vistos).toEqual(['message.received', 'conversation.created']);
    encerrar();
  });

  it('closing stops every attempt and forgets seen ids; the last subscriber leaving closes it', async () => {
    const conexoes: ReturnType<typeof corpoAberto>[] = [];
    const { assinar, encerrar, buscar } = montar(() => {
      conexoes.push(corpoAberto());
      return conexoes.at(-1)!.resposta;
    });
    const recebidos: string[] = [];
    const a: Assinante = { aoEvento: (e) => recebidos.push(e.eventId ?? '') };
    const sair = assinar(a);
    const sairB = assinar({ aoEvento: () => undefined });
    await vi.advanceTimersByTimeAsync(0);
    conexoes[0]!.escrever(`data: ${JSON.stringify({ name: 'x', data: { _evento: { eventId: 'e1' } } })}\n\n`);
    await vi.advanceTimersByTimeAsync(0);
    sair();
    sairB();
    await vi.advanceTimersByTimeAsync(120_000);
    expect(buscar).toHaveBeenCalledTimes(1);

    assinar(a);
    await vi.advanceTimersByTimeAsync(0);
    conexoes[1]!.escrever(`data: ${JSON.stringify({ name: 'x', data: { _evento: { eventId: 'e1' } } })}\n\n`);
    await vi.advanceTimersByTimeAsync(0);
    expect(recebidos).toEqual(['e1', 'e1']);
    encerrar();
  });

  it('one subscriber leaving, even twice or with a handler subscribed twice, leaves the others on the same connection', async () => {
    const { conexoes, responder } = conexoesAbertas();
    const { assinar, encerrar, buscar } = montar(responder);
    const recebidos: string[] = [];
    const eco: Assinante = { aoEvento: (e) => recebidos.push(`eco:${e.eventId}`) };
    const sairDoArmazem = assinar({ aoEvento: (e) => recebidos.push(`armazem:${e.eventId}`) });
    const sairDoEco = assinar(eco);
    assinar(eco);
    assinar({ tipos: ['crm.updated'], aoEvento: (e) => recebidos.push(`crm:${e.eventId}`) });
    await vi.advanceTimersByTimeAsync(0);
    sairDoArmazem();
    sairDoArmazem();
    sairDoEco();
    conexoes[0]!.escrever(linha('message.received', 'e1') + linha('crm.updated', 'e2'));
    await vi.advanceTimersByTimeAsync(0);
    expect(recebidos).toEqual(['eco:e1', 'eco:e2', 'crm:e2']);
    expect(buscar).toHaveBeenCalledTimes(1);
    encerrar();
  });

  it('resets with the session: a sign-out or another person reconnects at once, forgetting seen ids, keeping every subscriber', async () => {
    const { conexoes, responder } = conexoesAbertas();
    const { corrente, assinar, encerrar, buscar, tentativas, comToken } = montar(responder);
    const sessao = new SessionStore();
    sessao.signedIn(usuario as never, empresa as never, null, 'full');
    const desligar = reiniciarComASessao(corrente, sessao);
    const recebidos: string[][] = [[], []];
    for (const lista of recebidos) assinar({ aoEvento: (e) => lista.push(e.eventId ?? '') });
    await vi.advanceTimersByTimeAsync(0);
    conexoes[0]!.escrever(linha('x', 'e1'));
    await vi.advanceTimersByTimeAsync(5_000);

    // What only touches the same person's session leaves the connection alone.
    sessao.phase('recovering');
    sessao.signedIn(usuario as never, { ...empresa, name: 'Outra razão' } as never, null, 'full');
    await vi.advanceTimersByTimeAsync(0);
    expect(tentativas).toEqual([0]);

    comToken('acesso-2');
    sessao.signedIn({ ...usuario, id: 'u-9' } as never, empresa as never, null, 'full');
    await vi.advanceTimersByTimeAsync(0);
    expect(tentativas).toEqual([0, 5_000]);
    expect(buscar.mock.calls.map(([, init]) => [(init?.headers as Record<string, string>).Authorization, init?.signal?.aborted])).toEqual([
      ['Bearer acesso-1', true],
      ['Bearer acesso-2', false],
    ]);
    conexoes[1]!.escrever(linha('x', 'e1'));
    await vi.advanceTimersByTimeAsync(0);
    expect(recebidos).toEqual([['e1', 'e1'], ['e1', 'e1']]);

    desligar();
    encerrar();
  });
});
