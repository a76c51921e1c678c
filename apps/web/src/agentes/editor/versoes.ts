// "Versões salvas": the last flows saved from this device, per agent, kept in IndexedDB.
import type { AgentFlow } from '../fluxo';

export const LIMITE_DE_VERSOES = 20;
const BANCO = 'vorlane-versoes-do-fluxo';
const LOJA = 'versoes';

export interface VersaoSalva {
  agenteId: string;
  salvaEm: number;
  fluxo: AgentFlow;
}

/** The newest first; beyond the limit the oldest go. */
export function comNovaVersao(versoes: readonly VersaoSalva[], nova: VersaoSalva, limite = LIMITE_DE_VERSOES): VersaoSalva[] {
  return [nova, ...versoes].sort((a, b) => b.salvaEm - a.salvaEm).slice(0, limite);
}

function abrirBanco(): Promise<IDBDatabase> {
  return new Promise((resolver, rejeitar) => {
    const pedido = indexedDB.open(BANCO, 1);
    pedido.onupgradeneeded = () => pedido.result.createObjectStore(LOJA);
    pedido.onsuccess = () => resolver(pedido.result);
    pedido.onerror = () => rejeitar(pedido.error ?? new Error('IndexedDB indisponível'));
  });
}

async function naLoja<T>(modo: IDBTransactionMode, fazer: (loja: IDBObjectStore) => IDBRequest<T>): Promise<T> {
  const banco = await abrirBanco();
  try {
    return await new Promise<T>((resolver, rejeitar) => {
      const pedido = fazer(banco.transaction(LOJA, modo).objectStore(LOJA));
      pedido.onsuccess = () => resolver(pedido.result);
      pedido.onerror = () => rejeitar(pedido.error ?? new Error('IndexedDB recusou o pedido'));
    });
  } finally {
    banco.close();
  }
}

/** An agent's versions, newest first; none when the browser keeps nothing. */
export async function lerVersoes(agenteId: string): Promise<VersaoSalva[]> {
  try {
    const guardadas = (await naLoja<unknown>('readonly', (loja) => loja.get(agenteId))) as VersaoSalva[] | undefined;
    return Array.isArray(guardadas) ? guardadas : [];
  } catch {
    return [];
  }
}

/** Keeps a saved flow; a browser that keeps nothing only loses the list, never the save. */
export async function guardarVersao(agenteId: string, fluxo: AgentFlow, salvaEm = Date.now()): Promise<void> {
  try {
    const versoes = comNovaVersao(await lerVersoes(agenteId), { agenteId, salvaEm, fluxo });
    await naLoja('readwrite', (loja) => loja.put(versoes, agenteId));
  } catch {
    // Private windows and full disks: the platform still has the saved flow.
  }
}
