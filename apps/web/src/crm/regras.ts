// The CRM's small rules: who may edit a deal, the error text, stage colours, the card's average rule.
import { ApiError } from '../api/erros';

export type TipoDeEtapa = 'open' | 'won' | 'lost';

export interface Capacidades {
  escopo: string;
  pode: Record<string, boolean>;
}

/** `tudo` sees everything, `nenhum` nothing; anything else is the person's own deals only. */
export const escopoTotal = (c: Capacidades) => c.escopo === 'tudo';
export const pode = (c: Capacidades, capacidade: string) => c.pode[capacidade] === true;

/** The one edit rule of the drag, "Mover para" and the drawer. */
export function podeEditar(c: Capacidades, euId: string, dono: { id: string } | null | undefined): boolean {
  return pode(c, 'opportunity.edit') && (escopoTotal(c) || !dono || dono.id === euId);
}

/** A note is taken off by its author, or by someone who sees every deal. */
export const podeApagarNota = (c: Capacidades, euId: string, autorId: string | null | undefined) =>
  pode(c, 'customer.edit') && (escopoTotal(c) || autorId === euId);

/** The platform's message (a list joined by blanks), else a sentence by status, else the fallback. */
export function textoDoErro(erro: unknown, fallback = 'Não foi possível concluir.'): string {
  if (!(erro instanceof ApiError)) return fallback;
  const corpo = erro.corpo;
  const m = corpo !== null && typeof corpo === 'object' ? (corpo as { message?: unknown }).message : undefined;
  const partes = (Array.isArray(m) ? m : [m]).filter((x): x is string => typeof x === 'string' && x.trim() !== '');
  if (partes.length > 0) return partes.join(' ');
  if (erro.status === 403) return 'Você não tem permissão para isso no CRM.';
  if (erro.status === 404) return 'Este item não está disponível para você.';
  // No answer at all: the client's own sentence says why.
  if (erro.status === null) return erro.message;
  return fallback;
}

export const CORES_DAS_ETAPAS = [
  'ametista', 'ambar', 'ciano', 'coral', 'esmeralda', 'orquidea', 'safira', 'tangerina', 'jade', 'lavanda', 'oliva', 'indigo',
] as const;

/** h = h × 31 + code over UTF-16 code units, kept to unsigned 32 bits at every step. */
export function hashDoNome(nome: string): number {
  let h = 0;
  const minusculo = nome.toLowerCase();
  for (let i = 0; i < minusculo.length; i++) h = (Math.imul(h, 31) + minusculo.charCodeAt(i)) >>> 0;
  return h;
}

/** A CSS colour: by position among the open stages, else by the name's hash; won and lost by meaning. */
export function corDaEtapa(etapa: { name: string; kind: TipoDeEtapa }, posicaoEntreAbertas: number | null): string {
  if (etapa.kind === 'won') return 'var(--sucesso)';
  if (etapa.kind === 'lost') return 'var(--perigo)';
  const i = posicaoEntreAbertas !== null && posicaoEntreAbertas >= 0 ? posicaoEntreAbertas % 12 : hashDoNome(etapa.name) % 12;
  return `var(--crm-${CORES_DAS_ETAPAS[i]})`;
}

/** The company average shows in brackets only when the card is past one and a half times it. */
export const acimaDaMedia = (dias: number, media: number | null | undefined): boolean =>
  media !== null && media !== undefined && media > 0 && dias > 1.5 * media;

export const plural = (n: number, um: string, varios: string) => `${n} ${n === 1 ? um : varios}`;

export const primeiroNome = (nome: string | null | undefined) => (nome ?? '').trim().split(/\s+/)[0] ?? '';
