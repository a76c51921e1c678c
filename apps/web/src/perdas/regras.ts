// The loss analysis' small rules: labels of the platform's states, the period window, shares, per-currency
// totals, the plan's transition buttons and the loss dialog's body. The client diagnoses nothing.
import { centavosDe, formatarDinheiro } from '../crm/dinheiro';

export const ANALISE: Record<string, string> = {
  sem_analise: 'Sem análise', pendente: 'Análise em fila', analisando: 'Analisando', concluida: 'Análise concluída',
  evidencia_insuficiente: 'Evidência insuficiente', erro: 'Erro na análise', orcamento_indisponivel: 'Orçamento de IA indisponível', obsoleta: 'Análise substituída',
};
export const REVISAO: Record<string, string> = {
  pendente: 'Pendente de revisão', revisada: 'Revisada', desatualizada: 'Desatualizada', contestada: 'Contestada', rejeitada: 'Rejeitada',
};
export const RECOMENDACAO: Record<string, string> = { avaliar: 'Avaliar retomada', nao_recomendada: 'Retomada não recomendada', revisao_necessaria: 'Requer revisão' };
export const RECOMENDACAO_NO_FILTRO: Record<string, string> = { ...RECOMENDACAO, nao_recomendada: 'Não recomendada' };
export const ACHADO: Record<string, string> = { fato: 'Fato registrado', declaracao_cliente: 'Declaração do cliente', hipotese: 'Hipótese a validar', nao_determinado: 'Não determinado' };
export const FONTE: Record<string, string> = {
  ligacao_nao_registrada: 'Ligação não registrada', reuniao_presencial: 'Reunião presencial', outro_canal: 'Outro canal',
  conhecimento_do_vendedor: 'Conhecimento do vendedor', documento: 'Documento',
};
export const PLANO: Record<string, string> = {
  rascunho: 'Rascunho', em_revisao: 'Em revisão', aprovado: 'Aprovado (não enviado)', agendado: 'Agendado', contato_realizado: 'Contato realizado',
  resposta_recebida: 'Resposta recebida', negociacao_reaberta: 'Negociação reaberta', ganho: 'Ganho', perdido: 'Perdido', encerrado: 'Encerrado',
  cancelado: 'Cancelado', bloqueado: 'Retomada bloqueada', sem_retorno: 'Sem retorno',
};
/** An unknown state reads as the platform sent it. */
export const rotulo = (tabela: Record<string, string>, valor: string | null | undefined) => (valor ? (tabela[valor] ?? valor) : '—');

export type Tom = 'aviso' | 'neutro' | 'destaque' | 'perigo';
export const tomDaRevisao = (r: string): Tom => (r === 'pendente' || r === 'desatualizada' || r === 'contestada' ? 'aviso' : r === 'rejeitada' ? 'neutro' : 'destaque');
export const tomDaAnalise = (a: string): Tom =>
  a === 'erro' ? 'perigo' : a === 'evidencia_insuficiente' || a === 'orcamento_indisponivel' ? 'aviso' : a === 'concluida' ? 'destaque' : 'neutro';

export const relendo = (analise: string | null | undefined) => analise === 'pendente' || analise === 'analisando';

// ----- period

export const PERIODOS = [
  ['30', 'Últimos 30 dias'],
  ['90', 'Últimos 90 dias'],
  ['180', 'Últimos 6 meses'],
  ['365', 'Últimos 12 meses'],
] as const;
export type Periodo = (typeof PERIODOS)[number][0];
export const periodoDe = (v: string | null): Periodo => (PERIODOS.some(([k]) => k === v) ? (v as Periodo) : '90');

/**
 * The window of N calendar days ending today: from the 00:00 local of today − N + 1 to today 23:59:59.999.
 * Counting back N × 24 h from the end would start at the end of a day the header does not print.
 */
export function janela(periodo: Periodo, agora = new Date()) {
  const dias = Number(periodo);
  const fim = new Date(agora.getFullYear(), agora.getMonth(), agora.getDate(), 23, 59, 59, 999);
  const inicio = new Date(agora.getFullYear(), agora.getMonth(), agora.getDate() - dias + 1, 0, 0, 0, 0);
  return { de: inicio, ate: fim };
}
const doisDigitos = (n: number) => String(n).padStart(2, '0');
/** "dd/mm/aaaa" of the local day. */
const dataCurta = (d: Date) => `${doisDigitos(d.getDate())}/${doisDigitos(d.getMonth() + 1)}/${d.getFullYear()}`;
export const textoDaJanela = (j: { de: Date; ate: Date }) => `${dataCurta(j.de)} a ${dataCurta(j.ate)}`;
export function data(iso: string | null | undefined): string {
  const d = iso ? new Date(iso) : null;
  return d && !Number.isNaN(d.getTime()) ? dataCurta(d) : '—';
}

// ----- money

/** One amount: null "Sem valor informado", a value that is not a number "—". */
export function textoDoValor(valor: unknown, moeda: string | null | undefined): string {
  if (valor === null || valor === undefined) return 'Sem valor informado';
  if (typeof valor !== 'number' || !Number.isFinite(valor)) return '—';
  // A missing code is not taken for reais: the amount reads without one.
  return formatarDinheiro({ centavos: centavosDe(valor), moeda: moeda ?? '' });
}

/** Totals per currency side by side; two currencies are never added together. */
export function textoDosTotais(totais: readonly { moeda: string; valor: unknown }[]): string {
  const partes = totais.filter((t) => typeof t.valor === 'number' && Number.isFinite(t.valor)).map((t) => textoDoValor(t.valor, t.moeda));
  return partes.length ? partes.join(' · ') : '—';
}

/** Share of the total as a whole percentage; "—" when the total is zero. */
export const participacao = (parte: number, total: number) => (total > 0 ? `${Math.round((parte / total) * 100)}%` : '—');

// ----- plans

/** The buttons a state offers, in order; `gestao` ones need `aprovar`. */
const TRANSICOES: Record<string, readonly (readonly [para: string, rotulo: string, gestao?: boolean])[]> = {
  rascunho: [['em_revisao', 'Enviar para revisão'], ['cancelado', 'Cancelar']],
  em_revisao: [['aprovado', 'Aprovar (não envia)', true], ['rascunho', 'Voltar ao rascunho'], ['cancelado', 'Cancelar']],
  aprovado: [['agendado', 'Marcar como agendado'], ['contato_realizado', 'Registrar contato feito'], ['em_revisao', 'Devolver para revisão'], ['cancelado', 'Cancelar']],
  agendado: [['contato_realizado', 'Registrar contato feito'], ['em_revisao', 'Devolver para revisão'], ['cancelado', 'Cancelar']],
  contato_realizado: [['resposta_recebida', 'Cliente respondeu'], ['sem_retorno', 'Sem retorno'], ['encerrado', 'Encerrar']],
  resposta_recebida: [['encerrado', 'Encerrar']],
  bloqueado: [['em_revisao', 'Reavaliar'], ['cancelado', 'Cancelar']],
  sem_retorno: [['encerrado', 'Encerrar']],
  negociacao_reaberta: [['encerrado', 'Encerrar']],
};
export function botoesDoPlano(status: string, aprovar: boolean): { para: string; rotulo: string }[] {
  return (TRANSICOES[status] ?? []).filter(([, , gestao]) => !gestao || aprovar).map(([para, r]) => ({ para, rotulo: r }));
}
const FECHADOS = new Set(['cancelado', 'encerrado', 'ganho', 'perdido', 'sem_retorno']);
export const planoAberto = (status: string) => !FECHADOS.has(status);
export const planoEditavel = (status: string) => status === 'rascunho' || status === 'em_revisao' || status === 'bloqueado';

/** A date field's day as noon local time, so no time zone moves it to another day. */
export function prazoAoMeioDia(dia: string): string | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(dia);
  return m ? new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]), 12).toISOString() : null;
}

// ----- the loss dialog

export const LIMITES_DA_PERDA = { comentario: 1000, concorrente: 200, condicao: 500 } as const;

export interface RascunhoDaPerda {
  motivoId: string;
  naoIdentificado: boolean;
  comentario: string;
  concorrente: string;
  condicao: string;
  /** '' : "Não sei / nenhuma". */
  conversa: string;
}

/** What the dialog sends; null while it cannot be sent. A single conversation is chosen by itself. */
export function corpoDaPerda(r: RascunhoDaPerda, conversas: readonly string[]) {
  if (!r.naoIdentificado && !r.motivoId) return null;
  if (r.comentario.length > LIMITES_DA_PERDA.comentario || r.concorrente.length > LIMITES_DA_PERDA.concorrente || r.condicao.length > LIMITES_DA_PERDA.condicao) return null;
  const nulo = (t: string) => t.trim() || null;
  return {
    ...(r.naoIdentificado ? {} : { lostReasonId: r.motivoId }),
    naoIdentificado: r.naoIdentificado,
    lostNotes: nulo(r.comentario),
    lostCompetitor: nulo(r.concorrente),
    condicaoDeRetomada: nulo(r.condicao),
    conversationId: conversas.length === 1 ? conversas[0]! : r.conversa && conversas.includes(r.conversa) ? r.conversa : null,
  };
}

export const plural = (n: number, um: string, varios: string) => `${n}${n === 1 ? um : varios}`;
