// The texts of the flow-mode choice and of the off-script choice.
import { ROTULO_ROTEIRO } from './garantido.js';

export const modosDoFluxo = [
  {
    id: 'roteiro',
    rotulo: ROTULO_ROTEIRO,
    descricao:
      'O Tavix segue o fluxo como orientação e pode adaptar a forma das mensagens ao contexto da conversa. As transferências, as etiquetas e as esperas são informadas ao cliente, e a equipe conclui a ação.',
  },
  {
    id: 'garantido',
    rotulo: 'Seguir o fluxo exatamente (modo garantido)',
    descricao:
      'Cada etapa acontece sempre como foi montada: as mensagens são enviadas exatamente como escritas, as perguntas são enviadas com as opções, e as transferências, as etiquetas, as esperas, o horário de atendimento e o encerramento são executados pelo sistema.',
  },
] as const;

export const opcoesForaDoRoteiro = [
  {
    id: 'tavix',
    rotulo: 'Registrar a sugestão do Tavix e transferir para uma pessoa',
    descricao:
      'O Tavix registra, para a equipe, uma sugestão de resposta com base nas instruções e no conhecimento do agente, e a conversa é transferida para uma pessoa da equipe. A sugestão nunca é enviada ao cliente sem que uma pessoa a aceite.',
  },
  {
    id: 'pessoa',
    rotulo: 'Transferir para uma pessoa da equipe',
    descricao: 'A conversa é encaminhada para a fila de atendimento, e uma pessoa da equipe continua a partir dali.',
  },
] as const;
