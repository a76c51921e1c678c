import { ApiError } from '../api/erros';

export interface Aviso {
  tom: 'aviso' | 'perigo';
  texto: string;
}

/** The words of a failed login, activation or resend. */
export function avisoDeEntrada(erro: unknown): Aviso {
  if (!(erro instanceof ApiError)) return { tom: 'perigo', texto: 'Não foi possível continuar. Tente novamente.' };
  const doServidor = erro.mensagemDoServidor;
  const s = erro.status;
  if (s === null) return { tom: 'aviso', texto: 'Servidor indisponível. Verifique sua conexão e tente novamente.' };
  if (s >= 500) return { tom: 'aviso', texto: 'Servidor indisponível no momento. Tente novamente em instantes.' };
  if (s === 429) return { tom: 'aviso', texto: 'Muitas tentativas. Aguarde alguns instantes antes de tentar de novo.' };
  if (s === 403) return { tom: 'perigo', texto: doServidor ?? 'Conta indisponível. Contate o administrador.' };
  if (s === 401) {
    return /provis[oó]ria\s+expirada/i.test(doServidor ?? '')
      ? { tom: 'perigo', texto: 'Senha provisória expirada. Solicite um novo acesso ao administrador.' }
      : { tom: 'perigo', texto: 'E-mail ou senha inválidos. Verifique e tente novamente.' };
  }
  if (s === 400 || s === 422) {
    return { tom: 'perigo', texto: doServidor ?? 'Código inválido ou expirado. Verifique e tente novamente.' };
  }
  return { tom: 'perigo', texto: doServidor ?? 'Não foi possível continuar.' };
}

/** The recovery screen's words: its own for 429 and server failures, else the step's text. */
export function avisoDeRecuperacao(erro: unknown, doPasso: string): Aviso {
  if (erro instanceof ApiError && erro.status === 429) {
    return { tom: 'aviso', texto: 'Muitas tentativas. Aguarde alguns instantes e tente de novo.' };
  }
  if (erro instanceof ApiError && (erro.status === null || erro.status >= 500)) {
    return { tom: 'aviso', texto: 'Servidor indisponível. Tente novamente em instantes.' };
  }
  return { tom: 'perigo', texto: doPasso };
}
