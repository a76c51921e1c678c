// The stack of attention cards at the top right: conversation alerts and agenda reminders.
import { Ouvintes } from '../lib/ouvintes';

export type Cartao =
  | { tipo: 'alerta'; id: string; rotulo: string; titulo: string; destino: string }
  | { tipo: 'lembrete'; id: string; titulo: string; linha: string };

export const DURACAO_DO_ALERTA_MS = 12_000;
export const DURACAO_DO_LEMBRETE_MS = 9_000;
/** More cards than this show as "+n avisos": a burst must not cover the screen. */
export const CARTOES_VISIVEIS = 3;

export class PilhaDeCartoes {
  private cartoes: readonly Cartao[] = [];
  private readonly relogios = new Map<string, { relogio: ReturnType<typeof setTimeout> | null; fim: number; resta: number }>();
  private readonly ouvintes = new Ouvintes();

  atuais = (): readonly Cartao[] => this.cartoes;
  assinar = (f: () => void): (() => void) => this.ouvintes.assinar(f);

  /** Newest first; a card with an id already shown replaces it. */
  adicionar(cartao: Cartao): void {
    this.fechar(cartao.id);
    this.cartoes = [cartao, ...this.cartoes];
    this.relogios.set(cartao.id, { relogio: null, fim: 0, resta: cartao.tipo === 'alerta' ? DURACAO_DO_ALERTA_MS : DURACAO_DO_LEMBRETE_MS });
    this.retomar(cartao.id);
    this.ouvintes.avisar();
  }

  /** A card under the pointer or the keyboard waits: nobody loses the button they are about to press. */
  pausar = (id: string): void => {
    const r = this.relogios.get(id);
    if (!r?.relogio) return;
    clearTimeout(r.relogio);
    r.relogio = null;
    r.resta = Math.max(0, r.fim - Date.now());
  };

  retomar = (id: string): void => {
    const r = this.relogios.get(id);
    if (!r || r.relogio) return;
    r.fim = Date.now() + r.resta;
    r.relogio = setTimeout(() => this.fechar(id), r.resta);
  };

  fechar = (id: string): void => {
    const r = this.relogios.get(id);
    if (r?.relogio) clearTimeout(r.relogio);
    this.relogios.delete(id);
    if (!this.cartoes.some((c) => c.id === id)) return;
    this.cartoes = this.cartoes.filter((c) => c.id !== id);
    this.ouvintes.avisar();
  };
}
