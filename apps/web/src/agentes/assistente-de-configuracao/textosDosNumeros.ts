// The served-numbers panel's sentences.
import type { NumerosDoAgente } from './api';

type Numero = NumerosDoAgente['numeros'][number];

const SITUACOES: Record<string, string> = { active: 'ativo', paused: 'pausado', draft: 'em rascunho' };

export function explicacaoDosNumeros(padrao: string | null): string {
  const base = 'Escolha os números que este agente atende. Cada número pode ser atendido por um único agente. Um número sem agente escolhido continua sendo atendido pelo agente ativo mais antigo da empresa';
  return padrao ? `${base} (hoje, “${padrao}”).` : `${base}.`;
}

/** Who serves the number now, and the note when the person may not change it. */
export function situacaoDoNumero(n: Numero): string {
  const quem = n.vinculadoAEsteAgente
    ? 'Atendido por este agente.'
    : n.agenteAtual
      ? `Atendido pelo agente “${n.agenteAtual.nome}” (${SITUACOES[n.agenteAtual.situacao] ?? n.agenteAtual.situacao}).`
      : 'Sem agente escolhido.';
  return n.podeAlterar ? quem : `${quem} Somente o proprietário e os gestores podem alterar o número de outra pessoa.`;
}

export function textoDaTransferencia(conflitos: { numero: string | null; agente: { nome: string } | null }[]): string {
  const frases = conflitos.map((c) => `O número ${c.numero ?? 'sem número confirmado'} é atendido hoje por “${c.agente?.nome ?? 'outro agente'}”.`);
  const varios = conflitos.length > 1;
  return `Cada número de WhatsApp pode ser atendido por um único agente. ${frases.join(' ')} Ao confirmar, ${varios ? 'eles passam' : 'ele passa'} a ser ${varios ? 'atendidos' : 'atendido'} por este agente.`;
}
