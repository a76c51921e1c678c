// The chat screen's requests and answers: sends, templates, media, search, assume, transfer, quick replies.
import { z } from 'zod';
import type { ApiClient } from '../api/cliente';
import { caminhoDaConversa } from '../conversas/api';

export const chavesDaConversa = {
  modelos: ['whatsapp', 'templates'] as const,
  alvosDaTransferencia: (id: string) => ['conversations', id, 'transfer-targets'] as const,
  sugestoes: (id: string) => ['conversations', id, 'respostas-sugeridas'] as const,
  atalhos: (prefixo: string) => ['respostas', 'atalho', prefixo] as const,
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
export type Modelo = z.infer<typeof modelo>;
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
export type Ocorrencia = z.infer<typeof ocorrencia>;
const esquemaDaBusca = z.object({
  items: z.array(ocorrencia),
  cursor: z.string().nullish().catch(null),
  temMais: z.boolean().nullish().catch(false),
});

const esquemaDosAlvos = z.object({
  pessoas: z
    .array(z.object({ id: z.string(), name: z.string().catch('Sem nome'), sectorId: texto, sectorName: texto, disponivel: z.boolean().nullish().catch(null) }))
    .catch([]),
  setores: z.array(z.object({ id: z.string(), nome: z.string().catch('Equipe') })).catch([]),
  recommendedUserId: texto,
});
export type AlvosDaTransferencia = z.infer<typeof esquemaDosAlvos>;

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
export type RespostaResolvida = z.infer<typeof esquemaDaResolucao>;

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
    assumir: (id: string) => api.post(caminhoDaConversa(id, '/assumir'), {}, vazio),
    alvos: (id: string) => api.get('/transfer/targets', esquemaDosAlvos, { conversationId: id }),
    transferir: (pedido: PedidoDeTransferencia) => api.post('/transfer', pedido, vazio),
    atalhos: (prefixo: string) => api.get('/respostas/atalho', esquemaDasRespostas, { prefixo }),
    sugestoes: (conversationId: string) => api.get('/respostas/sugestoes', esquemaDasRespostas, { conversationId }),
    resolver: (id: string, conversationId: string) => api.post(`/respostas/${encodeURIComponent(id)}/resolver`, { conversationId }, esquemaDaResolucao),
    contarUso: (id: string) => api.post(`/respostas/${encodeURIComponent(id)}/uso`, {}, vazio),
  };
}
export type RequisicoesDaConversa = ReturnType<typeof requisicoesDaConversa>;
