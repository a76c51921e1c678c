// The agents' record, its reads and writes, and the hooks every agent screen uses.
import { queryOptions, useMutation, useQuery, useQueryClient, type QueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../api/chaves';
import type { ApiClient } from '../api/cliente';
import { ApiError } from '../api/erros';
import { useApi } from '../api/useApi';
import { lerFluxo } from './fluxo';

const opcional = <T extends z.ZodType>(tipo: T) => tipo.optional().catch(undefined);
const texto = opcional(z.string());
const inteiro = opcional(z.number().int());
const numero = opcional(z.number());
const booleano = opcional(z.boolean());
const umDe = <const T extends readonly [string, ...string[]]>(valores: T) => opcional(z.enum(valores));

const esquemaDaAutomacao = z.looseObject({
  id: z.string().catch(''),
  title: z.string().catch(''),
  trigger: z.string().catch('custom'),
  action: z.string().catch('transfer_human'),
  targetLabel: texto,
  required: booleano,
  objective: texto,
});

// Fields come and go with the platform's versions: each one that fails its type is dropped alone, and
// unknown ones stay on the record so a duplicate carries them through.
export const esquemaDoAgente = z.looseObject({
  id: z.string().min(1),
  name: z.string().catch(''),
  description: texto,
  objective: umDe(['atendimento', 'vendas', 'qualificacao']),
  functionRole: umDe(['atendimento', 'vendas', 'agendamentos']),
  sector: texto,
  personality: texto,
  instructions: texto,
  systemPrompt: texto,
  initialMessage: texto,
  language: umDe(['pt-BR', 'en-US', 'es-ES']),
  temperature: numero,
  aiModel: texto,
  maxTokens: inteiro,
  presentationLabel: texto,
  companyName: texto,
  website: texto,
  avatarUrl: texto,
  avatarVariant: opcional(z.string().nullable()),
  signConversation: booleano,
  conversationPace: umDe(['dinamico', 'natural', 'detalhado']),
  communicationTone: umDe(['formal', 'profissional', 'casual', 'descontraido']),
  emojiUsage: umDe(['nenhum', 'discreto', 'natural', 'expressivo']),
  messageLength: umDe(['curtas', 'medias', 'longas']),
  replyWaitSeconds: inteiro,
  maxResponses: inteiro,
  respondOnTransfer: booleano,
  modoDoFluxo: texto,
  foraDoRoteiro: texto,
  agentTier: texto,
  rules: opcional(
    z.array(z.unknown()).transform((itens) => itens.flatMap((i) => {
      const r = esquemaDaAutomacao.safeParse(i);
      return r.success ? [r.data] : [];
    })),
  ),
  flow: z.unknown().optional().transform(lerFluxo),
  status: z.string().catch('draft'),
  createdAt: texto,
  updatedAt: texto,
  _count: opcional(z.object({ executionTraces: z.number().catch(0) })),
  whatsappConnection: opcional(z.object({ status: z.string().nullish().catch(null) }).nullable()),
});
export type Agent = z.infer<typeof esquemaDoAgente>;

// One unreadable agent must not hide the others.
const esquemaDaLista = z.array(z.unknown()).transform((itens) => itens.flatMap((i) => {
  const r = esquemaDoAgente.safeParse(i);
  return r.success ? [r.data] : [];
}));

const esquemaDaExecucao = z.object({
  id: z.string(),
  createdAt: z.string().catch(''),
  channel: z.string().nullish().catch(null),
  status: z.string().nullish().catch(null),
  latencyMs: z.number().nullish().catch(null),
  totalTokens: z.number().nullish().catch(null),
});
const esquemaDasExecucoes = z.array(z.unknown()).transform((itens) => itens.flatMap((i) => {
  const r = esquemaDaExecucao.safeParse(i);
  return r.success ? [r.data] : [];
}));

const vazio = z.unknown();

export type StatusDoAgente = 'active' | 'paused' | 'draft';
export interface FiltroDeAgentes {
  status: StatusDoAgente | null;
}

export const chavesDeAgentes = {
  todas: [raizes.agentes] as const,
  listas: [raizes.agentes, 'lista'] as const,
  lista: (filtro: FiltroDeAgentes) => [raizes.agentes, 'lista', filtro] as const,
  um: (id: string) => [raizes.agentes, id] as const,
  execucoes: (id: string, conversationId?: string | null) => [raizes.execucoes, id, conversationId ?? null] as const,
  reordenar: [raizes.agentes, 'reordenar'] as const,
};

export const caminhoDoAgente = (id: string, resto = '') => `/agents/${encodeURIComponent(id)}${resto}`;

/** The fields a person edits; `null` clears one. */
export type CamposDoAgente = Partial<Omit<Agent, 'id' | 'status' | 'createdAt' | 'updatedAt' | '_count' | 'whatsappConnection'>> & Record<string, unknown>;

/** A new agent: absent and empty fields are left out, so the platform's defaults apply. */
export function corpoDaCriacao(campos: CamposDoAgente): Record<string, unknown> {
  return Object.fromEntries(Object.entries(campos).filter(([, v]) => v !== undefined && v !== ''));
}

/** A change: a field the person emptied goes as `null`, so the platform clears it instead of keeping the old text. */
export function corpoDaAtualizacao(campos: CamposDoAgente): Record<string, unknown> {
  return Object.fromEntries(Object.entries(campos).filter(([, v]) => v !== undefined).map(([k, v]) => [k, v === '' ? null : v]));
}

const COPIADOS = [
  'description', 'objective', 'systemPrompt', 'personality', 'language', 'temperature', 'aiModel', 'maxTokens',
  'toneOfVoice', 'instructions', 'initialMessage', 'finalMessage', 'restrictions', 'topP', 'streaming',
  'fallbackModel', 'contextLimit', 'sector', 'functionRole', 'companyName', 'website', 'avatarUrl',
  'signConversation', 'identifyAs', 'conversationPace', 'communicationTone', 'emojiUsage', 'replyWaitSeconds',
  'maxResponses', 'messageLength', 'respondOnTransfer', 'modoDoFluxo', 'foraDoRoteiro', 'agentTier', 'rules', 'flow',
] as const;

/** The copy's fields: the source's name with " (cópia)" and each listed field it has; never status, variant or label. */
export function camposDaCopia(origem: Agent): CamposDoAgente {
  const campos: CamposDoAgente = { name: `${origem.name} (cópia)` };
  for (const c of COPIADOS) if (origem[c] !== undefined && origem[c] !== null) campos[c] = origem[c];
  return campos;
}

/** Puts the cached list in the new order; ids the order does not name go last, in their old order. */
export function ordenarPor<T extends { id: string }>(lista: readonly T[], ids: readonly string[]): T[] {
  const posicao = new Map(ids.map((id, i) => [id, i]));
  return lista
    .map((a, i) => ({ a, i }))
    .sort((x, y) => (posicao.get(x.a.id) ?? ids.length + x.i) - (posicao.get(y.a.id) ?? ids.length + y.i))
    .map(({ a }) => a);
}

/** The order of the reorder still in flight, if any: a poll answering meanwhile must not bring the old one back. */
function ordemPendente(client: QueryClient): string[] | null {
  const pendentes = client.getMutationCache().findAll({ mutationKey: chavesDeAgentes.reordenar, status: 'pending' });
  const ultima = pendentes.at(-1)?.state.variables;
  return Array.isArray(ultima) ? (ultima as string[]) : null;
}

export const CONFIRMACAO_DO_MODO_GARANTIDO = 'CONFIRMACAO_DO_MODO_GARANTIDO';
export const pedeConfirmacaoDoModoGarantido = (erro: unknown): boolean =>
  erro instanceof ApiError && erro.status === 409 && erro.code === CONFIRMACAO_DO_MODO_GARANTIDO;

export function requisicoesDeAgentes(api: ApiClient) {
  return {
    lista: () => api.get('/agents', esquemaDaLista),
    um: (id: string) => api.get(caminhoDoAgente(id), esquemaDoAgente),
    criar: (campos: CamposDoAgente) => api.post('/agents', corpoDaCriacao(campos), esquemaDoAgente),
    atualizar: (id: string, campos: CamposDoAgente, confirmarModoGarantido = false) =>
      api.patch(caminhoDoAgente(id), { ...corpoDaAtualizacao(campos), ...(confirmarModoGarantido ? { confirmarModoGarantido: true } : {}) }, esquemaDoAgente),
    excluir: (id: string) => api.delete(caminhoDoAgente(id), vazio),
    // The answer repeats the whole list, which the refetch after it brings anyway: kept nowhere, since a
    // finished mutation holds its answer in the cache for minutes (megabytes with long flows).
    reordenar: async (orderedIds: string[]): Promise<void> => void (await api.patch('/agents/reorder', { orderedIds }, vazio)),
    ativar: (id: string, confirmarModoGarantido: boolean) =>
      api.request(
        { method: 'PATCH', path: caminhoDoAgente(id, '/activate'), body: confirmarModoGarantido ? { confirmarModoGarantido: true } : undefined },
        esquemaDoAgente,
      ),
    desativar: (id: string) => api.request({ method: 'PATCH', path: caminhoDoAgente(id, '/deactivate') }, esquemaDoAgente),
    execucoes: (id: string, conversationId?: string | null) =>
      api.get(caminhoDoAgente(id, '/executions'), esquemaDasExecucoes, conversationId ? { conversationId } : undefined),
  };
}

export const INTERVALO_DA_LISTA_MS = 10_000;

export const agentesQuery = (api: ApiClient, filtro: FiltroDeAgentes = { status: null }) =>
  queryOptions({
    queryKey: chavesDeAgentes.lista(filtro),
    queryFn: async ({ client }) => {
      const lista = await requisicoesDeAgentes(api).lista();
      const pendente = ordemPendente(client);
      const ordenada = pendente ? ordenarPor(lista, pendente) : lista;
      return filtro.status ? ordenada.filter((a) => a.status === filtro.status) : ordenada;
    },
    refetchInterval: INTERVALO_DA_LISTA_MS,
    refetchOnWindowFocus: true,
  });

export const agenteQuery = (api: ApiClient, id: string | null | undefined) =>
  queryOptions({
    queryKey: chavesDeAgentes.um(id ?? ''),
    queryFn: () => requisicoesDeAgentes(api).um(id ?? ''),
    enabled: Boolean(id),
  });

export const execucoesQuery = (api: ApiClient, id: string | null | undefined, conversationId?: string | null) =>
  queryOptions({
    queryKey: chavesDeAgentes.execucoes(id ?? '', conversationId),
    queryFn: () => requisicoesDeAgentes(api).execucoes(id ?? '', conversationId),
    enabled: Boolean(id),
  });

export const useAgentes = (filtro?: FiltroDeAgentes) => useQuery(agentesQuery(useApi(), filtro));
export const useAgente = (id: string | null | undefined) => useQuery(agenteQuery(useApi(), id));
export const useExecucoes = (id: string | null | undefined, conversationId?: string | null) =>
  useQuery(execucoesQuery(useApi(), id, conversationId));

/** A write whose success marks every agent read stale. */
function useEscritaDeAgentes<V, R>(fazer: (p: ReturnType<typeof requisicoesDeAgentes>, v: V) => Promise<R>) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (v: V) => fazer(requisicoesDeAgentes(api), v),
    onSuccess: () => consultas.invalidateQueries({ queryKey: chavesDeAgentes.todas }),
  });
}

export const useAtualizarAgente = () =>
  useEscritaDeAgentes((p, v: { id: string; campos: CamposDoAgente; confirmarModoGarantido?: boolean }) =>
    p.atualizar(v.id, v.campos, v.confirmarModoGarantido),
  );
export const useExcluirAgente = () => useEscritaDeAgentes((p, id: string) => p.excluir(id));
export const useDuplicarAgente = () => useEscritaDeAgentes((p, origem: Agent) => p.criar(camposDaCopia(origem)));
export const useAtivarAgente = () =>
  useEscritaDeAgentes((p, v: { id: string; confirmarModoGarantido: boolean }) => p.ativar(v.id, v.confirmarModoGarantido));
export const useDesativarAgente = () => useEscritaDeAgentes((p, id: string) => p.desativar(id));

/** The manual order: every cached list moves at once, and the platform's answer or a refetch settles it. */
export function useReordenarAgentes(aoFalhar: () => void) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationKey: chavesDeAgentes.reordenar,
    mutationFn: (ids: string[]) => requisicoesDeAgentes(api).reordenar(ids),
    onMutate: async (ids) => {
      await consultas.cancelQueries({ queryKey: chavesDeAgentes.todas });
      // Only the lists: single records share the root and are no arrays.
      consultas.setQueriesData<Agent[]>({ queryKey: chavesDeAgentes.listas }, (lista) => (Array.isArray(lista) ? ordenarPor(lista, ids) : lista));
    },
    onError: aoFalhar,
    onSettled: () => consultas.invalidateQueries({ queryKey: chavesDeAgentes.todas }),
  });
}
