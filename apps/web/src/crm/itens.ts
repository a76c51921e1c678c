// The item editor's rows: checked and turned into whole numbers before anything is sent.
import { lerDecimal, totalDosItens, type LinhaDeItem } from './dinheiro';
import type { ItemDaOportunidade } from './esquemas';

export type Cobranca = 'one_time' | 'monthly' | 'quarterly' | 'yearly';

export interface Linha {
  chave: string;
  productId: string | null;
  descricao: string;
  quantidade: string;
  unitario: string;
  desconto: string;
  cobranca: Cobranca;
  /** A row added with "+ Item" that nobody changed is left out on saving. */
  nova: boolean;
  tocada: boolean;
}

export type ErrosDaLinha = Partial<Record<'descricao' | 'quantidade' | 'unitario' | 'desconto', string>>;

export interface ItemParaSalvar {
  productId: string | null;
  description: string | null;
  quantity: number;
  unitPrice: number;
  discount: number;
  billingType: Cobranca;
}

const decimal = (n: number, casas: number) => n.toLocaleString('pt-BR', { minimumFractionDigits: casas, maximumFractionDigits: casas, useGrouping: false });
const COBRANCAS: readonly string[] = ['one_time', 'monthly', 'quarterly', 'yearly'];

export function linhaDoItem(i: ItemDaOportunidade): Linha {
  return {
    chave: i.id,
    productId: i.productId,
    descricao: i.description ?? i.product?.name ?? '',
    quantidade: Math.round(i.quantity * 1_000) % 1_000 === 0 ? String(Math.round(i.quantity)) : decimal(i.quantity, 3),
    unitario: decimal(i.unitPrice, 2),
    desconto: Math.round(i.discount * 100) % 100 === 0 ? String(Math.round(i.discount)) : decimal(i.discount, 2),
    cobranca: COBRANCAS.includes(i.billingType) ? (i.billingType as Cobranca) : 'one_time',
    nova: false,
    tocada: false,
  };
}

export const linhaNova = (chave: string): Linha => ({
  chave, productId: null, descricao: '', quantidade: '1', unitario: '0,00', desconto: '0', cobranca: 'one_time', nova: true, tocada: false,
});

/** A row in whole numbers, or its errors; `comDescricao` also asks for a product or a description. */
export function lerLinha(l: Linha, comDescricao = true): { linha: LinhaDeItem } | { erros: ErrosDaLinha } {
  const erros: ErrosDaLinha = {};
  const milesimos = lerDecimal(l.quantidade, 3);
  const centavos = lerDecimal(l.unitario, 2);
  const descontoCentesimos = lerDecimal(l.desconto.trim() === '' ? '0' : l.desconto, 2);
  if (comDescricao && !l.productId && !l.descricao.trim()) erros.descricao = 'Descreva o item ou escolha um produto.';
  if (milesimos === undefined || milesimos < 1) erros.quantidade = 'Quantidade mínima: 0,001.';
  if (centavos === undefined) erros.unitario = 'Valor inválido';
  if (descontoCentesimos === undefined || descontoCentesimos > 10_000) erros.desconto = 'De 0 a 100.';
  if (Object.keys(erros).length > 0) return { erros };
  return { linha: { centavos: centavos!, milesimos: milesimos!, descontoCentesimos: descontoCentesimos! } };
}

/** The total the editor shows: rows whose amounts read, each rounded half-up. */
export function totalDasLinhas(linhas: readonly Linha[]): number {
  return totalDosItens(linhas.flatMap((l) => {
    const r = lerLinha(l, false);
    return 'linha' in r ? [r.linha] : [];
  }));
}

/** What saving sends, or the errors by row key when any row is wrong; untouched new rows are dropped. */
export function paraSalvar(linhas: readonly Linha[]): { itens: ItemParaSalvar[] } | { erros: Record<string, ErrosDaLinha> } {
  const erros: Record<string, ErrosDaLinha> = {};
  const itens: ItemParaSalvar[] = [];
  for (const l of linhas) {
    if (l.nova && !l.tocada) continue;
    const r = lerLinha(l);
    if ('erros' in r) {
      erros[l.chave] = r.erros;
      continue;
    }
    itens.push({
      productId: l.productId,
      description: l.descricao.trim() || null,
      quantity: r.linha.milesimos / 1_000,
      unitPrice: r.linha.centavos / 100,
      discount: r.linha.descontoCentesimos / 100,
      billingType: l.cobranca,
    });
  }
  return Object.keys(erros).length > 0 ? { erros } : { itens };
}
