// The stand-in plays guaranteed-mode agents: one interpreter run per customer message, team trigger
// or ended wait, with the state kept per conversation as the platform keeps it.
import {
  executarModoGarantido,
  type Acao,
  type AgentFlow,
  type ForaDoRoteiro,
  type GuaranteedFlowState,
  type MotivoDaParada,
} from '@vorlane/fluxo';

export interface AgenteGarantido {
  flow: AgentFlow;
  foraDoRoteiro?: ForaDoRoteiro;
}

export interface ConversaDoAgente {
  id: string;
  canal: string;
  /** Identifies the customer, so the same customer always falls in the same group. */
  contato: string;
  primeiraConversa: boolean;
}

export interface Jogada {
  acoes: Acao[];
  parada: MotivoDaParada;
  estado: GuaranteedFlowState;
}

export function criarJogadorDoModoGarantido(empresa: { fusoHorario: string; setores: { id: string; nome: string }[] }) {
  const estados = new Map<string, GuaranteedFlowState>();

  const jogar = (agente: AgenteGarantido, conversa: ConversaDoAgente, mensagem: string | null, agora: Date): Jogada => {
    const { acoes, parada, estado } = executarModoGarantido({
      fluxo: agente.flow,
      estado: estados.get(conversa.id),
      mensagem,
      agora,
      contexto: {
        fusoHorario: empresa.fusoHorario,
        setores: empresa.setores,
        canal: conversa.canal,
        primeiraConversa: conversa.primeiraConversa,
        chaveDeDistribuicao: conversa.contato,
        foraDoRoteiro: agente.foraDoRoteiro ?? 'tavix',
      },
    });
    estados.set(conversa.id, estado);
    return { acoes, parada, estado };
  };

  return {
    /** A customer's message. */
    receber: (agente: AgenteGarantido, conversa: ConversaDoAgente, texto: string, agora: Date) => jogar(agente, conversa, texto, agora),
    /** A run with no message: the team's trigger of a manual start, or a wait that has ended. */
    acionar: (agente: AgenteGarantido, conversa: ConversaDoAgente, agora: Date) => jogar(agente, conversa, null, agora),
    /** Conversations whose wait has ended by `agora`, for the stand-in's timer. */
    esperasVencidas: (agora: Date): string[] =>
      [...estados].filter(([, e]) => e.aguardando === 'espera' && e.retomarEm !== null && Date.parse(e.retomarEm) <= agora.getTime()).map(([id]) => id),
  };
}
