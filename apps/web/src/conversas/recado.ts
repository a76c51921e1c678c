// Which transfer note the signed-in person still has to read on an open conversation.
import { instante, type Transferencia } from './api';

export const chaveDoRecadoLido = (transferId: string) => `vorlane.recado-lido.${transferId}`;

/** The latest transfer not reverted, when it came to this person from someone else with a note. */
export function recadoPendente(transferencias: readonly Transferencia[], pessoaId: string): Transferencia | null {
  let ultima: Transferencia | null = null;
  for (const t of transferencias) {
    if (t.reverted) continue;
    if (!ultima || instante(t.createdAt) > instante(ultima.createdAt)) ultima = t;
  }
  if (!ultima || ultima.toUserId !== pessoaId || !ultima.fromUserId || ultima.fromUserId === pessoaId) return null;
  return ultima.note?.trim() ? ultima : null;
}
