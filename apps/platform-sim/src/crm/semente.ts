// Aurora's pipelines and deals; customers are the conversations' own, named by id.

export const AURORA = 'emp-aurora-moveis';
export const IPE = 'emp-ipe-alimentos';
const DIA = 86_400_000;

export type TipoDeEtapa = 'open' | 'won' | 'lost';
export interface Etapa {
  id: string;
  name: string;
  kind: TipoDeEtapa;
  probability: number;
  slaDays: number | null;
  /** The company's average days in the stage. */
  mediaDias: number | null;
}
export interface Pipeline {
  id: string;
  companyId: string;
  name: string;
  stages: Etapa[];
}

const etapa = (id: string, name: string, kind: TipoDeEtapa, probability: number, slaDays: number | null, mediaDias: number | null): Etapa => ({
  id, name, kind, probability, slaDays, mediaDias,
});

export const pipelinesDaSemente = (): Pipeline[] => [
  {
    id: 'pip-vendas',
    companyId: AURORA,
    name: 'Vendas',
    stages: [
      etapa('etp-novo', 'Novo contato', 'open', 0.1, 3, 4),
      etapa('etp-qualificacao', 'Qualificação', 'open', 0.2, 7, 6),
      etapa('etp-medicao', 'Medição', 'open', 0.35, 10, 10),
      etapa('etp-proposta', 'Proposta enviada', 'open', 0.5, 10, 8),
      etapa('etp-negociacao', 'Negociação', 'open', 0.7, 14, 7),
      etapa('etp-contrato', 'Contrato', 'open', 0.9, 7, 5),
      etapa('etp-ganha', 'Ganha', 'won', 1, null, null),
      etapa('etp-perdida', 'Perdida', 'lost', 0, null, null),
    ],
  },
  {
    id: 'pip-pos-venda',
    companyId: AURORA,
    name: 'Pós-venda',
    stages: [
      etapa('etp-instalacao', 'Instalação agendada', 'open', 0.8, 15, null),
      etapa('etp-instalada', 'Instalada', 'won', 1, null, null),
      etapa('etp-cancelada', 'Cancelada', 'lost', 0, null, null),
    ],
  },
];

export interface Item {
  id: string;
  productId: string | null;
  description: string;
  /** Thousandths of a unit. */
  milesimos: number;
  centavos: number;
  /** Hundredths of a percent. */
  descontoCentesimos: number;
  billingType: 'one_time' | 'monthly' | 'quarterly' | 'yearly';
}

export interface Atividade {
  id: string;
  type: string;
  title: string;
  status: 'pending' | 'completed' | 'canceled';
  dueAt: number | null;
  completedAt: number | null;
  assigneeId: string | null;
}

export interface Nota {
  id: string;
  body: string;
  autorId: string;
  em: number;
}

export interface Historico {
  id: string;
  kind: string;
  fromValue: string | null;
  toValue: string | null;
  em: number;
  atorId: string | null;
  durationDays: number | null;
}

export type Status = 'open' | 'on_hold' | 'won' | 'lost' | 'archived';

export interface Oportunidade {
  id: string;
  companyId: string;
  name: string;
  status: Status;
  pipelineId: string;
  stageId: string;
  customerId: string;
  organization: { id: string; tradeName: string; legalName: string } | null;
  ownerId: string | null;
  valorCentavos: number | null;
  currency: string;
  probability: number | null;
  expectedCloseDate: string | null;
  createdAt: number;
  wonAt: number | null;
  lostAt: number | null;
  source: string | null;
  description: string | null;
  naEtapaDesde: number;
  ultimaInteracao: number | null;
  lostReasonId: string | null;
  lostCompetitor: string | null;
  primaryConversationId: string | null;
  /** The customer already has a sale this month: winning asks whether it is an additional one. */
  vendaRegistrada: boolean;
  /** The board's stable order, newest on top; a move takes the next one. */
  ordem: number;
  itens: Item[];
  atividades: Atividade[];
  notas: Nota[];
  historico: Historico[];
  /** Files of the file centre attached to the deal. */
  documentos: Documento[];
}

export interface Documento {
  referenceId: string;
  fileId: string;
  name: string;
}

const HORIZONTE = { id: 'org-1', tradeName: 'Construtora Horizonte', legalName: 'Horizonte Construções e Incorporações Ltda.' };

interface Rascunho {
  id: string;
  name: string;
  conversa: string;
  stageId: string;
  pipelineId?: string;
  status?: Status;
  ownerId: string | null;
  reais: number | null;
  currency?: string;
  diasNaEtapa: number;
  diasSemInteracao: number | null;
  source?: string;
  fechamentoEmDias?: number;
  atividade?: { title: string; emDias: number };
  documentos?: Documento[];
  organization?: Oportunidade['organization'];
  vendaRegistrada?: boolean;
  itens?: Omit<Item, 'id'>[];
}

const RASCUNHOS: Rascunho[] = [
  {
    id: 'op-1', name: 'Cozinha completa — Construtora Horizonte', conversa: 'conv-7', stageId: 'etp-proposta', ownerId: 'usr-bruno-carvalho',
    documentos: [{ referenceId: 'ref-op-1-planta', fileId: 'arq-planta-cozinha', name: 'Planta da cozinha.pdf' }],
    reais: 48_900, diasNaEtapa: 4, diasSemInteracao: 1, source: 'whatsapp', fechamentoEmDias: 20, organization: HORIZONTE,
    atividade: { title: 'Enviar revisão da proposta', emDias: 1 },
    itens: [
      { productId: 'prd-cozinha', description: 'Cozinha planejada em MDF', milesimos: 1_000, centavos: 4_500_000, descontoCentesimos: 0, billingType: 'one_time' },
      { productId: null, description: 'Instalação', milesimos: 1_000, centavos: 390_000, descontoCentesimos: 0, billingType: 'one_time' },
    ],
  },
  {
    id: 'op-2', name: 'Dormitório planejado', conversa: 'conv-1', stageId: 'etp-medicao', ownerId: 'usr-carla-mendes', reais: 18_500,
    diasNaEtapa: 16, diasSemInteracao: 2, source: 'whatsapp', atividade: { title: 'Ligar para confirmar medição', emDias: 0.2 },
  },
  { id: 'op-3', name: 'Home office', conversa: 'conv-2', stageId: 'etp-novo', ownerId: 'usr-carla-mendes', reais: 7_200, diasNaEtapa: 1, diasSemInteracao: 0, source: 'instagram' },
  {
    id: 'op-4', name: 'Closet do casal', conversa: 'conv-4', stageId: 'etp-qualificacao', ownerId: 'usr-bruno-carvalho', reais: 12_350.5,
    diasNaEtapa: 9, diasSemInteracao: 15, source: 'site', fechamentoEmDias: -3, atividade: { title: 'Retomar contato', emDias: -2 },
  },
  {
    id: 'op-5', name: 'Cozinha gourmet', conversa: 'conv-6', stageId: 'etp-negociacao', ownerId: 'usr-ana-souza', reais: 32_000,
    diasNaEtapa: 3, diasSemInteracao: 1, source: 'indicacao', vendaRegistrada: true, atividade: { title: 'Reunião de fechamento', emDias: 2 },
  },
  { id: 'op-6', name: 'Sala de estar', conversa: 'conv-8', stageId: 'etp-qualificacao', ownerId: null, reais: 9_800, diasNaEtapa: 2, diasSemInteracao: 3, source: 'zumra' },
  { id: 'op-7', name: 'Banheiros (2)', conversa: 'conv-9', stageId: 'etp-contrato', ownerId: 'usr-carla-mendes', reais: 15_600, diasNaEtapa: 2, diasSemInteracao: 1, source: 'whatsapp' },
  {
    id: 'op-8', name: 'Escritório — exportação', conversa: 'conv-11', stageId: 'etp-proposta', ownerId: 'usr-bruno-carvalho', reais: 25_000,
    currency: 'USD', diasNaEtapa: 5, diasSemInteracao: 4, source: 'outbound',
  },
  { id: 'op-9', name: 'Lavanderia — cliente no exterior', conversa: 'conv-12', stageId: 'etp-novo', ownerId: 'usr-ana-souza', reais: 4_250, currency: 'USD', diasNaEtapa: 0, diasSemInteracao: null, source: 'site' },
  { id: 'op-10', name: 'Cozinha compacta', conversa: 'conv-15', stageId: 'etp-ganha', status: 'won', ownerId: 'usr-bruno-carvalho', reais: 11_900, diasNaEtapa: 6, diasSemInteracao: 6, source: 'whatsapp' },
  { id: 'op-11', name: 'Varanda gourmet', conversa: 'conv-5', stageId: 'etp-perdida', status: 'lost', ownerId: 'usr-carla-mendes', reais: 21_000, diasNaEtapa: 10, diasSemInteracao: 20, source: 'campanha' },
  { id: 'op-12', name: 'Quarto infantil', conversa: 'conv-3', stageId: 'etp-instalacao', pipelineId: 'pip-pos-venda', ownerId: 'usr-bruno-carvalho', reais: 8_400, diasNaEtapa: 3, diasSemInteracao: 2, source: 'whatsapp' },
];

const dia = (instante: number) => new Date(instante).toISOString().slice(0, 10);

function montar(r: Rascunho, ordem: number, agora: number): Oportunidade {
  const customerId = `cli-${r.conversa}`;
  const status = r.status ?? 'open';
  return {
    id: r.id,
    companyId: AURORA,
    name: r.name,
    status,
    pipelineId: r.pipelineId ?? 'pip-vendas',
    stageId: r.stageId,
    customerId,
    organization: r.organization ?? null,
    ownerId: r.ownerId,
    valorCentavos: r.reais === null ? null : Math.round(r.reais * 100),
    currency: r.currency ?? 'BRL',
    probability: null,
    expectedCloseDate: r.fechamentoEmDias === undefined ? null : dia(agora + r.fechamentoEmDias * DIA),
    createdAt: agora - (r.diasNaEtapa + 10) * DIA,
    wonAt: status === 'won' ? agora - r.diasNaEtapa * DIA : null,
    lostAt: status === 'lost' ? agora - r.diasNaEtapa * DIA : null,
    source: r.source ?? null,
    description: null,
    naEtapaDesde: agora - r.diasNaEtapa * DIA - 3_600_000,
    ultimaInteracao: r.diasSemInteracao === null ? null : agora - r.diasSemInteracao * DIA - 3_600_000,
    lostReasonId: status === 'lost' ? 'mot-preco' : null,
    lostCompetitor: null,
    primaryConversationId: r.conversa,
    vendaRegistrada: r.vendaRegistrada ?? false,
    ordem,
    itens: (r.itens ?? []).map((i, n) => ({ ...i, id: `${r.id}-item-${n + 1}` })),
    atividades: r.atividade
      ? [{ id: `atv-${r.id}`, type: 'call', title: r.atividade.title, status: 'pending', dueAt: agora + r.atividade.emDias * DIA, completedAt: null, assigneeId: r.ownerId }]
      : [],
    notas: [],
    documentos: r.documentos ?? [],
    historico: [{ id: `${r.id}-h1`, kind: 'created', fromValue: null, toValue: null, em: agora - (r.diasNaEtapa + 10) * DIA, atorId: r.ownerId, durationDays: null }],
  };
}

/** The seed's deals, newest first on the board. */
export const oportunidadesDaSemente = (agora: number): Oportunidade[] => RASCUNHOS.map((r, i) => montar(r, RASCUNHOS.length - i, agora));

export const MOTIVOS = {
  ganho: [
    { id: 'mot-indicacao', name: 'Indicação de cliente' },
    { id: 'mot-projeto', name: 'Projeto aprovado na primeira visita' },
  ],
  perda: [
    { id: 'mot-preco', name: 'Preço acima do orçamento' },
    { id: 'mot-prazo', name: 'Prazo de entrega' },
    { id: 'mot-sumiu', name: 'Cliente parou de responder' },
  ],
};
