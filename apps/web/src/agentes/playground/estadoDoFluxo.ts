// What the flow step panel says about where the test conversation is.
import type { EtapaAtual } from './api';

/** The last flow status of the conversation: the step, whether the guaranteed mode ran it, its refusals. */
export interface EstadoDoFluxo {
  etapa: EtapaAtual | null;
  real: boolean;
  recusas: string[];
}

export function linhaDoEstado(estado: EstadoDoFluxo | null): string {
  if (!estado) return 'Envie uma mensagem como cliente para ver em qual etapa a conversa está.';
  if (estado.etapa) {
    const linha = `A conversa está na etapa ${estado.etapa.numero}: ${estado.etapa.nome}.`;
    return estado.real ? `${linha} Esta é a etapa real, executada pelo modo garantido.` : linha;
  }
  return estado.real
    ? 'O fluxo não está aguardando nenhuma etapa: ele chegou ao fim do caminho, transferiu ou encerrou a conversa.'
    : 'Etapa não identificada: a resposta não indicou uma etapa válida do fluxo. A conversa continua normalmente.';
}

/** The marker under an agent message: recorded only for answers of a flow with steps. */
export function marcaDaEtapa(registro: EtapaAtual | null | undefined): string | null {
  if (registro === undefined) return null;
  return registro ? `Etapa ${registro.numero} do fluxo: ${registro.nome}` : 'Etapa não identificada';
}

export const TESTES_RAPIDOS = [
  'Quanto custa?',
  'Achei caro, tem desconto?',
  'Quero fechar, como faço?',
  'Vi mais barato no concorrente',
  'Qual o horário de atendimento?',
  'Quero falar com um atendente',
] as const;
