// What the cards and links of the canvas share: the editor's state, its dispatcher and the pending link.
import { createContext, useContext, type Dispatch } from 'react';
import type { Acao } from './edicao';

export interface LigacaoPendente {
  origem: string;
  /** The named output, or undefined for the plain one. */
  saida: string | undefined;
  rotulo: string | null;
}

export interface ContextoDoCanvas {
  despachar: Dispatch<Acao>;
  pendente: LigacaoPendente | null;
  armar: (pendente: LigacaoPendente | null) => void;
  destaque: string | null;
  abrirConfiguracao: (id: string) => void;
  /** The outputs of each step that have a link ('' for the plain one). */
  ligadas: ReadonlyMap<string, ReadonlySet<string>>;
}

export const Contexto = createContext<ContextoDoCanvas | null>(null);

export function useCanvas(): ContextoDoCanvas {
  const valor = useContext(Contexto);
  if (!valor) throw new Error('useCanvas fora do canvas do fluxo');
  return valor;
}
