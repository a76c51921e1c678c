/**
 * Reloads of one resource: at most one in flight plus one queued, each numbered; an answer is
 * applied only when it is newer than the last one applied, and none after `esquecer`.
 */
export class Recarga<T> {
  private emVoo: Promise<T> | null = null;
  private fila: Promise<T> | null = null;
  private numero = 0;
  private aplicado = 0;
  private geracao = 0;

  constructor(
    private readonly buscar: () => Promise<T>,
    private readonly aplicar: (valor: T) => void,
  ) {}

  /** A reload that starts now or, with one in flight, right after it (so it sees what came since). */
  pedir(): Promise<T> {
    if (!this.emVoo) return this.iniciar();
    if (!this.fila) {
      const geracao = this.geracao;
      this.fila = this.emVoo
        .catch(() => undefined)
        .then(() => {
          if (geracao !== this.geracao) throw new RecargaDescartada();
          this.fila = null;
          return this.iniciar();
        });
    }
    return this.fila;
  }

  /** Answers still on their way are dropped; the next reload starts at once. */
  esquecer(): void {
    this.geracao++;
    this.aplicado = this.numero;
    this.emVoo = null;
    this.fila = null;
  }

  private iniciar(): Promise<T> {
    const n = ++this.numero;
    const promessa = this.buscar().then((valor) => {
      if (n <= this.aplicado) throw new RecargaDescartada();
      this.aplicado = n;
      this.aplicar(valor);
      return valor;
    });
    this.emVoo = promessa;
    promessa.then(
      () => this.emVoo === promessa && (this.emVoo = null),
      () => this.emVoo === promessa && (this.emVoo = null),
    );
    return promessa;
  }
}

/** The answer came for a copy that has since been reset. */
export class RecargaDescartada extends Error {
  constructor() {
    super('Recarga descartada.');
    this.name = 'RecargaDescartada';
  }
}
