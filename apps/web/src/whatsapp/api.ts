// The WhatsApp connection's answers, requests, query keys and reads; the hooks live in use-whatsapp-connection.
import { queryOptions } from '@tanstack/react-query';
import { z } from 'zod';
import type { ApiClient } from '../api/cliente';
import { raizes } from '../api/chaves';

export const chavesDoWhatsApp = {
  todas: [raizes.whatsapp] as const,
  conexao: [raizes.whatsapp, 'connection'] as const,
  pagamento: (companyId: string) => [raizes.whatsapp, 'pagamento-meta', companyId] as const,
};

const texto = z.string().nullish().catch(null);
const STATUS = ['DISCONNECTED', 'CONNECTING', 'ACTIVE', 'DEGRADED', 'REAUTH_REQUIRED', 'ERROR'] as const;
const SAUDES = ['healthy', 'degraded', 'down', 'unknown'] as const;
const MODOS = ['CLOUD_API', 'COEXISTENCE'] as const;

export const esquemaDaConexao = z.object({
  id: z.string().nullish().catch(null),
  status: z.enum(STATUS).nullish().catch(null),
  connected: z.boolean().catch(false).default(false),
  health: z.enum(SAUDES).nullish().catch(null),
  mode: z.enum(MODOS).nullish().catch(null),
  displayName: texto,
  phoneNumber: texto,
  wabaId: texto,
  phoneNumberId: texto,
  lastSyncedAt: texto,
  lastWebhookAt: texto,
  connectedAt: texto,
  errorMessage: texto,
  syncState: texto,
});
export type WhatsAppConnection = z.infer<typeof esquemaDaConexao>;

/** GET answers null when the platform has no record at all. */
const esquemaDaConexaoOuNada = esquemaDaConexao.nullable();

const esquemaDaConta = z.object({
  wabaId: z.string(),
  empresa: z.string().catch(''),
  numeros: z.array(z.string()).catch([]),
  modalidade: z.string().catch('desconhecida'),
  aviso: z.string().nullish().catch(null),
  verificadoEm: texto,
  podeVerificar: z.boolean().catch(false),
});
export type ContaDaMeta = z.infer<typeof esquemaDaConta>;

export const esquemaDoPagamento = z.object({
  wabas: z.array(esquemaDaConta).catch([]),
  acessoFinanceiro: z.boolean().catch(false),
  links: z.object({ painel: texto, ajuda: texto, tarifas: texto }).catch({ painel: null, ajuda: null, tarifas: null }),
  lembrete: z
    .object({ pendente: z.boolean().catch(false), instanciaAberta: texto, elegivelEm: texto })
    .catch({ pendente: false, instanciaAberta: null, elegivelEm: null }),
});
export type MetaPaymentOverview = z.infer<typeof esquemaDoPagamento>;

export interface ResultadoDoCadastro {
  code: string;
  wabaId: string;
  phoneNumberId: string;
  businessId?: string;
}

const nada = z.unknown();

export const requisicoesDoWhatsApp = (api: ApiClient) => ({
  conexao: () => api.get('/whatsapp/connection', esquemaDaConexaoOuNada),
  abrirSessao: (mode: string) => api.post('/whatsapp/connection/signup/session', { mode }, z.object({ state: z.string() })),
  concluir: (r: ResultadoDoCadastro, state?: string) => api.post('/whatsapp/connection/embedded-signup', { ...r, state }, esquemaDaConexao),
  cancelado: () => api.post('/whatsapp/connection/embedded-signup/cancelled', {}, esquemaDaConexao),
  sincronizar: () => api.post('/whatsapp/connection/sync', {}, esquemaDaConexao),
  desconectar: () => api.post('/whatsapp/connection/disconnect', {}, esquemaDaConexao),
  passagem: () => api.post('/auth/passagem', { destino: 'conectar-whatsapp' }, z.object({ url: z.url() })),
  pagamento: () => api.get('/whatsapp/pagamento-meta', esquemaDoPagamento),
  verificar: (wabaId: string) => api.post('/whatsapp/pagamento-meta/verificar', { wabaId }, esquemaDoPagamento),
  reservar: () => api.post('/whatsapp/pagamento-meta/lembrete/reservar', undefined, z.object({ instancia: z.string().nullable() })),
  exibido: (instancia: string) => api.post('/whatsapp/pagamento-meta/lembrete/exibido', { instancia }, nada),
  adiar: (instancia: string) => api.post('/whatsapp/pagamento-meta/lembrete/adiar', { instancia }, nada),
});

/** A CONNECTING record is read again every 5 s while the page is visible: the prompt promises to tell. */
export const INTERVALO_CONECTANDO_MS = 5_000;

export const consultasDoWhatsApp = {
  conexao: (api: ApiClient, comToken: boolean) =>
    queryOptions({
      queryKey: chavesDoWhatsApp.conexao,
      queryFn: requisicoesDoWhatsApp(api).conexao,
      retry: false,
      enabled: comToken,
      refetchInterval: (q) => (q.state.data?.status === 'CONNECTING' ? INTERVALO_CONECTANDO_MS : false),
    }),
  pagamento: (api: ApiClient, companyId: string | null, comToken: boolean) =>
    queryOptions({
      queryKey: chavesDoWhatsApp.pagamento(companyId ?? ''),
      queryFn: requisicoesDoWhatsApp(api).pagamento,
      enabled: comToken && Boolean(companyId),
      staleTime: 5 * 60_000,
      refetchOnWindowFocus: true,
      retry: false,
    }),
};
