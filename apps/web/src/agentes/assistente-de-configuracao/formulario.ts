// The wizard's form: defaults of a new agent, the starter templates, the built-in automations, the
// sector list and how a stored agent is read into the form.
import type { Agent, CamposDoAgente } from '../api';

export interface Automacao {
  id: string;
  title: string;
  trigger: string;
  action: string;
  targetLabel?: string;
  required?: boolean;
  objective?: string;
}

/** The editable fields the wizard touches; any other stored field rides along untouched. */
export type Formulario = CamposDoAgente & {
  name?: string;
  sector?: string;
  functionRole?: string;
  objective?: string;
  personality?: string;
  instructions?: string;
  initialMessage?: string;
  language?: string;
  companyName?: string;
  website?: string;
  presentationLabel?: string;
  conversationPace?: string;
  communicationTone?: string;
  emojiUsage?: string;
  modoDoFluxo?: string;
  foraDoRoteiro?: string;
  signConversation?: boolean;
  agentTier?: string;
  replyWaitSeconds?: number;
  maxResponses?: number;
  messageLength?: string;
  temperature?: number;
  respondOnTransfer?: boolean;
  avatarUrl?: string;
  avatarVariant?: string | null;
  rules: Automacao[];
  flow?: unknown;
};

export const AUTOMACOES_PADRAO: readonly Automacao[] = [
  { id: 'auto-invalid', title: 'Quando receber mensagens de tipo inválido (vídeo, sticker, gif, etc.)', trigger: 'invalid_message', action: 'transfer_human', targetLabel: 'Falar com humano', required: true },
  { id: 'auto-limit', title: 'Quando o agente de IA atingir o limite de respostas', trigger: 'response_limit', action: 'transfer_human', targetLabel: 'Falar com humano', required: true },
  { id: 'auto-end', title: 'Quando finalizar um atendimento', trigger: 'conversation_end', action: 'end_chat', targetLabel: 'Encerrar chat', required: true },
  { id: 'auto-transfer', title: 'Quando for necessário transferir pra um humano', trigger: 'transfer_human', action: 'transfer_human', targetLabel: 'Falar com humano', required: true },
];

export const MODELOS_INICIAIS = {
  atendimento: {
    titulo: 'Atendimento',
    descricao: 'Dúvidas e solicitações',
    objective: 'atendimento',
    personality: 'Prestativo, claro e cordial',
    instructions: 'Ajude o cliente com dúvidas e solicitações. Quando não houver informação suficiente, encaminhe para a equipe.',
    initialMessage: 'Olá! Como posso te ajudar hoje?',
  },
  vendas: {
    titulo: 'Vendas',
    descricao: 'Qualificação de contatos',
    objective: 'vendas',
    personality: 'Consultivo, confiante e simpático',
    instructions: 'Entenda a necessidade, apresente a solução ideal e qualifique o contato (necessidade, urgência).',
    initialMessage: 'Oi! Posso te mostrar a melhor opção para o que você precisa. Como posso ajudar?',
  },
  agendamentos: {
    titulo: 'Agendamentos',
    descricao: 'Organização de horários',
    objective: 'atendimento',
    personality: 'Organizado, gentil e direto',
    instructions: 'Colete data, horário e serviço desejado. Confirme os dados antes de finalizar o agendamento.',
    initialMessage: 'Olá! Vamos agendar seu horário? Me diga o serviço e a melhor data para você.',
  },
} as const;
export type Funcao = keyof typeof MODELOS_INICIAIS;
export const ehFuncao = (v: unknown): v is Funcao => typeof v === 'string' && v in MODELOS_INICIAIS;

export const SETORES = [
  'Outro / Geral', 'Academia & Esporte', 'Advocacia', 'Agência de marketing', 'Agência de modelos', 'Agência de turismo',
  'Agência de viagens', 'Alimentação', 'Arquitetura', 'Associação', 'Autoescola', 'Certificado digital', 'Clínica', 'Clube',
  'Cobrança', 'Combustível', 'Comércio de automóveis', 'Construtora & Incorporadora', 'Consultoria', 'Contabilidade',
  'Corretora de investimento', 'Cosméticos', 'Coworking', 'Crédito & Financiamento', 'Educação', 'Eletrônicos', 'Energia solar',
  'Entretenimento', 'Equipamentos & Suprimentos', 'Estética', 'Eventos', 'Farmácia', 'Fertilizantes', 'Floricultura',
  'Gestão de condomínios', 'Gestão de resíduos', 'Gráfica', 'Igreja & Paróquia', 'Imobiliária', 'Importação e exportação',
  'Infoproduto', 'Manufatura de plásticos', 'Materiais de construção', 'Móveis & Decor', 'Orgão público', 'Ótica',
  'Painéis publicitários', 'Peças automotivas', 'Pousada & Hotel', 'Recursos humanos', 'Reparo & Conserto', 'Restaurante',
  'Roupa & Calçado', 'Secretária virtual', 'Seguro', 'Selfstorage', 'Software', 'Supermercado', 'Suplementação', 'Tabacaria',
  'Telecom', 'Têxtil', 'Transporte', 'Veterinária',
] as const;

const PADROES = {
  name: '',
  language: 'pt-BR',
  signConversation: true,
  conversationPace: 'natural',
  communicationTone: 'profissional',
  emojiUsage: 'discreto',
  replyWaitSeconds: 90,
  maxResponses: 50,
  messageLength: 'curtas',
  respondOnTransfer: false,
  modoDoFluxo: 'roteiro',
  foraDoRoteiro: 'tavix',
  agentTier: 'expert',
  temperature: 0.2,
} as const;

const vazio = () => ({ nodes: [], edges: [] });

/** A new agent, with the chosen template's texts when `modelo` names one. */
export function formularioNovo(modelo: string | null): Formulario {
  const f: Formulario = { ...PADROES, rules: [...AUTOMACOES_PADRAO], flow: vazio() };
  if (!ehFuncao(modelo)) return f;
  const m = MODELOS_INICIAIS[modelo];
  return { ...f, functionRole: modelo, objective: m.objective, personality: m.personality, instructions: m.instructions, initialMessage: m.initialMessage };
}

const RITMOS: Record<string, 'dinamico' | 'natural' | 'detalhado'> = { dinamico: 'dinamico', detalhado: 'detalhado', analitico: 'detalhado' };

/** A stored agent as the form holds it: values kept, unknown enumerations dropped, gaps filled with the defaults. */
export function formularioDoAgente(a: Agent): Formulario {
  const { id: _i, status: _s, createdAt: _c, updatedAt: _u, _count: _n, whatsappConnection: _w, ...campos } = a;
  const definidos = Object.fromEntries(Object.entries(campos).filter(([, v]) => v !== undefined && v !== null));
  const rules = (a.rules ?? []).length > 0 ? (a.rules as Automacao[]) : [...AUTOMACOES_PADRAO];
  return {
    ...PADROES,
    ...definidos,
    objective: a.objective,
    functionRole: ehFuncao(a.functionRole) ? a.functionRole : undefined,
    conversationPace: RITMOS[String(a.conversationPace)] ?? 'natural',
    rules,
    flow: a.flow ?? vazio(),
  } as Formulario;
}

/** Whether a new function would overwrite texts the person changed from what the current one suggests. */
export function textosAjustados(f: Pick<Formulario, 'functionRole' | 'personality' | 'instructions'>): boolean {
  const atual = ehFuncao(f.functionRole) ? MODELOS_INICIAIS[f.functionRole] : null;
  if (!atual) return Boolean(f.personality?.trim() || f.instructions?.trim());
  return (f.instructions ?? '') !== atual.instructions || (f.personality ?? '') !== atual.personality;
}

/** The function's suggested texts; the first message only when there is none yet. */
export function camposDaFuncao(f: Pick<Formulario, 'initialMessage'>, funcao: Funcao): Partial<Formulario> {
  const m = MODELOS_INICIAIS[funcao];
  return { functionRole: funcao, objective: m.objective, personality: m.personality, instructions: m.instructions, ...(f.initialMessage?.trim() ? {} : { initialMessage: m.initialMessage }) };
}

const APRESENTACOES: Record<string, { cliente: string; agente: (empresa: string | null) => string }> = {
  'pt-BR': { cliente: 'Olá, preciso de ajuda.', agente: (e) => `Olá! Sou o assistente virtual da ${e ?? 'sua empresa'}. Como posso ajudar?` },
  'en-US': { cliente: 'Hi, I need some help.', agente: (e) => `Hi! I'm the virtual assistant at ${e ?? 'your company'}. How can I help you?` },
  'es-ES': { cliente: 'Hola, necesito ayuda.', agente: (e) => `¡Hola! Soy el asistente virtual de ${e ?? 'tu empresa'}. ¿En qué puedo ayudarte?` },
};

/** The presentation preview's two lines in the agent's language. */
export function previaDaApresentacao(idioma: string | undefined, empresa: string | undefined): { cliente: string; agente: string } {
  const a = APRESENTACOES[idioma ?? 'pt-BR'] ?? APRESENTACOES['pt-BR']!;
  return { cliente: a.cliente, agente: a.agente(empresa?.trim() || null) };
}

/** What the agent still lacks to serve, in the profile's words. */
export function faltasDoPerfil(f: Pick<Formulario, 'name' | 'functionRole' | 'sector' | 'companyName'>): string[] {
  return [
    [!f.name?.trim(), 'dar um nome ao agente'],
    [!ehFuncao(f.functionRole), 'escolher a função que ele exerce'],
    [!f.sector?.trim(), 'definir o setor que ele atende'],
    [!f.companyName?.trim(), 'informar o nome da empresa, que ele usa ao se apresentar'],
  ].flatMap(([falta, texto]) => (falta ? [texto as string] : []));
}
