import { useSyncExternalStore } from 'react';

// "crm.updated" from the stream, coalesced to one refresh a second and held back while a card is
// dragged or a move is out (a reload then would show the card where it was).

export const INTERVALO_DAS_RECARGAS_MS = 1_000;

export class RecargaAgrupada {
  private relogio: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly recarregar: () => void,
    private readonly adiar: () => boolean,
  ) {}

  pedir(): void {
    this.relogio ??= setTimeout(() => this.disparar(), INTERVALO_DAS_RECARGAS_MS);
  }

  parar(): void {
    if (this.relogio) clearTimeout(this.relogio);
    this.relogio = null;
  }

  private disparar(): void {
    this.relogio = null;
    if (this.adiar()) this.pedir();
    else this.recarregar();
  }
}

let arrastos = 0;
const ouvintes = new Set<() => void>();
const mudou = (n: number) => {
  arrastos = Math.max(0, n);
  for (const o of ouvintes) o();
};

/** The board says when a drag starts and ends. */
export const arrasto = {
  comecou: () => mudou(arrastos + 1),
  terminou: () => mudou(arrastos - 1),
  emCurso: () => arrastos > 0,
};

const assinar = (o: () => void) => {
  ouvintes.add(o);
  return () => void ouvintes.delete(o);
};

/** Whether a card is being dragged anywhere on the page ("Solte aqui" on empty columns). */
export const useArrastoEmCurso = () => useSyncExternalStore(assinar, arrasto.emCurso);
