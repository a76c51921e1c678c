// The stored flow as the platform keeps it in the agent's `flow` field.

export interface Posicao {
  x: number;
  y: number;
}

export interface Etapa {
  id: string;
  type: string;
  position: Posicao;
  data: Record<string, unknown>;
}

export interface Ligacao {
  id: string;
  source: string;
  target: string;
  sourceHandle?: string;
}

export interface AgentFlow {
  nodes: Etapa[];
  edges: Ligacao[];
}

/** A finding of validation or of the guaranteed-mode check: the step it concerns (or null) and its sentence. */
export interface Achado {
  etapaId: string | null;
  texto: string;
}
