// Money as integer cents with its currency, from the wire's decimal reais on; pt-BR reading and writing.

export interface Dinheiro {
  centavos: number;
  moeda: string;
}

/** Wire amounts are decimal units; cents from here on, so sums never drift. */
export const centavosDe = (valor: number): number => Math.round(valor * 100);

export const dinheiro = (valor: number | null | undefined, moeda?: string | null): Dinheiro | null =>
  valor === null || valor === undefined || !Number.isFinite(valor) ? null : { centavos: centavosDe(valor), moeda: moeda || 'BRL' };

const MOEDA_VALIDA = /^[A-Z]{3}$/;
const formatos = new Map<string, Intl.NumberFormat>();
const decimal = new Intl.NumberFormat('pt-BR', { minimumFractionDigits: 2, maximumFractionDigits: 2 });

function formatoDe(moeda: string): Intl.NumberFormat {
  let f = formatos.get(moeda);
  if (!f) {
    f = new Intl.NumberFormat('pt-BR', { style: 'currency', currency: moeda });
    formatos.set(moeda, f);
  }
  return f;
}

/** "R$ 1.234,56"; a code Intl would refuse (odd or missing) reads "1.234,56 XYZ". */
export function formatarDinheiro({ centavos, moeda }: Dinheiro): string {
  if (MOEDA_VALIDA.test(moeda)) return formatoDe(moeda).format(centavos / 100);
  const texto = decimal.format(centavos / 100);
  return moeda ? `${texto} ${moeda}` : texto;
}

const umDecimal = new Intl.NumberFormat('pt-BR', { minimumFractionDigits: 1, maximumFractionDigits: 1 });
const inteiro = new Intl.NumberFormat('pt-BR', { maximumFractionDigits: 0 });

/** "1,2M", "950k", "830": rounded first, so 999.950 reads "1,0M" and never "1.000k". */
export function formatarCompacto(centavos: number): string {
  const sinal = centavos < 0 ? '-' : '';
  const reais = Math.abs(centavos) / 100;
  const milhares = Math.round(reais / 1_000);
  if (Math.round(reais) >= 1_000_000 || milhares >= 1_000) return sinal + umDecimal.format(Math.round(reais / 100_000) / 10) + 'M';
  if (Math.round(reais) >= 1_000) return sinal + inteiro.format(milhares) + 'k';
  return sinal + inteiro.format(Math.round(reais));
}

/**
 * A decimal typed the Brazilian way, in units of 10^-casas: "R$" and blanks dropped, dots only as
 * groups of three, the comma the decimal mark. undefined: not a valid non-negative number.
 */
export function lerDecimal(texto: string, casas: number): number | undefined {
  const limpo = texto.replace(/R\$/gi, '').replace(/[\s\u00a0\u202f]/g, '');
  const m = new RegExp(`^(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d{1,${casas}}))?$`).exec(limpo);
  if (!m) return undefined;
  const fracao = (m[2] ?? '').padEnd(casas, '0');
  const valor = Number(m[1].replace(/\./g, '') + fracao);
  return Number.isSafeInteger(valor) ? valor : undefined;
}

/** A money field: null when blank, undefined when unreadable. */
export function lerCentavos(texto: string): number | null | undefined {
  return texto.trim() === '' ? null : lerDecimal(texto, 2);
}

/** The field's text for an amount, the one `lerCentavos` reads back. */
export const textoDosCentavos = (centavos: number): string => decimal.format(centavos / 100);

/** An item line in whole numbers: price in cents × quantity in thousandths × (100 % − discount) in hundredths of a percent. */
export interface LinhaDeItem {
  centavos: number;
  milesimos: number;
  descontoCentesimos: number;
}

/** The line's total in cents, half-up, without floating point. */
export function totalDaLinha({ centavos, milesimos, descontoCentesimos }: LinhaDeItem): number {
  const numerador = BigInt(centavos) * BigInt(milesimos) * BigInt(10_000 - descontoCentesimos);
  const denominador = 10_000_000n;
  return Number((numerador + denominador / 2n) / denominador);
}

export const totalDosItens = (linhas: readonly LinhaDeItem[]): number => linhas.reduce((soma, l) => soma + totalDaLinha(l), 0);
