// Finding text in a message regardless of case and accents, and the excerpt shown around the match.

/** Folded text plus, for each folded code unit, the index of the original code unit it came from. */
function dobrar(texto: string): { dobrado: string; origem: number[] } {
  let dobrado = '';
  const origem: number[] = [];
  let i = 0;
  for (const ch of texto) {
    const f = ch.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase();
    for (let k = 0; k < f.length; k++) origem.push(i);
    dobrado += f;
    i += ch.length;
  }
  origem.push(i);
  return { dobrado, origem };
}

export const dobrarTexto = (texto: string) => dobrar(texto).dobrado;

export interface Trecho {
  trecho: string;
  /** Bounds of the match inside `trecho`, in UTF-16 code units, `fim` exclusive. */
  inicio: number;
  fim: number;
}

const CONTEXTO = 40;

/** The first match of `q` in `texto` with up to 40 characters around it, or null. */
export function acharTrecho(texto: string, q: string): Trecho | null {
  const alvo = dobrarTexto(q.trim());
  if (!alvo) return null;
  const { dobrado, origem } = dobrar(texto);
  const pos = dobrado.indexOf(alvo);
  if (pos < 0) return null;
  const ini = origem[pos]!;
  // The match ends where the last folded unit's original character ends.
  const ultimo = origem[pos + alvo.length - 1]!;
  const fimOriginal = ultimo + (texto.codePointAt(ultimo)! > 0xffff ? 2 : 1);
  let corteIni = Math.max(0, ini - CONTEXTO);
  let corteFim = Math.min(texto.length, fimOriginal + CONTEXTO);
  // Never cut a surrogate pair in two.
  if (corteIni > 0 && /[\udc00-\udfff]/.test(texto[corteIni]!)) corteIni -= 1;
  if (corteFim < texto.length && /[\udc00-\udfff]/.test(texto[corteFim]!)) corteFim += 1;
  const antes = corteIni > 0 ? '…' : '';
  const depois = corteFim < texto.length ? '…' : '';
  const trecho = antes + texto.slice(corteIni, corteFim) + depois;
  const inicio = antes.length + ini - corteIni;
  return { trecho, inicio, fim: inicio + (fimOriginal - ini) };
}
