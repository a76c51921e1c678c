// How long a CONNECTING record keeps the connect buttons locked before the person may start again.
import { useEffect, useState } from 'react';
import type { Status } from './regras';

/** The platform may never hear back from Meta: after this long the road opens again. */
export const DEMORA_CONECTANDO_MS = 2 * 60_000;

/** True once the record has been CONNECTING for `DEMORA_CONECTANDO_MS` without a break. */
export function useConectandoHaMuito(status: Status): boolean {
  const conectando = status === 'CONNECTING';
  const [vencido, setVencido] = useState(false);
  const [anterior, setAnterior] = useState(conectando);
  if (anterior !== conectando) {
    setAnterior(conectando);
    setVencido(false);
  }
  useEffect(() => {
    if (!conectando) return;
    const t = setTimeout(() => setVencido(true), DEMORA_CONECTANDO_MS);
    return () => clearTimeout(t);
  }, [conectando]);
  return conectando && vencido;
}
