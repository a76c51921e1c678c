// The board by keyboard: Space lifts a focused card, ← and → choose the column, Space or Enter drops
// it there and Escape puts it down where it was. The drop itself goes through the board's one rule.
import type { Etapa } from './esquemas';

export interface Levantado {
  id: string;
  nome: string;
  origem: Etapa;
  alvo: Etapa;
}

export interface CartaoNoTeclado {
  id: string;
  nome: string;
  etapa: Etapa;
  movel: boolean;
}

export interface Passo {
  estado: Levantado | null;
  /** Whether the key was the board's, so the browser should not act on it too. */
  tratada: boolean;
  anuncio?: string;
  soltarEm?: Etapa;
}

const ESPACO = ' ';

/** Said when a lift ends without a move: by Escape, or by focus leaving the card. */
export const cancelado = (l: Levantado) => `Movimento cancelado. "${l.nome}" continua em ${l.origem.name}.`;

/** What a key pressed on a card does, given the card lifted (if any) and the board's columns in order. */
export function teclaNoQuadro(estado: Levantado | null, tecla: string, cartao: CartaoNoTeclado, etapas: readonly Etapa[]): Passo {
  if (!estado || estado.id !== cartao.id) {
    if (tecla !== ESPACO || !cartao.movel) return { estado, tratada: false };
    return {
      estado: { id: cartao.id, nome: cartao.nome, origem: cartao.etapa, alvo: cartao.etapa },
      tratada: true,
      anuncio: `"${cartao.nome}" levantada em ${cartao.etapa.name}. Use as setas para escolher a coluna, Espaço ou Enter para soltar e Esc para cancelar.`,
    };
  }
  if (tecla === 'ArrowLeft' || tecla === 'ArrowRight') {
    const agora = etapas.findIndex((e) => e.id === estado.alvo.id);
    const alvo = etapas[Math.min(etapas.length - 1, Math.max(0, agora + (tecla === 'ArrowLeft' ? -1 : 1)))] ?? estado.alvo;
    return { estado: { ...estado, alvo }, tratada: true, anuncio: `Sobre ${alvo.name}.` };
  }
  if (tecla === ESPACO || tecla === 'Enter') {
    if (estado.alvo.id === estado.origem.id) return { estado: null, tratada: true, anuncio: `"${estado.nome}" continua em ${estado.origem.name}.` };
    return { estado: null, tratada: true, anuncio: `"${estado.nome}" solta em ${estado.alvo.name}.`, soltarEm: estado.alvo };
  }
  if (tecla === 'Escape') return { estado: null, tratada: true, anuncio: cancelado(estado) };
  return { estado, tratada: false };
}
