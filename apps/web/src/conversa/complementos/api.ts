// The data around the chat screen: the assistant, the AI agent's attendance, forms, scheduled sends,
// sales, client records and sharing. Answers are parsed here, where they enter; keys, reads, writes
// with their invalidations and the hooks the complements use.
import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../../api/chaves';
import type { ApiClient } from '../../api/cliente';
import { ApiError } from '../../api/erros';
import { useApi } from '../../api/useApi';
import { useEstadoDaSessao } from '../../aplicacao/contexto';
import { consultasDeConversas, requisicoesDeConversas } from '../../conversas/api';
import { useArmazemDeConversas } from '../../conversas/useConversas';
import { clipesDaConversa } from './clipes';

const doComplemento = (id: string) => [raizes.conversas, 'complementos', id] as const;
export const chavesDeComplementos = {
  todas: [raizes.conversas, 'complementos'] as const,
  agente: (id: string) => [...doComplemento(id), 'agente'] as const,
  /** The holder and the agent's switch come with the list: a change there reads the state again. */
  agenteDe: (id: string, responde: boolean, responsavel: string | null) => [...chavesDeComplementos.agente(id), responde, responsavel] as const,
  tavixEstado: (agentId: string, id: string) => [...doComplemento(id), 'tavix', agentId, 'estado'] as const,
  tavixOrientacao: (agentId: string, id: string) => [...doComplemento(id), 'tavix', agentId, 'orientacao'] as const,
  tavixAcoes: (agentId: string, id: string) => [...doComplemento(id), 'tavix', agentId, 'acoes'] as const,
  formularios: [raizes.formularios, 'publicados'] as const,
  programados: (id: string) => [...doComplemento(id), 'envios-programados'] as const,
  cliente: (id: string) => [...doComplemento(id), 'cliente'] as const,
  compartilhamentos: (id: string) => [...doComplemento(id), 'compartilhamentos'] as const,
  clipes: (id: string) => [...doComplemento(id), 'clipes'] as const,
  textosDoPerfil: [raizes.perfil, 'textos-de-atendimento'] as const,
  sinais: [raizes.tavix, 'sinais'] as const,
};

const da = (id: string, resto: string) => `/conversations/${encodeURIComponent(id)}${resto}`;
const doTavix = (agentId: string, id: string, resto: string) =>
  `/agents/${encodeURIComponent(agentId)}/conversations/${encodeURIComponent(id)}/tavix${resto}`;

const texto = z.string().nullish().catch(null);
const listaDeTextos = z.array(z.string()).catch([]);
const nada = z.unknown();

const esquemaDoAgente = z.object({
  conversationId: z.string(),
  agentId: z.string(),
  agentName: texto,
  estado: z.string(),
});
type AtendimentoDoAgente = z.infer<typeof esquemaDoAgente>;

const esquemaDoEstadoDoTavix = z.object({
  conversationId: z.string(),
  status: z.string(),
  orientacaoId: texto,
});

const esquemaDaOrientacao = z.object({
  id: z.string(),
  conversationId: z.string(),
  versao: z.number(),
  estado: z.string(),
  situacao: z.string(),
  sugestao: z.object({ texto: z.string(), preliminar: z.string().nullish().catch(null) }).nullable(),
  porque: texto,
  evidencias: z.array(z.object({ messageId: z.string(), trecho: z.string() })).catch([]),
  pendencias: listaDeTextos,
  fontes: z.array(z.object({ titulo: z.string(), tipo: texto })).catch([]),
  objecoes: listaDeTextos,
  orientacaoDaGestao: texto,
  resumo: texto,
});
export type Orientacao = z.infer<typeof esquemaDaOrientacao>;

const esquemaDosFormularios = z.array(z.object({ id: z.string(), titulo: z.string(), texto: z.string(), botao: z.string() }));

const esquemaDoProgramado = z.object({
  id: z.string(),
  conversationId: z.string(),
  texto: z.string(),
  enviarEm: z.string(),
  situacao: z.string(),
  messageId: texto,
  motivo: texto,
});
type EnvioProgramado = z.infer<typeof esquemaDoProgramado>;

const esquemaDaVenda = z.object({ id: z.string(), valorCentavos: z.number() });
const esquemaDoCliente = z.object({ conversationId: z.string(), clienteId: texto });
const esquemaDoNovoCliente = z.object({ clienteId: z.string(), nome: z.string() });

const esquemaDoCompartilhamento = z.object({
  id: z.string(),
  conversationId: z.string(),
  userId: z.string(),
  nivel: z.enum(['colaborar', 'consultar']).catch('consultar'),
  revisao: z.number(),
});
export type Compartilhamento = z.infer<typeof esquemaDoCompartilhamento>;
export type Nivel = Compartilhamento['nivel'];

const esquemaDosTextos = z.object({ assinatura: texto, mensagemDeEncerramento: texto });

const horario = z.object({ id: z.string(), inicio: z.string(), fim: z.string() });
const esquemaDasAcoes = z.object({
  oportunidades: z.array(z.object({ id: z.string(), titulo: z.string(), etapa: texto, valorCentavos: z.number().nullish().catch(null) })).catch([]),
  oportunidadeVinculada: texto,
  tarefas: z.array(z.object({ chave: z.string(), titulo: z.string(), prazo: texto, criada: z.boolean().catch(false) })).catch([]),
  propostas: z
    .array(z.object({ id: z.string(), titulo: z.string(), valorCentavos: z.number().nullish().catch(null), situacao: z.enum(['rascunho', 'enviada', 'aceita', 'recusada']) }))
    .catch([]),
  crm: z.object({ campos: z.array(z.object({ campo: z.string(), rotulo: z.string(), valor: z.string() })).catch([]), atualizadoEm: texto }).catch({ campos: [], atualizadoEm: null }),
  agenda: z.object({ horarios: z.array(horario).catch([]), confirmado: horario.nullish().catch(null) }).catch({ horarios: [], confirmado: null }),
});
export type AcoesDeVenda = z.infer<typeof esquemaDasAcoes>;
export type SituacaoDaProposta = AcoesDeVenda['propostas'][number]['situacao'];

export type AcaoDeVenda =
  | { tipo: 'vinculo'; oportunidadeId: string }
  | { tipo: 'tarefas'; chaves: string[] }
  | { tipo: 'proposta'; propostaId: string; para: SituacaoDaProposta }
  | { tipo: 'crm' }
  | { tipo: 'consulta' }
  | { tipo: 'confirmacao'; horarioId: string };

function pedidoDaAcao(a: AcaoDeVenda): [string, Record<string, unknown>] {
  switch (a.tipo) {
    case 'vinculo':
      return ['/vinculo', { oportunidadeId: a.oportunidadeId }];
    case 'tarefas':
      return ['/tarefas', { chaves: a.chaves }];
    case 'proposta':
      return [`/propostas/${encodeURIComponent(a.propostaId)}/situacao`, { para: a.para }];
    case 'crm':
      return ['/crm', {}];
    case 'consulta':
      return ['/agenda/consulta', {}];
    case 'confirmacao':
      return [`/agenda/${encodeURIComponent(a.horarioId)}/confirmacao`, {}];
  }
}

const esquemaDosSinais = z.array(z.object({ id: z.string(), conversationId: z.string(), tipo: texto, titulo: z.string(), criadoEm: texto })).catch([]);
type Sinal = z.infer<typeof esquemaDosSinais>[number];

export type MotivoDeAvaliacao =
  | 'mais_objetivo'
  | 'esclarecer_ponto'
  | 'resposta_alternativa'
  | 'nao_se_aplica'
  | 'fato_incorreto'
  | 'tom_inadequado'
  | 'ja_respondido'
  | 'momento_incorreto';

/** Every request of the complements, every id encoded into its path. */
function requisicoesDeComplementos(api: ApiClient) {
  return {
    agente: (id: string) => api.get(da(id, '/agente'), esquemaDoAgente),
    pausarAgente: (id: string) => api.post(da(id, '/agente/pausar'), {}, esquemaDoAgente),
    devolverAoAgente: (id: string) => api.post(da(id, '/agente/devolver'), {}, esquemaDoAgente),

    tavixEstado: (agentId: string, id: string) => api.get(doTavix(agentId, id, '/estado'), esquemaDoEstadoDoTavix),
    orientacao: (agentId: string, id: string) => api.get(doTavix(agentId, id, '/orientacao'), esquemaDaOrientacao),
    alternativa: (agentId: string, id: string) => api.post(doTavix(agentId, id, '/orientacao/alternativa'), {}, esquemaDaOrientacao),
    registrarNaOrientacao: (
      agentId: string,
      id: string,
      orientacaoId: string,
      acao: 'insercao' | 'dispensa' | 'avaliacao',
      corpo: { relevante: boolean; motivos: MotivoDeAvaliacao[] } | Record<string, never> = {},
    ) => api.post(doTavix(agentId, id, `/orientacao/${encodeURIComponent(orientacaoId)}/${acao}`), corpo, nada),

    acoesDeVenda: (agentId: string, id: string) => api.get(doTavix(agentId, id, '/acoes'), esquemaDasAcoes),
    agirNaVenda: (agentId: string, id: string, acao: AcaoDeVenda) => {
      const [caminho, corpo] = pedidoDaAcao(acao);
      return api.post(doTavix(agentId, id, `/acoes${caminho}`), corpo, esquemaDasAcoes);
    },
    sinais: () => api.get('/tavix/sinais', esquemaDosSinais),
    dispensarSinal: (sinalId: string) => api.post(`/tavix/sinais/${encodeURIComponent(sinalId)}/dispensa`, {}, nada),

    textosDoPerfil: () => api.get('/users/me/textos-de-atendimento', esquemaDosTextos),

    formularios: () => api.get('/formularios/publicados', esquemaDosFormularios),
    enviarFormulario: (conversationId: string, formularioId: string, chaveDeEnvio: string) =>
      api.post('/whatsapp/messages/formulario', { conversationId, formularioId, chaveDeEnvio }, z.object({ id: z.string() })),

    programados: (id: string) => api.get(da(id, '/envios-programados'), z.array(esquemaDoProgramado)),
    programar: (id: string, textoDoEnvio: string, enviarEm: string) =>
      api.post(da(id, '/envios-programados'), { texto: textoDoEnvio, enviarEm }, esquemaDoProgramado),
    cancelarProgramado: (envioId: string) => api.delete(`/envios-programados/${encodeURIComponent(envioId)}`, nada),

    registrarVenda: (conversationId: string, valorCentavos: number, descricao: string) =>
      api.post('/vendas', { conversationId, valorCentavos, descricao: descricao || undefined }, esquemaDaVenda),
    cliente: (id: string) => api.get(da(id, '/cliente'), esquemaDoCliente),
    adicionarCliente: (conversationId: string, nome: string) =>
      api.post('/clientes', { conversationId, nome: nome || undefined }, esquemaDoNovoCliente),

    compartilhamentos: (id: string) => api.get(da(id, '/compartilhamentos'), z.array(esquemaDoCompartilhamento)),
    compartilhar: (conversationId: string, userId: string, nivel: Nivel) =>
      api.post('/compartilhamentos', { conversationId, userId, nivel }, esquemaDoCompartilhamento),
    mudarNivel: (s: Compartilhamento, nivel: Nivel) =>
      api.put(`/compartilhamentos/${encodeURIComponent(s.id)}/nivel`, { nivel, baseRevisao: s.revisao }, esquemaDoCompartilhamento),
    descompartilhar: (s: Compartilhamento) =>
      api.request({ method: 'DELETE', path: `/compartilhamentos/${encodeURIComponent(s.id)}`, query: { baseRevisao: s.revisao } }, nada),
  };
}

const semRepeticaoEm404 = (n: number, erro: unknown) => !(erro instanceof ApiError && erro.status === 404) && n < 2;

export const consultasDeComplementos = {
  agente: (api: ApiClient, id: string, responde: boolean, responsavel: string | null) =>
    queryOptions({ queryKey: chavesDeComplementos.agenteDe(id, responde, responsavel), queryFn: () => requisicoesDeComplementos(api).agente(id), retry: semRepeticaoEm404 }),
  tavixEstado: (api: ApiClient, agentId: string, id: string) =>
    queryOptions({
      queryKey: chavesDeComplementos.tavixEstado(agentId, id),
      queryFn: () => requisicoesDeComplementos(api).tavixEstado(agentId, id),
      refetchInterval: (q) => (q.state.data?.status === 'processing' ? 2_000 : 8_000),
      retry: semRepeticaoEm404,
    }),
  orientacao: (api: ApiClient, agentId: string, id: string, processando: boolean) =>
    queryOptions({
      queryKey: chavesDeComplementos.tavixOrientacao(agentId, id),
      queryFn: () => requisicoesDeComplementos(api).orientacao(agentId, id),
      refetchInterval: (q) => (processando || q.state.data?.sugestao?.preliminar === 'atualizando' ? 2_000 : 6_000),
      retry: semRepeticaoEm404,
    }),
  acoesDeVenda: (api: ApiClient, agentId: string, id: string) =>
    queryOptions({ queryKey: chavesDeComplementos.tavixAcoes(agentId, id), queryFn: () => requisicoesDeComplementos(api).acoesDeVenda(agentId, id) }),
  sinais: (api: ApiClient) => queryOptions({ queryKey: chavesDeComplementos.sinais, queryFn: () => requisicoesDeComplementos(api).sinais(), refetchInterval: 60_000 }),
  textosDoPerfil: (api: ApiClient) =>
    queryOptions({ queryKey: chavesDeComplementos.textosDoPerfil, queryFn: () => requisicoesDeComplementos(api).textosDoPerfil(), staleTime: 5 * 60_000 }),
  formularios: (api: ApiClient) => queryOptions({ queryKey: chavesDeComplementos.formularios, queryFn: () => requisicoesDeComplementos(api).formularios() }),
  programados: (api: ApiClient, id: string) =>
    queryOptions({ queryKey: chavesDeComplementos.programados(id), queryFn: () => requisicoesDeComplementos(api).programados(id) }),
  cliente: (api: ApiClient, id: string) => queryOptions({ queryKey: chavesDeComplementos.cliente(id), queryFn: () => requisicoesDeComplementos(api).cliente(id) }),
  compartilhamentos: (api: ApiClient, id: string) =>
    queryOptions({ queryKey: chavesDeComplementos.compartilhamentos(id), queryFn: () => requisicoesDeComplementos(api).compartilhamentos(id) }),
  /** The voice messages recorded on this device; a browser without IndexedDB (private modes) simply has none. */
  clipes: (id: string, pessoaId: string) =>
    queryOptions({ queryKey: [...chavesDeComplementos.clipes(id), pessoaId], queryFn: () => clipesDaConversa(id, pessoaId), staleTime: Infinity, retry: false }),
};

// Reads

export const useAtendimentoDoAgente = (id: string, responde: boolean, responsavel: string | null, ativo: boolean) =>
  useQuery({ ...consultasDeComplementos.agente(useApi(), id, responde, responsavel), enabled: ativo });
export const useEstadoDoTavix = (agentId: string, id: string) => useQuery(consultasDeComplementos.tavixEstado(useApi(), agentId, id));
export const useOrientacao = (agentId: string, id: string, processando: boolean) => useQuery(consultasDeComplementos.orientacao(useApi(), agentId, id, processando));
export const useAcoesDeVenda = (agentId: string, id: string) => useQuery(consultasDeComplementos.acoesDeVenda(useApi(), agentId, id));
export const useSinais = () => useQuery(consultasDeComplementos.sinais(useApi()));
export const useTextosDoPerfil = () => useQuery(consultasDeComplementos.textosDoPerfil(useApi()));
export const useFormularios = () => useQuery(consultasDeComplementos.formularios(useApi()));
export const useProgramados = (id: string) => useQuery(consultasDeComplementos.programados(useApi(), id));
export const useClienteDaConversa = (id: string) => useQuery(consultasDeComplementos.cliente(useApi(), id));
export const useCompartilhamentos = (id: string) => useQuery(consultasDeComplementos.compartilhamentos(useApi(), id));
/** The people a conversation can be shared with: the transfer's people, from the same read. */
export const usePessoasParaCompartilhar = (id: string) => useQuery({ ...consultasDeConversas.alvos(useApi(), id), select: (a) => a.pessoas });
export const useClipesLocais = (id: string) => {
  const pessoa = useEstadoDaSessao().user?.id ?? '';
  return useQuery({ ...consultasDeComplementos.clipes(id, pessoa), enabled: pessoa !== '' });
};

// Writes

/** Takes the conversation, pauses the agent or hands it back; the list and the state reload whatever the outcome. */
export function useAcaoDoAgente(conversa: { id: string; agenteResponde: boolean; responsavel: { id: string } | null }) {
  const api = useApi();
  const consultas = useQueryClient();
  const armazem = useArmazemDeConversas();
  return useMutation({
    mutationFn: async (a: 'assumir' | 'pausar' | 'devolver'): Promise<AtendimentoDoAgente | null> => {
      if (a === 'assumir') return (await requisicoesDeConversas(api).assumir(conversa.id), null);
      return a === 'pausar' ? requisicoesDeComplementos(api).pausarAgente(conversa.id) : requisicoesDeComplementos(api).devolverAoAgente(conversa.id);
    },
    onSuccess: (novo) => novo && consultas.setQueryData(consultasDeComplementos.agente(api, conversa.id, conversa.agenteResponde, conversa.responsavel?.id ?? null).queryKey, novo),
    onSettled: () => {
      void armazem.recarregarLista().catch(() => undefined);
      void consultas.invalidateQueries({ queryKey: chavesDeComplementos.agente(conversa.id) });
    },
  });
}

export function useAlternativaDoTavix(agentId: string, id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: () => requisicoesDeComplementos(api).alternativa(agentId, id),
    onSuccess: (nova) => consultas.setQueryData(chavesDeComplementos.tavixOrientacao(agentId, id), nova),
  });
}

/** A suggestion put into the composer shows as inserted at once; the platform hears of it on the side. */
export function useMarcarInserida(agentId: string, id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return (o: Orientacao) => {
    consultas.setQueryData(chavesDeComplementos.tavixOrientacao(agentId, id), { ...o, situacao: 'inserida' });
    void requisicoesDeComplementos(api).registrarNaOrientacao(agentId, id, o.id, 'insercao').catch(() => undefined);
  };
}

/** A dismissed suggestion goes away even when the platform missed the notice. */
export function useDispensarOrientacao(agentId: string, id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (o: Orientacao) => requisicoesDeComplementos(api).registrarNaOrientacao(agentId, id, o.id, 'dispensa').catch(() => undefined),
    onSuccess: (_r, o) => consultas.setQueryData(chavesDeComplementos.tavixOrientacao(agentId, id), { ...o, situacao: 'dispensada' }),
  });
}

export function useAvaliarOrientacao(agentId: string, id: string, orientacaoId: string) {
  const api = useApi();
  return useMutation({
    mutationFn: (motivos: MotivoDeAvaliacao[]) =>
      requisicoesDeComplementos(api).registrarNaOrientacao(agentId, id, orientacaoId, 'avaliacao', { relevante: false, motivos }),
  });
}

export function useAgirNaVenda(agentId: string, id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (a: AcaoDeVenda) => requisicoesDeComplementos(api).agirNaVenda(agentId, id, a),
    onSuccess: (estado) => consultas.setQueryData(chavesDeComplementos.tavixAcoes(agentId, id), estado),
  });
}

export function useDispensarSinal() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (s: Sinal) => requisicoesDeComplementos(api).dispensarSinal(s.id),
    onSuccess: (_r, s) => consultas.setQueryData(chavesDeComplementos.sinais, (lista: Sinal[] | undefined) => lista?.filter((x) => x.id !== s.id)),
  });
}

export function useEnviarFormulario(conversationId: string) {
  const api = useApi();
  return useMutation({
    mutationFn: ({ formularioId, chave }: { formularioId: string; chave: string }) =>
      requisicoesDeComplementos(api).enviarFormulario(conversationId, formularioId, chave),
  });
}

export function useProgramar(conversationId: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: ({ mensagem, instante }: { mensagem: string; instante: number }) =>
      requisicoesDeComplementos(api).programar(conversationId, mensagem, new Date(instante).toISOString()),
    onSuccess: () => void consultas.invalidateQueries({ queryKey: chavesDeComplementos.programados(conversationId) }),
  });
}

export function useCancelarProgramado(conversationId: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (e: EnvioProgramado) => requisicoesDeComplementos(api).cancelarProgramado(e.id),
    onSettled: () => void consultas.invalidateQueries({ queryKey: chavesDeComplementos.programados(conversationId) }),
  });
}

export function useRegistrarVenda(conversationId: string) {
  const api = useApi();
  return useMutation({
    mutationFn: ({ centavos, descricao }: { centavos: number; descricao: string }) =>
      requisicoesDeComplementos(api).registrarVenda(conversationId, centavos, descricao),
  });
}

export function useAdicionarCliente(conversationId: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (nome: string) => requisicoesDeComplementos(api).adicionarCliente(conversationId, nome),
    onSuccess: () => void consultas.invalidateQueries({ queryKey: chavesDeComplementos.cliente(conversationId) }),
  });
}

export type MudancaDeCompartilhamento = { tipo: 'nivel'; s: Compartilhamento; nivel: Nivel } | { tipo: 'remover'; s: Compartilhamento };

/** Adding, changing and removing shares; the shares and the list reload whatever the outcome. */
export function useCompartilhar(conversationId: string) {
  const api = useApi();
  const consultas = useQueryClient();
  const armazem = useArmazemDeConversas();
  const depois = () => {
    void consultas.invalidateQueries({ queryKey: chavesDeComplementos.compartilhamentos(conversationId) });
    void armazem.recarregarLista().catch(() => undefined);
  };
  const adicao = useMutation({
    mutationFn: ({ pessoa, nivel }: { pessoa: string; nivel: Nivel }) => requisicoesDeComplementos(api).compartilhar(conversationId, pessoa, nivel),
    onSettled: depois,
  });
  const mudanca = useMutation({
    mutationFn: (m: MudancaDeCompartilhamento) =>
      m.tipo === 'nivel' ? requisicoesDeComplementos(api).mudarNivel(m.s, m.nivel) : requisicoesDeComplementos(api).descompartilhar(m.s),
    onSettled: depois,
  });
  return { adicao, mudanca };
}

/** A voice clip kept on this device shows in the history at once. */
export function useClipeGuardado(conversationId: string) {
  const consultas = useQueryClient();
  return () => consultas.invalidateQueries({ queryKey: chavesDeComplementos.clipes(conversationId) });
}
