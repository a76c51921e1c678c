// Voice messages recorded here stay on this device: the platform has no operation to deliver them.
// Their audio lives in the browser's database, keyed by the message id, each the recording person's only.

export const BANCO_DE_AUDIO = 'vorlane-audio-v1';
const LOJA = 'clips';

export interface Clipe {
  id: string;
  conversationId: string;
  /** Who recorded it: another person on this device never lists it. */
  pessoaId: string;
  /** ISO instant of the recording's end. */
  criadoEm: string;
  duracaoSeg: number;
  audio: Blob;
}
export type ResumoDoClipe = Omit<Clipe, 'audio'>;

function abrirBanco(): Promise<IDBDatabase> {
  return new Promise((resolver, rejeitar) => {
    const pedido = indexedDB.open(BANCO_DE_AUDIO, 1);
    pedido.onupgradeneeded = () => pedido.result.createObjectStore(LOJA, { keyPath: 'id' }).createIndex('conversationId', 'conversationId');
    pedido.onsuccess = () => resolver(pedido.result);
    pedido.onerror = () => rejeitar(pedido.error);
  });
}

async function naLoja<T>(modo: IDBTransactionMode, fazer: (loja: IDBObjectStore) => IDBRequest<T>): Promise<T> {
  const banco = await abrirBanco();
  try {
    return await new Promise<T>((resolver, rejeitar) => {
      const transacao = banco.transaction(LOJA, modo);
      const pedido = fazer(transacao.objectStore(LOJA));
      transacao.oncomplete = () => resolver(pedido.result);
      transacao.onerror = () => rejeitar(transacao.error);
      transacao.onabort = () => rejeitar(transacao.error);
    });
  } finally {
    banco.close();
  }
}

export const salvarClipe = (clipe: Clipe) => naLoja('readwrite', (l) => l.put(clipe)).then(() => undefined);

export const audioDoClipe = (id: string) => naLoja<Clipe | undefined>('readonly', (l) => l.get(id)).then((c) => c?.audio ?? null);

/** The person's clips of the conversation, oldest first, without their audio. */
export async function clipesDaConversa(conversationId: string, pessoaId: string): Promise<ResumoDoClipe[]> {
  const clipes = await naLoja<Clipe[]>('readonly', (l) => l.index('conversationId').getAll(conversationId));
  return clipes
    .filter((c) => c.pessoaId === pessoaId)
    .map(({ audio: _a, ...resumo }) => resumo)
    .sort((a, b) => a.criadoEm.localeCompare(b.criadoEm));
}
