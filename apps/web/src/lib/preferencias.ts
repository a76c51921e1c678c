// Per-device preferences in local storage ("vorlane.pref.*"), with a read cache
// per key, per-key subscribers and changes made in other windows seen at once.
import { Ouvintes } from './ouvintes';
import { CHAVE_DO_TEMA } from './regraDoTema';

export const PREFIXO = 'vorlane.pref.';
export const chavesDePreferencia = {
  tema: CHAVE_DO_TEMA,
  som: 'vorlane.pref.sound',
  somDeNotificacao: 'vorlane.pref.conversas.notificationSound',
  notificacoes: 'vorlane.pref.app.notifications',
  acaoDoEnter: 'vorlane.pref.conversas.enterAction',
  espacamento: 'vorlane.pref.conversas.messageSpacing',
} as const;


const cache = new Map<string, string | null>();
const ouvintes = new Map<string, Ouvintes>();
let escutandoOutrasJanelas = false;

function lerDoArmazenamento(chave: string): string | null {
  try {
    return window.localStorage.getItem(chave);
  } catch {
    return null;
  }
}

function avisar(chave: string) {
  ouvintes.get(chave)?.avisar();
}

function aoMudarEmOutraJanela(e: StorageEvent) {
  if (e.key === null) {
    cache.clear();
    for (const chave of ouvintes.keys()) avisar(chave);
    return;
  }
  if (!e.key.startsWith(PREFIXO)) return;
  cache.delete(e.key);
  avisar(e.key);
}

export function lerPreferencia(chave: string): string | null {
  if (!cache.has(chave)) cache.set(chave, lerDoArmazenamento(chave));
  return cache.get(chave) ?? null;
}

/** `null` removes the key. A refused write keeps what storage really holds. */
export function gravarPreferencia(chave: string, valor: string | null): void {
  try {
    if (valor === null) window.localStorage.removeItem(chave);
    else window.localStorage.setItem(chave, valor);
    cache.set(chave, valor);
  } catch {
    cache.set(chave, lerDoArmazenamento(chave));
  }
  avisar(chave);
}

export function assinarPreferencia(chave: string, ouvinte: () => void): () => void {
  if (!escutandoOutrasJanelas) {
    window.addEventListener('storage', aoMudarEmOutraJanela);
    escutandoOutrasJanelas = true;
  }
  let daChave = ouvintes.get(chave);
  if (!daChave) ouvintes.set(chave, (daChave = new Ouvintes()));
  return daChave.assinar(ouvinte);
}
