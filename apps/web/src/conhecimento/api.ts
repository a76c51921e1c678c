// The agent's documents: their record, the list that polls while any is processing, and the writes.
import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { caminhoDoAgente } from '../agentes/api';
import { raizes } from '../api/chaves';
import type { ApiClient } from '../api/cliente';
import { enviarArquivo } from '../api/envio-de-arquivo';
import { useApi } from '../api/useApi';

const contagem = z.number().int().nonnegative().nullable().optional().catch(null);

export const esquemaDoDocumento = z.object({
  id: z.string().min(1),
  name: z.string().catch(''),
  fileType: z.string().catch(''),
  fileSize: z.number().nullable().optional().catch(null),
  // An unknown state is shown as still processing: the platform decides when it is done.
  status: z.enum(['processing', 'ready', 'failed']).catch('processing'),
  errorMessage: z.string().nullable().optional().catch(null),
  chunksCount: contagem,
  tokensCount: contagem,
  paginasTotais: contagem,
  paginasSemTexto: contagem,
  updatedAt: z.string().nullable().optional().catch(null),
});
export type AgentDocument = z.infer<typeof esquemaDoDocumento>;

const esquemaDaLista = z.array(esquemaDoDocumento);
const vazio = z.unknown();

export const chavesDeDocumentos = {
  doAgente: (agenteId: string) => [raizes.documentos, agenteId] as const,
};

export const INTERVALO_DO_PROCESSAMENTO_MS = 1_500;

export const documentosQuery = (api: ApiClient, agenteId: string | null) =>
  queryOptions({
    queryKey: chavesDeDocumentos.doAgente(agenteId ?? ''),
    queryFn: () => api.get(caminhoDoAgente(agenteId ?? '', '/documents'), esquemaDaLista),
    enabled: Boolean(agenteId),
    refetchInterval: (q) => (q.state.data?.some((d) => d.status === 'processing') ? INTERVALO_DO_PROCESSAMENTO_MS : false),
  });

export const useDocumentos = (agenteId: string | null) => useQuery(documentosQuery(useApi(), agenteId));

/** A write on one agent's documents whose success reloads that agent's list. */
function useEscritaDeDocumentos<V, R>(agenteId: string, fazer: (api: ApiClient, v: V) => Promise<R>) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (v: V) => fazer(api, v),
    onSettled: () => consultas.invalidateQueries({ queryKey: chavesDeDocumentos.doAgente(agenteId) }),
  });
}

export interface EnvioDeDocumento {
  arquivo: File;
  aoProgredir?: (fracao: number) => void;
  signal?: AbortSignal;
}

export const useEnviarDocumento = (agenteId: string) =>
  useEscritaDeDocumentos(agenteId, (api, { arquivo, aoProgredir, signal }: EnvioDeDocumento) => {
    const corpo = new FormData();
    corpo.set('file', arquivo);
    return enviarArquivo(
      api,
      { path: caminhoDoAgente(agenteId, '/documents'), corpo, signal, aoProgredir: (enviados, total) => aoProgredir?.(total ? enviados / total : 0) },
      esquemaDoDocumento,
    );
  });

export const useRemoverDocumento = (agenteId: string) =>
  useEscritaDeDocumentos(agenteId, (api, documentoId: string) =>
    api.delete(caminhoDoAgente(agenteId, `/documents/${encodeURIComponent(documentoId)}`), vazio),
  );

export const useReprocessarDocumento = (agenteId: string) =>
  useEscritaDeDocumentos(agenteId, (api, documentoId: string) =>
    api.post(caminhoDoAgente(agenteId, `/documents/${encodeURIComponent(documentoId)}/reprocess`), {}, esquemaDoDocumento),
  );
