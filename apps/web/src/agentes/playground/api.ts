// The playground's reads and writes: a test conversation, its messages, the answer to a send, the
// prompt preview, the conversation's traces and its sales-intelligence metrics.
import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../../api/chaves';
import type { ApiClient } from '../../api/cliente';
import { useApi } from '../../api/useApi';
import { caminhoDoAgente, chavesDeAgentes } from '../api';

export const INTERVALO_DAS_MENSAGENS_MS = 3_500;

const textoOuNulo = z.string().nullish().catch(null).transform((t) => t ?? null);
const numeroOuNulo = z.number().nullish().catch(null).transform((n) => n ?? null);
const listaDeTextos = z.array(z.string()).catch([]);
/** One unreadable item must not empty its list. */
const listaDe = <T extends z.ZodType>(item: T) =>
  z.array(z.unknown()).catch([]).transform((itens) => itens.flatMap((i) => {
    const r = item.safeParse(i);
    return r.success ? [r.data as z.output<T>] : [];
  }));

const esquemaDaMensagem = z.object({
  id: z.string().min(1),
  senderType: z.string().catch('agent'),
  messageType: textoOuNulo,
  content: z.string().catch(''),
});
export type MensagemDoTeste = z.infer<typeof esquemaDaMensagem>;

const esquemaDaEtapa = z.object({ numero: z.number(), nome: z.string(), etapaId: z.string() });
export type EtapaAtual = z.infer<typeof esquemaDaEtapa>;

const esquemaDaResposta = z.object({
  assistantMessage: esquemaDaMensagem.nullish().catch(null),
  ragContext: listaDe(z.object({ id: z.string().catch(''), documentName: z.string().catch(''), content: z.string().catch('') })),
  fluxoComEtapas: z.boolean().catch(false),
  etapaAtual: esquemaDaEtapa.nullish().catch(null).transform((e) => e ?? null),
  modoGarantido: z.boolean().catch(false),
  recusasDoFluxo: listaDeTextos,
});
export type RespostaDoTeste = z.infer<typeof esquemaDaResposta>;
export type DocumentoRecuperado = RespostaDoTeste['ragContext'][number];

const esquemaDaPrevia = z.object({
  blocks: listaDeTextos,
  usedMemoryIds: listaDeTextos,
  memoriesConsidered: z.number().catch(0),
});

const esquemaDoTraco = z.object({
  id: z.string().min(1),
  status: z.string().catch('success'),
  latencyMs: numeroOuNulo,
  createdAt: z.string().catch(''),
  model: textoOuNulo,
  inputTokens: numeroOuNulo,
  outputTokens: numeroOuNulo,
  totalTokens: numeroOuNulo,
  ragChunksUsed: numeroOuNulo,
  usedMemoryIds: listaDeTextos,
  estimatedCostUsd: numeroOuNulo,
  promptBlocks: listaDeTextos,
  errorCode: textoOuNulo,
  errorMessage: textoOuNulo,
});
export type Traco = z.infer<typeof esquemaDoTraco>;

const zero = z.number().catch(0);
const esquemaDasMetricas = z.object({
  detections: z.object({ total: zero, objections: zero, opportunities: zero, lossRisk: zero, signals: zero }).catch({ total: 0, objections: 0, opportunities: 0, lossRisk: 0, signals: 0 }),
  recommendations: z.object({ generated: zero, insufficientKnowledge: zero }).catch({ generated: 0, insufficientKnowledge: 0 }),
  actions: z.object({ inserted: zero, ignored: zero, feedbackPositive: zero, feedbackNegative: zero }).catch({ inserted: 0, ignored: 0, feedbackPositive: 0, feedbackNegative: 0 }),
  interventionRate: zero,
  latency: z.object({ avgLlmMs: numeroOuNulo }).catch({ avgLlmMs: null }),
  cost: z.object({ avgPerAnalysisUsd: numeroOuNulo, totalUsd: numeroOuNulo }).catch({ avgPerAnalysisUsd: null, totalUsd: null }),
  errors: zero,
});
export type Metricas = z.infer<typeof esquemaDasMetricas>;

export interface FiltroDasMetricas {
  agentId?: string | null;
  conversationId?: string | null;
  sellerId?: string | null;
  from?: string | null;
  to?: string | null;
}

export const chavesDoPlayground = {
  mensagens: (id: string, conversationId: string) => [raizes.mensagensDoTeste, id, conversationId] as const,
  previa: (id: string) => [...chavesDeAgentes.um(id), 'prompt-preview'] as const,
  // The same key as the agents' executions, so a send refreshes every read of them.
  tracos: (id: string, conversationId: string) => chavesDeAgentes.execucoes(id, conversationId),
  metricasDoAgente: (id: string) => [raizes.metricasDoCopiloto, id] as const,
  metricas: (f: FiltroDasMetricas) =>
    [raizes.metricasDoCopiloto, f.agentId ?? null, f.conversationId ?? null, f.sellerId ?? null, f.from ?? null, f.to ?? null] as const,
};

const caminhoDaConversa = (id: string, conversationId: string) => caminhoDoAgente(id, `/conversations/${encodeURIComponent(conversationId)}/messages`);

export function requisicoesDoPlayground(api: ApiClient) {
  return {
    iniciar: (id: string) => api.post(caminhoDoAgente(id, '/conversations'), undefined, z.object({ id: z.string().min(1) })),
    mensagens: async (id: string, conversationId: string) =>
      (await api.get(caminhoDaConversa(id, conversationId), z.object({ items: listaDe(esquemaDaMensagem) }))).items,
    enviar: (id: string, conversationId: string, content: string) => api.post(caminhoDaConversa(id, conversationId), { content }, esquemaDaResposta),
    previa: (id: string) => api.get(caminhoDoAgente(id, '/prompt-preview'), esquemaDaPrevia),
    tracos: (id: string, conversationId: string) => api.get(caminhoDoAgente(id, '/executions'), listaDe(esquemaDoTraco), { conversationId }),
    metricas: (f: FiltroDasMetricas) =>
      api.get('/observability/copilot/metrics', esquemaDasMetricas, Object.fromEntries(Object.entries(f).filter(([, v]) => v !== null && v !== undefined && v !== ''))),
  };
}

export const mensagensQuery = (api: ApiClient, id: string, conversationId: string | null) =>
  queryOptions({
    queryKey: chavesDoPlayground.mensagens(id, conversationId ?? ''),
    queryFn: () => requisicoesDoPlayground(api).mensagens(id, conversationId ?? ''),
    enabled: Boolean(conversationId),
    refetchInterval: INTERVALO_DAS_MENSAGENS_MS,
    refetchOnWindowFocus: 'always',
  });

export const previaQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDoPlayground.previa(id), queryFn: () => requisicoesDoPlayground(api).previa(id) });

export const tracosQuery = (api: ApiClient, id: string, conversationId: string | null) =>
  queryOptions({
    queryKey: chavesDoPlayground.tracos(id, conversationId ?? ''),
    queryFn: () => requisicoesDoPlayground(api).tracos(id, conversationId ?? ''),
    enabled: Boolean(conversationId),
  });

export const metricasQuery = (api: ApiClient, filtro: FiltroDasMetricas) =>
  queryOptions({ queryKey: chavesDoPlayground.metricas(filtro), queryFn: () => requisicoesDoPlayground(api).metricas(filtro), enabled: Boolean(filtro.agentId) });

export const useMensagensDoTeste = (id: string, conversationId: string | null) => useQuery(mensagensQuery(useApi(), id, conversationId));
export const usePreviaDoPrompt = (id: string) => useQuery(previaQuery(useApi(), id));
export const useTracosDoTeste = (id: string, conversationId: string | null) => useQuery(tracosQuery(useApi(), id, conversationId));
export const useMetricasDoTeste = (agentId: string, conversationId: string | null) =>
  useQuery(metricasQuery(useApi(), { agentId, conversationId }));

export function useIniciarConversaDeTeste() {
  const api = useApi();
  return useMutation({ mutationFn: (id: string) => requisicoesDoPlayground(api).iniciar(id) });
}

export function useEnviarMensagemDeTeste(id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: ({ conversationId, content }: { conversationId: string; content: string }) => requisicoesDoPlayground(api).enviar(id, conversationId, content),
    // Whatever the outcome, the platform may have stored the tester's line and run the agent.
    onSettled: (_r, _e, { conversationId }) =>
      Promise.all([
        consultas.invalidateQueries({ queryKey: chavesDoPlayground.mensagens(id, conversationId) }),
        consultas.invalidateQueries({ queryKey: chavesDeAgentes.execucoes(id).slice(0, 2) }),
        consultas.invalidateQueries({ queryKey: chavesDoPlayground.metricasDoAgente(id) }),
      ]),
  });
}
