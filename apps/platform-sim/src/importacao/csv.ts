// The platform's CSV reading, by papaparse: the separator (";", "," or tab), quoted fields holding
// separators, line breaks and doubled quotes, a leading BOM; blank lines are no rows.
import Papa from 'papaparse';

export type Separador = ';' | ',' | '\t';

// ";" first: a pt-BR file's decimals put commas in its rows, and on a tie the first candidate wins.
const SEPARADORES: Separador[] = [';', ',', '\t'];

export function detectarSeparador(texto: string): Separador {
  return Papa.parse<string[]>(texto, { delimitersToGuess: SEPARADORES, preview: 1, skipEmptyLines: true }).meta.delimiter as Separador;
}

export function analisarCsv(texto: string, separador: Separador = detectarSeparador(texto)): string[][] {
  return Papa.parse<string[]>(texto, { delimiter: separador, skipEmptyLines: true }).data;
}
