// The 360 record's reads and writes: the CRM summary of one customer, the CRM update, the customer's
// documents and the intelligence tab.
import { keepPreviousData, queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../../api/chaves';
import type { ApiClient } from '../../api/cliente';
import { enviarArquivo } from '../../api/envio-de-arquivo';
import { fraseDoServidor } from '../../api/erros';
import { useApi } from '../../api/useApi';
import { marcarCrmComoVelho } from '../../crm/api';
import { esquemaDaPagina, listaTolerante } from '../../crm/esquemas';
import { textoDoErro } from '../../crm/regras';
import { mostrarToast } from '../../ui/toasts';
import { esquemaDoCliente, marcarClientesComoVelhos } from '../api';

const texto = z.string().nullish().catch(null).transform((v) => v ?? null);
const numero = z.number().nullish().catch(null).transform((v) => v ?? 0);

const esquemaDoResumo = z.object({
  origem: texto,
  ultimaConversa: z.object({ id: z.string().min(1), status: texto, lastMessageAt: texto }).nullish().catch(null).transform((v) => v ?? null),
  saude: z
    .object({ score: z.number().catch(0), nivel: texto, fatores: listaTolerante(z.object({ rotulo: z.string(), efeito: z.number().catch(0) })) })
    .catch({ score: 0, nivel: null, fatores: [] }),
  cliente: z.object({
    crmStatus: texto,
    organizationId: texto,
    organization: z.object({ id: z.string().min(1), tradeName: texto, legalName: texto }).nullish().catch(null).transform((v) => v ?? null),
    email: texto,
    ownerUserId: texto,
    owner: z.object({ name: texto }).nullish().catch(null).transform((v) => v ?? null),
  }),
  papel: z.object({ jobTitle: texto, buyingRole: texto }).nullish().catch(null).transform((v) => v ?? null),
  pipeline: z
    .object({
      abertas: listaTolerante(z.object({ id: z.string().min(1), name: texto, pipelineStage: z.object({ name: texto }).nullish().catch(null), estimatedValue: z.number().nullish().catch(null) })),
      ganhas: numero,
      valorGanho: numero,
      valorEmPipeline: numero,
    })
    .catch({ abertas: [], ganhas: 0, valorGanho: 0, valorEmPipeline: 0 }),
  vendasRegistradas: z.object({ quantidade: numero, totalCentavos: numero }).catch({ quantidade: 0, totalCentavos: 0 }),
  proximaAtividade: z
    .object({ type: texto, title: texto, dueAt: texto, assignee: z.object({ name: texto }).nullish().catch(null) })
    .nullish()
    .catch(null)
    .transform((v) => v ?? null),
  produtos: listaTolerante(z.object({ name: z.string() })),
});
export type ResumoDoCrm = z.output<typeof esquemaDoResumo>;

export const GRUPOS_DA_LINHA = [
  ['todos', 'Todos'], ['conversas', 'Conversas'], ['crm', 'CRM'], ['atividades', 'Atividades'],
  ['documentos', 'Documentos'], ['automacao', 'Automação'], ['ia', 'IA'], ['sistema', 'Sistema'],
] as const;
export type GrupoDaLinha = (typeof GRUPOS_DA_LINHA)[number][0];

const esquemaDaLinha = listaTolerante(
  z.object({
    grupo: texto,
    tipo: texto,
    titulo: z.string(),
    detalhe: texto,
    quando: texto,
    ref: z.object({ entidade: texto, id: z.string().min(1) }).nullish().catch(null).transform((v) => v ?? null),
  }),
);

const esquemaDasAtividades = listaTolerante(
  z.object({
    id: z.string().min(1),
    type: texto,
    title: z.string(),
    status: texto,
    dueAt: texto,
    completedAt: texto,
    assignee: z.object({ name: texto }).nullish().catch(null).transform((v) => v ?? null),
  }),
);
export type AtividadeDoCliente = z.output<typeof esquemaDasAtividades>[number];

const esquemaDosDocumentos = listaTolerante(z.object({ referenciaId: z.string().min(1), id: z.string().min(1), nome: z.string().catch('Sem nome'), anexadoEm: texto }));

/** The file centre answers a list or {`itens`}, each named by `nome` or `nomeApresentado`. */
const esquemaDaBuscaDeArquivos = z.preprocess(
  (v) => (Array.isArray(v) ? v : (v as { itens?: unknown } | null)?.itens),
  listaTolerante(z.object({ id: z.string().min(1), nome: texto, nomeApresentado: texto }).transform((a) => ({ id: a.id, nome: a.nomeApresentado || a.nome || 'Sem nome' }))),
);

const esquemaDoEnvio = z.object({
  criados: listaTolerante(z.object({ id: z.string().min(1), nome: z.string().catch('') })),
  recusados: listaTolerante(z.object({ nome: z.string().catch(''), motivo: z.string().catch('') })),
});

const esquemaDasMemorias = listaTolerante(z.object({ id: z.string().catch(''), content: z.string(), source: texto, createdAt: texto }));
const esquemaDosSinais = listaTolerante(z.object({ movementId: z.string().min(1), cliente: z.object({ id: z.string() }), titulo: z.string(), resumo: texto }));
const esquemaDoResumoDaConta = z.object({ resumo: z.string().catch(''), situacao: listaTolerante(z.string()), ultimaObjecao: texto, proximoPasso: texto });

export const chavesDoRegistro = {
  resumo: (id: string) => [raizes.crm, 'cliente', id, 'resumo'] as const,
  documentos: (id: string) => [raizes.crm, 'documentos', 'crm_cliente', id] as const,
  buscaDeArquivos: (q: string) => [raizes.arquivos, 'busca', q] as const,
  memorias: (id: string) => [raizes.crm, 'memorias', id] as const,
  sugestoes: [raizes.crm, 'sugestoes'] as const,
  oportunidades: (id: string) => [raizes.crm, 'cliente', id, 'oportunidades'] as const,
  atividades: (id: string) => [raizes.crm, 'cliente', id, 'atividades'] as const,
  linha: (id: string, filtro: GrupoDaLinha) => [raizes.crm, 'cliente', id, 'timeline', filtro] as const,
};

export const resumoQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDoRegistro.resumo(id), queryFn: () => api.get(`/crm/customers/${encodeURIComponent(id)}/resumo`, esquemaDoResumo) });

export const linhaQuery = (api: ApiClient, id: string, filtro: GrupoDaLinha) =>
  queryOptions({
    queryKey: chavesDoRegistro.linha(id, filtro),
    queryFn: () => api.get(`/crm/customers/${encodeURIComponent(id)}/timeline`, esquemaDaLinha, { filtro }),
    placeholderData: keepPreviousData,
  });

/** Every deal of the customer the person sees, closed ones too. */
export const oportunidadesDoClienteQuery = (api: ApiClient, id: string) =>
  queryOptions({
    queryKey: chavesDoRegistro.oportunidades(id),
    queryFn: () => api.post('/crm/opportunities/pagina', { customerId: id, status: ['open', 'on_hold', 'won', 'lost'], ordem: 'recente', limite: 50 }, esquemaDaPagina),
  });

export const atividadesDoClienteQuery = (api: ApiClient, id: string) =>
  queryOptions({
    queryKey: chavesDoRegistro.atividades(id),
    queryFn: () => api.get('/crm/activities', esquemaDasAtividades, { filtro: 'todas', customerId: id, limite: 100 }),
  });

export const documentosQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDoRegistro.documentos(id), queryFn: () => api.get('/crm/documents', esquemaDosDocumentos, { tipo: 'crm_cliente', refId: id }) });

export const buscaDeArquivosQuery = (api: ApiClient, q: string) =>
  queryOptions({ queryKey: chavesDoRegistro.buscaDeArquivos(q), queryFn: () => api.get('/arquivos', esquemaDaBuscaDeArquivos, { q, limit: 10 }), placeholderData: keepPreviousData });

export const memoriasQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDoRegistro.memorias(id), queryFn: () => api.get('/crm/intelligence/memories', esquemaDasMemorias, { customerId: id }) });

export const sugestoesQuery = (api: ApiClient) => queryOptions({ queryKey: chavesDoRegistro.sugestoes, queryFn: () => api.get('/crm/intelligence/suggestions', esquemaDosSinais) });

export const useResumoDoCrm = (id: string) => useQuery(resumoQuery(useApi(), id));
export const useDocumentosDoCliente = (id: string) => useQuery(documentosQuery(useApi(), id));
/** Asked only while the attach box is open and the text has two characters or more. */
export const useBuscaDeArquivos = (q: string, ligada: boolean) => useQuery({ ...buscaDeArquivosQuery(useApi(), q), enabled: ligada && q.length >= 2 });
export const useMemoriasDoCliente = (id: string) => useQuery(memoriasQuery(useApi(), id));
/** The company's pending signals, this customer's among them. */
export const useSinaisDoCliente = (id: string) => useQuery({ ...sugestoesQuery(useApi()), select: (l) => l.filter((s) => s.cliente.id === id) });

/** POST ".../summary/{id}": one model call per click; nothing else goes stale. */
export function useResumoDaConta(id: string) {
  const api = useApi();
  return useMutation({
    mutationFn: () => api.post(`/crm/intelligence/summary/${encodeURIComponent(id)}`, {}, esquemaDoResumoDaConta),
    onError: (erro) => mostrarToast({ tom: 'erro', titulo: textoDoErro(erro, 'Não foi possível gerar o resumo.') }),
  });
}

const anexar = (api: ApiClient, id: string, arquivoId: string) => api.post('/crm/documents', { tipo: 'crm_cliente', refId: id, arquivoId }, z.unknown());

/** A file already in the file centre, attached to the customer. */
export function useAnexarAoCliente(id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (arquivoId: string) => anexar(api, id, arquivoId),
    onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Documento anexado.' }),
    onError: (erro) => mostrarToast({ tom: 'erro', titulo: textoDoErro(erro, 'Não foi possível anexar o documento.') }),
    onSettled: () => marcarCrmComoVelho(consultas),
  });
}

export interface EnvioAoCliente {
  arquivos: File[];
  aoProgredir: (fracao: number) => void;
}

/**
 * New files go up to the company's file centre in one request, then each one the centre took is attached
 * in turn. What did not go up, or went up but was not attached, comes back with its reason.
 */
export function useEnviarAoCliente(id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: async ({ arquivos, aoProgredir }: EnvioAoCliente) => {
      const corpo = new FormData();
      corpo.set('escopo', 'empresa');
      for (const a of arquivos) corpo.append('files', a);
      const { criados, recusados } = await enviarArquivo(api, { path: '/arquivos', corpo, aoProgredir: (enviados, total) => aoProgredir(total ? enviados / total : 0) }, esquemaDoEnvio);
      const falhas = [...recusados];
      let anexados = 0;
      for (const c of criados) {
        try {
          await anexar(api, id, c.id);
          anexados += 1;
        } catch (erro) {
          falhas.push({ nome: c.nome, motivo: fraseDoServidor(erro, 'Subiu para a Central de Arquivos, mas não foi anexado.') });
        }
      }
      return { anexados, falhas };
    },
    onSuccess: ({ anexados }) => {
      if (anexados > 0) mostrarToast({ tom: 'sucesso', titulo: anexados === 1 ? 'Documento anexado.' : `${anexados} documentos anexados.` });
    },
    onError: (erro) => mostrarToast({ tom: 'erro', titulo: textoDoErro(erro, 'Não foi possível enviar o arquivo.') }),
    onSettled: () => Promise.all([marcarCrmComoVelho(consultas), consultas.invalidateQueries({ queryKey: [raizes.arquivos] })]),
  });
}
export const useOportunidadesDoCliente = (id: string) => useQuery(oportunidadesDoClienteQuery(useApi(), id));
export const useAtividadesDoCliente = (id: string, ligado: boolean) => useQuery({ ...atividadesDoClienteQuery(useApi(), id), enabled: ligado });

/** POST "/crm/notes" on the customer; the timeline shows it once the CRM reads again. */
export function useNotaNoCliente(id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (body: string) => api.post('/crm/notes', { body, customerId: id }, z.unknown()),
    onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Nota registrada.' }),
    onError: (erro) => mostrarToast({ tom: 'erro', titulo: textoDoErro(erro, 'Não foi possível registrar a nota.') }),
    onSettled: () => marcarCrmComoVelho(consultas),
  });
}
export const useLinhaDoCrm = (id: string, filtro: GrupoDaLinha) => useQuery(linhaQuery(useApi(), id, filtro));

/** What the CRM update sends: only the fields named. */
export interface MudancaNoCrm {
  organizationId?: string | null;
  email?: string | null;
  crmStatus?: 'lead' | 'active' | 'inactive';
  isVip?: boolean;
  ownerUserId?: string;
}

/** PATCH "/crm/customers/{id}"; the CRM and the customers' lists follow it. */
export function useAtualizarNoCrm(id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (mudanca: MudancaNoCrm) => api.patch(`/crm/customers/${encodeURIComponent(id)}`, mudanca, esquemaDoCliente),
    onSettled: () => Promise.all([marcarCrmComoVelho(consultas), marcarClientesComoVelhos(consultas)]),
  });
}
