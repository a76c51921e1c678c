// Honorifics and the particles of a name say nothing about the person.
const IGNORADAS = new Set(['dr', 'dra', 'sr', 'sra', 'srta', 'prof', 'profa', 'de', 'da', 'do', 'dos', 'das', 'e', 'di', 'du', 'del']);

/**
 * Two letters for a picture that is missing: one word gives its first two, several the first of the first
 * and of the last; `vazio` when the name gives none.
 */
export function iniciais(nome: string | null | undefined, vazio = '?'): string {
  const limpo = (nome ?? '')
    .normalize('NFC')
    .replace(/\([^)]*(\)|$)|\[[^\]]*(\]|$)/g, ' ')
    .replace(/[^\p{L}\p{N}\s]/gu, ' ');
  const palavras = limpo.split(/\s+/).filter(Boolean);
  const uteis = palavras.filter((p) => !IGNORADAS.has(p.toLowerCase()));
  const escolhidas = uteis.length ? uteis : palavras;
  if (!escolhidas.length) return vazio;
  // By code point: a letter outside the BMP is two UTF-16 units.
  const letras = (p: string) => Array.from(p);
  const texto = escolhidas.length === 1 ? letras(escolhidas[0]!).slice(0, 2).join('') : letras(escolhidas[0]!)[0]! + letras(escolhidas.at(-1)!)[0]!;
  return texto.toLocaleUpperCase('pt-BR');
}
