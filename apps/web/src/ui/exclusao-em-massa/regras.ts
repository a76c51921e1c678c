// The bulk deletion's sentences and its typed confirmation.
import { ApiError } from '../../api/erros';
import type { PreviaDaExclusao, ResultadoDaExclusao } from './api';

export const PALAVRA_DE_CONFIRMACAO = 'EXCLUIR';

const contar = (n: number, um: string, varios: string) => `${n} ${n === 1 ? um : varios}`;

export const subtitulo = (n: number) => `${contar(n, 'selecionado', 'selecionados')} — nada foi apagado ainda`;

export function linhaDaPrevia(p: Pick<PreviaDaExclusao, 'elegiveis' | 'bloqueados'>): string {
  const elegiveis = contar(p.elegiveis, 'será excluído', 'serão excluídos');
  if (p.bloqueados === 0) return `${elegiveis}.`;
  return `${elegiveis} · ${contar(p.bloqueados, 'bloqueado fica como está', 'bloqueados ficam como estão')}.`;
}

/** Many at once, or any that takes other records with it, asks for the word to be typed. */
export const exigeConfirmacao = (p: PreviaDaExclusao): boolean =>
  p.elegiveis > 5 || p.itens.some((i) => i.elegivel && i.dependencias.length > 0);

export const confirmacaoValida = (digitado: string): boolean => digitado.trim().toUpperCase() === PALAVRA_DE_CONFIRMACAO;

export const dependencias = (d: PreviaDaExclusao['itens'][number]['dependencias']): string =>
  d.map((x) => `${x.quantidade} ${x.rotulo}`).join(' · ');

export function linhaDoResultado(r: ResultadoDaExclusao): string {
  const partes = [
    contar(r.excluidos, 'excluído', 'excluídos'),
    contar(r.bloqueados, 'bloqueado', 'bloqueados'),
    `${r.falhos} com falha`,
  ];
  if (r.cancelados > 0) partes.push(contar(r.cancelados, 'cancelado', 'cancelados'));
  return partes.join(' · ');
}

const SELOS: Record<string, string> = { excluido: 'Excluído', bloqueado: 'Bloqueado', falha: 'Falhou', cancelado: 'Cancelado' };
export const seloDoResultado = (situacao: string): string => SELOS[situacao] ?? 'Pendente';

/** The platform's sentence (a list of them joined with blanks), or the fallback. */
export function mensagemDaFalha(erro: unknown, padrao: string): string {
  const corpo = erro instanceof ApiError ? erro.corpo : null;
  const m = corpo && typeof corpo === 'object' ? (corpo as { message?: unknown }).message : null;
  const frases = (Array.isArray(m) ? m : [m]).filter((x): x is string => typeof x === 'string' && x.trim() !== '');
  return frases.length > 0 ? frases.join(' ') : padrao;
}
