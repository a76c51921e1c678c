// Meta's refusals of a send, by error code, in words a person can act on; Meta's English text and its
// bare number are never what the screen shows.
import { ApiError } from '../../api/erros';
import { MetaErrorWording } from '../../whatsapp/regras';

const POR_CODIGO: Record<string, string> = {
  '131047': 'Faz mais de 24 horas desde a última mensagem do cliente. Para retomar a conversa, envie um modelo aprovado pela Meta.',
  '131026': 'A Meta não conseguiu entregar a mensagem: o número do cliente não usa o WhatsApp ou ainda não aceitou os termos atuais do aplicativo.',
  '131056': 'Foram enviadas muitas mensagens para este cliente em pouco tempo. Aguarde alguns minutos e tente novamente.',
  '130429': 'O número atingiu o limite de envios da Meta. Aguarde alguns minutos e tente novamente.',
  '131031': 'A Meta bloqueou a conta do WhatsApp Business. Confira a situação da conta no WhatsApp Business antes de enviar.',
  '132000': 'A quantidade de variáveis não confere com o modelo aprovado. Confira as variáveis e tente novamente.',
  '132001': 'Este modelo não existe mais na Meta para o seu número. Sincronize os modelos em Marketing e escolha outro.',
  '132005': 'Uma variável passou do limite de 1.024 caracteres. Encurte o texto e tente novamente.',
  '132007': 'O texto do modelo com as variáveis preenchidas foi recusado pelas políticas da Meta. Revise as variáveis.',
  '132012': 'O formato de uma variável não confere com o modelo aprovado. Confira as variáveis e tente novamente.',
  '132015': 'A Meta pausou este modelo por baixa qualidade. Escolha outro modelo aprovado ou aguarde a reativação.',
  '132016': 'A Meta desativou este modelo. Escolha outro modelo aprovado.',
  '132018': 'Uma variável tem quebra de linha, tabulação ou espaços em excesso. Ajuste o texto e tente novamente.',
  '131000': 'A Meta não conseguiu enviar a mensagem por um erro do lado dela. Tente novamente em instantes.',
};

/** Meta writes its code as "(#131047) …" in the text; platforms also send it apart, as `code`. */
const CODIGO_NO_TEXTO = /^\s*\(#(\d+)\)\s*/;

/** The sentence for a Meta refusal; null when the failure says nothing (the caller has its fall-back). */
export function fraseDaMeta(codigo: string | null | undefined, mensagem: string | null | undefined): string | null {
  const doTexto = CODIGO_NO_TEXTO.exec(mensagem ?? '')?.[1];
  const numero = codigo?.trim() || doTexto || null;
  if (numero && POR_CODIGO[numero]) return POR_CODIGO[numero];
  const resto = (mensagem ?? '').replace(CODIGO_NO_TEXTO, '').trim();
  // An unknown code with no words of its own still gets a sentence around it.
  if (!resto || /^#?\d+$/.test(resto)) return numero ? `A Meta recusou o envio (código ${numero}). Tente novamente ou fale com o suporte da VORLANE.` : null;
  return MetaErrorWording(resto);
}

/** The platform's failure of a send as the screen shows it. */
export function fraseDoErroDeEnvio(erro: unknown): string | null {
  if (!(erro instanceof ApiError)) return null;
  return fraseDaMeta(erro.code ?? erro.codigo, erro.mensagemDoServidor);
}
