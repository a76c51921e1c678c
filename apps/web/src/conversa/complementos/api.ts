// The requests around the chat screen: the assistant, the AI agent's attendance, forms, scheduled
// sends, sales, client records and sharing. Answers are parsed here, where they enter.
import { z } from 'zod';
import type { ApiClient } from '../../api/cliente';

export const chavesDeComplementos = {
  todas: ['conversations', 'complementos'] as const,
  agente: (id: string) => ['conversations', 'complementos', id, 'agente'] as const,
  tavixEstado: (agentId: string, id: string) => ['conversations', 'complementos', id, 'tavix', agentId, 'estado'] as const,
  tavixOrientacao: (agentId: string, id: string) => ['conversations', 'complementos', id, 'tavix', agentId, 'orientacao'] as const,
  formularios: ['formularios', 'publicados'] as const,
  programados: (id: string) => ['conversations', 'complementos', id, 'envios-programados'] as const,
  cliente: (id: string) => ['conversations', 'complementos', id, 'cliente'] as const,
  compartilhamentos: (id: string) => ['conversations', 'complementos', id, 'compartilhamentos'] as const,
  pessoas: (id: string) => ['conversations', 'complementos', id, 'pessoas'] as const,
  clipes: (id: string) => ['conversations', 'complementos', id, 'clipes'] as const,
  textosDoPerfil: ['me', 'textos-de-atendimento'] as const,
  tavixAcoes: (agentId: string, id: string) => ['conversations', 'complementos', id, 'tavix', agentId, 'acoes'] as const,
  sinais: ['tavix', 'sinais'] as const,
};

const da = (id: string, resto: string) => `/conversations/${encodeURIComponent(id)}${resto}`;
const doTavix = (agentId: string, id: string, resto: string) =>
  `/agents/${encodeURIComponent(agentId)}/conversations/${encodeURIComponent(id)}/tavix${resto}`;

const texto = z.string().nullish().catch(null);
const listaDeTextos = z.array(z.string()).catch([]);
const nada = z.unknown();

export const ESTADOS_DO_AGENTE = [
  'PREPARADO',
  'INICIANDO',
  'AGUARDANDO_RESPOSTA',
  'PROCESSANDO',
  'PAUSADO',
  'HUMANO',
  'CONCLUIDO',
  'DESCADASTRADO',
] as const;

const esquemaDoAgente = z.object({
  conversationId: z.string(),
  agentId: z.string(),
  agentName: texto,
  estado: z.string(),
});
export type AtendimentoDoAgente = z.infer<typeof esquemaDoAgente>;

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
export type Formulario = z.infer<typeof esquemaDosFormularios>[number];

const esquemaDoProgramado = z.object({
  id: z.string(),
  conversationId: z.string(),
  texto: z.string(),
  enviarEm: z.string(),
  situacao: z.string(),
  messageId: texto,
  motivo: texto,
});
export type EnvioProgramado = z.infer<typeof esquemaDoProgramado>;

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

const esquemaDasPessoas = z
  .object({ pessoas: z.array(z.object({ id: z.string(), name: z.string(), sectorName: texto })).catch([]) })
  .transform((r) => r.pessoas);
export type Pessoa = z.infer<typeof esquemaDasPessoas>[number];

const esquemaDosTextos = z.object({ assinatura: texto, mensagemDeEncerramento: texto });
export type TextosDoPerfil = z.infer<typeof esquemaDosTextos>;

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
export type Sinal = z.infer<typeof esquemaDosSinais>[number];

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
export function requisicoesDeComplementos(api: ApiClient) {
  return {
    agente: (id: string) => api.get(da(id, '/agente'), esquemaDoAgente),
    pausarAgente: (id: string) => api.post(da(id, '/agente/pausar'), {}, esquemaDoAgente),
    devolverAoAgente: (id: string) => api.post(da(id, '/agente/devolver'), {}, esquemaDoAgente),
    assumir: (id: string) => api.post(da(id, '/assumir'), {}, nada),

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
    audioDaResposta: (respostaId: string) =>
      api.request({ method: 'GET', path: `/respostas/${encodeURIComponent(respostaId)}/audio`, resposta: 'blob' }, z.instanceof(Blob)),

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
    pessoas: (id: string) => api.get('/transfer/targets', esquemaDasPessoas, { conversationId: id }),
    compartilhar: (conversationId: string, userId: string, nivel: Nivel) =>
      api.post('/compartilhamentos', { conversationId, userId, nivel }, esquemaDoCompartilhamento),
    mudarNivel: (s: Compartilhamento, nivel: Nivel) =>
      api.put(`/compartilhamentos/${encodeURIComponent(s.id)}/nivel`, { nivel, baseRevisao: s.revisao }, esquemaDoCompartilhamento),
    descompartilhar: (s: Compartilhamento) =>
      api.request({ method: 'DELETE', path: `/compartilhamentos/${encodeURIComponent(s.id)}`, query: { baseRevisao: s.revisao } }, nada),
  };
}
export type RequisicoesDeComplementos = ReturnType<typeof requisicoesDeComplementos>;
