// Lists of dismissed items kept on this device without limit; unreadable storage reads as empty.
import { useCallback, useSyncExternalStore } from 'react';
import { Ouvintes } from '../lib/ouvintes';

export const CHAVE_DOS_BANNERS = 'vorlane.banner.dismissed';
export const CHAVE_DOS_POPUPS = 'vorlane.dismissedPopups';

const ouvintes = new Ouvintes();
const cache = new Map<string, readonly string[]>();

function ler(chave: string): readonly string[] {
  const guardada = cache.get(chave);
  if (guardada) return guardada;
  let lista: readonly string[] = [];
  try {
    const bruto: unknown = JSON.parse(window.localStorage.getItem(chave) ?? '[]');
    if (Array.isArray(bruto)) lista = bruto.filter((x): x is string => typeof x === 'string');
  } catch {
    // Nothing readable: the dismissed items come back.
  }
  cache.set(chave, lista);
  return lista;
}

export function guardar(chave: string, item: string): void {
  const lista = [...ler(chave).filter((x) => x !== item), item];
  cache.set(chave, lista);
  try {
    window.localStorage.setItem(chave, JSON.stringify(lista));
  } catch {
    // Kept for this page only.
  }
  ouvintes.avisar();
}

export function useGuardados(chave: string): readonly string[] {
  return useSyncExternalStore(
    ouvintes.assinar,
    useCallback(() => ler(chave), [chave]),
  );
}

/** A pop-up edited later has another key, so it shows again. */
export const chaveDoPopup = (p: { id: string; updatedAt: string }) => `${p.id}:${p.updatedAt}`;
