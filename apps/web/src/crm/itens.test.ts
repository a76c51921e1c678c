import { describe, expect, it } from 'vitest';
import { linhaDoItem, linhaNova, paraSalvar, totalDasLinhas, type Linha } from './itens';

const linha = (parte: Partial<Linha>): Linha => ({ ...linhaNova('k'), nova: false, ...parte });

describe('saving items', () => {
  it('drops only new rows nobody touched', () => {
    const r = paraSalvar([linhaNova('a'), linha({ chave: 'b', descricao: 'Instalação', unitario: '390,00' })]);
    expect(r).toEqual({ itens: [{ productId: null, description: 'Instalação', quantity: 1, unitPrice: 390, discount: 0, billingType: 'one_time' }] });
  });

  it.each<[string, Partial<Linha>, string, string]>([
    ['a priced row without description or product', { descricao: ' ', unitario: '150,00', tocada: true, nova: true }, 'descricao', 'Descreva o item ou escolha um produto.'],
    ['a quantity under 0,001', { descricao: 'x', quantidade: '0' }, 'quantidade', 'Quantidade mínima: 0,001.'],
    ['a quantity with four decimals', { descricao: 'x', quantidade: '0,0001' }, 'quantidade', 'Quantidade mínima: 0,001.'],
    ['a negative price', { descricao: 'x', unitario: '-1' }, 'unitario', 'Valor inválido'],
    ['a price read the English way', { descricao: 'x', unitario: '1.50,0' }, 'unitario', 'Valor inválido'],
    ['a discount over 100', { descricao: 'x', desconto: '100,01' }, 'desconto', 'De 0 a 100.'],
  ])('refuses %s, saying why by the field', (_caso, parte, campo, mensagem) => {
    const r = paraSalvar([linha({ chave: 'z', ...parte })]);
    expect(r).toEqual({ erros: { z: { [campo]: mensagem } } });
  });

  it('a product without description is enough, and Brazilian amounts become decimals for the wire', () => {
    const r = paraSalvar([linha({ productId: 'prd-1', quantidade: '7', unitario: '1.000,10', desconto: '15', cobranca: 'monthly' })]);
    expect(r).toEqual({ itens: [{ productId: 'prd-1', description: null, quantity: 7, unitPrice: 1000.1, discount: 15, billingType: 'monthly' }] });
  });
});

describe('the editor\'s total', () => {
  it.each([
    [[{ quantidade: '1', unitario: '0,29', desconto: '50' }], 15],
    [[{ quantidade: '7', unitario: '1.000,10', desconto: '15' }], 595_060],
    [[{ quantidade: '1', unitario: '0,29', desconto: '50' }, { quantidade: '1', unitario: '0,29', desconto: '50' }], 30],
    [[{ quantidade: '1', unitario: 'abc', desconto: '0' }, { quantidade: '2', unitario: '10', desconto: '' }], 2_000],
    [[{ quantidade: '1', unitario: '12,00', desconto: '0', descricao: '' }], 1_200],
  ])('%j totals %d cents', (linhas, total) => {
    expect(totalDasLinhas(linhas.map((l) => linha({ descricao: 'x', ...l })))).toBe(total);
  });
});

describe('an item from the platform in the editor', () => {
  it('reads back the same amounts', () => {
    const l = linhaDoItem({ id: 'i', productId: null, product: null, description: 'Puxador', quantity: 2.5, unitPrice: 1234.5, discount: 12.5, billingType: 'yearly', total: 0 });
    expect(l).toMatchObject({ quantidade: '2,500', unitario: '1234,50', desconto: '12,50', cobranca: 'yearly' });
    expect(paraSalvar([l])).toEqual({ itens: [{ productId: null, description: 'Puxador', quantity: 2.5, unitPrice: 1234.5, discount: 12.5, billingType: 'yearly' }] });
  });
});
