// The six steps: their marks, what blocks moving past them, which ones the bar lets the person reach.
import type { Achado, IndiceDaEtapa } from './validacao';

export const ETAPAS: readonly { indice: IndiceDaEtapa; nome: string }[] = [
  { indice: 1, nome: 'Perfil' },
  { indice: 2, nome: 'Comportamento' },
  { indice: 3, nome: 'Conhecimento' },
  { indice: 4, nome: 'Habilidades' },
  { indice: 5, nome: 'Fluxo' },
  { indice: 6, nome: 'Conversa e ativação' },
];

export interface SituacaoDasEtapas {
  visitadas: ReadonlySet<IndiceDaEtapa>;
  achados: readonly Achado[];
  documentosProntos: number;
  automacoes: number;
}

/** Only the name blocks: the flow's findings stop "Continuar" on its step, not the bar. */
export const bloqueia = (etapa: IndiceDaEtapa, s: Pick<SituacaoDasEtapas, 'achados'>): boolean =>
  etapa === 1 && s.achados.some((a) => a.campo === 'name');

export function concluida(etapa: IndiceDaEtapa, s: SituacaoDasEtapas): boolean {
  const visitada = s.visitadas.has(etapa);
  switch (etapa) {
    case 1:
      return visitada && !bloqueia(1, s);
    case 3:
      return s.documentosProntos > 0;
    case 4:
      return visitada && s.automacoes > 0;
    case 6:
      return false;
    default:
      return visitada;
  }
}

/** Any step up to the current one; a later one only when nothing before it blocks. */
export function alcancavel(etapa: IndiceDaEtapa, atual: IndiceDaEtapa, s: Pick<SituacaoDasEtapas, 'achados'>): boolean {
  if (etapa <= atual) return true;
  return ETAPAS.every((e) => e.indice >= etapa || !bloqueia(e.indice, s));
}

/** The bar's text for a step: a blocking one that is not the current one says so. */
export const rotuloNaBarra = (etapa: IndiceDaEtapa, atual: IndiceDaEtapa, s: Pick<SituacaoDasEtapas, 'achados'>): string => {
  const nome = ETAPAS[etapa - 1]!.nome;
  return etapa !== atual && bloqueia(etapa, s) ? `${nome} — falta resolver` : nome;
};
