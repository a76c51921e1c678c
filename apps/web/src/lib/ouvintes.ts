/** The subscribers of one observable thing: `assinar` answers the undo, `avisar` calls each in turn. */
export class Ouvintes<Args extends unknown[] = []> {
  private readonly funcoes = new Set<(...args: Args) => void>();

  assinar = (f: (...args: Args) => void): (() => void) => {
    this.funcoes.add(f);
    return () => {
      this.funcoes.delete(f);
    };
  };

  // A copy, so a subscriber that unsubscribes while called does not skip the next one.
  avisar(...args: Args): void {
    for (const f of [...this.funcoes]) f(...args);
  }

  limpar(): void {
    this.funcoes.clear();
  }
}
