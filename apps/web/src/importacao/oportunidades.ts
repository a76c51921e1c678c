// The rows of a deal import: ";" when the header line has one, else ","; header names lower-cased; each row
// a map from header to its trimmed value.
import { analisarCsv } from './csv';
import { ErroDeLeitura, LIMITE_DE_LINHAS, LINHAS_DEMAIS } from './leitor';

export const SEM_DADOS = 'O arquivo não tem linhas de dados.';

export function linhasDeOportunidades(texto: string): Record<string, string>[] {
  const primeira = texto.replace(/^\uFEFF/, '').split(/\r\n|\n|\r/, 1)[0] ?? '';
  const [cabecalho, ...dados] = analisarCsv(texto, primeira.includes(';') ? ';' : ',');
  if (!cabecalho || dados.length === 0) throw new ErroDeLeitura(SEM_DADOS);
  if (dados.length > LIMITE_DE_LINHAS) throw new ErroDeLeitura(LINHAS_DEMAIS);
  const nomes = cabecalho.map((h) => h.trim().toLowerCase());
  return dados.map((celulas) => Object.fromEntries(nomes.map((n, i) => [n, (celulas[i] ?? '').trim()])));
}
