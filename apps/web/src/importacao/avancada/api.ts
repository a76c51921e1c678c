// The advanced import's jobs on the platform: prepared, run, cancelled, reprocessed, their report.
import { queryOptions, useMutation, useQuery, useQueryClient, type QueryClient } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { z } from 'zod';
import { raizes } from '../../api/chaves';
import type { ApiClient } from '../../api/cliente';
import { useApi } from '../../api/useApi';
import { baixar, marcarCrmComoVelho } from '../../crm/api';
import { mostrarToast } from '../../ui/toasts';
import { marcarImportadosComoVelhos } from '../api';
import { TEMPO_DAS_GRAVACOES_MS } from '../leitor';
import type { Coluna } from '../mapeamento';

/** A finished job changed customers: their lists and records, and the CRM's. */
const marcarClientesComoVelhos = (consultas: QueryClient) => Promise.all([marcarImportadosComoVelhos(consultas), marcarCrmComoVelho(consultas)]);


export const chavesDeImportacoes = {
  todas: [raizes.importacoesDeClientes] as const,
  uma: (id: string) => [raizes.importacoesDeClientes, id] as const,
};

const ESTADOS = ['revisao', 'em_andamento', 'concluida', 'cancelada', 'falha'] as const;
export type EstadoDaImportacao = (typeof ESTADOS)[number];
export const ENCERRADOS: readonly EstadoDaImportacao[] = ['concluida', 'cancelada', 'falha'];

export interface Regras {
  criarNovos: boolean;
  existentes: 'atualizar' | 'ignorar';
  camposAtualizaveis: string[];
  limparVazios: boolean;
  aoInvalido: 'ignorar' | 'parar';
  paisPadrao: string;
  responsavel: { userId: string; aplicarEm: 'novos' | 'novos_e_sem_dono' } | null;
  etiquetas: { campoChave: string; opcaoIds: string[]; modo: 'adicionar' | 'substituir' } | null;
  etiquetaIds: string[];
}

export const REGRAS_PADRAO: Regras = {
  criarNovos: true,
  existentes: 'atualizar',
  camposAtualizaveis: [],
  limparVazios: false,
  aoInvalido: 'ignorar',
  paisPadrao: '55',
  responsavel: null,
  etiquetas: null,
  etiquetaIds: [],
};

const contagem = z.number().int().nonnegative().catch(0);
const esquemaDaImportacao = z.object({
  id: z.string(),
  nomeDoArquivo: z.string().catch(''),
  criadaEm: z.string().catch(''),
  estado: z.enum(ESTADOS),
  regras: z.object({ criarNovos: z.boolean().catch(true), aoInvalido: z.enum(['ignorar', 'parar']).catch('ignorar'), existentes: z.enum(['atualizar', 'ignorar']).catch('atualizar') }).catch({ criarNovos: true, aoInvalido: 'ignorar', existentes: 'atualizar' }),
  totalDeLinhas: contagem,
  invalidos: contagem,
  existentesEstimados: contagem,
  processadas: contagem,
  criados: contagem,
  atualizados: contagem,
  ignorados: contagem,
  falhos: contagem,
  cancelamentoPedido: z.boolean().catch(false),
  interrompida: z.boolean().catch(false),
  problemas: z.array(z.object({ numero: z.number(), estado: z.string(), motivo: z.string().catch('') })).catch([]),
});
export type Importacao = z.output<typeof esquemaDaImportacao>;

const esquemaDaPreviaDeTelefones = z.array(z.object({ original: z.string(), resultado: z.string().optional(), motivo: z.string().optional() }));

const CAMINHO = '/dados-do-cliente/clientes/importacoes';
const daImportacao = (id: string) => `${CAMINHO}/${encodeURIComponent(id)}`;

const importacoesQuery = (api: ApiClient) =>
  queryOptions({
    queryKey: chavesDeImportacoes.todas,
    queryFn: () => api.get(CAMINHO, z.array(esquemaDaImportacao)),
    // The counts of a running job move on the list too.
    refetchInterval: (q) => (q.state.data?.some((j) => j.estado === 'em_andamento') ? 1500 : false),
  });
const importacaoQuery = (api: ApiClient, id: string) =>
  queryOptions({
    queryKey: chavesDeImportacoes.uma(id),
    queryFn: () => api.get(daImportacao(id), esquemaDaImportacao),
    refetchInterval: (q) => (q.state.data?.estado === 'em_andamento' ? 1500 : false),
  });

export const useImportacoes = () => useQuery(importacoesQuery(useApi()));

/**
 * One job, re-read every 1.5 s while it runs (the reads stop when the screen leaves). Once a job seen running,
 * or just started from here, is seen ended, the customers are read again — a small job may end before the
 * first re-read, so "seen running" includes the answer of the start itself.
 */
export function useImportacao(id: string | null) {
  const consultas = useQueryClient();
  const consulta = useQuery({ ...importacaoQuery(useApi(), id ?? ''), enabled: id !== null });
  const estado = consulta.data?.estado;
  const viuRodando = useRef(false);
  useEffect(() => {
    if (estado === 'em_andamento') viuRodando.current = true;
    else if (estado && ENCERRADOS.includes(estado) && viuRodando.current) {
      viuRodando.current = false;
      void marcarClientesComoVelhos(consultas);
    }
  }, [estado, consultas]);
  return consulta;
}

/** A job write: its answer becomes the job's read, and the list of jobs is stale. */
function useOperacao<V>(executar: (api: ApiClient, v: V) => Promise<Importacao>, { inicia = false } = {}) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (v: V) => executar(api, v),
    onSuccess: (job) => {
      consultas.setQueryData(chavesDeImportacoes.uma(job.id), job);
      // A job that ended within the call itself is never seen running: its customers are read again here.
      if (inicia && ENCERRADOS.includes(job.estado)) void marcarClientesComoVelhos(consultas);
    },
    onSettled: () => consultas.invalidateQueries({ queryKey: chavesDeImportacoes.todas, exact: true }),
  });
}

export interface PedidoDeTrabalho {
  nomeDoArquivo: string;
  texto: string;
  separador: string;
  mapeamento: Coluna[];
  regras: Regras;
}

export const usePrepararImportacao = () =>
  useOperacao((api, pedido: PedidoDeTrabalho) => api.request({ method: 'POST', path: CAMINHO, body: pedido, tempoLimiteMs: TEMPO_DAS_GRAVACOES_MS }, esquemaDaImportacao));
export const useIniciarImportacao = () => useOperacao((api, id: string) => api.post(`${daImportacao(id)}/iniciar`, {}, esquemaDaImportacao), { inicia: true });
export const useCancelarImportacao = () => useOperacao((api, id: string) => api.post(`${daImportacao(id)}/cancelar`, {}, esquemaDaImportacao));
export const useReprocessarImportacao = () => useOperacao((api, id: string) => api.post(`${daImportacao(id)}/reprocessar`, {}, esquemaDaImportacao), { inicia: true });

export function useDescartarImportacao() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (id: string) => api.delete(daImportacao(id), z.unknown()),
    onSettled: (_r, _e, id) => {
      consultas.removeQueries({ queryKey: chavesDeImportacoes.uma(id) });
      return consultas.invalidateQueries({ queryKey: chavesDeImportacoes.todas, exact: true });
    },
  });
}

export function usePreviaDeTelefones() {
  const api = useApi();
  return useMutation({
    mutationFn: (pedido: { texto: string; separador: string; mapeamento: Coluna[]; paisPadrao: string }) => api.post(`${CAMINHO}/previa-de-telefones`, pedido, esquemaDaPreviaDeTelefones),
  });
}

/** The report's bytes saved as they came, BOM included, so Excel shows the accents right. */
export function useBaixarRelatorio() {
  const api = useApi();
  return useMutation({
    mutationFn: async (id: string) =>
      baixar(await api.request({ method: 'GET', path: `${daImportacao(id)}/relatorio.csv`, resposta: 'blob' }, z.instanceof(Blob)), 'relatorio-da-importacao.csv'),
    onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível baixar o relatório.' }),
  });
}
