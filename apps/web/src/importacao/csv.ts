// CSV as spreadsheets write it, read by papaparse: quoted fields may hold the separator, line breaks and
// doubled quotes. The bytes were decoded by our reader (leitor.ts); here only the text is split.
import Papa from 'papaparse';

export type Separador = ';' | ',' | '\t';

// ";" first: a pt-BR file's decimals put commas in its rows, and on a tie the first candidate wins.
const SEPARADORES: Separador[] = [';', ',', '\t'];

/** The separator whose rows keep the same number of fields; "," when none splits the header. */
export function detectarSeparador(texto: string): Separador {
  return Papa.parse<string[]>(texto, { delimitersToGuess: SEPARADORES, preview: 1, skipEmptyLines: true }).meta.delimiter as Separador;
}

/** The rows of a CSV text; a leading BOM is dropped and blank lines are skipped. */
export function analisarCsv(texto: string, separador: Separador = detectarSeparador(texto)): string[][] {
  return Papa.parse<string[]>(texto, { delimiter: separador, skipEmptyLines: true }).data;
}
