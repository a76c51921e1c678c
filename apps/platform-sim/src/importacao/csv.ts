// The platform's CSV reading: the separator of the header line (";", "," or tab), quoted fields holding
// separators, line breaks and doubled quotes, a leading BOM; blank lines are no rows.

export type Separador = ';' | ',' | '\t';

export function detectarSeparador(texto: string): Separador {
  const fim = texto.search(/\r|\n/);
  const cabecalho = (fim < 0 ? texto : texto.slice(0, fim)).replace(/"[^"]*"/g, '');
  const contar = (s: string) => cabecalho.split(s).length - 1;
  return ([';', '\t'] as const).reduce<Separador>((melhor, s) => (contar(s) > contar(melhor) ? s : melhor), ',');
}

export function analisarCsv(texto: string, separador: Separador = detectarSeparador(texto)): string[][] {
  const linhas: string[][] = [];
  let linha: string[] = [];
  let campo = '';
  let aspas = false;
  const fechar = () => {
    linha.push(campo);
    if (linha.length > 1 || linha[0] !== '') linhas.push(linha);
    linha = [];
    campo = '';
  };
  for (let i = texto.startsWith('\uFEFF') ? 1 : 0; i < texto.length; i++) {
    const ch = texto[i]!;
    if (aspas) {
      if (ch !== '"') campo += ch;
      else if (texto[i + 1] === '"') campo += texto[++i];
      else aspas = false;
    } else if (ch === '"') aspas = true;
    else if (ch === separador) {
      linha.push(campo);
      campo = '';
    } else if (ch === '\n' || ch === '\r') {
      if (ch === '\r' && texto[i + 1] === '\n') i++;
      fechar();
    } else campo += ch;
  }
  if (campo !== '' || linha.length) fechar();
  return linhas;
}
