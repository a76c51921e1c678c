// The page's clock for relative times: one timer for every row, moving every five minutes.
import { useSyncExternalStore } from 'react';

const PASSO_MS = 5 * 60_000;
let agora = new Date();
const ouvintes = new Set<() => void>();
let timer: ReturnType<typeof setInterval> | null = null;

function assinar(ouvinte: () => void) {
  ouvintes.add(ouvinte);
  if (!timer) {
    agora = new Date();
    timer = setInterval(() => {
      agora = new Date();
      for (const o of ouvintes) o();
    }, PASSO_MS);
  }
  return () => {
    ouvintes.delete(ouvinte);
    if (!ouvintes.size && timer) {
      clearInterval(timer);
      timer = null;
    }
  };
}

export const useRelogioDaPagina = () => useSyncExternalStore(assinar, () => agora);
