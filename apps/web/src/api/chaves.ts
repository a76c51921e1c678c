// The first element of every query key of a feature. A feature's key factory starts from its root, and
// marking a root stale reloads every read of that feature — which is how other features ask for it.
// Features with their own data module build their factory from their root here (`chavesDeConversas`).
export const raizes = {
  conversas: 'conversations',
  clientes: 'customers',
  whatsapp: 'whatsapp',
  cargos: 'company-roles',
  crm: 'crm',
  contextoDoCliente: 'contexto-do-cliente',
  dadosDoCliente: 'dados-do-cliente',
  etiquetas: 'etiquetas',
  analiseDePerdas: 'analise-de-perdas',
  agentes: 'agents',
  execucoes: 'executions',
  exclusoes: 'exclusoes',
  empresa: 'empresa',
  perfil: 'me',
  respostas: 'respostas',
  formularios: 'formularios',
  tavix: 'tavix',
  agenda: 'agenda',
  notificacoes: 'platform-notifications',
  popups: 'system-popups',
  chavesDeAcesso: 'passkeys',
  autenticacao: 'auth',
  empresas: 'empresas',
  buscaGlobal: 'busca-global',
  politicas: 'politica',
  destinosDoFluxo: 'destinos-do-fluxo',
  assistenteDeFluxo: 'assistente-de-fluxo',
  documentos: 'documents',
  colecoes: 'colecoes',
  conhecimento: 'conhecimento',
  mensagensDoTeste: 'conversation-messages',
  metricasDoCopiloto: 'copilot-metrics',
} as const;

export type Raiz = (typeof raizes)[keyof typeof raizes];

/** The whole-feature key of a root, for invalidation. */
export const todasDe = (raiz: Raiz) => [raiz] as const;
