// The chat screen's data: sends, templates, media, search, assume, transfer, quick replies; their keys,
// reads and writes, and the hooks the screens use.
import { infiniteQueryOptions, queryOptions, useInfiniteQuery, useMutation, useQuery } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../api/chaves';
import type { ApiClient } from '../api/cliente';
import { useApi } from '../api/useApi';
import { caminhoDaConversa, chavesDeConversas, consultasDeConversas, requisicoesDeConversas } from '../conversas/api';
import { useArmazemDeConversas } from '../conversas/useConversas';

export const chavesDaConversa = {
  modelos: [raizes.whatsapp, 'templates'] as const,
  midia: (messageId: string) => [raizes.whatsapp, 'media', messageId] as const,
  busca: (id: string, q: string) => [...chavesDeConversas.uma(id), 'busca', q] as const,
  sugestoes: (id: string) => [...chavesDeConversas.uma(id), 'respostas-sugeridas'] as const,
  atalhos: (prefixo: string) => [raizes.respostas, 'atalho', prefixo] as const,
};

const texto = z.string().nullish().catch(null);
const comId = z.object({ id: z.string().min(1) });
const vazio = z.unknown();

const modelo = z.object({
  id: z.string(),
  name: texto,
  language: texto,
  status: texto,
  bodyText: z.string().nullish().catch(''),
  variableCount: z.number().int().min(0).max(50).catch(0),
  usable: z.boolean().nullish().catch(false),
});
const esquemaDosModelos = z
  .union([z.array(z.unknown()), z.object({ items: z.array(z.unknown()) }).transform((r) => r.items)])
  .transform((itens) => itens.flatMap((v) => {
    const r = modelo.safeParse(v);
    return r.success ? [r.data] : [];
  }));

const ocorrencia = z.object({
  messageId: z.string(),
  timestamp: texto,
  senderType: texto,
  trecho: z.string().catch(''),
  inicio: z.number().catch(0),
  fim: z.number().catch(0),
});
const esquemaDaBusca = z.object({
  items: z.array(ocorrencia),
  cursor: z.string().nullish().catch(null),
  temMais: z.boolean().nullish().catch(false),
});

const respostaRapida = z.object({
  id: z.string(),
  atalho: z.string().catch(''),
  titulo: z.string().catch(''),
  texto: z.string().catch(''),
  escopo: texto,
  audio: z.object({ mimeType: z.string(), filename: texto, duracaoSeg: z.number().nullish() }).nullish().catch(null),
});
export type RespostaRapida = z.infer<typeof respostaRapida>;
const esquemaDasRespostas = z.array(z.unknown()).transform((itens) =>
  itens.flatMap((v) => {
    const r = respostaRapida.safeParse(v);
    return r.success ? [r.data] : [];
  }),
);
const esquemaDaResolucao = z.object({
  texto: z.string().catch(''),
  pendentes: z.array(z.object({ chave: z.string(), rotulo: z.string() })).catch([]),
  audio: respostaRapida.shape.audio,
});

export type DestinoDaTransferencia = 'attendant' | 'sector' | 'queue';
export interface PedidoDeTransferencia {
  conversationId: string;
  destinationType: DestinoDaTransferencia;
  toUserId?: string;
  toSectorId?: string;
  reason: string;
  note?: string;
  manterAcesso: boolean;
}

export function requisicoesDaConversa(api: ApiClient) {
  return {
    enviarTexto: (corpo: { conversationId: string; text: string; origem: string; chaveDeEnvio: string }) =>
      api.post('/whatsapp/messages', corpo, comId),
    enviarMidia: (conversationId: string, arquivo: File, legenda: string, chaveDeEnvio: string) => {
      const corpo = new FormData();
      corpo.set('conversationId', conversationId);
      corpo.set('file', arquivo, arquivo.name);
      if (legenda) corpo.set('caption', legenda);
      corpo.set('chaveDeEnvio', chaveDeEnvio);
      return api.post('/whatsapp/messages/media', corpo, comId);
    },
    enviarModelo: (corpo: { conversationId: string; templateId: string; variables: string[]; chaveDeEnvio: string }) =>
      api.post('/whatsapp/messages/template', corpo, comId),
    modelos: () => api.get('/whatsapp/templates', esquemaDosModelos),
    midia: (messageId: string) =>
      api.request({ method: 'GET', path: `/whatsapp/media/${encodeURIComponent(messageId)}`, resposta: 'blob' }, z.instanceof(Blob)),
    buscar: (id: string, q: string, antesDe?: string) =>
      api.request({ method: 'GET', path: caminhoDaConversa(id, '/messages/busca'), query: { q, antesDe } }, esquemaDaBusca),
    audioDaResposta: (respostaId: string) =>
      api.request({ method: 'GET', path: `/respostas/${encodeURIComponent(respostaId)}/audio`, resposta: 'blob' }, z.instanceof(Blob)),
    transferir: (pedido: PedidoDeTransferencia) => api.post('/transfer', pedido, vazio),
    atalhos: (prefixo: string) => api.get('/respostas/atalho', esquemaDasRespostas, { prefixo }),
    sugestoes: (conversationId: string) => api.get('/respostas/sugestoes', esquemaDasRespostas, { conversationId }),
    resolver: (id: string, conversationId: string) => api.post(`/respostas/${encodeURIComponent(id)}/resolver`, { conversationId }, esquemaDaResolucao),
    contarUso: (id: string) => api.post(`/respostas/${encodeURIComponent(id)}/uso`, {}, vazio),
  };
}
export type RequisicoesDaConversa = ReturnType<typeof requisicoesDaConversa>;

export const consultasDaConversa = {
  modelos: (api: ApiClient) =>
    queryOptions({ queryKey: chavesDaConversa.modelos, queryFn: () => requisicoesDaConversa(api).modelos(), retry: false, staleTime: 60_000 }),
  /** Asked for when the media comes into view or is opened; its bytes live as long as the bubble. */
  midia: (api: ApiClient, messageId: string) =>
    queryOptions({ queryKey: chavesDaConversa.midia(messageId), queryFn: () => requisicoesDaConversa(api).midia(messageId), retry: false, staleTime: Infinity, gcTime: 0 }),
  busca: (api: ApiClient, id: string, q: string) =>
    infiniteQueryOptions({
      queryKey: chavesDaConversa.busca(id, q),
      queryFn: ({ pageParam }) => requisicoesDaConversa(api).buscar(id, q, pageParam ?? undefined),
      initialPageParam: null as string | null,
      getNextPageParam: (ultima) => (ultima.temMais && ultima.cursor ? ultima.cursor : undefined),
      retry: false,
    }),
  sugestoes: (api: ApiClient, id: string) =>
    queryOptions({ queryKey: chavesDaConversa.sugestoes(id), queryFn: () => requisicoesDaConversa(api).sugestoes(id), staleTime: 30_000 }),
  atalhos: (api: ApiClient, prefixo: string) =>
    queryOptions({ queryKey: chavesDaConversa.atalhos(prefixo), queryFn: () => requisicoesDaConversa(api).atalhos(prefixo), staleTime: 30_000 }),
};

export const useModelos = () => useQuery(consultasDaConversa.modelos(useApi()));

export const useMidia = (messageId: string, pedida: boolean) => useQuery({ ...consultasDaConversa.midia(useApi(), messageId), enabled: pedida });

export const useAlvosDaTransferencia = (id: string) => useQuery(consultasDeConversas.alvos(useApi(), id));

export const useBuscaNaConversa = (id: string, q: string) => useInfiniteQuery({ ...consultasDaConversa.busca(useApi(), id, q), enabled: q.length >= 2 });

export const useSugestoes = (id: string) => useQuery(consultasDaConversa.sugestoes(useApi(), id));

export const useAtalhos = (prefixo: string, ativo: boolean) => useQuery({ ...consultasDaConversa.atalhos(useApi(), prefixo), enabled: ativo });

/** Changes the holder (taking it from the queue or the agent); the list reloads whatever the outcome. */
export function useAssumir() {
  const api = useApi();
  const armazem = useArmazemDeConversas();
  return useMutation({
    mutationFn: (id: string) => requisicoesDeConversas(api).assumir(id),
    onSettled: () => void armazem.recarregarLista(),
  });
}

export function useTransferir() {
  const api = useApi();
  const armazem = useArmazemDeConversas();
  return useMutation({
    mutationFn: (pedido: PedidoDeTransferencia) => requisicoesDaConversa(api).transferir(pedido),
    onSettled: () => void armazem.recarregarLista(),
  });
}

/** A quick reply put into the composer: its text with the customer's fields filled, its audio, and the use counted. */
export function useInserirResposta(conversationId: string) {
  const api = useApi();
  return useMutation({
    mutationFn: async (r: RespostaRapida) => {
      const pedidos = requisicoesDaConversa(api);
      const resolvida = await pedidos.resolver(r.id, conversationId);
      const audio = resolvida.audio ?? r.audio;
      const arquivo = audio
        ? new File([await pedidos.audioDaResposta(r.id)], audio.filename || `${r.atalho}.${audio.mimeType.split('/')[1] ?? 'audio'}`, { type: audio.mimeType })
        : null;
      return { resolvida, arquivo };
    },
    onSuccess: (_r, resposta) => void requisicoesDaConversa(api).contarUso(resposta.id).catch(() => undefined),
  });
}
