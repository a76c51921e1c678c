// The loss analysis' reads and writes: key factory, queries with their freshness, mutations and the hooks screens use.
import { keepPreviousData, queryOptions, useMutation, useQuery, useQueryClient, type QueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../api/chaves';
import type { ApiClient } from '../api/cliente';
import { useApi } from '../api/useApi';
import { marcarCrmComoVelho } from '../crm/api';
import { relendo } from './regras';

// ----- schemas

const texto = z.string().nullish().catch(null);
const numero = z.number().nullish().catch(null);
const lista = <T extends z.ZodType>(item: T) => z.array(z.unknown()).catch([]).transform((xs) => xs.flatMap((x) => { const r = item.safeParse(x); return r.success ? [r.data as z.output<T>] : []; }));
const textos = z.array(z.string()).catch([]);
/** A value as sent: the screen tells a null from a non-number. */
const valor = z.unknown().transform((v) => v);
const total = z.object({ moeda: z.string(), valor });
const pessoa = z.object({ nome: z.string().catch('') }).nullish().catch(null);

const esquemaDaConfig = z.object({
  enabled: z.boolean(),
  ia: z.boolean().catch(false),
  retomada: z.boolean().catch(false),
  capacidades: z.object({ escopo: z.string().catch('') }).catch({ escopo: '' }),
  motivos: lista(z.object({ grupo: z.string(), rotulo: z.string() })),
  naturezasDaFonte: textos,
});
export type ConfigDePerdas = z.output<typeof esquemaDaConfig>;

const esquemaDoResumo = z.object({
  moedas: textos,
  moedaDaDistribuicao: texto,
  valorPerdido: z.object({ totais: lista(total), quantidade: z.number().catch(0), semValor: z.number().catch(0) }),
  analisesConcluidas: z.object({ quantidade: z.number().catch(0), denominador: z.number().catch(0), aguardamRevisao: z.number().catch(0) }),
  elegiveis: z.object({ totais: lista(total), quantidade: z.number().catch(0) }),
  ganhosAposReabertura: z.object({ totais: lista(total), quantidade: z.number().catch(0) }),
  motivos: lista(z.object({ grupo: z.string(), rotulo: z.string(), casos: z.number().catch(0), valor: z.number().catch(0), semValor: z.number().catch(0), revisados: z.number().catch(0) })),
  revisoesPendentes: z.number().catch(0),
  encerramentos: z.object({ taxaDePerda: numero, recuperacaoDaCoorte: numero }).catch({ taxaDePerda: null, recuperacaoDaCoorte: null }),
  criterios: lista(z.object({ indicador: z.string(), definicao: z.string() })),
});
export type Resumo = z.output<typeof esquemaDoResumo>;

const esquemaDaLinha = z.object({
  id: z.string(),
  cliente: z.object({ name: texto }).catch({ name: null }),
  oportunidade: z.object({ id: z.string(), nome: z.string().catch(''), statusAtual: z.string().catch('lost') }),
  valor,
  moeda: texto,
  motivo: z.object({ grupo: z.string(), rotulo: z.string(), revisado: z.boolean().catch(false) }),
  responsavel: pessoa,
  deteccao: z.object({ por: z.string(), regra: z.string().catch('') }).nullish().catch(null),
  novaEvidencia: z.boolean().catch(false),
  plano: z.object({ status: z.string() }).nullish().catch(null),
  revisao: z.string(),
  analise: z.string(),
});
export type LinhaDoCaso = z.output<typeof esquemaDaLinha>;
const esquemaDaPagina = z.object({ itens: lista(esquemaDaLinha), total: z.number(), pagina: z.number(), limite: z.number().min(1) });

const esquemaDoResultado = z.object({
  factualSummary: z.string().catch(''),
  coverage: z.object({ status: z.string(), fontes: lista(z.object({ tipo: z.string(), quantidade: z.number().catch(0), situacao: texto })), lacunas: textos }).nullish().catch(null),
  customerDeclaredReason: z.object({ trecho: z.string(), aposAPerda: z.boolean().catch(false), evidenceId: z.string().catch('') }).nullish().catch(null),
  primaryReason: texto,
  secondaryFactors: textos,
  alertas: textos,
  findings: lista(z.object({ type: z.string(), statement: z.string(), alternatives: textos, limitations: textos, evidenceIds: textos, origem: texto })),
  improvementActions: lista(z.object({ acao: z.string(), descricao: texto, exemplo: texto, criterioDeConclusao: texto })),
  externalFactors: textos,
  recoveryAssessment: z.object({ recommendation: texto, impedimentos: textos, conditionsToVerify: textos }).nullish().catch(null),
  timeline: lista(z.object({ quando: texto, descricao: z.string() })),
});

const esquemaDoPlano = z.object({
  id: z.string(),
  casoId: z.string(),
  status: z.string(),
  versao: z.number(),
  responsavel: pessoa,
  prazo: texto,
  condicao: z.string().catch(''),
  acaoPreparatoria: texto,
  rascunho: z.string().catch(''),
  motivoDoBloqueio: texto,
  elegibilidade: z
    .object({ avaliadoEm: texto, elegivel: z.boolean().catch(false), bloqueios: lista(z.object({ explicacao: z.string() })), canais: lista(z.object({ canal: z.string(), explicacao: z.string() })) })
    .nullish()
    .catch(null),
  limitesComerciais: texto,
  atividadeId: texto,
  resultado: z.object({ valor, moeda: texto, em: texto }).nullish().catch(null),
  oportunidade: z.object({ cliente: z.object({ name: texto }).catch({ name: null }), nome: z.string().catch('') }).catch({ cliente: { name: null }, nome: '' }),
  valorDeReferencia: z.object({ valor, moeda: texto }).nullish().catch(null),
});
export type Plano = z.output<typeof esquemaDoPlano>;

const esquemaDoCaso = z.object({
  caso: z.object({
    id: z.string(),
    analise: z.string(),
    revisao: z.string(),
    revisaoAtual: z.number(),
    novaEvidencia: z.boolean().catch(false),
    invalidada: z.object({ em: texto, motivo: z.string().catch('') }).nullish().catch(null),
    valor,
    moeda: texto,
    ocorridaEm: texto,
    ciclo: z.number().catch(1),
    responsavel: pessoa,
    conversationId: texto,
    motivoDoVendedor: z.object({ grupo: z.string(), rotulo: z.string(), nome: texto, comentario: texto }).nullish().catch(null),
    deteccao: z.object({ por: z.string(), rotulo: texto, regra: texto, evidencias: lista(z.object({ trecho: z.string() })) }).nullish().catch(null),
    condicaoDeRetomada: texto,
  }),
  oportunidade: z.object({ id: z.string(), nome: z.string().catch(''), cliente: z.object({ name: texto }).catch({ name: null }), statusAtual: z.string().catch('lost'), valorAtual: valor, moedaAtual: texto }),
  analise: z.object({ status: z.string(), tentativas: z.number().catch(0), provedor: texto, resultado: esquemaDoResultado.nullish().catch(null) }).nullish().catch(null),
  revisoes: lista(z.object({ tipo: z.string(), decisao: texto, revisao: z.number().catch(0), autor: pessoa, em: texto, naturezaDaFonte: texto, correcoes: z.object({ motivoPrimario: z.string() }).nullish().catch(null) })),
  ciclos: lista(z.object({ id: z.string(), ciclo: z.number(), ocorridaEm: texto, valor, moeda: texto, invalidada: z.boolean().catch(false), motivoDaInvalidacao: texto })),
  versoes: lista(z.object({ versaoDeEntrada: z.number(), status: z.string(), origem: texto, criadaEm: texto })),
  planos: lista(esquemaDoPlano),
  capacidades: z
    .object({ revisar: z.boolean().catch(false), contestar: z.boolean().catch(false), planejar: z.boolean().catch(false), aprovar: z.boolean().catch(false), criarAtividade: z.boolean().catch(false) })
    .catch({ revisar: false, contestar: false, planejar: false, aprovar: false, criarAtividade: false }),
  aviso: texto,
});
export type DetalheDoCaso = z.output<typeof esquemaDoCaso>;

const esquemaDasEvidencias = z.object({ itens: lista(z.object({ id: z.string(), tipo: z.string(), trecho: texto, disponivel: z.boolean().catch(false), verificadaEm: texto })) });
const esquemaDosPlanos = z.object({ itens: lista(esquemaDoPlano) });
const esquemaDaMelhoria = z.object({
  suficiente: z.boolean().catch(false),
  amostra: z.number().catch(0),
  minimo: z.number().catch(0),
  padroes: lista(z.object({ criterio: z.string(), casos: z.number().catch(0) })),
  recomendacoes: lista(z.object({ casoId: z.string(), criterio: z.string().catch(''), acao: z.string().catch(''), cliente: texto, oportunidade: z.string().catch(''), evidencias: z.number().catch(0), revisado: z.boolean().catch(false) })),
});
export type Melhoria = z.output<typeof esquemaDaMelhoria>;
const esquemaDoBlocoDoCrm = z.object({ totais: lista(total), quantidade: z.number().catch(0), semValor: z.number().catch(0), pendentes: z.number().catch(0), ganhos: z.object({ totais: lista(total), quantidade: z.number().catch(0) }), aviso: texto });
const esquemaDoBlocoDaOportunidade = z.object({ caso: z.object({ id: z.string(), ciclo: z.number().catch(1), revisao: z.string(), analise: z.string(), resumo: texto }).nullish().catch(null) });
const esquemaDoBlocoDaConversa = z.object({
  itens: lista(z.object({ id: z.string(), nome: z.string().catch(''), ocorridaEm: texto, analise: z.string(), revisao: z.string(), novaEvidencia: z.boolean().catch(false), vinculo: z.string().catch('conversa') })),
});
const esquemaDoAnalisar = z.object({ nova: z.boolean() });
const esquemaDaPerda = z.object({ casoId: z.string() });
const esquemaDasPessoas = lista(z.object({ id: z.string(), name: z.string() }));

// ----- keys and reads

/** The filters of the summary, the list and the improvement area, empty ones left out. */
export interface Filtro {
  de: string;
  ate: string;
  moeda?: string;
  motivo?: string;
  revisao?: string;
  retomada?: string;
  ownerUserId?: string;
  termo?: string;
}

const R = raizes.analiseDePerdas;
export const chavesDePerdas = {
  todas: [R] as const,
  config: [R, 'config'] as const,
  resumo: (f: Filtro) => [R, 'resumo', f] as const,
  casos: (f: Filtro, pagina: number) => [R, 'casos', f, pagina] as const,
  caso: (id: string) => [R, 'caso', id] as const,
  evidencias: (id: string) => [R, 'caso', id, 'evidencias'] as const,
  planos: (status: string) => [R, 'planos', status] as const,
  melhoria: (de: string, ate: string) => [R, 'melhoria', { de, ate }] as const,
  visaoGeral: [R, 'visao-geral'] as const,
  oportunidade: (id: string) => [R, 'oportunidade', id] as const,
  conversa: (id: string) => [R, 'conversa', id] as const,
  pessoas: [R, 'pessoas'] as const,
};

const consulta = (f: Partial<Filtro>) => Object.fromEntries(Object.entries(f).filter(([, v]) => v !== undefined && v !== ''));
const caminhoDoCaso = (id: string, resto = '') => `/analise-de-perdas/casos/${encodeURIComponent(id)}${resto}`;
const caminhoDoPlano = (id: string, resto = '') => `/analise-de-perdas/planos/${encodeURIComponent(id)}${resto}`;

export const configQuery = (api: ApiClient) => queryOptions({ queryKey: chavesDePerdas.config, queryFn: () => api.get('/analise-de-perdas/config', esquemaDaConfig), staleTime: 60_000 });
const resumoQuery = (api: ApiClient, f: Filtro) =>
  queryOptions({ queryKey: chavesDePerdas.resumo(f), queryFn: () => api.get('/analise-de-perdas/resumo', esquemaDoResumo, consulta(f)), placeholderData: keepPreviousData });
const casosQuery = (api: ApiClient, f: Filtro, pagina: number) =>
  queryOptions({ queryKey: chavesDePerdas.casos(f, pagina), queryFn: () => api.get('/analise-de-perdas/casos', esquemaDaPagina, { ...consulta(f), pagina }), placeholderData: keepPreviousData });
/** An open case is read again every 5 s while its analysis is queued or running, and no more after. */
export const casoQuery = (api: ApiClient, id: string) =>
  queryOptions({
    queryKey: chavesDePerdas.caso(id),
    queryFn: () => api.get(caminhoDoCaso(id), esquemaDoCaso),
    refetchInterval: (q) => (relendo(q.state.data?.caso.analise) ? 5_000 : false),
  });
const evidenciasQuery = (api: ApiClient, id: string) => queryOptions({ queryKey: chavesDePerdas.evidencias(id), queryFn: () => api.get(caminhoDoCaso(id, '/evidencias'), esquemaDasEvidencias) });
const planosQuery = (api: ApiClient, status: string) =>
  queryOptions({ queryKey: chavesDePerdas.planos(status), queryFn: () => api.get('/analise-de-perdas/planos', esquemaDosPlanos, { status: status || undefined }) });
const melhoriaQuery = (api: ApiClient, de: string, ate: string) =>
  queryOptions({ queryKey: chavesDePerdas.melhoria(de, ate), queryFn: () => api.get('/analise-de-perdas/melhoria', esquemaDaMelhoria, { de, ate }) });
// The blocks shown inside other screens fail quietly and at once: no retry.
const blocoDoCrmQuery = (api: ApiClient) =>
  queryOptions({ queryKey: chavesDePerdas.visaoGeral, queryFn: () => api.get('/analise-de-perdas/visao-geral', esquemaDoBlocoDoCrm), staleTime: 60_000, retry: false });
const blocoDaOportunidadeQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDePerdas.oportunidade(id), queryFn: () => api.get(`/analise-de-perdas/oportunidades/${encodeURIComponent(id)}`, esquemaDoBlocoDaOportunidade), retry: false });
const blocoDaConversaQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDePerdas.conversa(id), queryFn: () => api.get(`/analise-de-perdas/conversas/${encodeURIComponent(id)}`, esquemaDoBlocoDaConversa), staleTime: 60_000, retry: false });
const pessoasQuery = (api: ApiClient) => queryOptions({ queryKey: chavesDePerdas.pessoas, queryFn: () => api.get('/users', esquemaDasPessoas), staleTime: 60_000 });

export const useConfigDePerdas = () => useQuery(configQuery(useApi()));
export const useResumo = (f: Filtro) => useQuery(resumoQuery(useApi(), f));
export const useCasos = (f: Filtro, pagina: number) => useQuery(casosQuery(useApi(), f, pagina));
export const useCaso = (id: string) => useQuery(casoQuery(useApi(), id));
export const useEvidencias = (id: string) => useQuery(evidenciasQuery(useApi(), id));
export const usePlanos = (status: string) => useQuery(planosQuery(useApi(), status));
export const useMelhoria = (de: string, ate: string) => useQuery(melhoriaQuery(useApi(), de, ate));
export const useBlocoDoCrm = (ligado: boolean) => useQuery({ ...blocoDoCrmQuery(useApi()), enabled: ligado });
export const useBlocoDaOportunidade = (id: string, ligado: boolean) => useQuery({ ...blocoDaOportunidadeQuery(useApi(), id), enabled: ligado });
export const useBlocoDaConversa = (id: string, ligado: boolean) => useQuery({ ...blocoDaConversaQuery(useApi(), id), enabled: ligado });
export const usePessoas = (ligado: boolean) => useQuery({ ...pessoasQuery(useApi()), enabled: ligado });

// ----- writes

/** Every write reloads the whole feature; a loss and a plan's activity also change the CRM. */
function useEscrita<A, R>(fazer: (api: ApiClient, a: A) => Promise<R>, tambemOCrm = false) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (a: A) => fazer(api, a),
    onSettled: () => marcarVelho(consultas, tambemOCrm),
  });
}

function marcarVelho(consultas: QueryClient, tambemOCrm: boolean): Promise<unknown> {
  const perdas = consultas.invalidateQueries({ queryKey: chavesDePerdas.todas });
  return tambemOCrm ? Promise.all([perdas, marcarCrmComoVelho(consultas)]) : perdas;
}

export interface NovaRevisao {
  casoId: string;
  decisao: string;
  justificativa: string;
  motivoPrimario?: string;
  /** The version the person opened the form on, never the one read later. */
  revisaoEsperada: number;
}
export const useRevisar = () =>
  useEscrita((api, { casoId, motivoPrimario, ...r }: NovaRevisao) =>
    api.post(caminhoDoCaso(casoId, '/revisoes'), { ...r, ...(r.decisao === 'corrigir' ? { motivoPrimario } : {}) }, esquemaDoCaso),
  );
export const useContextualizar = () =>
  useEscrita((api, { casoId, ...r }: { casoId: string; texto: string; natureza: string; revisaoEsperada: number }) => api.post(caminhoDoCaso(casoId, '/contestacoes'), r, esquemaDoCaso));
export const useSolicitarAnalise = () => useEscrita((api, casoId: string) => api.post(caminhoDoCaso(casoId, '/analisar'), {}, esquemaDoAnalisar));
export const useCriarPlano = () =>
  useEscrita((api, { casoId, ...r }: { casoId: string; condicao: string; acaoPreparatoria: string | null; prazo: string | null }) => api.post(caminhoDoCaso(casoId, '/planos'), r, esquemaDoPlano));
export const useEditarPlano = () =>
  useEscrita((api, { id, ...r }: { id: string; versaoEsperada: number; rascunho: string }) => api.patch(caminhoDoPlano(id), r, esquemaDoPlano));
export const useTransicao = () =>
  useEscrita((api, { id, ...r }: { id: string; para: string; versaoEsperada: number; nota: string | null }) => api.post(caminhoDoPlano(id, '/transicao'), r, esquemaDoPlano));
export const useAtividadeDoPlano = () =>
  useEscrita((api, { id, versaoEsperada }: { id: string; versaoEsperada: number }) => api.post(caminhoDoPlano(id, '/atividades'), { versaoEsperada }, esquemaDoPlano), true);
export const usePerderComAnalise = () =>
  useEscrita((api, { id, corpo }: { id: string; corpo: Record<string, unknown> }) => api.post(`/analise-de-perdas/oportunidades/${encodeURIComponent(id)}/perder`, corpo, esquemaDaPerda), true);
