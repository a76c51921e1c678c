import { useEffect, useRef } from 'react';
import { useAplicacao } from '../aplicacao/contexto';
import type { EventoDoTempoReal } from './leitor';
import { correnteDaSessao } from './pagina';

/**
 * Hears the session's stream while the component is mounted: `aoEvento` for the named events only,
 * `aoConectar` after every connection (what was published while disconnected never arrives, so
 * reload then). The latest callbacks are used; changing them does not resubscribe.
 */
export function useTempoReal(tipos: readonly string[], aoEvento: (evento: EventoDoTempoReal) => void, aoConectar?: () => void): void {
  const { sessao } = useAplicacao();
  const retornos = useRef({ aoEvento, aoConectar });
  useEffect(() => {
    retornos.current = { aoEvento, aoConectar };
  });
  const nomes = tipos.join('\n');
  useEffect(
    () =>
      correnteDaSessao(sessao).assinar({
        tipos: nomes.split('\n'),
        aoEvento: (e) => retornos.current.aoEvento(e),
        aoConectar: () => retornos.current.aoConectar?.(),
      }),
    [sessao, nomes],
  );
}
