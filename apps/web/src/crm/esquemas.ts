// The CRM's answers as the client relies on them: unreadable list items are left out, never the answer.
import { z } from 'zod';
import { dinheiro, type Dinheiro } from './dinheiro';
import type { TipoDeEtapa } from './regras';

// Absent, null and unreadable fields all read as null.
const texto = z.string().nullish().catch(null).transform((v) => v ?? null);
const numero = z.number().nullish().catch(null).transform((v) => v ?? null);
const booleano = z.boolean().nullish().catch(null).transform((v) => v ?? null);

/** A list whose unreadable elements are dropped. */
export function listaTolerante<T extends z.ZodType>(item: T) {
  return z
    .array(z.unknown())
    .nullish()
    .catch(null)
    .transform((lista) =>
      (lista ?? []).flatMap((v) => {
        const r = item.safeParse(v);
        return r.success ? [r.data as z.output<T>] : [];
      }),
    );
}

const limitar = (n: number) => Math.min(1, Math.max(0, n));

export const esquemaDaEtapa = z.object({
  id: z.string().min(1),
  name: z.string(),
  kind: z.enum(['open', 'won', 'lost']).nullish().catch(null).transform((k): TipoDeEtapa => k ?? 'open'),
  probability: numero.transform((p) => limitar(p ?? 0)),
  slaDays: numero,
});
export type Etapa = z.output<typeof esquemaDaEtapa>;

const esquemaDoPipeline = z.object({ id: z.string().min(1), name: z.string(), stages: listaTolerante(esquemaDaEtapa) });

export const esquemaDoWorkspace = z.object({
  enabled: z.boolean(),
  pipelines: listaTolerante(esquemaDoPipeline),
  capacidades: z.object({
    escopo: z.string(),
    pode: z.record(z.string(), z.boolean()).catch({}),
  }),
  eu: z.object({ id: z.string(), nome: z.string().nullish().catch(null), role: z.string().nullish().catch(null) }),
  configuracoes: z.object({ defaultPipelineId: texto }).nullish().catch(null),
  inteligencia: booleano.transform((v) => v ?? false),
});
export type CrmWorkspace = z.output<typeof esquemaDoWorkspace>;

const pessoa = z.object({ id: z.string(), name: texto }).nullish().catch(null);

export type StatusDaOportunidade = 'open' | 'on_hold' | 'won' | 'lost' | 'archived';
export const STATUS: Record<StatusDaOportunidade, string> = {
  open: 'Aberta',
  on_hold: 'Pausada',
  won: 'Ganha',
  lost: 'Perdida',
  archived: 'Arquivada',
};

export const ORIGENS: Record<string, string> = {
  whatsapp: 'WhatsApp', instagram: 'Instagram', site: 'Site', indicacao: 'Indicação', outbound: 'Outbound', campanha: 'Campanha',
  evento: 'Evento', parceiro: 'Parceiro', zumra: 'Zumra', manual: 'Manual', api: 'API',
};
export const rotuloDaOrigem = (origem: string | null | undefined) => (origem ? (ORIGENS[origem] ?? origem) : '—');

const camposDaOportunidade = {
  id: z.string().min(1),
  name: z.string(),
  status: z.enum(['open', 'on_hold', 'won', 'lost', 'archived']),
  pipelineId: z.string(),
  pipeline: z.object({ name: texto }).nullish().catch(null),
  stageId: z.string(),
  stage_: z.object({ name: texto, slaDays: numero }).nullish().catch(null),
  customer: z.object({ id: z.string(), name: texto, organizationId: texto }).nullish().catch(null),
  organization: z.object({ id: z.string(), tradeName: texto, legalName: texto }).nullish().catch(null),
  owner: pessoa,
  estimatedValue: numero,
  currency: texto,
  probability: numero,
  weightedValue: numero,
  expectedCloseDate: texto,
  createdAt: texto,
  wonAt: texto,
  lostAt: texto,
  source: texto,
  description: texto,
  diasNaEtapa: numero.transform((d) => d ?? 0),
  diasSemInteracao: numero,
  atrasada: booleano.transform((v) => v ?? false),
  atividadeVencida: booleano.transform((v) => v ?? false),
  semAtividade: booleano.transform((v) => v ?? false),
  proximaAtividade: z.object({ title: z.string(), dueAt: texto }).nullish().catch(null),
  lostReasonId: texto,
  lostCompetitor: texto,
  primaryConversationId: texto,
};

interface ComValores {
  valor: Dinheiro | null;
  ponderado: Dinheiro | null;
}

function comValores<T extends { estimatedValue: number | null; weightedValue: number | null; currency: string | null }>(o: T): T & ComValores {
  return { ...o, valor: dinheiro(o.estimatedValue, o.currency), ponderado: dinheiro(o.weightedValue, o.currency) };
}

export const esquemaDoResumoDaOportunidade = z.object(camposDaOportunidade).transform((o) => comValores<typeof o>(o));
export type ResumoDaOportunidade = z.output<typeof esquemaDoResumoDaOportunidade>;

export const BILLING: Record<string, string> = { one_time: 'Única', monthly: 'Mensal', quarterly: 'Trimestral', yearly: 'Anual' };

const esquemaDoItem = z.object({
  id: z.string(),
  productId: texto,
  product: z.object({ name: texto }).nullish().catch(null),
  description: texto,
  quantity: z.number(),
  unitPrice: z.number(),
  discount: numero.transform((d) => d ?? 0),
  billingType: z.string().nullish().catch(null).transform((b) => b ?? 'one_time'),
  total: z.number(),
});
export type ItemDaOportunidade = z.output<typeof esquemaDoItem>;

const esquemaDaAtividade = z.object({
  id: z.string(),
  type: z.string(),
  title: z.string(),
  status: z.string(),
  dueAt: texto,
  completedAt: texto,
  assignee: z.object({ name: texto }).nullish().catch(null),
  channel: texto,
  notes: texto,
});

export const TIPOS_DE_ATIVIDADE: Record<string, string> = {
  follow_up: 'Follow-up', call: 'Ligação', whatsapp: 'WhatsApp', email: 'E-mail', meeting: 'Reunião', task: 'Tarefa',
  demo: 'Demonstração', proposal: 'Proposta', visit: 'Visita', other: 'Outro',
};

const esquemaDaNota = z.object({
  id: z.string(),
  body: z.string(),
  createdAt: texto,
  autor: z.object({ id: z.string().nullish().catch(null), name: texto }).nullish().catch(null),
});

const esquemaDaConversa = z.object({ id: z.string(), status: texto, lastMessageAt: texto });
const esquemaDoHistorico = z.object({
  id: z.string(),
  kind: z.string(),
  fromValue: z.union([z.string(), z.number()]).nullish().catch(null),
  toValue: z.union([z.string(), z.number()]).nullish().catch(null),
  occurredAt: texto,
  ator: z.union([z.string(), z.object({ name: texto })]).nullish().catch(null),
  metadata: z.object({ durationDays: numero }).nullish().catch(null),
});
export type EntradaDoHistorico = z.output<typeof esquemaDoHistorico>;
const esquemaDoDocumento = z.object({ id: z.string(), referenceId: z.string(), fileId: z.string(), name: z.string() });
const motivo = z.object({ id: z.string(), name: z.string() });

export const esquemaDaOportunidade = z
  .object({
    ...camposDaOportunidade,
    itensDetalhados: listaTolerante(esquemaDoItem),
    atividades: listaTolerante(esquemaDaAtividade),
    notas: listaTolerante(esquemaDaNota),
    conversas: listaTolerante(esquemaDaConversa),
    historico: listaTolerante(esquemaDoHistorico),
    documentos: listaTolerante(esquemaDoDocumento),
    motivos: z
      .object({ ganho: listaTolerante(motivo), perda: listaTolerante(motivo) })
      .nullish()
      .catch(null)
      .transform((m) => m ?? { ganho: [], perda: [] }),
  })
  .transform((o) => comValores<typeof o>(o));
export type Oportunidade = z.output<typeof esquemaDaOportunidade>;

const esquemaDaColuna = z.object({
  etapa: esquemaDaEtapa,
  itens: listaTolerante(esquemaDoResumoDaOportunidade),
  total: z.number().int().nonnegative(),
  valorTotal: numero.transform((v): Dinheiro => ({ centavos: Math.round((v ?? 0) * 100), moeda: 'BRL' })),
  mediaDias: numero,
  proximoCursor: texto,
});
export type Coluna = z.output<typeof esquemaDaColuna>;
export const esquemaDoQuadro = z.object({ colunas: listaTolerante(esquemaDaColuna) });
export type Quadro = z.output<typeof esquemaDoQuadro>;

export const esquemaDoScore = z.object({
  score: z.number(),
  nivel: z.string(),
  fatores: listaTolerante(z.object({ efeito: z.number(), rotulo: z.string() })),
  proximaAcao: z.object({ titulo: z.string(), motivo: texto, tipo: texto, emDias: numero }).nullish().catch(null),
});
export type Score = z.output<typeof esquemaDoScore>;

export const esquemaDaPagina = z.object({
  itens: listaTolerante(esquemaDoResumoDaOportunidade),
  total: z.number().int().nonnegative(),
  valorTotal: numero.transform((v): Dinheiro => ({ centavos: Math.round((v ?? 0) * 100), moeda: 'BRL' })),
  proximoCursor: texto,
});

const esquemaDaView = z.object({
  id: z.string().min(1),
  name: z.string(),
  filter: z.record(z.string(), z.unknown()).catch({}),
  shared: booleano.transform((v) => v ?? false),
});
export type ViewSalva = z.output<typeof esquemaDaView>;
export const esquemaDasViews = z.union([listaTolerante(esquemaDaView), z.object({ itens: listaTolerante(esquemaDaView) }).transform((r) => r.itens)]);

const contagem = numero.transform((v) => Math.max(0, Math.round(v ?? 0)));
const reaisEmCentavos = numero.transform((v): Dinheiro => ({ centavos: Math.round((v ?? 0) * 100), moeda: 'BRL' }));

export const esquemaDaVisaoGeral = z.object({
  emNegociacao: reaisEmCentavos,
  oportunidadesAbertas: contagem,
  clientesAtivos: contagem,
  followUpsVencidos: contagem,
  emRisco: contagem,
  prioridades: listaTolerante(z.object({ chave: z.string(), rotulo: z.string(), quantidade: z.number(), href: z.unknown() })),
  funil: listaTolerante(z.object({ id: z.string(), name: z.string(), probability: numero.transform((p) => limitar(p ?? 0)), quantidade: contagem, valor: reaisEmCentavos })),
  sinais: z
    .object({ novasIntencoes: contagem, retomadasMarcadas: contagem, objecoesSemResposta: contagem, clientesAguardando: contagem })
    .nullish()
    .catch(null),
  previsao: z
    .object({ meta: numero.transform((v) => (v === null ? null : Math.round(v * 100))), ponderado: reaisEmCentavos, ganhoNoMes: reaisEmCentavos })
    .nullish()
    .catch(null),
});
export type VisaoGeral = z.output<typeof esquemaDaVisaoGeral>;

export const esquemaDasRecomendacoes = listaTolerante(z.object({ titulo: z.string(), motivo: texto, href: z.unknown() }));
