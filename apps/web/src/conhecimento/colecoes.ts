// The library collections an agent consults: the active ones (every page), the agent's stored choice, and its save.
import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../api/chaves';
import type { ApiClient } from '../api/cliente';
import { useApi } from '../api/useApi';

export type Modo = 'priorizar' | 'somente';

const esquemaDaColecao = z.object({
  id: z.string().min(1),
  nome: z.string().catch(''),
  visibilidade: z.string().catch('empresa'),
});
export type Colecao = z.infer<typeof esquemaDaColecao>;

const esquemaDaPagina = z.object({ itens: z.array(esquemaDaColecao), proximoCursor: z.string().nullable().optional() });

const esquemaDoConsumo = z.object({
  modo: z.enum(['priorizar', 'somente']).catch('priorizar'),
  colecoes: z.array(z.object({ id: z.string() })).catch([]),
  revisao: z.number().int(),
});

const esquemaDoSalvo = z.object({ configurado: z.boolean(), modo: z.string().nullable().optional() });

export const chavesDeColecoes = {
  todas: [raizes.colecoes] as const,
  ativas: [raizes.colecoes, 'ativas'] as const,
  doAgente: (id: string) => [raizes.colecoes, 'consumo', 'agente', id] as const,
};

const caminhoDoConsumo = (id: string) => `/colecoes/consumo/agente/${encodeURIComponent(id)}`;

/** Every page, by cursor; a cursor seen twice ends the walk rather than loop. */
async function todasAsAtivas(api: ApiClient): Promise<Colecao[]> {
  const itens: Colecao[] = [];
  const vistos = new Set<string>();
  let cursor: string | null = null;
  do {
    const pagina: z.infer<typeof esquemaDaPagina> = await api.get('/colecoes', esquemaDaPagina, { filtro: 'todas', status: 'ativa', cursor });
    itens.push(...pagina.itens);
    vistos.add(cursor ?? '');
    cursor = pagina.proximoCursor ?? null;
  } while (cursor !== null && !vistos.has(cursor));
  return itens;
}

export const colecoesAtivasQuery = (api: ApiClient) =>
  queryOptions({ queryKey: chavesDeColecoes.ativas, queryFn: () => todasAsAtivas(api), refetchInterval: 30_000, refetchOnWindowFocus: true });

export const consumoQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDeColecoes.doAgente(id), queryFn: () => api.get(caminhoDoConsumo(id), esquemaDoConsumo) });

export const useColecoesAtivas = () => useQuery(colecoesAtivasQuery(useApi()));
export const useConsumoDoAgente = (id: string) => useQuery(consumoQuery(useApi(), id));

export interface Escolha {
  modo: Modo;
  ids: readonly string[];
}

const ordenados = (ids: readonly string[]) => [...new Set(ids)].sort();

/** Whether the choice on screen differs from the stored one: the mode, or the set compared as sorted lists. */
export function difere(guardado: Escolha, local: Escolha): boolean {
  const a = ordenados(guardado.ids);
  const b = ordenados(local.ids);
  return guardado.modo !== local.modo || a.length !== b.length || a.some((id, i) => id !== b[i]);
}

export function useSalvarColecoes(id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: ({ escolha, revisao }: { escolha: Escolha; revisao: number }) =>
      api.put(caminhoDoConsumo(id), { modo: escolha.modo, colecaoIds: ordenados(escolha.ids), revisao }, esquemaDoSalvo),
    // A conflict reloads too: the next try carries the revision the other person left.
    onSettled: () => consultas.invalidateQueries({ queryKey: chavesDeColecoes.todas }),
  });
}
