// The conversations' answers, their mapping into the store's shape, the requests, the query keys and reads.
import { queryOptions } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../api/chaves';
import type { ApiClient } from '../api/cliente';

export const chavesDeConversas = {
  todas: [raizes.conversas] as const,
  lista: [raizes.conversas, 'lista'] as const,
  /** Everything of one conversation. */
  uma: (id: string) => [raizes.conversas, id] as const,
  mensagens: (id: string) => [raizes.conversas, id, 'messages'] as const,
  transferencias: (id: string) => [raizes.conversas, id, 'transferencias'] as const,
  alvosDaTransferencia: (id: string) => [raizes.conversas, id, 'transfer-targets'] as const,
  etiquetas: [raizes.conversas, 'etiquetas'] as const,
  resumoDeAcesso: [raizes.conversas, 'resumo-de-acesso'] as const,
  recursos: [raizes.empresa, 'recursos'] as const,
  previaDaExclusao: (ids: readonly string[]) => [raizes.exclusoes, 'previa', ids] as const,
};

/** An id inside a request path. */
export const caminhoDaConversa = (id: string, resto = '') => `/conversations/${encodeURIComponent(id)}${resto}`;

const texto = z.string().nullish().catch(null);
const numero = z.number().nullish().catch(null);
const booleano = z.boolean().nullish().catch(null);
const listaDeTextos = z.array(z.string()).nullish().catch(null);

const itemDaLista = z.object({
  id: z.string().min(1),
  channel: texto,
  customerId: texto,
  customerName: texto,
  customerPhone: texto,
  customerPhoneVisibility: texto,
  customerAvatarUrl: texto,
  status: texto,
  leadTemperature: texto,
  unreadCount: numero,
  lastMessagePreview: texto,
  lastMessageAt: texto,
  lastCustomerMessageAt: texto,
  updatedAt: texto,
  startedAt: texto,
  etiquetaIds: listaDeTextos,
  userId: texto,
  userName: texto,
  userAvatarUrl: texto,
  sectorName: texto,
  agenteResponde: booleano,
  agentId: texto,
  agentName: texto,
  agentAvatarVariant: z.union([z.string(), z.number()]).nullish().catch(null),
  ownerUserId: texto,
  acesso: z.object({ origem: texto, nivel: texto }).nullish().catch(null),
  simulada: booleano,
  intentTags: listaDeTextos,
  sentimentTags: listaDeTextos,
  objections: listaDeTextos,
});
type ItemDaLista = z.infer<typeof itemDaLista>;

// One bad item must not hide the whole inbox: unreadable items are left out.
const itemOuNada = z.unknown().transform((v) => {
  const r = itemDaLista.safeParse(v);
  return r.success ? r.data : null;
});
export const esquemaDaLista = z
  .union([z.array(itemOuNada), z.object({ items: z.array(itemOuNada) }).transform((r) => r.items)])
  .transform((itens) => itens.filter((i): i is ItemDaLista => i !== null));

export type StatusDaConversa = 'waiting' | 'in_progress' | 'closed';
export type Temperatura = 'hot' | 'warm' | 'cold';
export type VisibilidadeDoTelefone = 'full' | 'masked' | 'absent' | (string & {});

export interface Conversa {
  id: string;
  contact: { id: string; name: string; phone: string; phoneVisibility: VisibilidadeDoTelefone; avatarUrl: string | null };
  channel: 'whatsapp';
  status: StatusDaConversa;
  leadTemperature: Temperatura | null;
  unreadCount: number;
  lastMessagePreview: string;
  /** Milliseconds; 0 when the platform gave no readable date. */
  lastMessageAt: number;
  /** The customer's newest message (ms), null when it never wrote, undefined when the platform did not say. */
  ultimaDoCliente?: number | null;
  createdAt: string | null;
  labelIds: string[];
  responsavel: { id: string; nome: string | null; avatarUrl: string | null } | null;
  setorNome: string | null;
  agenteResponde: boolean;
  agente: { id: string; nome: string | null; avatarVariant: string | number | null } | null;
  agentId: string | null;
  ownerUserId: string | null;
  acesso: { origem: string; nivel: string };
  simulada: boolean;
  intentTags: string[];
  sentimentTags: string[];
  objections: string[];
  pinned: boolean;
  notes: string[];
  copilotActive: boolean;
}

export function instante(iso: string | null | undefined): number {
  if (!iso) return 0;
  const ms = Date.parse(iso);
  return Number.isFinite(ms) ? ms : 0;
}

const TEMPERATURAS: readonly string[] = ['hot', 'warm', 'cold'];

const statusDe = (status: string | null | undefined): StatusDaConversa =>
  status === 'pending' ? 'waiting' : status === 'closed' ? 'closed' : 'in_progress';

const esquemaDoResumo = itemDaLista
  .omit({ id: true, channel: true })
  .partial()
  .extend({ unreadCount: z.number().int().nonnegative(), status: z.string() });

/** What an event says of a row; the fields it leaves out keep the row's own. */
export type ResumoDaConversa = Pick<Conversa, 'lastMessagePreview' | 'lastMessageAt' | 'unreadCount' | 'status'> & Partial<Conversa>;

/** The list fields an event carries (`data.conversa`); null when absent or unreadable. */
export function lerResumo(bruto: unknown): ResumoDaConversa | null {
  const r = esquemaDoResumo.safeParse(bruto);
  if (!r.success) return null;
  const d = r.data;
  const lastMessageAt = instante(d.lastMessageAt) || instante(d.updatedAt);
  if (!lastMessageAt) return null;
  const resumo: ResumoDaConversa = { lastMessagePreview: d.lastMessagePreview ?? '', lastMessageAt, unreadCount: d.unreadCount, status: statusDe(d.status) };
  if (d.lastCustomerMessageAt !== undefined) resumo.ultimaDoCliente = instante(d.lastCustomerMessageAt) || null;
  if (d.etiquetaIds) resumo.labelIds = d.etiquetaIds;
  if (d.userId !== undefined) resumo.responsavel = d.userId ? { id: d.userId, nome: d.userName ?? null, avatarUrl: d.userAvatarUrl ?? null } : null;
  if (d.sectorName !== undefined) resumo.setorNome = d.sectorName ?? null;
  if (d.leadTemperature !== undefined) resumo.leadTemperature = TEMPERATURAS.includes(d.leadTemperature ?? '') ? (d.leadTemperature as Temperatura) : null;
  if (d.agenteResponde !== undefined) resumo.agenteResponde = d.agenteResponde ?? false;
  if (d.agentId !== undefined) {
    resumo.agentId = d.agentId ?? null;
    resumo.agente = d.agentId ? { id: d.agentId, nome: d.agentName ?? null, avatarVariant: d.agentAvatarVariant ?? null } : null;
  }
  return resumo;
}

/** The store's copy of one list item; null for channels other than WhatsApp. */
export function mapearConversa(item: ItemDaLista, anterior?: Conversa): Conversa | null {
  if (item.channel !== 'whatsapp') return null;
  const telefone = item.customerPhone ?? '';
  const nome = item.customerName?.trim() || telefone || 'Sem nome';
  const ultima = instante(item.lastMessageAt);
  return {
    id: item.id,
    contact: {
      id: item.customerId || item.id,
      name: nome,
      phone: telefone,
      phoneVisibility: item.customerPhoneVisibility ?? (telefone ? 'full' : 'absent'),
      avatarUrl: item.customerAvatarUrl ?? null,
    },
    channel: 'whatsapp',
    status: statusDe(item.status),
    leadTemperature: TEMPERATURAS.includes(item.leadTemperature ?? '') ? (item.leadTemperature as Temperatura) : null,
    unreadCount: Math.max(0, item.unreadCount ?? 0),
    lastMessagePreview: item.lastMessagePreview ?? '',
    lastMessageAt: ultima || instante(item.updatedAt),
    ultimaDoCliente: item.lastCustomerMessageAt === undefined ? undefined : instante(item.lastCustomerMessageAt) || null,
    createdAt: item.startedAt ?? null,
    labelIds: item.etiquetaIds ?? anterior?.labelIds ?? [],
    responsavel: item.userId ? { id: item.userId, nome: item.userName ?? null, avatarUrl: item.userAvatarUrl ?? null } : null,
    setorNome: item.sectorName ?? null,
    agenteResponde: item.agenteResponde ?? false,
    agente: item.agentId ? { id: item.agentId, nome: item.agentName ?? null, avatarVariant: item.agentAvatarVariant ?? null } : null,
    agentId: item.agentId ?? null,
    ownerUserId: item.ownerUserId ?? null,
    acesso: { origem: item.acesso?.origem ?? 'linha', nivel: item.acesso?.nivel ?? 'colaborar' },
    simulada: item.simulada ?? false,
    intentTags: item.intentTags ?? [],
    sentimentTags: item.sentimentTags ?? [],
    objections: item.objections ?? [],
    pinned: anterior?.pinned ?? false,
    notes: anterior?.notes ?? [],
    copilotActive: anterior?.copilotActive ?? false,
  };
}

export function mapearLista(itens: ItemDaLista[], anteriores: readonly Conversa[] = []): Conversa[] {
  const porId = new Map(anteriores.map((c) => [c.id, c]));
  return itens.flatMap((i) => mapearConversa(i, porId.get(i.id)) ?? []);
}

// Messages: the fields the store needs to order, merge and settle them; Part of the chat screen reads the rest.
const itemDeMensagem = z
  .object({
    id: z.string().min(1),
    direction: texto,
    status: texto,
    senderType: texto,
    geradaPorIa: booleano,
    content: texto,
    text: texto,
    createdAt: texto,
    timestamp: texto,
    chaveDeEnvio: texto,
    messageType: texto,
  })
  .passthrough();

export const esquemaDasMensagens = z.object({
  items: z.array(itemDeMensagem),
  cursor: z.string().nullish().catch(null),
  temMais: z.boolean().nullish().catch(false),
});

export type StatusDeEntrega = 'sending' | 'sent' | 'delivered' | 'read' | 'failed';

export interface Mensagem {
  id: string;
  sender: 'customer' | 'seller' | 'ai' | 'system';
  content: string;
  timestamp: string;
  deliveryStatus: StatusDeEntrega;
  chaveDeEnvio: string | null;
  /** Sent from this page and not yet confirmed by the platform. */
  pendente: boolean;
  bruta: Record<string, unknown>;
}

export interface JanelaDeMensagens {
  itens: Mensagem[];
  cursor: string | null;
  temMais: boolean;
}

const STATUS_DE_ENTREGA: Record<string, StatusDeEntrega> = {
  SENDING: 'sending',
  DELIVERED: 'delivered',
  READ: 'read',
  FAILED: 'failed',
};

export function mapearMensagem(m: z.infer<typeof itemDeMensagem>): Mensagem {
  const saida = m.direction === 'OUTBOUND';
  const sender =
    m.senderType === 'customer' ? 'customer' : m.senderType === 'system' ? 'system' : m.geradaPorIa ? 'ai' : saida ? 'seller' : 'customer';
  return {
    id: m.id,
    sender,
    content: m.content ?? m.text ?? '',
    timestamp: m.timestamp ?? m.createdAt ?? '',
    // Inbound messages count as read.
    deliveryStatus: saida ? (STATUS_DE_ENTREGA[m.status ?? ''] ?? 'sent') : 'read',
    chaveDeEnvio: m.chaveDeEnvio ?? null,
    pendente: false,
    bruta: m,
  };
}

export const esquemaDasEtiquetas = z
  .union([z.array(z.unknown()), z.object({ items: z.array(z.unknown()) }).transform((r) => r.items)])
  .transform((itens) =>
    itens.flatMap((v) => {
      const r = z.object({ id: z.string(), nome: z.string(), cor: texto, aplicacao: texto, descricao: texto }).safeParse(v);
      return r.success ? [{ id: r.data.id, name: r.data.nome, color: r.data.cor ?? null, aplicacao: r.data.aplicacao ?? null, descricao: r.data.descricao ?? null }] : [];
    }),
  );
export type Etiqueta = z.infer<typeof esquemaDasEtiquetas>[number];

const esquemaDosRecursos = z
  .union([z.array(z.unknown()), z.object({ items: z.array(z.unknown()) }).transform((r) => r.items)])
  .transform((itens) =>
    itens.flatMap((v) => {
      const r = z.object({ chave: z.string(), ligado: z.boolean().nullish() }).safeParse(v);
      return r.success ? [r.data] : [];
    }),
  );

export const esquemaDoResumoDeAcesso = z.object({ visiveis: z.number().catch(0) });

const itemDaTransferencia = z.object({
  id: z.string().min(1),
  fromUserId: texto,
  fromUserName: texto,
  toUserId: texto,
  reason: texto,
  reasonLabel: texto,
  note: texto,
  createdAt: texto,
  reverted: booleano,
});
export type Transferencia = z.infer<typeof itemDaTransferencia>;
// An unreadable entry is left out rather than hiding every other one.
const esquemaDasTransferencias = z.array(z.unknown()).transform((itens) =>
  itens.flatMap((v) => {
    const r = itemDaTransferencia.safeParse(v);
    return r.success ? [r.data] : [];
  }),
);

const esquemaDosAlvos = z.object({
  pessoas: z
    .array(z.object({ id: z.string(), name: z.string().catch('Sem nome'), sectorId: texto, sectorName: texto, disponivel: z.boolean().nullish().catch(null) }))
    .catch([]),
  setores: z.array(z.object({ id: z.string(), nome: z.string().catch('Equipe') })).catch([]),
  recommendedUserId: texto,
});

const itemDaPrevia = z.object({ id: z.string(), titulo: texto, motivo: texto });
const esquemaDaPrevia = z.object({
  elegiveis: z.array(itemDaPrevia).catch([]),
  bloqueados: z.array(itemDaPrevia).catch([]),
});

const esquemaDaExclusao = z.object({
  excluidos: z.number().catch(0),
  itens: z.array(z.object({ recursoId: z.string(), situacao: z.string(), motivo: texto }).passthrough()).catch([]),
});
export type ResultadoDaExclusao = z.infer<typeof esquemaDaExclusao>;

const vazio = z.unknown();
// The new label's id, when the platform answers it.
const esquemaDaEtiquetaCriada = z.object({ id: z.string().min(1).nullish().catch(null) }).catch({ id: null });

/** The requests of the inbox, every id encoded into its path. */
export function requisicoesDeConversas(api: ApiClient) {
  return {
    lista: () => api.get('/conversations', esquemaDaLista),
    mensagens: (id: string, antesDe?: string) =>
      api.request({ method: 'GET', path: caminhoDaConversa(id, '/messages'), query: { antesDe } }, esquemaDasMensagens),
    marcarLida: (id: string) => api.post(caminhoDaConversa(id, '/read'), {}, vazio),
    concluir: (id: string) => api.post(caminhoDaConversa(id, '/concluir'), {}, vazio),
    reabrir: (id: string) => api.post(caminhoDaConversa(id, '/reabrir'), {}, vazio),
    transferencias: (id: string) => api.get(caminhoDaConversa(id, '/transferencias'), esquemaDasTransferencias),
    alvos: (id: string) => api.get('/transfer/targets', esquemaDosAlvos, { conversationId: id }),
    assumir: (id: string) => api.post(caminhoDaConversa(id, '/assumir'), {}, vazio),
    nota: (id: string, textoDaNota: string) => api.post(caminhoDaConversa(id, '/notas'), { texto: textoDaNota }, vazio),
    etiquetas: () => api.request({ method: 'GET', path: '/etiquetas/disponiveis', query: { destino: 'conversa' } }, esquemaDasEtiquetas),
    aplicarEtiqueta: (id: string, etiquetaId: string) => api.post(`/etiquetas/conversas/${encodeURIComponent(id)}`, { etiquetaId }, vazio),
    removerEtiqueta: (id: string, etiquetaId: string) =>
      api.delete(`/etiquetas/conversas/${encodeURIComponent(id)}/${encodeURIComponent(etiquetaId)}`, vazio),
    criarEtiqueta: (nome: string, cor: string) => api.post('/etiquetas', { nome, cor, aplicacao: 'conversas' }, esquemaDaEtiquetaCriada),
    arquivarEtiqueta: (etiquetaId: string) => api.post(`/etiquetas/${encodeURIComponent(etiquetaId)}/arquivar`, {}, vazio),
    recursos: () => api.get('/empresa/recursos', esquemaDosRecursos),
    resumoDeAcesso: () => api.get('/conversations/resumo-de-acesso', esquemaDoResumoDeAcesso),
    previaDeExclusao: (ids: readonly string[]) => api.post('/exclusoes/previa', { recurso: 'conversas', ids }, esquemaDaPrevia),
    excluir: (ids: string[]) => api.post('/exclusoes', { recurso: 'conversas', ids }, esquemaDaExclusao),
  };
}
export type RequisicoesDeConversas = ReturnType<typeof requisicoesDeConversas>;

/** What the store answers the reads it keeps (the list, messages, labels) with. */
export interface FonteDoArmazem {
  buscarLista(): Promise<Conversa[]>;
  buscarMensagens(id: string): Promise<JanelaDeMensagens>;
  buscarEtiquetas(): Promise<Etiqueta[]>;
}

export const consultasDeConversas = {
  /**
   * Freshness comes from the stream (and a reload on each reconnection), not from a timer or focus: the
   * navigation badge reads this same copy, and a 5-second poll of the whole list is megabytes for a big company.
   */
  lista: (fonte: FonteDoArmazem) => queryOptions({ queryKey: chavesDeConversas.lista, queryFn: () => fonte.buscarLista(), staleTime: Infinity }),
  /** The first use loads the latest page and makes the conversation the open one. */
  mensagens: (fonte: FonteDoArmazem, id: string) =>
    queryOptions({ queryKey: chavesDeConversas.mensagens(id), queryFn: () => fonte.buscarMensagens(id), staleTime: Infinity }),
  etiquetas: (fonte: FonteDoArmazem) =>
    queryOptions({ queryKey: chavesDeConversas.etiquetas, queryFn: () => fonte.buscarEtiquetas(), staleTime: Infinity }),
  /** The stream's transfer events mark it stale. */
  transferencias: (api: ApiClient, id: string) =>
    queryOptions({ queryKey: chavesDeConversas.transferencias(id), queryFn: () => requisicoesDeConversas(api).transferencias(id), staleTime: 30_000 }),
  /** The people and teams that can receive the conversation; sharing picks from the same people. */
  alvos: (api: ApiClient, id: string) =>
    queryOptions({ queryKey: chavesDeConversas.alvosDaTransferencia(id), queryFn: () => requisicoesDeConversas(api).alvos(id) }),
  recursos: (api: ApiClient) =>
    queryOptions({ queryKey: chavesDeConversas.recursos, queryFn: () => requisicoesDeConversas(api).recursos(), staleTime: 60_000 }),
  /** Asked afresh each time the dialog opens: what may be deleted changes with every action. */
  previaDaExclusao: (api: ApiClient, ids: readonly string[]) =>
    queryOptions({
      queryKey: chavesDeConversas.previaDaExclusao(ids),
      queryFn: () => requisicoesDeConversas(api).previaDeExclusao(ids),
      retry: false,
      staleTime: 0,
      gcTime: 0,
    }),
  /** Polled while the person sees no conversation at all, even in the background. */
  resumoDeAcesso: (api: ApiClient) =>
    queryOptions({
      queryKey: chavesDeConversas.resumoDeAcesso,
      queryFn: () => requisicoesDeConversas(api).resumoDeAcesso(),
      staleTime: 30_000,
      refetchInterval: (q) => (q.state.data?.visiveis === 0 ? 5_000 : false),
      refetchIntervalInBackground: true,
    }),
};
