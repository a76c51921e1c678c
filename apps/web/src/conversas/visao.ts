// What the list shows, kept for the life of the page so it survives moving between conversations.
import type { Escopo, EstadoDaLista } from './lista';

export interface EstadoDaVisao {
  escopo: Escopo | null;
  estado: EstadoDaLista;
  busca: string;
  /** Temperature chips shown. */
  detalhes: boolean;
  ordemDesc: boolean;
}

export const VISAO_INICIAL: EstadoDaVisao = { escopo: null, estado: 'abertas', busca: '', detalhes: false, ordemDesc: true };

export class VisaoDaLista {
  private estado = VISAO_INICIAL;
  private readonly ouvintes = new Set<() => void>();

  ler = (): EstadoDaVisao => this.estado;

  assinar = (ouvinte: () => void): (() => void) => {
    this.ouvintes.add(ouvinte);
    return () => void this.ouvintes.delete(ouvinte);
  };

  mudar = (parte: Partial<EstadoDaVisao>): void => {
    this.estado = { ...this.estado, ...parte };
    this.ouvintes.forEach((f) => f());
  };

  reiniciar(): void {
    this.mudar(VISAO_INICIAL);
  }
}
