import { useCallback, useSyncExternalStore } from 'react';
import { assinarPreferencia, gravarPreferencia, lerPreferencia } from './preferencias';

export function usePreferencia(chave: string): [string | null, (valor: string | null) => void] {
  const valor = useSyncExternalStore(
    useCallback((f: () => void) => assinarPreferencia(chave, f), [chave]),
    () => lerPreferencia(chave),
  );
  return [valor, useCallback((v: string | null) => gravarPreferencia(chave, v), [chave])];
}
