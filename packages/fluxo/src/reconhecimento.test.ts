import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { mensagemContem, reconhecerOpcao } from './reconhecimento.js';

const tres = ['Vendas', 'Suporte técnico', 'Financeiro'];

describe('recognising the option a customer picks', () => {
  it.each<[string, string[], number | null, string | null]>([
    ['2', tres, 1, 'numero'],
    ['opção 2)', tres, 1, 'numero'],
    ['n 3.', tres, 2, 'numero'],
    ['numero 1', tres, 0, 'numero'],
    ['5', tres, null, null],
    ['dois', tres, null, null],
    ['dois', ['Um', 'Dois', 'Três'], 1, 'texto'],
    ['suporte tecnico', tres, 1, 'texto'],
    ['quero o SUPORTE TÉCNICO agora', tres, 1, 'texto'],
    ['vendas ou financeiro', tres, null, null],
    ['tecnico', tres, 1, 'texto'],
    ['', tres, null, null],
    ['!!!', tres, null, null],
    ['1', [], null, null],
    // Whole words, not pieces of words.
    ['tchau', ['A', 'B'], null, null],
    ['oi', ['Dois', 'Três'], null, null],
    ['sim', ['Simulação', 'Outro'], null, null],
    // Doubt and refusal are not the option they mention.
    ['não sei', ['Sim', 'Não'], null, null],
    ['não quero comprar', ['Quero comprar', 'Já sou cliente'], null, null],
    ['não, obrigado', ['Sim', 'Não'], 1, 'texto'],
    // The exact text comes before the number rule.
    ['20', ['10', '20', '30'], 1, 'texto'],
    ['3', ['10', '20', '30'], 2, 'numero'],
  ])('%j among %j', (texto, opcoes, indice, reconhecimento) => {
    const achada = reconhecerOpcao(texto, opcoes);
    expect(achada && [achada.indice, achada.reconhecimento]).toEqual(indice === null ? null : [indice, reconhecimento]);
  });

  const opcoes = fc.uniqueArray(fc.constantFrom('Vendas', 'Suporte técnico', 'Não', 'Sim, obrigado', 'Ação', 'Órgão público', '2ª via do boleto'), {
    minLength: 1,
    maxLength: 6,
  });
  const acentuar = (texto: string, caixa: boolean[]) =>
    [...texto.normalize('NFD')].map((c, i) => (caixa[i % caixa.length] ? c.toUpperCase() : c.toLowerCase())).join('');

  it('accents and case never change the pick', () => {
    fc.assert(
      fc.property(opcoes, fc.string({ maxLength: 20 }), fc.array(fc.boolean(), { minLength: 1 }), (lista, texto, caixa) => {
        const semAcento = texto.normalize('NFD').replace(/\p{M}/gu, '');
        expect(reconhecerOpcao(acentuar(texto, caixa), lista)).toEqual(reconhecerOpcao(semAcento, lista));
      }),
    );
  });

  it("an option's exact text picks it, and any number 1..n picks option n", () => {
    fc.assert(
      fc.property(opcoes, fc.nat(), fc.constantFrom('', 'opção ', 'op', 'n '), fc.constantFrom('', ')', '.', ' :', '-'), (lista, k, prefixo, sufixo) => {
        const i = k % lista.length;
        expect(reconhecerOpcao(lista[i]!, lista)).toEqual({ indice: i, reconhecimento: 'texto' });
        expect(reconhecerOpcao(`${prefixo}${i + 1}${sufixo}`, lista)).toEqual({ indice: i, reconhecimento: 'numero' });
      }),
    );
  });
});

describe('keywords in the customer message', () => {
  it.each<[string, string[], boolean, boolean]>([
    ['Bom dia pessoal', ['pessoa'], false, false],
    ['quero falar com uma pessoa', ['pessoa'], false, true],
    ['Quero falar com alguém!', ['falar com alguém'], false, true],
    ['dois', ['oi'], false, false],
    ['Qual o PREÇO?', ['preco', 'valor'], false, true],
    ['Qual o preço?', ['preco', 'valor'], true, false],
    ['qual o valor e o preço', ['preco', 'valor'], true, true],
    ['qualquer coisa', [' ', ''], false, false],
  ])('%j with %j (all: %s)', (mensagem, chaves, todas, esperado) => {
    expect(mensagemContem(mensagem, chaves, todas)).toBe(esperado);
  });
});
