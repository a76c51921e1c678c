// The shape of a ready-made template: steps placed on a grid and links between their positions.

export interface EtapaDoModelo {
  tipo: string;
  coluna: number;
  linha: number;
  dados: Record<string, unknown>;
}

/** A link between step positions; `saida` names the output, absent for a plain link. */
export interface LigacaoDoModelo {
  de: number;
  para: number;
  saida?: string;
}

export interface Modelo {
  id: string;
  nome: string;
  /** The segment id of a segment template. */
  segmento?: string;
  resumo: string;
  quandoUsar: string;
  etapas: readonly EtapaDoModelo[];
  ligacoes: readonly LigacaoDoModelo[];
}
