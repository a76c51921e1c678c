import { describe, expect, it } from 'vitest';
import { IdsVistos, LeitorDeEventos } from './leitor';

const bytes = (s: string) => new TextEncoder().encode(s);

function lerEmPedacos(pedacos: (string | Uint8Array)[]) {
  const leitor = new LeitorDeEventos();
  return pedacos.flatMap((p) => leitor.ler(typeof p === 'string' ? bytes(p) : p));
}

const evento = (name: string, data: object = {}) => JSON.stringify({ name, data });

describe('reading the event stream', () => {
  const recebida = evento('message.received', { conversationId: 'c1', texto: 'olá', _evento: { eventId: 'e1' } });
  const cafe = bytes(`data: ${evento('crm.aviso', { descricao: 'café ☕' })}\n\n`);
  const meioDoCafe = cafe.indexOf(0xe2) + 1; // inside the three bytes of ☕

  it.each([
    ['LF', [`data: ${recebida}\n\n`]],
    ['CRLF', [`data: ${recebida}\r\n\r\n`]],
    ['CR alone', [`data: ${recebida}\r\r`]],
    ['CRLF split between chunks', [`data: ${recebida}\r`, `\n\r`, `\n`]],
    ['no space after data:', [`data:${recebida}\n\n`]],
    ['a line split across chunks', [`data: ${recebida.slice(0, 10)}`, `${recebida.slice(10)}\n`, '\n']],
    ['comments and other fields around it', [`: batimento\n\nid: 7\nevent: x\ndata: ${recebida}\nretry: 10\n\n`]],
    ['data joined from several lines', [`data: {"name":"message.received",\ndata: "data":{"conversationId":"c1","texto":"olá","_evento":{"eventId":"e1"}}}\n\n`]],
  ])('%s gives the one event', (_, pedacos) => {
    expect(lerEmPedacos(pedacos)).toEqual([
      { name: 'message.received', data: { conversationId: 'c1', texto: 'olá', _evento: { eventId: 'e1' } }, eventId: 'e1' },
    ]);
  });

  it('keeps a character whole when its bytes arrive in two chunks', () => {
    const [e] = lerEmPedacos([cafe.slice(0, meioDoCafe), cafe.slice(meioDoCafe)]);
    expect(e?.data.descricao).toBe('café ☕');
  });

  it.each([
    ['malformed JSON', 'data: {"name": \n\n'],
    ['no name', `data: ${JSON.stringify({ data: {} })}\n\n`],
    ['an empty name', `data: ${evento('')}\n\n`],
    ['a JSON array', 'data: [1,2]\n\n'],
    ['only a comment', ': ping\n\n'],
  ])('drops %s and keeps reading', (_, ruim) => {
    expect(lerEmPedacos([ruim, `data: ${evento('conversation.created')}\n\n`]).map((e) => e.name)).toEqual(['conversation.created']);
  });

  it('reads the event id when present, numbers included', () => {
    const eventos = lerEmPedacos([
      `data: ${evento('a', { _evento: { eventId: 12 } })}\n\n`,
      `data: ${evento('b', { _evento: {} })}\n\n`,
      `data: ${JSON.stringify({ name: 'c', data: 'texto' })}\n\n`,
    ]);
    expect(eventos.map((e) => [e.name, e.eventId, e.data])).toEqual([
      ['a', '12', { _evento: { eventId: 12 } }],
      ['b', null, { _evento: {} }],
      ['c', null, {}],
    ]);
  });
});

describe('the seen-id set', () => {
  it('refuses a repeated id and forgets only the oldest past its limit', () => {
    const vistos = new IdsVistos(3);
    expect(['a', 'b', 'a', 'c'].map((id) => vistos.marcar(id))).toEqual([true, true, false, true]);
    expect(vistos.marcar('d')).toBe(true); // "a" goes
    expect(['b', 'c', 'd'].map((id) => vistos.marcar(id))).toEqual([false, false, false]);
    expect(vistos.marcar('a')).toBe(true);
  });
});

describe('any way of cutting the bytes', () => {
  // A small seeded generator: the same cases on every run.
  function aleatorio(semente: number) {
    let s = semente;
    return (n: number) => {
      s = (s * 1103515245 + 12345) % 2 ** 31;
      return s % n;
    };
  }

  it('gives the same events as the whole stream, across 300 random cuts and line endings', () => {
    const sorte = aleatorio(42);
    const textos = ['olá', 'ação ✓', '日本', '😀 emoji', 'linha\\nquebrada'];
    for (let caso = 0; caso < 300; caso++) {
      const fimDeLinha = ['\n', '\r\n', '\r'][sorte(3)]!;
      const nomes = Array.from({ length: 1 + sorte(4) }, (_, i) => `evento.${i}`);
      const fonte = nomes
        .map((nome, i) => `: ${sorte(2) ? 'batimento' : ''}${fimDeLinha}data:${sorte(2) ? ' ' : ''}${evento(nome, { texto: textos[(i + caso) % textos.length] })}${fimDeLinha}${fimDeLinha}`)
        .join('');
      const todos = bytes(fonte);
      const cortes = Array.from({ length: sorte(6) }, () => sorte(todos.length + 1)).sort((a, b) => a - b);
      const pedacos = [0, ...cortes, todos.length].slice(1).map((fim, i, lista) => todos.slice(i === 0 ? 0 : lista[i - 1], fim));
      pedacos.unshift(todos.slice(0, 0));
      const lidos = lerEmPedacos(pedacos);
      expect(lidos.map((e) => e.name), fonte).toEqual(nomes);
      expect(lidos.map((e) => e.data.texto)).toEqual(nomes.map((_, i) => textos[(i + caso) % textos.length]));
    }
  });
});
