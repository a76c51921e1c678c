// Handing a conversation to a person, a team or the queue, by whoever answers it now.
import { z } from 'zod';
import { ErroApi, invalido } from '../http/erros.js';
import { talvez } from '../http/validar.js';
import { idDaConversa } from './campos.js';
import type { Pessoa, Transferencia } from './modelo.js';
import type { Nucleo } from './nucleo.js';
import { SETORES, novaMensagem } from './semente.js';

export const MOTIVOS: Record<string, string> = {
  solicitacao_cliente: 'Solicitação do cliente',
  outro_setor: 'Assunto de outro setor',
  especializacao: 'Especialização',
  gestao: 'Gestão',
  suporte: 'Suporte',
  financeiro: 'Financeiro',
  outro: 'Outro',
};

export interface Membro extends Pessoa {
  ativo: boolean;
  /** Available for new conversations (presence "available"). */
  livre: boolean;
}

/** People and teams a conversation can go to; the recommended person is a free one of the conversation's team. */
export function alvos(conversas: Nucleo, pessoa: Pessoa, companyId: string, membros: Membro[], conversationId: string | null) {
  const c = conversationId ? conversas.alcancar(pessoa, companyId, conversationId).c : null;
  const pessoas = membros
    .filter((m) => m.ativo && m.id !== pessoa.id)
    .map((m) => ({ id: m.id, name: m.name, avatarUrl: m.avatarUrl, sectorId: m.sectorId, sectorName: m.sectorId ? (SETORES[m.sectorId] ?? null) : null, disponivel: m.livre }));
  const recomendado = pessoas.find((p) => p.disponivel && c?.sectorId && p.sectorId === c.sectorId) ?? pessoas.find((p) => p.disponivel) ?? null;
  const setores = Object.entries(SETORES)
    .filter(([id]) => membros.some((m) => m.sectorId === id))
    .map(([id, nome]) => ({ id, nome }));
  return { pessoas, setores, recommendedUserId: recomendado?.id ?? null };
}

export const PedidoDeTransferencia = z.object({
  conversationId: idDaConversa,
  destinationType: z.enum(['attendant', 'sector', 'queue'], { error: 'Destino inválido: use attendant, sector ou queue.' }),
  reason: z.string().refine((r) => r in MOTIVOS, { error: 'Motivo de transferência inválido.' }).default('solicitacao_cliente'),
  note: z.string().catch('').pipe(z.string().trim().max(1000, { error: 'A nota passa de 1000 caracteres.' })),
  manterAcesso: z.boolean({ error: 'manterAcesso deve ser true ou false.' }).optional(),
  toUserId: talvez,
  /** A team to leave it with; null: no team. */
  toSectorId: z.string({ error: 'Escolha uma equipe.' }).nullable().optional(),
});

export function transferir(conversas: Nucleo, pessoa: Pessoa, companyId: string, pedido: z.infer<typeof PedidoDeTransferencia>, membros: Membro[]) {
  const { c, acesso } = conversas.alcancar(pessoa, companyId, pedido.conversationId);
  const { destinationType: destino, reason, note: nota } = pedido;

  // Only who answers it may pass it on; when someone else took it meanwhile, that is the race the client explains.
  if (acesso.origem !== 'linha' && acesso.origem !== 'atendimento') {
    if (c.userId && c.userId !== pessoa.id) throw new ErroApi(409, 'A conversa mudou de responsável enquanto você transferia.', 'RESPONSAVEL_MUDOU');
    throw new ErroApi(403, 'Só quem atende a conversa pode transferi-la.', 'SEM_PERMISSAO');
  }

  const ativos = membros.filter((m) => m.ativo);
  let userId: string | null;
  let sectorId = c.sectorId;
  if (destino === 'attendant') {
    const alvo = ativos.find((m) => m.id === pedido.toUserId);
    if (!alvo) throw invalido('Escolha uma pessoa para receber a conversa.');
    if (alvo.id === pessoa.id) throw invalido('A conversa já está com você.');
    userId = alvo.id;
    sectorId = alvo.sectorId ?? sectorId;
  } else {
    const setor = destino === 'sector' || pedido.toSectorId !== undefined ? pedido.toSectorId : sectorId;
    if (destino === 'sector' && (typeof setor !== 'string' || !ativos.some((m) => m.sectorId === setor))) throw invalido('Escolha uma equipe.');
    if (typeof setor === 'string' && !(setor in SETORES)) throw invalido('Escolha uma equipe.');
    sectorId = setor ?? null;
    // A team: its next free attendant; nobody free, its queue.
    userId = destino === 'sector' ? (ativos.find((m) => m.sectorId === sectorId && m.livre && m.id !== pessoa.id)?.id ?? null) : null;
  }

  const antes = conversas.retrato(c);
  c.userId = userId;
  c.sectorId = sectorId;
  c.agenteResponde = false;
  c.status = userId ? 'open' : 'pending';
  c.updatedAt = conversas.agoraMs();
  if (pedido.manterAcesso === true && c.ownerUserId !== pessoa.id) {
    c.compartilhamentos = [...c.compartilhamentos.filter((s) => s.userId !== pessoa.id), { userId: pessoa.id, nivel: 'consultar' }];
  }
  const para = userId ? (membros.find((m) => m.id === userId)?.name ?? 'outra pessoa') : sectorId ? `a fila de ${SETORES[sectorId]}` : 'a fila';
  const aviso = novaMensagem(conversas.id('msg'), 'sis', `${pessoa.name} transferiu a conversa para ${para} · ${MOTIVOS[reason]}`, c.updatedAt, null);
  c.mensagens.push(aviso);
  if (nota) c.mensagens.push(novaMensagem(conversas.id('msg'), 'nota', nota, c.updatedAt, { id: pessoa.id, name: pessoa.name }));
  const registro: Transferencia = {
    id: conversas.id('trf'),
    fromUserId: pessoa.id,
    fromUserName: pessoa.name,
    toUserId: userId,
    toSectorId: sectorId,
    destinationType: destino,
    reason,
    note: nota || null,
    em: c.updatedAt,
    reverted: false,
  };
  c.transferencias = [...(c.transferencias ?? []), registro];
  conversas.avisar(c, 'conversation.updated', { motivo: 'transferida', userId, sectorId }, antes);
  if (userId) conversas.avisarPessoa(c, userId, 'transferencia', `${pessoa.name} transferiu uma conversa para você`);
  return { conversationId: c.id, destinationType: destino, userId, sectorId, status: c.status, manterAcesso: pedido.manterAcesso === true };
}

/** The conversation's hand-overs, newest first, for anyone who reaches it. */
export function transferencias(conversas: Nucleo, pessoa: Pessoa, companyId: string, conversationId: string, membros: Membro[]) {
  const { c } = conversas.alcancar(pessoa, companyId, conversationId);
  const nome = (id: string | null) => (id ? (membros.find((m) => m.id === id)?.name ?? null) : null);
  return (c.transferencias ?? [])
    .map(({ em, ...t }) => ({
      ...t,
      conversationId: c.id,
      toUserName: nome(t.toUserId),
      toSectorName: t.toSectorId ? (SETORES[t.toSectorId] ?? null) : null,
      reasonLabel: MOTIVOS[t.reason] ?? t.reason,
      createdAt: new Date(em).toISOString(),
    }))
    .reverse();
}
