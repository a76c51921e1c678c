import { Ouvintes } from '../lib/ouvintes';

/** One recent-verification dialog at a time; every request that needs it waits for the same answer. */
export class ControleDeVerificacao {
  private pendente: Promise<boolean> | null = null;
  private resolver: ((confirmou: boolean) => void) | null = null;
  private readonly ouvintes = new Ouvintes();

  pedir = (): Promise<boolean> => {
    if (!this.pendente) {
      this.pendente = new Promise((r) => (this.resolver = r));
      this.avisar();
    }
    return this.pendente;
  };

  concluir(confirmou: boolean): void {
    const resolver = this.resolver;
    this.pendente = null;
    this.resolver = null;
    resolver?.(confirmou);
    this.avisar();
  }

  aberto = (): boolean => this.pendente !== null;

  assinar = this.ouvintes.assinar;

  private avisar() {
    this.ouvintes.avisar();
  }
}
