// Putting a ready-made text (signature, closing message, quick reply) into the composer at the cursor.

export interface Insercao {
  texto: string;
  /** Where the cursor goes: right after what was inserted. */
  cursor: number;
}

/**
 * Replaces the selection [inicio, fim) with `trecho`, on a line of its own: a line break goes before it
 * when the cursor follows text on its line, and after it when text follows on the same line.
 */
export function inserirEmLinha(texto: string, inicio: number, fim: number, trecho: string): Insercao {
  const de = Math.max(0, Math.min(inicio, texto.length));
  const ate = Math.max(de, Math.min(fim, texto.length));
  const antes = texto.slice(0, de);
  const depois = texto.slice(ate);
  const quebraAntes = antes !== '' && !antes.endsWith('\n') ? '\n' : '';
  const quebraDepois = depois !== '' && !depois.startsWith('\n') ? '\n' : '';
  const inserido = `${quebraAntes}${trecho}${quebraDepois}`;
  return { texto: `${antes}${inserido}${depois}`, cursor: antes.length + quebraAntes.length + trecho.length };
}
