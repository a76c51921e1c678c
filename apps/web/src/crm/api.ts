// The CRM's reads and writes: key factory, queries with their freshness, mutations and the hooks screens use.
import { useEffect, useState } from 'react';
import { queryOptions, useMutation, useMutationState, useQuery, useQueryClient, keepPreviousData, type QueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../api/chaves';
import type { ApiClient } from '../api/cliente';
import { ApiError } from '../api/erros';
import { useApi } from '../api/useApi';
import { useTempoReal } from '../tempo-real/useTempoReal';
import { mostrarToast } from '../ui/toasts';
import { arrasto, RecargaAgrupada } from './atualizacoes';
import {
  esquemaDaOportunidade, esquemaDoQuadro, esquemaDoResumoDaOportunidade, esquemaDoScore, esquemaDoWorkspace,
  type Quadro, type ResumoDaOportunidade, type StatusDaOportunidade,
} from './esquemas';
import { juntarPagina, moverNoQuadro, posicaoDe } from './quadro';
import { textoDoErro } from './regras';

export const POR_COLUNA = 25;

/** How many cards each column shows; columns not named show one page. */
export type Mostrar = Readonly<Record<string, number>>;

export const chavesDoCrm = {
  todas: [raizes.crm] as const,
  workspace: [raizes.crm, 'workspace'] as const,
  quadros: [raizes.crm, 'kanban'] as const,
  quadro: (pipelineId: string, mostrar: Mostrar) => [raizes.crm, 'kanban', pipelineId, { porColuna: POR_COLUNA, mostrar }] as const,
  oportunidade: (id: string) => [raizes.crm, 'oportunidade', id] as const,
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

export const oportunidadeQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDoCrm.oportunidade(id), queryFn: () => api.get(caminhoDa(id), esquemaDaOportunidade) });

export const scoreQuery = (api: ApiClient, id: string) =>
  queryOptions({
    queryKey: chavesDoCrm.score(id),
    queryFn: () => api.get(`/crm/intelligence/scores/${encodeURIComponent(id)}`, esquemaDoScore),
  });

export const useWorkspaceDoCrm = () => useQuery(workspaceQuery(useApi()));
export const useQuadro = (pipelineId: string, mostrar: Mostrar) => useQuery({ ...quadroQuery(useApi(), pipelineId, mostrar), enabled: pipelineId !== '' });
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
  return useMutation({
    mutationKey: CHAVE_DO_MOVIMENTO,
    mutationFn: ({ oportunidade, stageId }: Movimento) => api.post(caminhoDa(oportunidade.id, '/stage'), { stageId }, esquemaDoResumoDaOportunidade),
    onMutate: async ({ oportunidade, stageId }): Promise<Desfazer | null> => {
      await consultas.cancelQueries({ queryKey: chavesDoCrm.quadros });
      const quadros = consultas.getQueriesData<Quadro>({ queryKey: chavesDoCrm.quadros });
      let origem: Desfazer | null = null;
      for (const [chave, quadro] of quadros) {
        const posicao = quadro && posicaoDe(quadro, oportunidade.id);
        if (!quadro || !posicao) continue;
        origem ??= { chaves: [], ...posicao, cartao: quadro.colunas.find((c) => c.etapa.id === posicao.stageId)!.itens[posicao.indice] };
        origem.chaves.push(chave);
        consultas.setQueryData<Quadro>(chave, moverNoQuadro(quadro, oportunidade.id, stageId));
      }
      return origem;
    },
    onSuccess: (resposta, { oportunidade, nomeDaEtapa }) =>
      mostrarToast({ tom: 'sucesso', titulo: textoDoMovimento(oportunidade.name, resposta.status, nomeDaEtapa) }),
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
}

/** A write on one deal: its toast, the error text, and the CRM marked stale. */
function useEscrita<V>(executar: (api: ApiClient, v: V) => Promise<unknown>, sucesso: string | ((v: V) => string), fallback?: string) {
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
