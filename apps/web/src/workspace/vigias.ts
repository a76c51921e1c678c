// Background work of the shell: the presence heartbeat and the two access-policy watchers.
import { useQuery, type QueryClient } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import type { ApiClient } from '../api/cliente';

export const BATIDA_MS = 45_000;
export const INTERVALO_DAS_POLITICAS_MS = 60_000;

export function usarBatimento(api: ApiClient): void {
  useEffect(() => {
    const bater = () => void api.post('/presence/heartbeat').catch(() => undefined);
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

export const POLITICAS = {
  acesso: {
    caminho: '/acesso-as-conversas/minha',
    chaves: [['conversations'], ['compartilhamentos'], ['customers']],
  },
  visibilidade: {
    caminho: '/visibilidade/minha',
    chaves: [['customers'], ['conversations'], ['envios-programados'], ['retomada'], ['dados-do-cliente'], ['marketing']],
  },
} as const;

/** Marks a policy's keys stale when its revision changes; the first answer only records it. */
export function usarVigiaDePolitica(api: ApiClient, consultas: QueryClient, politica: keyof typeof POLITICAS): void {
  const { caminho, chaves } = POLITICAS[politica];
  const { data } = useQuery({
    queryKey: ['politica', politica],
    queryFn: () => api.get<{ revisao?: unknown }>(caminho),
    refetchInterval: INTERVALO_DAS_POLITICAS_MS,
    staleTime: 30_000,
  });
  const vista = useRef<unknown>(undefined);
  const revisao = data?.revisao;
  useEffect(() => {
    if (revisao === undefined) return;
    if (vista.current !== undefined && vista.current !== revisao) {
      for (const queryKey of chaves) void consultas.invalidateQueries({ queryKey });
    }
    vista.current = revisao;
  }, [revisao, chaves, consultas]);
}
