// The CRM's reads and writes: key factory, queries with their freshness, mutations and the hooks screens use.
import { useEffect, useState } from 'react';
import { queryOptions, useMutation, useMutationState, useQuery, useQueryClient, keepPreviousData, type QueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../api/chaves';
import { TEMPO_DAS_GRAVACOES_MS } from '../importacao/leitor';
import type { ApiClient } from '../api/cliente';
import { ApiError } from '../api/erros';
import { useApi } from '../api/useApi';
import { useTempoReal } from '../tempo-real/useTempoReal';
import { mostrarToast } from '../ui/toasts';
import { arrasto, RecargaAgrupada } from './atualizacoes';
import {
  esquemaDaOportunidade, esquemaDaPagina, esquemaDasRecomendacoes, esquemaDasViews, esquemaDaVisaoGeral, listaTolerante, esquemaDoQuadro, esquemaDoResumoDaOportunidade, esquemaDoScore, esquemaDoWorkspace,
  type Quadro, type ResumoDaOportunidade, type StatusDaOportunidade,
} from './esquemas';
import type { ItemParaSalvar } from './itens';
import { juntarPagina, moverNoQuadro, posicaoDe } from './quadro';
import { textoDoErro } from './regras';

export const POR_COLUNA = 25;

/** How many cards each column shows; columns not named show one page. */
export type Mostrar = Readonly<Record<string, number>>;

export const chavesDoCrm = {
  todas: [raizes.crm] as const,
  workspace: [raizes.crm, 'workspace'] as const,
  overview: [raizes.crm, 'overview'] as const,
  recomendacoes: [raizes.crm, 'recomendacoes'] as const,
  quadros: [raizes.crm, 'kanban'] as const,
  quadro: (pipelineId: string, mostrar: Mostrar) => [raizes.crm, 'kanban', pipelineId, { porColuna: POR_COLUNA, mostrar }] as const,
  oportunidades: (filtro: FiltroDaLista) => [raizes.crm, 'oportunidades', filtro] as const,
  oportunidade: (id: string) => [raizes.crm, 'oportunidade', id] as const,
  views: (entidade: string) => [raizes.crm, 'views', entidade] as const,
  pessoas: [raizes.crm, 'pessoas'] as const,
  configuracoes: [raizes.crm, 'configuracoes'] as const,
  produtos: (termo: string) => [raizes.crm, 'produtos', { termo }] as const,
  clientes: (termo: string) => [raizes.clientes, 'busca-do-crm', termo] as const,
  score: (id: string) => [raizes.crm, 'score', id] as const,
};

const caminhoDa = (id: string, resto = '') => `/crm/opportunities/${encodeURIComponent(id)}${resto}`;

/**
 * One deal shows under the CRM, the customer's record, the customer context and the loss analysis:
 * every write and every "crm.updated" marks all four stale.
 */
export function marcarCrmComoVelho(consultas: QueryClient): Promise<unknown> {
  return Promise.all([
    consultas.invalidateQueries({ queryKey: chavesDoCrm.todas }),
    consultas.invalidateQueries({ predicate: (q) => q.queryKey[0] === raizes.clientes && q.queryKey[2] === 'opportunities' }),
    consultas.invalidateQueries({ queryKey: [raizes.contextoDoCliente] }),
    consultas.invalidateQueries({ queryKey: [raizes.analiseDePerdas] }),
  ]);
}

export const workspaceQuery = (api: ApiClient) =>
  queryOptions({ queryKey: chavesDoCrm.workspace, queryFn: () => api.get('/crm/workspace', esquemaDoWorkspace), staleTime: 60_000 });

/**
 * The first page of every column, then each column read on from its first page up to the count it
 * shows: after a move, cursors taken earlier could skip or repeat cards.
 */
export async function lerQuadro(api: ApiClient, pipelineId: string, mostrar: Mostrar): Promise<Quadro> {
  const caminho = `/crm/pipelines/${encodeURIComponent(pipelineId)}/kanban`;
  const primeiro = await api.post(caminho, { porColuna: POR_COLUNA, colunaCursor: {} }, esquemaDoQuadro);
  const colunas = await Promise.all(
    primeiro.colunas.map(async (inicio) => {
      let coluna = inicio;
      const quer = mostrar[coluna.etapa.id] ?? POR_COLUNA;
      while (coluna.itens.length < quer && coluna.proximoCursor) {
        const r = await api.post(caminho, { porColuna: POR_COLUNA, colunaCursor: { [coluna.etapa.id]: coluna.proximoCursor } }, esquemaDoQuadro);
        const pagina = r.colunas.find((c) => c.etapa.id === coluna.etapa.id);
        if (!pagina || pagina.itens.length === 0) break;
        coluna = juntarPagina(coluna, pagina);
      }
      return coluna;
    }),
  );
  return { colunas };
}

export const quadroQuery = (api: ApiClient, pipelineId: string, mostrar: Mostrar) =>
  queryOptions({
    queryKey: chavesDoCrm.quadro(pipelineId, mostrar),
    queryFn: () => lerQuadro(api, pipelineId, mostrar),
    placeholderData: keepPreviousData,
  });

export const LIMITE_DA_LISTA = 60;
export type Ordem = 'recente' | 'valor' | 'fechamento' | 'nome';

/** The list's filter as the key holds it; amounts in cents, sent as decimal reais. */
export interface FiltroDaLista {
  status: StatusDaOportunidade;
  termo?: string;
  pipelineId?: string;
  ordem: Ordem;
  ownerUserId?: string;
  stageId?: string;
  valorMinCentavos?: number;
  valorMaxCentavos?: number;
  semInteracaoDias?: number;
  semAtividade?: boolean;
  origem?: string;
}

export function corpoDaLista({ status, termo, valorMinCentavos, valorMaxCentavos, ...resto }: FiltroDaLista) {
  const t = termo?.trim();
  return {
    ...resto,
    status: [status],
    ...(t ? { termo: t } : {}),
    ...(valorMinCentavos !== undefined ? { valorMin: valorMinCentavos / 100 } : {}),
    ...(valorMaxCentavos !== undefined ? { valorMax: valorMaxCentavos / 100 } : {}),
    limite: LIMITE_DA_LISTA,
  };
}

export const oportunidadesQuery = (api: ApiClient, filtro: FiltroDaLista) =>
  queryOptions({
    queryKey: chavesDoCrm.oportunidades(filtro),
    queryFn: () => api.post('/crm/opportunities/pagina', corpoDaLista(filtro), esquemaDaPagina),
    placeholderData: keepPreviousData,
  });

export const viewsQuery = (api: ApiClient, entidade: string) =>
  queryOptions({ queryKey: chavesDoCrm.views(entidade), queryFn: () => api.get('/crm/views', esquemaDasViews, { entity: entidade }) });

const esquemaDasPessoas = listaTolerante(z.object({ id: z.string().min(1), name: z.string() }));
export const pessoasQuery = (api: ApiClient) =>
  queryOptions({ queryKey: chavesDoCrm.pessoas, queryFn: () => api.get('/users', esquemaDasPessoas), staleTime: 60_000 });

const esquemaDasConfiguracoes = z.object({
  especialistas: esquemaDasPessoas.catch([]),
  inactivityDays: z.number().int().positive().nullish().catch(null),
});
export const configuracoesQuery = (api: ApiClient) =>
  queryOptions({ queryKey: chavesDoCrm.configuracoes, queryFn: () => api.get('/crm/settings', esquemaDasConfiguracoes), staleTime: 60_000 });

const esquemaDosProdutos = listaTolerante(
  z.object({ id: z.string().min(1), name: z.string(), price: z.number().nullish().catch(null), billingType: z.string().nullish().catch(null) }),
);
export const produtosQuery = (api: ApiClient, termo: string) =>
  queryOptions({ queryKey: chavesDoCrm.produtos(termo), queryFn: () => api.get('/crm/products', esquemaDosProdutos, { termo: termo || undefined }), staleTime: 60_000 });

const esquemaDosClientes = z.object({
  itens: listaTolerante(
    z.object({
      id: z.string().min(1),
      name: z.string().nullish().catch(null),
      phone: z.string().nullish().catch(null),
      organization: z.object({ id: z.string(), tradeName: z.string().nullish().catch(null) }).nullish().catch(null),
    }),
  ),
});
export type ClienteAchado = z.output<typeof esquemaDosClientes>['itens'][number];
export const buscaDeClientesQuery = (api: ApiClient, termo: string) =>
  queryOptions({ queryKey: chavesDoCrm.clientes(termo), queryFn: () => api.post('/customers/pagina', { termo, limite: 8 }, esquemaDosClientes) });

export const oportunidadeQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDoCrm.oportunidade(id), queryFn: () => api.get(caminhoDa(id), esquemaDaOportunidade) });

export const scoreQuery = (api: ApiClient, id: string) =>
  queryOptions({
    queryKey: chavesDoCrm.score(id),
    queryFn: () => api.get(`/crm/intelligence/scores/${encodeURIComponent(id)}`, esquemaDoScore),
  });

export const visaoGeralQuery = (api: ApiClient) =>
  queryOptions({ queryKey: chavesDoCrm.overview, queryFn: () => api.get('/crm/overview', esquemaDaVisaoGeral), staleTime: 30_000 });
export const recomendacoesQuery = (api: ApiClient) =>
  queryOptions({ queryKey: chavesDoCrm.recomendacoes, queryFn: () => api.get('/crm/overview/recomendacoes', esquemaDasRecomendacoes), staleTime: 60_000 });

export const useVisaoGeral = () => useQuery(visaoGeralQuery(useApi()));
export const useRecomendacoes = (ligado: boolean) => useQuery({ ...recomendacoesQuery(useApi()), enabled: ligado });
export const useWorkspaceDoCrm = () => useQuery(workspaceQuery(useApi()));
export const useQuadro = (pipelineId: string, mostrar: Mostrar) => useQuery({ ...quadroQuery(useApi(), pipelineId, mostrar), enabled: pipelineId !== '' });
export const useOportunidades = (filtro: FiltroDaLista) => useQuery(oportunidadesQuery(useApi(), filtro));
/** The company's people, for choosing an owner: read only where the scope lets one choose. */
export const usePessoas = (ligado: boolean) => useQuery({ ...pessoasQuery(useApi()), enabled: ligado });
export const useProdutos = (termo = '') => useQuery(produtosQuery(useApi(), termo));
/** Two characters at least before the platform is asked. */
export const useBuscaDeClientes = (termo: string) => useQuery({ ...buscaDeClientesQuery(useApi(), termo.trim()), enabled: termo.trim().length >= 2 });
export const useViews = (entidade: string) => useQuery(viewsQuery(useApi(), entidade));
export const useConfiguracoesDoCrm = () => useQuery(configuracoesQuery(useApi()));
export const useOportunidade = (id: string) => useQuery(oportunidadeQuery(useApi(), id));
export const useScore = (id: string, ligado: boolean) => useQuery({ ...scoreQuery(useApi(), id), enabled: ligado });

// Moving cards: optimistic inside the board, undone on failure, one move per card at a time.
const CHAVE_DO_MOVIMENTO = [raizes.crm, 'mover'] as const;

export interface Movimento {
  oportunidade: Pick<ResumoDaOportunidade, 'id' | 'name' | 'stageId'>;
  stageId: string;
  nomeDaEtapa: string;
}

interface Desfazer {
  chaves: (readonly unknown[])[];
  stageId: string;
  nomeDaEtapa: string;
  indice: number;
  cartao: ResumoDaOportunidade;
}

/** What a move's answer says, by the status the platform gave it. */
export function textoDoMovimento(nome: string, status: StatusDaOportunidade, etapa: string): string {
  if (status === 'won') return `"${nome}" ganha.`;
  if (status === 'lost') return `"${nome}" marcada como perdida.`;
  return `Etapa atualizada: ${etapa}.`;
}

/** The ids of the deals whose move is still out. */
export function useMovimentosPendentes(): ReadonlySet<string> {
  const ids = useMutationState({
    filters: { mutationKey: CHAVE_DO_MOVIMENTO, status: 'pending' },
    select: (m) => (m.state.variables as Movimento | undefined)?.oportunidade.id ?? '',
  });
  return new Set(ids);
}

export function useMoverOportunidade() {
  const api = useApi();
  const consultas = useQueryClient();
  const movimento = useMutation({
    mutationKey: CHAVE_DO_MOVIMENTO,
    mutationFn: ({ oportunidade, stageId }: Movimento) => api.post(caminhoDa(oportunidade.id, '/stage'), { stageId }, esquemaDoResumoDaOportunidade),
    onMutate: async ({ oportunidade, stageId }): Promise<Desfazer | null> => {
      await consultas.cancelQueries({ queryKey: chavesDoCrm.quadros });
      const quadros = consultas.getQueriesData<Quadro>({ queryKey: chavesDoCrm.quadros });
      let origem: Desfazer | null = null;
      for (const [chave, quadro] of quadros) {
        const posicao = quadro && posicaoDe(quadro, oportunidade.id);
        if (!quadro || !posicao) continue;
        const coluna = quadro.colunas.find((c) => c.etapa.id === posicao.stageId)!;
        origem ??= { chaves: [], ...posicao, nomeDaEtapa: coluna.etapa.name, cartao: coluna.itens[posicao.indice] };
        origem.chaves.push(chave);
        consultas.setQueryData<Quadro>(chave, moverNoQuadro(quadro, oportunidade.id, stageId));
      }
      return origem;
    },
    onSuccess: (resposta, { oportunidade, stageId, nomeDaEtapa }, origem) =>
      mostrarToast({
        tom: 'sucesso',
        titulo: textoDoMovimento(oportunidade.name, resposta.status, nomeDaEtapa),
        // Back to the stage it came from; a won or lost deal goes back through "Reabrir".
        ...(resposta.status === 'open' && origem
          ? { acao: { rotulo: 'Desfazer', executar: () => movimento.mutate({ oportunidade: { ...oportunidade, stageId }, stageId: origem.stageId, nomeDaEtapa: origem.nomeDaEtapa }) } }
          : {}),
      }),
    onError: (erro, { oportunidade }, origem) => {
      // Back to where it was, beside whatever else moved meanwhile.
      for (const chave of origem?.chaves ?? []) {
        const quadro = consultas.getQueryData<Quadro>(chave);
        if (quadro) consultas.setQueryData<Quadro>(chave, moverNoQuadro(quadro, oportunidade.id, origem!.stageId, origem!.indice, origem!.cartao));
      }
      mostrarToast({ tom: 'erro', titulo: textoDoErro(erro, 'Não foi possível mover a oportunidade.') });
    },
    onSettled: () => {
      // A reload while other moves are out would show their cards where they were.
      if (consultas.isMutating({ mutationKey: CHAVE_DO_MOVIMENTO }) <= 1) void marcarCrmComoVelho(consultas);
    },
  });
  return movimento;
}

/** A write on one deal: its toast, the error text, and the CRM marked stale. */
function useEscrita<V, R = unknown>(executar: (api: ApiClient, v: V) => Promise<R>, sucesso: string | ((v: V) => string), fallback?: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (v: V) => executar(api, v),
    onSuccess: (_r, v) => mostrarToast({ tom: 'sucesso', titulo: typeof sucesso === 'string' ? sucesso : sucesso(v) }),
    onError: (erro) => mostrarToast({ tom: 'erro', titulo: textoDoErro(erro, fallback) }),
    onSettled: () => marcarCrmComoVelho(consultas),
  });
}

const resposta = esquemaDoResumoDaOportunidade;

export const usePausar = () =>
  useEscrita(
    (api, { id, pausar }: { id: string; pausar: boolean }) => api.patch(caminhoDa(id), { status: pausar ? 'on_hold' : 'open' }, resposta),
    ({ pausar }) => (pausar ? 'Oportunidade pausada.' : 'Oportunidade retomada.'),
  );

export const useReabrir = () => useEscrita((api, id: string) => api.post(caminhoDa(id, '/reopen'), {}, resposta), 'Oportunidade reaberta.');

export const useArquivar = () =>
  useEscrita(
    (api, { id, restaurar }: { id: string; restaurar: boolean }) => api.post(caminhoDa(id, '/archive'), { restaurar }, resposta),
    ({ restaurar }) => (restaurar ? 'Oportunidade restaurada.' : 'Oportunidade arquivada.'),
  );

export interface Perda {
  id: string;
  lostReasonId: string | null;
  lostCompetitor: string | null;
  lostNotes: string | null;
}
export const usePerder = () =>
  useEscrita((api, { id, ...corpo }: Perda) => api.post(caminhoDa(id, '/lose'), corpo, resposta), 'Oportunidade marcada como perdida.');

export interface Ganho {
  id: string;
  wonReasonId: string | null;
  registrarVenda: boolean;
  vendaAdicional: boolean;
}

/** Winning answers 409 when the sale may be a repeat: the dialog asks, so no error toast then. */
export function useGanhar() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: ({ id, ...corpo }: Ganho) => api.post(caminhoDa(id, '/win'), corpo, resposta),
    onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Oportunidade ganha.' }),
    onError: (erro) => {
      if (!ehPedidoDeVendaAdicional(erro)) mostrarToast({ tom: 'erro', titulo: textoDoErro(erro) });
    },
    onSettled: () => marcarCrmComoVelho(consultas),
  });
}

export const ehPedidoDeVendaAdicional = (erro: unknown) => erro instanceof ApiError && erro.status === 409;

export const useSalvarNota = () =>
  useEscrita((api, { opportunityId, body }: { opportunityId: string; body: string }) => api.post('/crm/notes', { body, opportunityId }, z.unknown()), 'Nota salva.');

export const useApagarNota = () =>
  useEscrita((api, id: string) => api.delete(`/crm/notes/${encodeURIComponent(id)}`, z.unknown()), 'Nota excluída.');

export const useDesanexar = () =>
  useEscrita((api, referenceId: string) => api.delete(`/crm/documents/${encodeURIComponent(referenceId)}`, z.unknown()), 'Documento desanexado.');

export const useConcluirAtividade = () =>
  useEscrita((api, id: string) => api.post(`/crm/activities/${encodeURIComponent(id)}/complete`, {}, z.unknown()), 'Atividade concluída.');

/** The frame hears "crm.updated" (and every reconnection, which may have missed some). */
export function useAtualizacoesDoCrm(): void {
  const consultas = useQueryClient();
  const [recarga] = useState(
    () =>
      new RecargaAgrupada(
        () => void marcarCrmComoVelho(consultas),
        () => arrasto.emCurso() || consultas.isMutating({ mutationKey: CHAVE_DO_MOVIMENTO }) > 0,
      ),
  );
  useEffect(() => () => recarga.parar(), [recarga]);
  useTempoReal(['crm.updated'], () => recarga.pedir(), () => recarga.pedir());
}

export interface NovaView {
  entity: string;
  name: string;
  filter: Record<string, unknown>;
  shared: boolean;
}
export const useSalvarView = () =>
  useEscrita((api, view: NovaView) => api.post('/crm/views', view, z.unknown()), ({ name }) => `View "${name}" salva.`);
export const useRenomearView = () =>
  useEscrita((api, { id, name }: { id: string; name: string }) => api.patch(`/crm/views/${encodeURIComponent(id)}`, { name }, z.unknown()), ({ name }) => `View "${name}" renomeada.`);
export const useApagarView = () =>
  useEscrita((api, id: string) => api.delete(`/crm/views/${encodeURIComponent(id)}`, z.unknown()), 'View apagada.');

/** Hands a file to the browser's download, which the desktop adapter passes to the shell's save. */
export function baixar(conteudo: Blob, nome: string) {
  const url = URL.createObjectURL(conteudo);
  const a = document.createElement('a');
  a.href = url;
  a.download = nome;
  a.click();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

/** Through the one client, so an expired token is refreshed rather than read as a refusal. */
export function useExportar() {
  const api = useApi();
  return useMutation({
    mutationFn: async (f: Pick<FiltroDaLista, 'status' | 'pipelineId' | 'termo'>) =>
      baixar(
        await api.request(
          { method: 'GET', path: '/crm/opportunities/export.csv', query: { status: f.status, pipelineId: f.pipelineId, termo: f.termo?.trim() || undefined }, resposta: 'blob' },
          z.instanceof(Blob),
        ),
        'oportunidades.csv',
      ),
    onError: (erro) =>
      mostrarToast({
        tom: 'erro',
        titulo: erro instanceof ApiError && erro.status === 403 ? 'Não foi possível exportar. Só a gestão exporta.' : textoDoErro(erro, 'Não foi possível exportar.'),
      }),
  });
}

const esquemaDaPreviaDaImportacao = z.object({
  total: z.number(),
  criar: z.number(),
  duplicadas: z.number(),
  erros: z.number(),
  relatorio: z.array(z.object({ linha: z.number(), nome: z.string(), motivo: z.string(), situacao: z.string() })),
});
const esquemaDoResultadoDaImportacao = z.object({ criadas: z.number(), duplicadas: z.number(), erros: z.number() });
const IMPORTAR = '/crm/opportunities/importar';

/** What a deal import would do, from rows the client read; nothing is written. */
export function usePreviaDeOportunidades() {
  const api = useApi();
  return useMutation({ mutationFn: (linhas: Record<string, string>[]) => api.post(IMPORTAR, { linhas, executar: false }, esquemaDaPreviaDaImportacao) });
}

export function useImportarOportunidades() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (linhas: Record<string, string>[]) =>
      api.request({ method: 'POST', path: IMPORTAR, body: { linhas, executar: true }, tempoLimiteMs: TEMPO_DAS_GRAVACOES_MS }, esquemaDoResultadoDaImportacao),
    onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Importação concluída.' }),
    // Without an answer the platform may have created them: the lists are read again either way.
    onSettled: () => marcarCrmComoVelho(consultas),
  });
}

export interface CamposDaOportunidade {
  name: string;
  estimatedValue: number | null;
  probability: number | null;
  expectedCloseDate: string | null;
  description: string | null;
  source: string | null;
  ownerUserId: string | null;
  organizationId: string | null;
}
export interface NovaOportunidade extends CamposDaOportunidade {
  customerId: string;
  pipelineId: string;
  stageId: string | null;
  primaryConversationId?: string;
}

export const useCriarOportunidade = () =>
  useEscrita((api, corpo: NovaOportunidade) => api.post('/crm/opportunities', corpo, resposta), 'Oportunidade criada.');

export const useEditarOportunidade = () =>
  useEscrita((api, { id, ...corpo }: CamposDaOportunidade & { id: string }) => api.patch(caminhoDa(id), corpo, resposta), 'Oportunidade atualizada.');

export const useSalvarItens = () =>
  useEscrita(
    (api, { id, itens, recalcularValor }: { id: string; itens: ItemParaSalvar[]; recalcularValor: boolean }) =>
      api.put(caminhoDa(id, '/items'), { itens, recalcularValor }, resposta),
    'Itens salvos.',
  );

export interface NovaAtividade {
  type: string;
  title: string;
  dueAt: string | null;
  channel?: string;
  notes: string | null;
  assigneeId: string | null;
  customerId: string | null;
  opportunityId: string | null;
  conversationId: string | null;
  origin: 'manual' | 'tavix';
  criarCompromisso: boolean;
}
export const useCriarAtividade = () =>
  useEscrita((api, corpo: NovaAtividade) => api.post('/crm/activities', corpo, z.unknown()), ({ type }) => (type === 'follow_up' ? 'Follow-up criado.' : 'Atividade criada.'));

export const useVincularConversa = () =>
  useEscrita(
    (api, { id, conversationId }: { id: string; conversationId: string | null }) => api.put(caminhoDa(id, '/conversation'), { conversationId }, resposta),
    ({ conversationId }) => (conversationId ? 'Conversa vinculada.' : 'Conversa desvinculada.'),
  );
