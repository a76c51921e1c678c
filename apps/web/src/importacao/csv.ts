// CSV as spreadsheets write it: quoted fields may hold the separator, line breaks and doubled quotes.
// Splitting lines first would cut a quoted address in two, so the whole text is read field by field.

export type Separador = ';' | ',' | '\t';

const SEPARADORES: readonly Separador[] = [';', ',', '\t'];

/** The separator of the header line: the one found most often outside quotes; "," when none is. */
export function detectarSeparador(texto: string): Separador {
  const contagem = new Map<Separador, number>();
  let aspas = false;
  for (const ch of texto) {
    if (ch === '"') aspas = !aspas;
    else if (!aspas && (ch === '\n' || ch === '\r')) break;
    else if (!aspas && SEPARADORES.includes(ch as Separador)) contagem.set(ch as Separador, (contagem.get(ch as Separador) ?? 0) + 1);
  }
  let melhor: Separador = ',';
  for (const s of SEPARADORES) if ((contagem.get(s) ?? 0) > (contagem.get(melhor) ?? 0)) melhor = s;
  return melhor;
}

/** The rows of a CSV text; a leading BOM is dropped and blank lines are skipped. */
export function analisarCsv(texto: string, separador: Separador = detectarSeparador(texto)): string[][] {
  const linhas: string[][] = [];
  let linha: string[] = [];
  let campo = '';
  let aspas = false;
  let i = texto.charCodeAt(0) === 0xfeff ? 1 : 0;
  const fecharLinha = () => {
    linha.push(campo);
    if (linha.length > 1 || linha[0] !== '') linhas.push(linha);
    linha = [];
    campo = '';
  };
  for (; i < texto.length; i++) {
    const ch = texto[i]!;
    if (aspas) {
      if (ch !== '"') campo += ch;
      else if (texto[i + 1] === '"') {
        campo += '"';
        i++;
      } else aspas = false;
    } else if (ch === '"') aspas = true;
    else if (ch === separador) {
      linha.push(campo);
      campo = '';
    } else if (ch === '\r' || ch === '\n') {
      if (ch === '\r' && texto[i + 1] === '\n') i++;
      fecharLinha();
    } else campo += ch;
  }
  if (campo !== '' || linha.length) fecharLinha();
  return linhas;
}
