// Background work of the shell: the presence heartbeat and the two access-policy watchers.
import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { useAplicacao } from '../aplicacao/contexto';
import { baterPresenca, POLITICAS, useRevisaoDaPolitica, type Politica } from './api';

export const BATIDA_MS = 45_000;

export function useBatimento(): void {
  const { api } = useAplicacao().sessao;
  useEffect(() => {
    const bater = () => void baterPresenca(api).catch(() => undefined);
    bater();
    const t = setInterval(bater, BATIDA_MS);
    const aoMudarVisibilidade = () => {
      if (document.visibilityState === 'visible') bater();
    };
    document.addEventListener('visibilitychange', aoMudarVisibilidade);
    return () => {
      clearInterval(t);
      document.removeEventListener('visibilitychange', aoMudarVisibilidade);
    };
  }, [api]);
}

/** Marks a policy's keys stale when its revision changes; the first answer only records it. */
export function useVigiaDePolitica(politica: Politica): void {
  const consultas = useQueryClient();
  const revisao = useRevisaoDaPolitica(politica);
  const vista = useRef<unknown>(undefined);
  useEffect(() => {
    if (revisao === undefined) return;
    if (vista.current !== undefined && vista.current !== revisao) {
      for (const queryKey of POLITICAS[politica].chaves) void consultas.invalidateQueries({ queryKey });
    }
    vista.current = revisao;
  }, [revisao, politica, consultas]);
}
