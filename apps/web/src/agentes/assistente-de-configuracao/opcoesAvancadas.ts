// Step 2's advanced options: the tiers, the message sizes and the summary beside them.
import type { Formulario } from './formulario';

export const TIPOS_DE_AGENTE = [
  { id: 'standard', rotulo: 'Essencial', descricao: 'Atendimentos simples' },
  { id: 'expert', rotulo: 'Avançado', descricao: 'Solicitações mais complexas' },
] as const;

export const TAMANHOS_DAS_MENSAGENS = [
  ['curtas', 'Curtas'],
  ['medias', 'Médias'],
  ['longas', 'Longas'],
] as const;

export const LIMITES_DA_ENTREGA = { respostasMin: 1, respostasMax: 999, esperaMin: 0, esperaMax: 600 };

export const rotuloDoTamanho = (t: string | undefined): string => TAMANHOS_DAS_MENSAGENS.find(([id]) => id === t)?.[1] ?? 'Curtas';

/** The variation as people read it: 0.1 steps shown as whole percents (0.29 × 100 is not 29 in floating point). */
export const variacao = (temperatura: number | undefined): string => `${Math.round((temperatura ?? 0.2) * 100)}%`;

/** A slider position read back as the stored temperature, one decimal place. */
export const temperaturaDoControle = (valor: number): number => Math.min(1, Math.max(0, Math.round(valor * 10) / 10));

export function resumoDaConfiguracao(f: Pick<Formulario, 'agentTier' | 'replyWaitSeconds' | 'maxResponses' | 'temperature'>): [string, string][] {
  return [
    ['Tipo de agente', TIPOS_DE_AGENTE.find((t) => t.id === f.agentTier)?.rotulo ?? 'Avançado'],
    ['Espera antes de responder', `${f.replyWaitSeconds ?? 90} segundos`],
    ['Limite de respostas', `${f.maxResponses ?? 50} respostas`],
    ['Variação', variacao(f.temperature)],
  ];
}
