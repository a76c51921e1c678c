// The agents of the demo companies, the same at every start.
import { aplicarModelo, detectarSegmento, modelos, modelosSugeridos, type AgentFlow } from '@vorlane/fluxo';
import type { Dependencia, Execucao, RegistroDoAgente } from './agentes.js';

const AURORA = 'emp-aurora-moveis';
const IPE = 'emp-ipe-alimentos';
const NUMERO_DA_AURORA = '+55 11 4002-8922';
const SETORES_DA_AURORA = [
  { id: 'set-aurora-vendas', nome: 'Vendas' },
  { id: 'set-aurora-pos-venda', nome: 'Pós-venda' },
];

const MIN = 60_000;
const HORA = 60 * MIN;
const DIA = 24 * HORA;

const regras = [
  { id: 'auto-invalid', title: 'Quando receber mensagem inválida', trigger: 'invalid_message', action: 'transfer_human', targetLabel: 'Encaminhar para humano', required: true },
  { id: 'auto-limit', title: 'Quando atingir o limite de respostas', trigger: 'response_limit', action: 'transfer_human', targetLabel: 'Encaminhar para humano', required: true },
  { id: 'auto-end', title: 'Quando finalizar um atendimento', trigger: 'conversation_end', action: 'end_chat', targetLabel: 'Encerrar chat', required: true },
  { id: 'auto-transfer', title: 'Quando pedir um humano', trigger: 'transfer_human', action: 'transfer_human', targetLabel: 'Encaminhar para humano', required: true },
];

/** A template of the engine laid out as a person would, every hand-over pointing at a sector the company has. */
function fluxoDoModelo(id: string): AgentFlow {
  const modelo = modelos.find((m) => m.id === id)!;
  return fluxoCompleto(aplicarModelo({ nodes: [], edges: [] }, modelo, { instancia: id, setores: SETORES_DA_AURORA }).fluxo);
}

/** The company's segment template; a sector it suggests and the company lacks goes to after-sales. */
function fluxoCompleto(fluxo: AgentFlow): AgentFlow {
  const pos = SETORES_DA_AURORA[1]!;
  return {
    ...fluxo,
    nodes: fluxo.nodes.map((e) => (e.type === 'transferir_setor' && !e.data.setor ? { ...e, data: { ...e.data, setor: pos.id, setorNome: pos.nome } } : e)),
  };
}

function fluxoDoSegmento(): AgentFlow {
  const segmento = detectarSegmento('Aurora Móveis Planejados', 'Móveis e decoração');
  const modelo = modelosSugeridos(segmento?.id ?? null)[0]!;
  return fluxoCompleto(aplicarModelo({ nodes: [], edges: [] }, modelo, { instancia: 'garantido', setores: SETORES_DA_AURORA }).fluxo);
}

/** `conversa`: the conversation every third answer belongs to. */
export function execucoesDeExemplo(agente: string, quantidade: number, ate: number, conversa: string | null = 'conv-8'): Execucao[] {
  return Array.from({ length: quantidade }, (_, i) => ({
    id: `exe-${agente}-${i + 1}`,
    createdAt: new Date(ate - (i + 1) * 37 * MIN).toISOString(),
    channel: 'whatsapp',
    status: i % 9 === 4 ? 'error' : 'success',
    latencyMs: i % 9 === 4 ? null : 800 + ((i * 173) % 2_400),
    totalTokens: i % 9 === 4 ? null : 420 + ((i * 97) % 900),
    conversationId: i % 3 === 0 ? conversa : null,
  }));
}

interface Semente {
  id: string;
  empresa?: string;
  numeros?: string[];
  execucoes?: number;
  dependencias?: Dependencia[];
  bloqueio?: string;
  criadoHa: number;
  atualizadoHa: number;
  campos: Record<string, unknown>;
}

const SEMENTES: Semente[] = [
  {
    id: 'agt-aurora-lia',
    numeros: [NUMERO_DA_AURORA],
    execucoes: 24,
    criadoHa: 90 * DIA,
    atualizadoHa: 2 * HORA,
    campos: {
      name: 'Lia', status: 'active', objective: 'vendas', functionRole: 'vendas', sector: 'Móveis & Decor', presentationLabel: 'Lia',
      avatarVariant: 'aurora', modoDoFluxo: 'roteiro', agentTier: 'expert', language: 'pt-BR', temperature: 0.2,
      personality: 'Consultiva, confiante e simpática', initialMessage: 'Olá! Sou a Lia, da Aurora. Como posso ajudar no seu projeto?',
      flow: 'boas-vindas-menu',
    },
  },
  {
    id: 'agt-aurora-pedidos',
    numeros: [NUMERO_DA_AURORA],
    execucoes: 6,
    criadoHa: 40 * DIA,
    atualizadoHa: 3 * DIA,
    campos: {
      name: 'Caio', status: 'paused', objective: 'atendimento', functionRole: 'atendimento', sector: 'Móveis & Decor',
      avatarVariant: 'grafite', modoDoFluxo: 'garantido', foraDoRoteiro: 'tavix', agentTier: 'standard', flow: 'segmento',
    },
  },
  {
    id: 'agt-aurora-rascunho',
    criadoHa: 5 * DIA,
    atualizadoHa: 59 * MIN,
    campos: { name: 'Bruna', status: 'draft', functionRole: 'agendamentos', modoDoFluxo: 'roteiro' },
  },
  {
    id: 'agt-aurora-pronto',
    numeros: [NUMERO_DA_AURORA],
    criadoHa: 12 * DIA,
    atualizadoHa: DIA,
    campos: {
      name: 'Davi', status: 'draft', objective: 'qualificacao', functionRole: 'vendas', sector: 'Móveis & Decor',
      avatarVariant: 'nevoa', modoDoFluxo: 'roteiro', agentTier: 'expert', flow: 'pesquisa-satisfacao',
    },
  },
  {
    id: 'agt-aurora-pos-venda',
    numeros: [NUMERO_DA_AURORA],
    execucoes: 9,
    dependencias: [{ quantidade: 3, rotulo: 'conversas em atendimento' }, { quantidade: 1, rotulo: 'regra de distribuição' }],
    criadoHa: 60 * DIA,
    atualizadoHa: 35 * DIA,
    campos: {
      name: 'Olívia', status: 'active', objective: 'atendimento', functionRole: 'atendimento', sector: 'Móveis & Decor',
      avatarVariant: 'lavanda', modoDoFluxo: 'roteiro', agentTier: 'standard', flow: 'duvidas-frequentes',
    },
  },
  {
    id: 'agt-aurora-campanha',
    execucoes: 2,
    bloqueio: 'Este agente responde a uma campanha agendada; encerre a campanha antes de excluí-lo.',
    criadoHa: 20 * DIA,
    atualizadoHa: 8 * DIA,
    campos: {
      name: 'Rafa', status: 'paused', objective: 'vendas', functionRole: 'vendas', sector: 'Móveis & Decor', avatarVariant: 'noturno',
      modoDoFluxo: 'roteiro', flow: 'fora-do-horario',
    },
  },
  {
    id: 'agt-ipe-comercial',
    empresa: IPE,
    execucoes: 3,
    criadoHa: 30 * DIA,
    atualizadoHa: 4 * DIA,
    campos: { name: 'Iara', status: 'active', objective: 'vendas', functionRole: 'vendas', sector: 'Alimentação', modoDoFluxo: 'roteiro', flow: 'qualificacao-lead' },
  },
];

export function agentesDaSemente(inicio: number): RegistroDoAgente[] {
  return SEMENTES.map((s) => {
    const { flow, ...campos } = s.campos;
    return {
      empresa: s.empresa ?? AURORA,
      numeros: s.numeros ?? [],
      execucoes: execucoesDeExemplo(s.id, s.execucoes ?? 0, inicio),
      dependencias: s.dependencias ?? [],
      bloqueio: s.bloqueio ?? null,
      campos: {
        rules: regras,
        ...campos,
        flow: flow === 'segmento' ? fluxoDoSegmento() : typeof flow === 'string' ? fluxoDoModelo(flow) : { nodes: [], edges: [] },
        id: s.id,
        status: String(campos.status),
        createdAt: new Date(inicio - s.criadoHa).toISOString(),
        updatedAt: new Date(inicio - s.atualizadoHa).toISOString(),
      },
    };
  });
}
