// The company's knowledge bases: the list, a base with its sources, a source's extraction, and the writes.
// Every write but the answer test marks the whole feature stale.
import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../api/chaves';
import type { ApiClient } from '../api/cliente';
import { enviarArquivo } from '../api/envio-de-arquivo';
import { useApi } from '../api/useApi';

const textoOuNulo = z.string().nullable().optional().catch(null);
const numeroOuNulo = z.number().nullable().optional().catch(null);

const esquemaDaBase = z.object({
  id: z.string().min(1),
  nome: z.string().catch(''),
  descricao: textoOuNulo,
  escopo: z.string().catch('pessoal'),
  status: z.string().catch('rascunho'),
  totalDeFontes: z.number().catch(0),
  fontesPublicadas: z.number().catch(0),
  ultimaPublicacao: textoOuNulo,
});
export type Base = z.infer<typeof esquemaDaBase>;

const esquemaDaFonte = z.object({
  id: z.string().min(1),
  tipo: z.string().catch('faq'),
  titulo: z.string().catch(''),
  situacao: z.string().catch(''),
  estado: z.string().catch(''),
  respondendo: z.boolean().catch(false),
});
export type Fonte = z.infer<typeof esquemaDaFonte>;

const esquemaDoDetalhe = esquemaDaBase.extend({
  podeGerir: z.boolean().catch(false),
  consumidores: z.array(z.object({ rotulo: z.string(), modo: z.string() })).catch([]),
  fontes: z.array(esquemaDaFonte).catch([]),
});

const esquemaDaPrevia = z.object({
  revisaoEmRascunho: numeroOuNulo,
  revisaoPublicada: numeroOuNulo,
  trechos: z.number().catch(0),
  paginas: numeroOuNulo,
  paginasSemTexto: numeroOuNulo,
  texto: textoOuNulo,
  truncado: z.boolean().catch(false),
});

const esquemaDoTeste = z.object({
  avisos: z.array(z.string()).catch([]),
  resposta: z.string().catch(''),
  trechos: z
    .array(z.object({ fonteId: z.string(), titulo: z.string().catch(''), baseNome: z.string().catch(''), revisao: numeroOuNulo, trecho: z.string().catch('') }))
    .catch([]),
  uso: z.object({ entrada: numeroOuNulo, saida: numeroOuNulo, latenciaMs: numeroOuNulo }).catch({ entrada: null, saida: null, latenciaMs: null }),
});

const esquemaDaPergunta = esquemaDaFonte.extend({ avisoDeDuplicidade: z.string().optional().catch(undefined) });

export const chavesDoConhecimento = {
  todas: [raizes.conhecimento] as const,
  bases: (termo: string) => [raizes.conhecimento, 'bases', { termo }] as const,
  base: (id: string) => [raizes.conhecimento, 'bases', 'detalhe', id] as const,
  previa: (id: string) => [raizes.conhecimento, 'previa', id] as const,
};

const id_ = (id: string) => encodeURIComponent(id);

export const basesQuery = (api: ApiClient, termo: string) =>
  queryOptions({
    queryKey: chavesDoConhecimento.bases(termo),
    queryFn: () => api.get('/conhecimento/bases', z.array(esquemaDaBase), termo ? { termo } : undefined),
  });
export const baseQuery = (api: ApiClient, id: string | null) =>
  queryOptions({ queryKey: chavesDoConhecimento.base(id ?? ''), queryFn: () => api.get(`/conhecimento/bases/${id_(id ?? '')}`, esquemaDoDetalhe), enabled: Boolean(id) });
export const previaQuery = (api: ApiClient, id: string) =>
  queryOptions({ queryKey: chavesDoConhecimento.previa(id), queryFn: () => api.get(`/conhecimento/fontes/${id_(id)}/previa`, esquemaDaPrevia) });

export const useBases = (termo: string) => useQuery(basesQuery(useApi(), termo));
export const useBase = (id: string | null) => useQuery(baseQuery(useApi(), id));
export const usePrevia = (id: string) => useQuery(previaQuery(useApi(), id));

function useEscritaDoConhecimento<V, R>(fazer: (api: ApiClient, v: V) => Promise<R>) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({ mutationFn: (v: V) => fazer(api, v), onSuccess: () => consultas.invalidateQueries({ queryKey: chavesDoConhecimento.todas }) });
}

export interface NovaBase {
  nome: string;
  descricao: string;
  escopo: 'empresa' | 'pessoal';
}
export const useCriarBase = () =>
  useEscritaDoConhecimento((api, b: NovaBase) =>
    api.post('/conhecimento/bases', { nome: b.nome.trim(), descricao: b.descricao.trim() || null, escopo: b.escopo }, z.object({ id: z.string() })),
  );

export interface NovaPergunta {
  baseId: string;
  pergunta: string;
  resposta: string;
  /** One per line, as typed. */
  variacoes: string;
}
export const linhas = (texto: string) => texto.split('\n').map((l) => l.trim()).filter(Boolean);
export const useAcrescentarPergunta = () =>
  useEscritaDoConhecimento((api, p: NovaPergunta) =>
    api.post(`/conhecimento/bases/${id_(p.baseId)}/perguntas`, { pergunta: p.pergunta.trim(), resposta: p.resposta.trim(), variacoes: linhas(p.variacoes) }, esquemaDaPergunta),
  );

export type AcaoDaFonte = 'publicar' | 'retirar' | 'arquivar';
export const useAcaoDaFonte = () =>
  useEscritaDoConhecimento((api, { fonteId, acao }: { fonteId: string; acao: AcaoDaFonte }) =>
    api.post(`/conhecimento/fontes/${id_(fonteId)}/${acao}`, {}, esquemaDaFonte),
  );

export const MINIMO_DO_TESTE = 3;
/** Enter runs the test only with an agent chosen and a question of at least three characters. */
export const podeTestar = (agenteId: string | null | undefined, pergunta: string) => Boolean(agenteId) && pergunta.trim().length >= MINIMO_DO_TESTE;

export function useTestarResposta() {
  const api = useApi();
  return useMutation({
    mutationFn: ({ pergunta, agenteId }: { pergunta: string; agenteId: string }) =>
      api.post('/conhecimento/testar', { pergunta: pergunta.trim(), tipo: 'agente', alvoId: agenteId }, esquemaDoTeste),
  });
}

const esquemaDoEnvio = z.object({
  criados: z.array(z.object({ id: z.string(), nome: z.string().catch('') })).catch([]),
  recusados: z.array(z.object({ nome: z.string().catch(''), motivo: z.string().catch('') })).catch([]),
});

export interface EnvioParaCentral {
  arquivos: File[];
  escopo: 'empresa' | 'pessoal';
  aoProgredir: (fracao: number) => void;
  signal?: AbortSignal;
}

/** Several files in one request to the file centre, one `files` part each, with upload progress. */
export const useEnviarParaCentral = () =>
  useEscritaDoConhecimento((api, { arquivos, escopo, aoProgredir, signal }: EnvioParaCentral) => {
    const corpo = new FormData();
    corpo.set('escopo', escopo);
    for (const a of arquivos) corpo.append('files', a);
    return enviarArquivo(api, { path: '/arquivos', corpo, signal, aoProgredir: (enviados, total) => aoProgredir(total ? enviados / total : 0) }, esquemaDoEnvio);
  });

export const useAcrescentarDocumento = () =>
  useEscritaDoConhecimento((api, { baseId, arquivoId }: { baseId: string; arquivoId: string }) =>
    api.post(`/conhecimento/bases/${id_(baseId)}/documentos`, { arquivoId }, esquemaDaFonte),
  );

export type EscopoDoSite = 'pagina' | 'secao';

const esquemaDaDescoberta = z.object({
  candidatas: z.array(z.string()).catch([]),
  avisos: z.array(z.string()).catch([]),
  alcancouLimite: z.boolean().catch(false),
});

/** Discovery changes nothing: no read goes stale. */
export function useDescobrirSite() {
  const api = useApi();
  return useMutation({
    mutationFn: ({ baseId, url }: { baseId: string; url: string }) =>
      api.post(`/conhecimento/bases/${id_(baseId)}/sites/descobrir`, { url: url.trim(), escopo: 'secao' }, esquemaDaDescoberta),
  });
}

export const useImportarSite = () =>
  useEscritaDoConhecimento((api, { baseId, url, escopo, urls }: { baseId: string; url: string; escopo: EscopoDoSite; urls?: string[] }) =>
    api.post(
      `/conhecimento/bases/${id_(baseId)}/sites`,
      { url: url.trim(), escopo, ...(escopo === 'secao' ? { urls } : {}) },
      z.object({ recusadas: z.array(z.object({ motivo: z.string().catch('') })).catch([]) }),
    ),
  );

export const useAtualizarFonte = () =>
  useEscritaDoConhecimento((api, fonteId: string) => api.post(`/conhecimento/fontes/${id_(fonteId)}/atualizar`, {}, esquemaDaFonte));

const esquemaDaCentral = z.object({
  itens: z.array(z.object({ id: z.string().min(1), nome: z.string().catch(''), status: z.string().catch(''), escopo: z.string().catch('empresa') })),
  proximoCursor: z.string().nullable().optional(),
});

/** The file-centre documents a base of this scope may point at: the company's for a company base, one's own otherwise. */
export const arquivosDaCentralQuery = (api: ApiClient, escopo: 'empresa' | 'pessoal', q: string) =>
  queryOptions({
    queryKey: [raizes.conhecimento, 'central', escopo, q] as const,
    queryFn: () => api.get('/arquivos', esquemaDaCentral, { visao: escopo === 'empresa' ? 'compartilhados' : 'meus', q: q || undefined, tipo: 'documento' }),
  });
export const useArquivosDaCentral = (escopo: 'empresa' | 'pessoal', q: string) => useQuery(arquivosDaCentralQuery(useApi(), escopo, q));
