// "Marcar como não lida": a per-person mark on this device, kept across reloads until the conversation
// gets a new message or is opened; meanwhile the list shows it with one unread message.
import type { QueryClient } from '@tanstack/react-query';
import { chavesDeConversas, type Conversa } from '../conversas/api';

type Marcas = Record<string, number>;
const chaveDe = (pessoa: string) => `vorlane.naoLidas.${pessoa}`;

function ler(pessoa: string): Marcas {
  try {
    const v: unknown = JSON.parse(localStorage.getItem(chaveDe(pessoa)) ?? '{}');
    if (!v || typeof v !== 'object' || Array.isArray(v)) return {};
    return Object.fromEntries(Object.entries(v).filter((e): e is [string, number] => typeof e[1] === 'number'));
  } catch {
    return {};
  }
}

function gravar(pessoa: string, marcas: Marcas) {
  try {
    if (Object.keys(marcas).length) localStorage.setItem(chaveDe(pessoa), JSON.stringify(marcas));
    else localStorage.removeItem(chaveDe(pessoa));
  } catch {
    // storage refused: the mark lasts for this page only
  }
}

/** The list with the marks applied; marks outdated by a newer message are dropped. */
export function aplicarMarcas(lista: Conversa[], marcas: Marcas): { lista: Conversa[]; restantes: Marcas } {
  const restantes: Marcas = {};
  const nova = lista.map((c) => {
    const marca = marcas[c.id];
    if (marca === undefined || c.lastMessageAt > marca) return c;
    restantes[c.id] = marca;
    return c.unreadCount > 0 ? c : { ...c, unreadCount: 1 };
  });
  for (const [id, marca] of Object.entries(marcas)) if (!lista.some((c) => c.id === id)) restantes[id] = marca;
  return { lista: nova, restantes };
}

export function marcarNaoLida(consultas: QueryClient, pessoa: string, c: Conversa): void {
  gravar(pessoa, { ...ler(pessoa), [c.id]: c.lastMessageAt });
  consultas.setQueryData<Conversa[]>(chavesDeConversas.lista, (lista) => lista && aplicarMarcas(lista, { [c.id]: c.lastMessageAt }).lista);
}

export function esquecerNaoLida(pessoa: string, id: string): void {
  const marcas = ler(pessoa);
  if (!(id in marcas)) return;
  delete marcas[id];
  gravar(pessoa, marcas);
}

export const temMarca = (pessoa: string, id: string) => id in ler(pessoa);

/** Keeps the marks on every copy of the list the store writes, for as long as the person works. */
export function manterNaoLidas(consultas: QueryClient, pessoa: string): () => void {
  return consultas.getQueryCache().subscribe((e) => {
    if (e.type !== 'updated' || e.action.type !== 'success' || e.query.queryKey.join() !== chavesDeConversas.lista.join()) return;
    const marcas = ler(pessoa);
    if (!Object.keys(marcas).length) return;
    const lista = e.query.state.data as Conversa[] | undefined;
    if (!lista) return;
    const { lista: nova, restantes } = aplicarMarcas(lista, marcas);
    gravar(pessoa, restantes);
    if (nova.some((c, i) => c !== lista[i])) consultas.setQueryData(chavesDeConversas.lista, nova);
  });
}
