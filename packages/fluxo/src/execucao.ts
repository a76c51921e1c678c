// What the guaranteed-mode interpreter does with each kind, shared by the check and the interpreter.
import type { AgentFlow, Etapa, Ligacao } from './tipos.js';
import { dadosDe } from './catalogo.js';
import { etapasPorId, lerFluxo, ligacoesPorOrigem } from './leitura.js';
import { normalizarLigacoes } from './ligacoes.js';
import { lerNumero, lerTexto } from './texto.js';

/** Steps that send a question and wait for the customer's answer. */
export const PERGUNTAS: ReadonlySet<string> = new Set([
  'pedir_escolher',
  'pedir_digitar',
  'pedir_feedback',
  'pedir_avaliar',
  'rating',
]);

/** Steps that message the customer. */
export const ENVIOS: ReadonlySet<string> = new Set(['enviar_mensagem', 'message', 'enviar_template']);

export const INICIOS_DO_MODO_GARANTIDO: ReadonlySet<string> = new Set(['inicio_canal', 'inicio_manual', 'start']);

/** Decisions the interpreter evaluates to one of their named outputs. */
export const DECISOES_DO_MOTOR: ReadonlySet<string> = new Set([
  'horarios',
  'dias_semana',
  'mensagem_contem',
  'primeira_conversa',
  'canal_conversa',
  'e_grupo',
  'distribuir_fluxo',
]);

/** Every kind the guaranteed-mode engine runs. */
export const TIPOS_DO_MODO_GARANTIDO: ReadonlySet<string> = new Set([
  ...INICIOS_DO_MODO_GARANTIDO,
  ...PERGUNTAS,
  ...ENVIOS,
  ...DECISOES_DO_MOTOR,
  'criar_nota',
  'note',
  'notificar_atendente',
  'bloco_notas',
  'transferir_setor',
  'transferir_atendente',
  'transferir_ia',
  'editar_etiquetas',
  'aguardar_intervalo',
  'finalizar_conversa',
]);

export const agenteEscolhido = (etapa: Etapa): boolean => lerTexto(dadosDe(etapa).agente) !== '';

/** Steps where a run always stops for good: hand-overs, closing, and kinds the engine does not run. */
export function encerraAExecucao(etapa: Etapa): boolean {
  switch (etapa.type) {
    case 'transferir_setor':
    case 'transferir_atendente':
    case 'finalizar_conversa':
      return true;
    case 'transferir_ia':
      return agenteEscolhido(etapa);
    default:
      return !TIPOS_DO_MODO_GARANTIDO.has(etapa.type);
  }
}

const MS_POR_UNIDADE: Readonly<Record<string, number>> = {
  segundos: 1_000,
  minutos: 60_000,
  horas: 3_600_000,
  dias: 86_400_000,
};
export const ESPERA_MAXIMA_MS = 30 * 86_400_000;

/** The wait of an `aguardar_intervalo` step in milliseconds, capped at 30 days; 0 when not above 0. */
export function esperaEmMs(etapa: Etapa): number {
  const dados = dadosDe(etapa);
  const quantidade = lerNumero(dados.quantidade);
  if (!(quantidade > 0)) return 0;
  const unidade = typeof dados.unidade === 'string' && Object.hasOwn(MS_POR_UNIDADE, dados.unidade) ? dados.unidade : 'minutos';
  return Math.min(quantidade * MS_POR_UNIDADE[unidade]!, ESPERA_MAXIMA_MS);
}

/** The flow as the interpreter runs it: read defensively, only links whose ends exist, normalised. */
export interface FluxoExecutavel {
  fluxo: AgentFlow;
  porId: Map<string, Etapa>;
  porOrigem: Map<string, Ligacao[]>;
}

export function fluxoExecutavel(entrada: unknown): FluxoExecutavel {
  const lido = lerFluxo(entrada);
  const porId = etapasPorId(lido.nodes);
  const ligadas = lido.edges.filter((ligacao) => porId.has(ligacao.source) && porId.has(ligacao.target));
  const fluxo = normalizarLigacoes({ nodes: lido.nodes, edges: ligadas });
  return { fluxo, porId, porOrigem: ligacoesPorOrigem(fluxo.edges) };
}

/** The link a run follows: the first plain link, or the first link leaving by the given output. */
export function ligacaoSeguida(executavel: FluxoExecutavel, etapaId: string, saida: string | null): Ligacao | undefined {
  const ligacoes = executavel.porOrigem.get(etapaId) ?? [];
  return saida === null ? ligacoes[0] : ligacoes.find((ligacao) => ligacao.sourceHandle === saida);
}

