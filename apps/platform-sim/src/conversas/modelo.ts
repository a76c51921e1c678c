// Conversations as the stand-in keeps them, who reaches them, and how they are answered.
import type { Papel } from '../dados.js';

export type StatusDaConversa = 'pending' | 'open' | 'closed';
export type Temperatura = 'hot' | 'warm' | 'cold';
export type Nivel = 'colaborar' | 'consultar';
export type OrigemDoAcesso = 'linha' | 'atendimento' | 'compartilhamento' | 'setor' | 'empresa' | 'fila';

export interface Mensagem {
  id: string;
  direction: 'INBOUND' | 'OUTBOUND';
  content: string;
  em: number;
  status: 'SENT' | 'DELIVERED' | 'READ' | 'FAILED';
  senderType: 'customer' | 'seller' | 'system';
  geradaPorIa: boolean;
  messageType: 'texto' | 'nota_interna' | 'midia' | 'formulario';
  autor: { id: string; name: string } | null;
  midia: { kind: 'image' | 'audio' | 'video' | 'document'; mimeType: string; filename: string | null; status: 'PENDING' | 'STORED' | 'UNAVAILABLE' } | null;
  /** The sender's key of an outgoing message, echoed so the client can match its optimistic copy. */
  chaveDeEnvio?: string;
  origem?: 'human' | 'ai_suggestion' | 'ai_edited';
  modelo?: { id: string; nome: string };
  formulario?: { id: string; titulo: string; botao: string };
}

export interface Conversa {
  id: string;
  companyId: string;
  channel: 'whatsapp' | 'instagram';
  cliente: { id: string; nome: string | null; telefone: string; avatarUrl: string | null };
  status: StatusDaConversa;
  leadTemperature: Temperatura | null;
  unreadCount: number;
  lastMessageAt: number | null;
  startedAt: number;
  updatedAt: number;
  etiquetaIds: string[];
  /** The person who holds it; null: in the queue or with an agent. */
  userId: string | null;
  sectorId: string | null;
  /** Owner of the WhatsApp line (a person's own number), if any. */
  ownerUserId: string | null;
  agente: { id: string; name: string; avatarVariant: string } | null;
  agenteResponde: boolean;
  simulada: boolean;
  intentTags: string[];
  sentimentTags: string[];
  objections: string[];
  compartilhamentos: { userId: string; nivel: Nivel }[];
  /** Hand-overs, oldest first; absent until the first one. */
  transferencias?: Transferencia[];
  /** Why a deletion is refused (an open deal, an agent at work). */
  bloqueioDeExclusao: string | null;
  /** Deletion that runs in the background (archiving its media). */
  exclusaoDemorada: boolean;
  excluindo: boolean;
  mensagens: Mensagem[];
}

export interface Transferencia {
  id: string;
  fromUserId: string;
  fromUserName: string;
  toUserId: string | null;
  toSectorId: string | null;
  destinationType: 'attendant' | 'sector' | 'queue';
  reason: string;
  note: string | null;
  em: number;
  /** Undone by the platform (never by the stand-in). */
  reverted: boolean;
}

export interface Pessoa {
  id: string;
  name: string;
  avatarUrl: string | null;
  role: Papel;
  sectorId: string | null;
}

export interface Acesso {
  origem: OrigemDoAcesso;
  nivel: Nivel;
}

/** A company's access and data-visibility policies as far as conversations go. */
export interface Politicas {
  especialistaVeSetor: boolean;
  especialistaVeFila: boolean;
  /** Profiles that see customer phones masked. */
  telefoneMascaradoPara: Papel[];
}

const GESTAO = new Set<Papel>(['owner', 'manager', 'platform_admin']);
export const ehGestao = (papel: Papel) => GESTAO.has(papel);

/**
 * How the person reaches the conversation, or null when they may not see it.
 * Management sees everything; a specialist their own, their sector's and the queue (read-only, each as the
 * company's policy allows);
 * a collaborator only their own and what was shared with them.
 */
export function acessoDe(pessoa: Pessoa, c: Conversa, politicas: Politicas): Acesso | null {
  if (c.ownerUserId === pessoa.id) return { origem: 'linha', nivel: 'colaborar' };
  if (c.userId === pessoa.id) return { origem: 'atendimento', nivel: 'colaborar' };
  const compartilhado = c.compartilhamentos.find((s) => s.userId === pessoa.id);
  if (ehGestao(pessoa.role)) return c.userId ? { origem: 'empresa', nivel: 'colaborar' } : { origem: 'fila', nivel: 'colaborar' };
  if (compartilhado) return { origem: 'compartilhamento', nivel: compartilhado.nivel };
  if (pessoa.role !== 'specialist') return null;
  if (!c.userId) return politicas.especialistaVeFila ? { origem: 'fila', nivel: 'consultar' } : null;
  if (politicas.especialistaVeSetor && pessoa.sectorId && c.sectorId === pessoa.sectorId) return { origem: 'setor', nivel: 'consultar' };
  return null;
}

/** The newest customer message of the conversation, or null. */
export function ultimaDoCliente(c: Conversa): number | null {
  for (let i = c.mensagens.length - 1; i >= 0; i--) if (c.mensagens[i]!.direction === 'INBOUND') return c.mensagens[i]!.em;
  return null;
}

/** "(11) •••••-••21": enough to recognise the customer, too few digits to search or dial. */
export function mascararTelefone(digitos: string): string {
  const local = digitos.startsWith('55') && digitos.length >= 12 ? digitos.slice(2) : digitos;
  if (local.length < 10) return '••••••••';
  return `(${local.slice(0, 2)}) •••••-••${local.slice(-2)}`;
}

/** A published interactive form: sent as a message with a button that opens it. */
export interface Formulario {
  id: string;
  companyId: string;
  titulo: string;
  texto: string;
  botao: string;
}

/** What a person keeps on their profile for the composer. */
export interface TextosDoPerfil {
  assinatura: string | null;
  mensagemDeEncerramento: string | null;
}
