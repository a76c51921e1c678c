// One save at a time. A request while one runs gets that save's result only when the form is the one it
// sent; otherwise one more save follows with the latest form, and every such request gets that one's
// result — so "Rascunho salvo." never reports a save that did not carry the edits.
interface Registro<F, R> {
  forma: F;
  promessa: Promise<R>;
}

export class FilaDeSalvamento<F, R> {
  private atual: Registro<F, R> | null = null;
  private seguinte: Registro<F, R> | null = null;

  constructor(
    private readonly salvar: (forma: F) => Promise<R>,
    private readonly igual: (a: F, b: F) => boolean,
  ) {}

  get salvando(): boolean {
    return this.atual !== null;
  }

  pedir(forma: F): Promise<R> {
    if (!this.atual) return this.comecar(forma);
    if (this.seguinte) {
      this.seguinte.forma = forma;
      return this.seguinte.promessa;
    }
    if (this.igual(forma, this.atual.forma)) return this.atual.promessa;
    const seguinte: Registro<F, R> = { forma, promessa: Promise.resolve() as Promise<R> };
    seguinte.promessa = this.atual.promessa
      .catch(() => undefined)
      .then(() => {
        this.seguinte = null;
        return this.comecar(seguinte.forma);
      });
    this.seguinte = seguinte;
    return seguinte.promessa;
  }

  private comecar(forma: F): Promise<R> {
    const registro: Registro<F, R> = { forma, promessa: Promise.resolve() as Promise<R> };
    registro.promessa = this.salvar(forma).finally(() => {
      if (this.atual === registro) this.atual = null;
    });
    this.atual = registro;
    return registro.promessa;
  }
}
