// Text rules shared by the flow: folding for comparisons, whole-word search, cuts by code point.

const MARCAS = /\p{M}+/gu;

/** Accents removed, lower-cased, blanks collapsed and trimmed: how names are compared. */
export function dobrar(texto: string): string {
  return texto.normalize('NFD').replace(MARCAS, '').toLowerCase().replace(/\s+/g, ' ').trim();
}

/** Like `dobrar`, and every character that is not a letter, digit or blank becomes a blank. */
export function normalizarResposta(texto: string): string {
  return texto
    .normalize('NFD')
    .replace(MARCAS, '')
    .toLowerCase()
    .replace(/[^\p{L}\p{N}\s]/gu, ' ')
    .replace(/\s+/g, ' ')
    .trim();
}

export function palavras(normalizado: string): string[] {
  return normalizado === '' ? [] : normalizado.split(' ');
}

/** Where `agulha` occurs as a contiguous run of whole words inside `palheiro`, or -1. */
export function posicaoDaSequencia(palheiro: readonly string[], agulha: readonly string[]): number {
  if (agulha.length === 0 || agulha.length > palheiro.length) return -1;
  for (let i = 0; i + agulha.length <= palheiro.length; i++) {
    let igual = true;
    for (let j = 0; j < agulha.length && igual; j++) igual = palheiro[i + j] === agulha[j];
    if (igual) return i;
  }
  return -1;
}

/** Whether the normalised `trecho` occurs as whole words in the normalised `texto`. */
export function contemPalavras(texto: string, trecho: string): boolean {
  return posicaoDaSequencia(palavras(texto), palavras(trecho)) >= 0;
}

/** The first `limite` code points, never splitting a surrogate pair. */
export function cortar(texto: string, limite: number): string {
  if (texto.length <= limite) return texto;
  let fim = 0;
  let contados = 0;
  while (fim < texto.length && contados < limite) {
    const unidade = texto.charCodeAt(fim);
    fim += unidade >= 0xd800 && unidade <= 0xdbff && fim + 1 < texto.length ? 2 : 1;
    contados++;
  }
  return texto.slice(0, fim);
}

export function contarCaracteres(texto: string): number {
  let n = 0;
  for (const _ of texto) n++;
  return n;
}

/** A field value read as trimmed text: strings trimmed, finite numbers as their text, else empty. */
export function lerTexto(valor: unknown): string {
  if (typeof valor === 'string') return valor.trim();
  if (typeof valor === 'number' && Number.isFinite(valor)) return String(valor);
  return '';
}

/** A list field read as trimmed texts without empty entries. */
export function lerLista(valor: unknown): string[] {
  if (!Array.isArray(valor)) return [];
  return valor.map(lerTexto).filter((texto) => texto !== '');
}

export function lerNumero(valor: unknown): number {
  if (typeof valor === 'number') return Number.isFinite(valor) ? valor : Number.NaN;
  if (typeof valor === 'string' && valor.trim() !== '') return Number(valor.trim());
  return Number.NaN;
}

export const aspas = (texto: string): string => `“${texto}”`;

const SUFIXO_CORTADO = ' (texto cortado)';
export const LIMITE_DO_TEXTO_LIMPO = 1200;

/**
 * Clean-up of texts shown from a flow: data tags out, line breaks unified, heading marks and
 * trailing blanks dropped, at most one empty line in a row, and a cut marked as such.
 */
export function limparTexto(texto: string, limite = LIMITE_DO_TEXTO_LIMPO): string {
  const limpo = texto
    .replace(/<\/?dado\b[^>]*>/gi, '')
    .replace(/\r\n?/g, '\n')
    .split('\n')
    .map((linha) => linha.replace(/^[#\s]+/, '').replace(/\s+$/, ''))
    .join('\n')
    .replace(/\n{3,}/g, '\n\n')
    .trim();
  return contarCaracteres(limpo) > limite ? cortar(limpo, limite) + SUFIXO_CORTADO : limpo;
}

export function semSufixoDeCorte(texto: string): string {
  return texto.endsWith(SUFIXO_CORTADO) ? texto.slice(0, -SUFIXO_CORTADO.length) : texto;
}
