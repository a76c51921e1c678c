// Customers' reads and writes: answers parsed at the boundary, the key factory, freshness, and the writes
// with what each marks stale.
import { infiniteQueryOptions, keepPreviousData, queryOptions, useInfiniteQuery, useMutation, useQuery, useQueryClient, type InfiniteData, type QueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { useAplicacao } from '../aplicacao/contexto';
import { raizes } from '../api/chaves';
import type { ApiClient } from '../api/cliente';
import { useApi } from '../api/useApi';
import { marcarCrmComoVelho } from '../crm/api';
import { listaTolerante } from '../crm/esquemas';
import { abrirNumero, digitosDe, numeroParaEnviar } from './telefone';

const texto = z.string().nullish().catch(null).transform((v) => v ?? null);
const booleano = z.boolean().nullish().catch(null).transform((v) => v === true);

/** Only an https address or an inline JPEG, PNG or WebP becomes a picture; anything else shows initials. */
export const imagemSegura = (url: unknown): string | null =>
  typeof url === 'string' && (/^https:\/\//i.test(url) || /^data:image\/(jpeg|png|webp);base64,[a-z0-9+/=\s]+$/i.test(url)) ? url : null;

const esquemaDosMetadados = z
  .unknown()
  .optional()
  .transform((m) => (m && typeof m === 'object' && !Array.isArray(m) ? (m as Record<string, unknown>) : {}))
  .transform((m) => {
    const t = (k: string) => (typeof m[k] === 'string' && (m[k] as string).trim() ? (m[k] as string) : null);
    return {
      avatarUrl: imagemSegura(m.avatarUrl),
      email: t('email'), landline: t('landline'), gender: t('gender'), address: t('address'), complement: t('complement'),
      city: t('city'), state: t('state'), zip: t('zip'), country: t('country'), notes: t('notes'),
      blocked: m.blocked === true,
    };
  });

const esquemaDaEtiqueta = z.object({ id: z.string().min(1), nome: z.string(), cor: z.string().catch('#64748b'), arquivada: booleano });
export type EtiquetaDoCliente = z.output<typeof esquemaDaEtiqueta>;
/** A customer's tags come as links, each holding its tag: in the record and from "/etiquetas/clientes/{id}" alike. */
const esquemaDasEtiquetasDoCliente = listaTolerante(z.object({ etiqueta: esquemaDaEtiqueta }).transform((e) => e.etiqueta));

const esquemaDaConversa = z.object({
  id: z.string().min(1),
  channel: texto,
  status: texto,
  updatedAt: texto,
  messages: listaTolerante(z.object({ content: texto, createdAt: texto, senderType: texto, messageType: texto })),
});

export const esquemaDoCliente = z.object({
  id: z.string().min(1),
  name: texto,
  phoneNumber: texto,
  phoneVisibility: z.unknown().optional().transform((v) => (v === 'masked' ? 'masked' : 'full')),
  leadTemperature: z.enum(['hot', 'warm', 'cold']).nullish().catch(null).transform((v) => v ?? null),
  channels: z.array(z.string()).nullish().catch(null).transform((v) => v ?? []),
  lastInteractionAt: texto,
  createdAt: texto,
  isVip: booleano,
  crmStatus: texto,
  metadata: esquemaDosMetadados,
  conversations: listaTolerante(esquemaDaConversa),
  etiquetas: esquemaDasEtiquetasDoCliente,
});
export type Cliente = z.output<typeof esquemaDoCliente>;

/** The name, else the phone, as every screen titles a customer. */
export const nomeDoCliente = (c: Pick<Cliente, 'name' | 'phoneNumber'>) => c.name?.trim() || c.phoneNumber || 'Sem telefone';
/** The last contact: the record's own, else the newest conversation's. */
export const ultimoContatoDe = (c: Cliente) => c.lastInteractionAt ?? c.conversations[0]?.updatedAt ?? null;

const esquemaDaPagina = z.object({
  itens: listaTolerante(esquemaDoCliente),
  total: z.number().catch(0),
  totalSemFiltro: z.number().catch(0),
  facetas: z
    .object({
      canais: listaTolerante(z.object({ canal: z.string().nullish().transform((v) => v ?? '') })),
      temperaturas: listaTolerante(z.object({ temperatura: texto, quantidade: z.number().catch(0) })),
    })
    .catch({ canais: [], temperaturas: [] }),
  proximoCursor: texto,
});

export type Operador = 'igual' | 'contem' | 'maior' | 'menor' | 'entre' | 'qualquer_uma' | 'preenchido' | 'nao_preenchido';
export interface CondicaoDeCampo {
  chave: string;
  operador: Operador;
  valor?: string | string[] | boolean;
}
export interface FiltroDeClientes {
  termo?: string;
  canal?: string;
  temperatura?: 'hot' | 'warm' | 'cold';
  campos?: CondicaoDeCampo[];
  etiquetas?: string[];
  etiquetasModo?: 'qualquer' | 'todas' | 'sem';
  ordem: 'recente' | 'nome';
}
export const POR_PAGINA = 40;

export const VISOES_DO_CRM = [
  ['todos', 'Todos'], ['pessoas', 'Pessoas'], ['empresas', 'Empresas'], ['sem_responsavel', 'Sem responsável'],
  ['sem_interacao', 'Sem interação'], ['vip', 'VIP'], ['em_risco', 'Em risco'], ['arquivados', 'Arquivados'],
] as const;
export type VisaoDoCrm = (typeof VISOES_DO_CRM)[number][0];
export type SituacaoNoCrm = 'lead' | 'active' | 'inactive' | 'archived';
export interface FiltroDoCrm {
  visao: VisaoDoCrm;
  termo?: string;
  ownerUserId?: string;
  crmStatus?: SituacaoNoCrm;
}
const nomeEId = z.object({ id: z.string().nullish(), nome: texto });
const esquemaDaPessoaDoCrm = esquemaDoCliente.extend({
  crm: z
    .object({
      organizacao: nomeEId.nullish().catch(null).transform((v) => v ?? null),
      responsavel: nomeEId.nullish().catch(null).transform((v) => v ?? null),
      proximaAtividade: z.object({ titulo: texto, dueAt: texto }).nullish().catch(null).transform((v) => v ?? null),
      oportunidadesAbertas: z.number().catch(0),
      valorEmPipeline: z.number().nullish().catch(null).transform((v) => v ?? null),
    })
    .catch({ organizacao: null, responsavel: null, proximaAtividade: null, oportunidadesAbertas: 0, valorEmPipeline: null }),
});
export type PessoaDoCrm = z.output<typeof esquemaDaPessoaDoCrm>;
const esquemaDaPaginaDoCrm = z.object({
  itens: listaTolerante(esquemaDaPessoaDoCrm),
  total: z.number().catch(0),
  totalSemFiltro: z.number().catch(0),
  contagens: z.record(z.string(), z.number()).catch({}),
  proximoCursor: texto,
});

export const TIPOS_DE_CAMPO = ['texto_curto', 'texto_longo', 'numero', 'monetario', 'data', 'sim_nao', 'selecao_unica', 'selecao_multipla', 'url', 'email'] as const;
export type TipoDeCampo = (typeof TIPOS_DE_CAMPO)[number];
const esquemaDaOpcao = z.object({ id: z.string(), rotulo: z.string(), ativa: z.boolean().catch(true) });
const esquemaDoCampoAtivo = z.object({ chave: z.string().min(1), rotulo: z.string(), tipo: z.enum(TIPOS_DE_CAMPO), opcoes: listaTolerante(esquemaDaOpcao) });
export type CampoAtivo = z.output<typeof esquemaDoCampoAtivo>;
const esquemaDosCampos = z.object({ campos: listaTolerante(esquemaDoCampoAtivo) });

const esquemaDoCampoDoCliente = esquemaDoCampoAtivo.extend({
  valor: z.union([z.string(), z.boolean(), z.number().transform(String), z.array(z.string())]).nullish().catch(null).transform((v) => v ?? null),
  texto,
  revisao: z.number().nullish().catch(null).transform((v) => v ?? null),
  podeEditar: booleano,
  atualizadoEm: texto,
  origem: texto,
  autorNome: texto,
});
export type CampoDoCliente = z.output<typeof esquemaDoCampoDoCliente>;
export type ValorDeCampo = CampoDoCliente['valor'];
const esquemaDaFicha = z.object({ campos: listaTolerante(esquemaDoCampoDoCliente) });
const esquemaDaGravacao = z.object({
  gravados: z.array(z.string()).catch([]),
  recusados: listaTolerante(z.object({ chave: z.string(), motivo: z.string().catch('Recusado.') })),
});
export type RespostaDaGravacao = z.output<typeof esquemaDaGravacao>;

const esquemaDaEtiquetaDisponivel = z.object({ id: z.string().min(1), nome: z.string(), cor: z.string().catch('#64748b'), descricao: texto, aplicacao: texto });

const itemDoContexto = z.object({ id: z.string(), titulo: texto, nome: texto, channel: texto, updatedAt: texto, etapa: texto, valor: texto, dueAt: texto });
const blocoDoContexto = z.object({ fonte: texto, itens: listaTolerante(itemDoContexto) }).catch({ fonte: null, itens: [] });
const esquemaDoContexto = z.object({
  proximaAtividade: itemDoContexto.nullish().catch(null).transform((v) => v ?? null),
  atividadesVencidas: z.number().catch(0),
  oportunidades: blocoDoContexto,
  carteiras: blocoDoContexto,
  conversas: blocoDoContexto,
});

const esquemaDaMemoria = z.object({ id: z.string(), content: texto, createdAt: texto });
const esquemaDaOportunidade = z.object({
  id: z.string(),
  name: texto,
  estimatedValue: z.union([z.number(), z.string()]).nullish().catch(null).transform((v) => (v === null || v === undefined || v === '' ? null : Number(v))),
  stage: texto,
  aiRead: texto,
  confidence: z.number().nullish().catch(null).transform((v) => v ?? null),
});
const esquemaDaConversaDoCliente = z.object({ id: z.string(), channel: texto, status: texto, updatedAt: texto });
const esquemaDoMomento = z.object({ id: z.string(), type: texto, title: texto, occurredAt: texto, value: z.number().nullish().catch(null).transform((v) => v ?? null) });
const LEITURAS = {
  memories: listaTolerante(esquemaDaMemoria),
  opportunities: listaTolerante(esquemaDaOportunidade),
  conversations: listaTolerante(esquemaDaConversaDoCliente),
  timeline: listaTolerante(esquemaDoMomento),
};
type Leitura = keyof typeof LEITURAS;

export const chavesDeClientes = {
  todas: [raizes.clientes] as const,
  paginas: (f: FiltroDeClientes) => [raizes.clientes, 'pagina', f] as const,
  um: (id: string) => [raizes.clientes, id] as const,
  leitura: (id: string, qual: Leitura) => [raizes.clientes, id, qual] as const,
  camposAtivos: [raizes.dadosDoCliente, 'campos', 'ativo'] as const,
  ficha: (id: string) => [raizes.dadosDoCliente, 'ficha', id] as const,
  etiquetas: (id: string) => [raizes.etiquetas, 'clientes', id] as const,
  disponiveis: [raizes.etiquetas, 'disponiveis', 'cliente'] as const,
  contexto: (id: string) => [raizes.contextoDoCliente, id] as const,
  pessoasDoCrm: (f: FiltroDoCrm) => [raizes.crm, 'clientes', f] as const,
  empresas: (params: { termo: string; limite: number }) => [raizes.crm, 'organizacoes', params] as const,
  empresa: (id: string) => [raizes.crm, 'organizacao', id] as const,
  mesmoNumero: (numero: string) => [raizes.clientes, 'mesmo-numero', numero] as const,
  carteirasParaAdicionar: (q: string) => [raizes.carteiras, 'onde-posso-adicionar', q] as const,
};

const caminho = (id: string, resto = '') => `/customers/${encodeURIComponent(id)}${resto}`;

/**
 * A write marks every customer read stale, and the list goes back to its first page first: a refetch reads
 * each loaded page again one after another (50 pages, 50 reads), while a write may have moved any row past
 * the first page anyway. Keeping fewer pages (`maxPages`) would instead drop the rows above as one loads more.
 */
export function marcarClientesComoVelhos(consultas: QueryClient): Promise<void> {
  consultas.setQueriesData<InfiniteData<unknown, string | null>>({ queryKey: [raizes.clientes, 'pagina'] }, (d) =>
    Array.isArray(d?.pages) && d.pages.length > 1 ? { pages: d.pages.slice(0, 1), pageParams: d.pageParams.slice(0, 1) } : d,
  );
  return consultas.invalidateQueries({ queryKey: chavesDeClientes.todas });
}

export const paginasDeClientesQuery = (api: ApiClient, filtro: FiltroDeClientes) =>
  infiniteQueryOptions({
    queryKey: chavesDeClientes.paginas(filtro),
    queryFn: ({ pageParam }) => api.post('/customers/pagina', { ...filtro, limite: POR_PAGINA, ...(pageParam ? { cursor: pageParam } : {}) }, esquemaDaPagina),
    initialPageParam: null as string | null,
    getNextPageParam: (ultima) => ultima.proximoCursor,
    // The rows on screen stay while another filter loads.
    placeholderData: keepPreviousData,
  });

export const clienteQuery = (api: ApiClient, id: string) => queryOptions({ queryKey: chavesDeClientes.um(id), queryFn: () => api.get(caminho(id), esquemaDoCliente) });
export const camposAtivosQuery = (api: ApiClient) =>
  queryOptions({ queryKey: chavesDeClientes.camposAtivos, queryFn: () => api.get('/dados-do-cliente/campos', esquemaDosCampos, { estado: 'ativo' }), select: (r) => r.campos });
export const fichaQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDeClientes.ficha(id), queryFn: () => api.get(`/dados-do-cliente/clientes/${encodeURIComponent(id)}`, esquemaDaFicha), select: (r) => r.campos });
export const etiquetasDoClienteQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDeClientes.etiquetas(id), queryFn: () => api.get(`/etiquetas/clientes/${encodeURIComponent(id)}`, esquemaDasEtiquetasDoCliente) });
export const etiquetasDisponiveisQuery = (api: ApiClient) =>
  queryOptions({
    queryKey: chavesDeClientes.disponiveis,
    queryFn: () => api.get('/etiquetas/disponiveis', listaTolerante(esquemaDaEtiquetaDisponivel), { destino: 'cliente' }),
    // Conversation-only tags never go on a customer.
    select: (lista) => lista.filter((e) => e.aplicacao !== 'conversas'),
    staleTime: 30_000,
  });
export const contextoQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDeClientes.contexto(id), queryFn: () => api.get(`/busca/contexto/cliente/${encodeURIComponent(id)}`, esquemaDoContexto), staleTime: 15_000, retry: false });

/** The customer that already has `numero` ("+" and digits), to offer opening it instead of a second one. */
export function useContatoComONumero(numero: string | null) {
  const api = useApi();
  return useQuery({
    queryKey: chavesDeClientes.mesmoNumero(numero ?? ''),
    queryFn: () => api.post('/customers/pagina', { termo: digitosDe(numero), ordem: 'recente', limite: 10 }, esquemaDaPagina),
    select: (r) => r.itens.find((c) => c.phoneVisibility !== 'masked' && numeroParaEnviar(abrirNumero(c.phoneNumber)) === numero) ?? null,
    enabled: !!numero,
  });
}

/** The CRM's first page of people of one view; the rows on screen stay while another view loads. */
export function usePessoasDoCrm(filtro: FiltroDoCrm) {
  const api = useApi();
  return useQuery({
    queryKey: chavesDeClientes.pessoasDoCrm(filtro),
    queryFn: () => api.post('/crm/customers/pagina', { ...filtro, limite: POR_PAGINA }, esquemaDaPaginaDoCrm),
    placeholderData: keepPreviousData,
  });
}

const esquemaDaEmpresaCliente = z.object({
  id: z.string().min(1),
  legalName: z.string(),
  tradeName: texto,
  cnpj: texto,
  domain: texto,
  sector: texto,
  size: texto,
  renewalDate: texto,
  owner: z.object({ name: texto }).nullish().catch(null).transform((v) => v ?? null),
  contatos: z.number().catch(0),
  oportunidadesAbertas: z.number().catch(0),
  valorEmPipeline: z.number().nullish().catch(null).transform((v) => v ?? null),
});
export type EmpresaCliente = z.output<typeof esquemaDaEmpresaCliente>;
const esquemaDasEmpresas = z.object({ itens: listaTolerante(esquemaDaEmpresaCliente), total: z.number().catch(0) });

/** The customer companies, 60 at most, searched by the platform. */
export function useEmpresasClientes(termo: string) {
  const api = useApi();
  const params = { termo, limite: 60 };
  return useQuery({
    queryKey: chavesDeClientes.empresas(params),
    queryFn: () => api.get('/crm/organizations', esquemaDasEmpresas, params),
    placeholderData: keepPreviousData,
  });
}

const esquemaDoContatoDaEmpresa = z.object({
  customerId: z.string().min(1),
  customer: z.object({ name: texto }).nullish().catch(null).transform((v) => v ?? { name: null }),
  jobTitle: texto,
  department: texto,
  buyingRole: texto,
  influence: z.number().nullish().catch(null).transform((v) => v ?? null),
  isDecisionMaker: booleano,
});
const esquemaDaFichaDaEmpresa = esquemaDaEmpresaCliente.omit({ contatos: true, oportunidadesAbertas: true, valorEmPipeline: true }).extend({
  city: texto,
  state: texto,
  website: texto,
  notes: texto,
  contractStart: texto,
  contractEnd: texto,
  archivedAt: texto,
  contatos: listaTolerante(esquemaDoContatoDaEmpresa),
  opportunities: listaTolerante(
    z.object({ id: z.string(), name: texto, status: texto, pipelineStage: z.object({ name: texto }).nullish().catch(null), estimatedValue: z.number().nullish().catch(null), updatedAt: texto }),
  ),
});
export type FichaDaEmpresa = z.output<typeof esquemaDaFichaDaEmpresa>;

export function useEmpresaCliente(id: string) {
  const api = useApi();
  return useQuery({ queryKey: chavesDeClientes.empresa(id), queryFn: () => api.get(`/crm/organizations/${encodeURIComponent(id)}`, esquemaDaFichaDaEmpresa) });
}

export const usePaginasDeClientes = (filtro: FiltroDeClientes) => useInfiniteQuery(paginasDeClientesQuery(useApi(), filtro));
export const useCliente = (id: string) => useQuery(clienteQuery(useApi(), id));
function useLeitura<T>(id: string, qual: Leitura, esquema: z.ZodType<T>) {
  const api = useApi();
  return useQuery(queryOptions({ queryKey: chavesDeClientes.leitura(id, qual), queryFn: () => api.get(caminho(id, `/${qual}`), esquema) }));
}
// The simple record's side reads.
export const useMemorias = (id: string) => useLeitura(id, 'memories', LEITURAS.memories);
export const useOportunidadesDoCliente = (id: string) => useLeitura(id, 'opportunities', LEITURAS.opportunities);
export const useConversasDoCliente = (id: string) => useLeitura(id, 'conversations', LEITURAS.conversations);
export const useLinhaDoTempo = (id: string) => useLeitura(id, 'timeline', LEITURAS.timeline);
export const useCamposAtivos = () => useQuery(camposAtivosQuery(useApi()));
export const useFicha = (id: string) => useQuery(fichaQuery(useApi(), id));
export const useEtiquetasDoCliente = (id: string) => useQuery(etiquetasDoClienteQuery(useApi(), id));
export const useEtiquetasDisponiveis = () => useQuery(etiquetasDisponiveisQuery(useApi()));
export const useContextoDoCliente = (id: string) => useQuery(contextoQuery(useApi(), id));

/** The contact form's body: only what it names is sent. */
export type CamposDoContato = Partial<Record<'name' | 'phoneNumber' | 'email' | 'landline' | 'gender' | 'avatarUrl' | 'address' | 'complement' | 'city' | 'state' | 'zip' | 'country', string>> & { blocked?: boolean };

export function useCriarCliente() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (campos: CamposDoContato) => api.post('/customers', campos, esquemaDoCliente),
    onSuccess: () => marcarClientesComoVelhos(consultas),
  });
}

export function useAtualizarCliente() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: ({ id, campos }: { id: string; campos: CamposDoContato }) => api.patch(caminho(id), campos, esquemaDoCliente),
    onSuccess: (_r, { id }) => Promise.all([marcarClientesComoVelhos(consultas), consultas.invalidateQueries({ queryKey: chavesDeClientes.um(id) })]),
  });
}

export function useExcluirCliente() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (id: string) => api.delete(caminho(id), z.unknown()),
    onSuccess: () => marcarClientesComoVelhos(consultas),
  });
}

export interface ValorParaGravar {
  chave: string;
  valor: ValorDeCampo;
  revisao?: number;
}
/** Custom data: after every write, successful or not, the record's revisions are read again. */
export function useGravarFicha(id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (campos: ValorParaGravar[]) => api.put(`/dados-do-cliente/clientes/${encodeURIComponent(id)}`, { campos }, esquemaDaGravacao),
    onSettled: () => consultas.invalidateQueries({ queryKey: chavesDeClientes.ficha(id) }),
  });
}

export function useMudarEtiqueta(id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: ({ etiquetaId, aplicar }: { etiquetaId: string; aplicar: boolean }) =>
      aplicar
        ? api.post(`/etiquetas/clientes/${encodeURIComponent(id)}`, { etiquetaId }, z.unknown())
        : api.delete(`/etiquetas/clientes/${encodeURIComponent(id)}/${encodeURIComponent(etiquetaId)}`, z.unknown()),
    onSettled: () => Promise.all([consultas.invalidateQueries({ queryKey: chavesDeClientes.etiquetas(id) }), marcarClientesComoVelhos(consultas)]),
  });
}

const esquemaDasEtiquetasEmMassa = z.object({
  sucesso: z.number().catch(0),
  ignorado: z.number().catch(0),
  falha: z.number().catch(0),
  itens: listaTolerante(z.object({ clienteId: z.string().catch(''), situacao: z.string().catch(''), motivo: texto })),
});
export type EtiquetasEmMassa = z.infer<typeof esquemaDasEtiquetasEmMassa>;

/** One tag applied to or removed from the selected customers; the list is read again whatever came back. */
export function useEtiquetarEmMassa() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (pedido: { acao: 'aplicar' | 'remover'; etiquetaId: string; clienteIds: string[] }) =>
      api.request({ method: 'POST', path: '/etiquetas/massa', body: pedido, tempoLimiteMs: 120_000 }, esquemaDasEtiquetasEmMassa),
    // The CRM's people list shows the same tags.
    onSettled: () => Promise.all([marcarClientesComoVelhos(consultas), marcarCrmComoVelho(consultas)]),
  });
}

const esquemaDaCarteira = z.object({
  id: z.string().min(1),
  nome: z.string(),
  minha: booleano,
  dono: z.object({ nome: texto }).nullish().catch(null).transform((v) => v ?? { nome: null }),
  totalClientes: z.number().catch(0),
});
const esquemaDasCarteiras = z.object({ itens: listaTolerante(esquemaDaCarteira), proximoCursor: texto });
export const CARTEIRAS_POR_PAGINA = 20;

/** The portfolios the person may add customers to, 20 a page. */
export const carteirasParaAdicionarQuery = (api: ApiClient, q: string) =>
  infiniteQueryOptions({
    queryKey: chavesDeClientes.carteirasParaAdicionar(q),
    queryFn: ({ pageParam }) =>
      api.get('/carteiras/onde-posso-adicionar', esquemaDasCarteiras, { ...(q ? { q } : {}), limit: CARTEIRAS_POR_PAGINA, ...(pageParam ? { cursor: pageParam } : {}) }),
    initialPageParam: null as string | null,
    getNextPageParam: (ultima) => ultima.proximoCursor,
    placeholderData: keepPreviousData,
  });
export const useCarteirasParaAdicionar = (q: string) => useInfiniteQuery(carteirasParaAdicionarQuery(useApi(), q));

const esquemaDaAdicao = z.object({
  adicionados: z.number().catch(0),
  jaIncluidos: z.number().catch(0),
  semVaga: z.number().catch(0),
  falhas: listaTolerante(z.object({ motivo: texto })),
});
export type AdicaoNaCarteira = z.output<typeof esquemaDaAdicao>;

/** After a portfolio write the customers, the portfolios and the CRM's lists (the customer's context among them) read again. */
const depoisDaCarteira = (consultas: QueryClient) =>
  Promise.all([marcarClientesComoVelhos(consultas), consultas.invalidateQueries({ queryKey: [raizes.carteiras] }), marcarCrmComoVelho(consultas)]);

/** The selected customers into one portfolio, each on its own; one already in is not added twice. */
export function useAdicionarACarteira() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: ({ carteiraId, customerIds }: { carteiraId: string; customerIds: string[] }) =>
      api.request({ method: 'POST', path: `/carteiras/${encodeURIComponent(carteiraId)}/clientes`, body: { customerIds, origem: 'clientes' }, tempoLimiteMs: 120_000 }, esquemaDaAdicao),
    onSettled: () => depoisDaCarteira(consultas),
  });
}

/** A new portfolio of the person's own with the selected customers; answers its id. */
export function useCriarCarteira() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (corpo: { nome: string; customerIds: string[] }) => api.post('/carteiras', corpo, z.object({ id: z.string().min(1) })),
    onSuccess: () => depoisDaCarteira(consultas),
  });
}

// Customer companies' writes and the registry lookup of "Preencher pelo CNPJ". Every write marks the
// CRM stale: the list, the record and the people's company column all follow.
/** The form's body; empty optional fields go as null. */
export interface CamposDaEmpresa {
  legalName: string;
  tradeName: string | null;
  cnpj: string | null;
  domain: string | null;
  website: string | null;
  sector: string | null;
  size: string | null;
  city: string | null;
  state: string | null;
  notes: string | null;
  contractStart: string | null;
  contractEnd: string | null;
  renewalDate: string | null;
}

export interface Vinculo {
  customerId: string;
  jobTitle: string | null;
  department: string | null;
  buyingRole: string;
  influence: number;
  isDecisionMaker: boolean;
}

const caminhoDaEmpresa = (id: string, resto = '') => `/crm/organizations/${encodeURIComponent(id)}${resto}`;
const criada = z.object({ id: z.string().min(1) });

function useEscritaDaEmpresa<V, R>(executar: (api: ApiClient, v: V) => Promise<R>) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({ mutationFn: (v: V) => executar(api, v), onSettled: () => marcarCrmComoVelho(consultas) });
}

/** Creates without `id`; edits with it, sending only what changed. */
export const useSalvarEmpresa = () =>
  useEscritaDaEmpresa((api, { id, campos }: { id: string | null; campos: Partial<CamposDaEmpresa> }) =>
    id ? api.patch(caminhoDaEmpresa(id), campos, criada) : api.post('/crm/organizations', campos, criada),
  );
export const useArquivarEmpresa = () => useEscritaDaEmpresa((api, id: string) => api.delete(caminhoDaEmpresa(id), z.unknown()));
export const useVincularPessoa = () =>
  useEscritaDaEmpresa((api, { id, vinculo }: { id: string; vinculo: Vinculo }) =>
    // The role itself says decision maker, tick or not.
    api.put(caminhoDaEmpresa(id, '/contacts'), { ...vinculo, isDecisionMaker: vinculo.isDecisionMaker || vinculo.buyingRole === 'decision_maker' }, z.unknown()),
  );
export const useDesvincularPessoa = () =>
  useEscritaDaEmpresa((api, { id, customerId }: { id: string; customerId: string }) => api.delete(caminhoDaEmpresa(id, `/contacts/${encodeURIComponent(customerId)}`), z.unknown()));

const esquemaDoRegistro = z.object({
  razao_social: z.string().nullish().catch(null),
  nome_fantasia: z.string().nullish().catch(null),
  municipio: z.string().nullish().catch(null),
  uf: z.string().nullish().catch(null),
});
export interface Registrada {
  legalName: string | null;
  tradeName: string | null;
  city: string | null;
  state: string | null;
}

/**
 * The public registry's entry for a checked CNPJ (14 characters). A plain request with no credentials:
 * the session's token never leaves for another origin.
 */
export function useConsultaDoCnpj() {
  const { cnpjApiOrigin } = useAplicacao().config;
  return useMutation({
    mutationFn: async (cnpj: string): Promise<Registrada> => {
      const resposta = await fetch(`${cnpjApiOrigin}/api/cnpj/v1/${encodeURIComponent(cnpj)}`, { credentials: 'omit', signal: AbortSignal.timeout(10_000) });
      if (!resposta.ok) throw new Error(`registro respondeu ${resposta.status}`);
      const r = esquemaDoRegistro.parse(await resposta.json());
      const t = (v: string | null | undefined) => v?.trim() || null;
      return { legalName: t(r.razao_social), tradeName: t(r.nome_fantasia), city: t(r.municipio), state: t(r.uf)?.toUpperCase() ?? null };
    },
  });
}
