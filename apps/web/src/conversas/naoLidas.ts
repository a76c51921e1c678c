// "Marcar como não lida": a per-person mark on this device, kept across reloads until the conversation
// gets a new message or is opened; meanwhile the list shows it with one unread message.
import type { Conversa } from './api';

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

/** Marks the conversation as it is now: a newer message drops the mark. */
export function marcarNaoLida(pessoa: string, c: Conversa): void {
  gravar(pessoa, { ...ler(pessoa), [c.id]: c.lastMessageAt });
}

export function esquecerNaoLida(pessoa: string, id: string): void {
  const marcas = ler(pessoa);
  if (!(id in marcas)) return;
  delete marcas[id];
  gravar(pessoa, marcas);
}

/** The person's marks on a copy of the list about to be written; the outdated ones are forgotten. */
export function comMarcas(pessoa: string, lista: Conversa[]): Conversa[] {
  const marcas = ler(pessoa);
  if (!Object.keys(marcas).length) return lista;
  const { lista: nova, restantes } = aplicarMarcas(lista, marcas);
  gravar(pessoa, restantes);
  return nova.some((c, i) => c !== lista[i]) ? nova : lista;
}
