// Recognising which option a customer's free text picks, and the keyword check, by whole words.
import { contemPalavras, normalizarResposta, palavras, posicaoDaSequencia } from './texto.js';

export type Reconhecimento = 'numero' | 'texto' | 'ia';

export interface OpcaoReconhecida {
  indice: number;
  reconhecimento: Reconhecimento;
}

// Applied to the normalised answer, where a closing ")", ".", ":" or "-" is already a blank.
const RESPOSTA_NUMERICA = /^(?:(?:opcao|op|numero|n) ?)?(\d{1,2})$/;
const NEGACOES = new Set(['nao', 'nem']);

// "não sei" answers a yes/no question with neither; an option right after "não" is refused, not chosen.
function contemOpcao(resposta: readonly string[], opcao: readonly string[]): boolean {
  const i = posicaoDaSequencia(resposta, opcao);
  if (i < 0) return false;
  if (i > 0 && NEGACOES.has(resposta[i - 1]!)) return false;
  return !(opcao.length === 1 && opcao[0] === 'nao' && resposta[i + 1] === 'sei');
}

export function reconhecerOpcao(texto: string, opcoes: readonly string[]): OpcaoReconhecida | null {
  const resposta = normalizarResposta(texto);
  if (resposta === '' || opcoes.length === 0) return null;
  const normalizadas = opcoes.map(normalizarResposta);

  const exata = normalizadas.indexOf(resposta);
  if (exata >= 0) return { indice: exata, reconhecimento: 'texto' };

  // The number rule comes after the exact text, so options "10", "20", "30" are picked by their text.
  const numero = RESPOSTA_NUMERICA.exec(resposta);
  if (numero) {
    const n = Number(numero[1]);
    return n >= 1 && n <= opcoes.length ? { indice: n - 1, reconhecimento: 'numero' } : null;
  }

  const tokensDaResposta = palavras(resposta);
  const candidatas = normalizadas.flatMap((opcao, indice) => {
    if (opcao === '') return [];
    const tokensDaOpcao = palavras(opcao);
    const opcaoNaResposta = contemOpcao(tokensDaResposta, tokensDaOpcao);
    const respostaNaOpcao = resposta.length >= 4 && posicaoDaSequencia(tokensDaOpcao, tokensDaResposta) >= 0;
    return opcaoNaResposta || respostaNaOpcao ? [indice] : [];
  });
  return candidatas.length === 1 ? { indice: candidatas[0]!, reconhecimento: 'texto' } : null;
}

/** `mensagem_contem`: at least one keyword, and any (or all) of them as whole words of the message. */
export function mensagemContem(mensagem: string, chaves: readonly string[], todas: boolean): boolean {
  const texto = normalizarResposta(mensagem);
  const normalizadas = chaves.map(normalizarResposta).filter((chave) => chave !== '');
  if (normalizadas.length === 0) return false;
  const presente = (chave: string) => contemPalavras(texto, chave);
  return todas ? normalizadas.every(presente) : normalizadas.some(presente);
}

/** What a `pedir_escolher` step sends: the question, the numbered options and how to answer. */
export function textoDaPergunta(pergunta: string, opcoes: readonly string[]): string {
  const linhas = opcoes.map((opcao, i) => `${i + 1}. ${opcao}`).join('\n');
  return `${pergunta}\n\n${linhas}\n\nResponda com o número ou com o texto da opção desejada.`.trim();
}
