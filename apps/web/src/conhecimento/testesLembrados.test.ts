import { describe, expect, it } from 'vitest';
import { apoioDe, apoioMudou, lembrarTeste, lerTestes, MAXIMO_DE_TESTES } from './testesLembrados';

function memoria(inicial: Record<string, string> = {}) {
  const dados = new Map(Object.entries(inicial));
  return { getItem: (k: string) => dados.get(k) ?? null, setItem: (k: string, v: string) => void dados.set(k, v) };
}
const teste = (pergunta: string, agenteId = 'agt-1', em = 1) => ({ pergunta, agenteId, apoio: ['f1@1'], em });

describe('the remembered answer tests', () => {
  it('keeps the newest ten, the same question to the same agent once, per base', () => {
    const m = memoria();
    for (let i = 1; i <= 12; i++) lembrarTeste('b1', teste(`pergunta ${i}`), m);
    lembrarTeste('b1', teste('  PERGUNTA 5 '), m);
    lembrarTeste('b1', teste('pergunta 5', 'agt-2'), m);
    const lista = lerTestes('b1', m);
    expect(lista).toHaveLength(MAXIMO_DE_TESTES);
    expect(lista.slice(0, 3).map((t) => [t.pergunta, t.agenteId])).toEqual([['pergunta 5', 'agt-2'], ['  PERGUNTA 5 ', 'agt-1'], ['pergunta 12', 'agt-1']]);
    expect(lista.filter((t) => t.pergunta.trim().toLowerCase() === 'pergunta 5' && t.agenteId === 'agt-1')).toHaveLength(1);
    expect(lerTestes('b2', m)).toEqual([]);
  });

  it.each([
    ['not JSON', '{'],
    ['another shape', '[{"pergunta": 3}]'],
  ])('storage holding %s reads as no test', (_caso, valor) => expect(lerTestes('b1', memoria({ 'vorlane.conhecimento.testes.b1': valor }))).toEqual([]));

  it('storage that throws neither breaks reading nor remembering', () => {
    const quebrado = { getItem: () => { throw new Error('negado'); }, setItem: () => { throw new Error('negado'); } };
    expect(lerTestes('b1', quebrado)).toEqual([]);
    expect(lembrarTeste('b1', teste('x'), quebrado)).toHaveLength(1);
  });

  it.each([
    [[{ fonteId: 'b', revisao: 1 }, { fonteId: 'a', revisao: 2 }], [{ fonteId: 'a', revisao: 2 }, { fonteId: 'b', revisao: 1 }], false],
    [[{ fonteId: 'a', revisao: 1 }], [{ fonteId: 'a', revisao: 2 }], true],
    [[{ fonteId: 'a', revisao: 1 }], [], true],
    [[{ fonteId: 'a', revisao: 1 }, { fonteId: 'a', revisao: 1 }], [{ fonteId: 'a', revisao: 1 }], false],
  ])('support %j then %j changed: %s', (antes, depois, mudou) => expect(apoioMudou(apoioDe(antes), apoioDe(depois))).toBe(mudou));
});
