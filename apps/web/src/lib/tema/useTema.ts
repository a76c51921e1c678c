import { useEffect, useSyncExternalStore } from 'react';
import { chavesDePreferencia } from '../preferencias';
import { usePreferencia } from '../usePreferencia';
import { temaPintado } from '../regraDoTema';

const CONSULTA_ESCURO = '(prefers-color-scheme: dark)';

function consultaDoSistema(): MediaQueryList | null {
  try {
    return typeof window.matchMedia === 'function' ? window.matchMedia(CONSULTA_ESCURO) : null;
  } catch {
    return null;
  }
}

function assinarSistema(f: () => void): () => void {
  const consulta = consultaDoSistema();
  consulta?.addEventListener('change', f);
  return () => consulta?.removeEventListener('change', f);
}

/** Paints the document with the stored preference, following the system live while it is "system". */
export function useTemaAplicado(): void {
  const [preferencia] = usePreferencia(chavesDePreferencia.tema);
  const sistemaEscuro = useSyncExternalStore(assinarSistema, () => consultaDoSistema()?.matches ?? false);
  useEffect(() => {
    document.documentElement.setAttribute('data-theme', temaPintado(preferencia, sistemaEscuro));
  }, [preferencia, sistemaEscuro]);
}
