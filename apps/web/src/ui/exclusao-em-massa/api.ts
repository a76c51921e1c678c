// The bulk deletion's two requests, for every resource that offers it.
import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../../api/chaves';
import type { ApiClient } from '../../api/cliente';
import { useApi } from '../../api/useApi';

export type Recurso = 'clientes' | 'conversas' | 'agentes';

/** Each resource's words, and the root whose reads a deletion makes stale. */
export const recursos: Record<Recurso, { um: string; varios: string; raiz: string }> = {
  clientes: { um: 'cliente', varios: 'clientes', raiz: raizes.clientes },
  conversas: { um: 'conversa', varios: 'conversas', raiz: raizes.conversas },
  agentes: { um: 'agente', varios: 'agentes', raiz: raizes.agentes },
};

const texto = z.string().nullish().catch(null);
const contagem = z.number().int().nonnegative().catch(0);

const esquemaDaPrevia = z.object({
  aviso: texto,
  elegiveis: contagem,
  bloqueados: contagem,
  itens: z
    .array(
      z.object({
        id: z.string(),
        rotulo: texto,
        elegivel: z.boolean().catch(false),
        dependencias: z.array(z.object({ quantidade: z.number().catch(0), rotulo: z.string().catch('') })).catch([]),
        motivo: texto,
      }),
    )
    .catch([]),
});
export type PreviaDaExclusao = z.infer<typeof esquemaDaPrevia>;

const esquemaDoResultado = z.object({
  excluidos: contagem,
  bloqueados: contagem,
  falhos: contagem,
  cancelados: contagem,
  itens: z
    .array(z.object({ id: z.string().catch(''), recursoId: z.string().catch(''), rotulo: texto, situacao: z.string().catch(''), motivo: texto }))
    .catch([]),
});
export type ResultadoDaExclusao = z.infer<typeof esquemaDoResultado>;

export const previaQuery = (api: ApiClient, recurso: Recurso, ids: readonly string[]) =>
  queryOptions({
    queryKey: [raizes.exclusoes, 'previa', recurso, ids] as const,
    queryFn: () => api.post('/exclusoes/previa', { recurso, ids }, esquemaDaPrevia),
    retry: false,
    staleTime: 0,
    gcTime: 0,
  });

export const usePreviaDaExclusao = (recurso: Recurso, ids: readonly string[]) => useQuery(previaQuery(useApi(), recurso, ids));

export function useExcluirEmMassa(recurso: Recurso) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (ids: string[]) => api.post('/exclusoes', { recurso, ids }, esquemaDoResultado),
    onSettled: () => consultas.invalidateQueries({ queryKey: [recursos[recurso].raiz] }),
  });
}
