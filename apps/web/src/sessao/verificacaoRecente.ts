/** One recent-verification dialog at a time; every request that needs it waits for the same answer. */
export class ControleDeVerificacao {
  private pendente: Promise<boolean> | null = null;
  private resolver: ((confirmou: boolean) => void) | null = null;
  private readonly ouvintes = new Set<() => void>();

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

  subscribe = (f: () => void): (() => void) => {
    this.ouvintes.add(f);
    return () => {
      this.ouvintes.delete(f);
    };
  };

  private avisar() {
    this.ouvintes.forEach((f) => f());
  }
}
