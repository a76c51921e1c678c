// The wizard's writes: a draft created on the first save, updated on the later ones.
import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import type { ApiClient } from '../../api/cliente';
import { useApi } from '../../api/useApi';
import { caminhoDoAgente, chavesDeAgentes, requisicoesDeAgentes, type Agent } from '../api';
import type { Formulario } from './formulario';

export interface PedidoDeSalvamento {
  id: string | null;
  formulario: Formulario;
  confirmarModoGarantido: boolean;
}

export function useSalvarAgente() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: ({ id, formulario, confirmarModoGarantido }: PedidoDeSalvamento): Promise<Agent> => {
      const p = requisicoesDeAgentes(api);
      // The agents' writer leaves empty fields out of a new agent and clears them in an update.
      return id ? p.atualizar(id, formulario, confirmarModoGarantido) : p.criar(formulario);
    },
    onSuccess: () => consultas.invalidateQueries({ queryKey: chavesDeAgentes.todas }),
  });
}

const esquemaDosNumeros = z.object({
  agente: z.object({ situacao: z.string().catch('draft') }).catch({ situacao: 'draft' }),
  agentePadrao: z.object({ nome: z.string() }).nullish().catch(null).transform((a) => a ?? null),
  numeros: z
    .array(
      z.object({
        connectionId: z.string(),
        numero: z.string().nullish().transform((n) => n ?? null),
        nomeVerificado: z.string().nullish().transform((n) => n ?? null),
        vinculadoAEsteAgente: z.boolean().catch(false),
        agenteAtual: z.object({ nome: z.string(), situacao: z.string() }).nullish().catch(null).transform((a) => a ?? null),
        responsavel: z.object({ nome: z.string() }).nullish().catch(null).transform((r) => r ?? null),
        podeAlterar: z.boolean().catch(false),
      }),
    )
    .catch([]),
});
export type NumerosDoAgente = z.infer<typeof esquemaDosNumeros>;

export const chaveDosNumeros = (id: string) => [...chavesDeAgentes.um(id), 'numeros-do-whatsapp'] as const;

export const numerosQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chaveDosNumeros(id), queryFn: () => api.get(caminhoDoAgente(id, '/numeros-do-whatsapp'), esquemaDosNumeros) });

export const useNumerosDoAgente = (id: string) => useQuery(numerosQuery(useApi(), id));

export function useEscolherNumeros(id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: ({ connectionIds, transferir }: { connectionIds: string[]; transferir: boolean }) =>
      api.put(caminhoDoAgente(id, '/numeros-do-whatsapp'), { connectionIds, transferir }, esquemaDosNumeros),
    onSuccess: (r) => consultas.setQueryData(chaveDosNumeros(id), r),
  });
}
