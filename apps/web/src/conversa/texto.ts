// Untrusted text cut into plain runs and the addresses that may become links (http and https only).
export type Parte = { tipo: 'texto'; valor: string } | { tipo: 'link'; valor: string; href: string };

const ENDERECO = /\bhttps?:\/\/[^\s<>"']+/gi;
// Punctuation that ends a sentence is not part of the address.
const FINAL = /[.,;:!?)\]}]+$/;

function enderecoValido(bruto: string): string | null {
  try {
    const url = new URL(bruto);
    return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
  } catch {
    return null;
  }
}

export function partesDoTexto(texto: string): Parte[] {
  const partes: Parte[] = [];
  let desde = 0;
  const juntar = (valor: string) => {
    if (!valor) return;
    const ultima = partes.at(-1);
    if (ultima?.tipo === 'texto') ultima.valor += valor;
    else partes.push({ tipo: 'texto', valor });
  };
  for (const achado of texto.matchAll(ENDERECO)) {
    const bruto = achado[0].replace(FINAL, '');
    const inicio = achado.index;
    juntar(texto.slice(desde, inicio));
    const href = enderecoValido(bruto);
    if (href) partes.push({ tipo: 'link', valor: bruto, href });
    else juntar(bruto);
    desde = inicio + bruto.length;
  }
  juntar(texto.slice(desde));
  return partes;
}

/** A search excerpt split around its match; bounds from the server are clamped to the text. */
export function partesDoTrecho(trecho: string, inicio: number, fim: number): [string, string, string] {
  const a = Math.min(Math.max(0, Math.trunc(inicio) || 0), trecho.length);
  const b = Math.min(Math.max(a, Math.trunc(fim) || 0), trecho.length);
  return [trecho.slice(0, a), trecho.slice(a, b), trecho.slice(b)];
}
