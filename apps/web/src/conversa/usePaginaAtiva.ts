// Whether someone can be reading the page now: visible and focused (the desktop client may sit hidden in the tray).
import { useSyncExternalStore } from 'react';

const ativa = () => document.visibilityState === 'visible' && document.hasFocus();

function assinar(avisar: () => void) {
  document.addEventListener('visibilitychange', avisar);
  window.addEventListener('focus', avisar);
  window.addEventListener('blur', avisar);
  return () => {
    document.removeEventListener('visibilitychange', avisar);
    window.removeEventListener('focus', avisar);
    window.removeEventListener('blur', avisar);
  };
}

export const usePaginaAtiva = () => useSyncExternalStore(assinar, ativa);
