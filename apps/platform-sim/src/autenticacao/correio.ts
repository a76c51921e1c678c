// The stand-in's outbox: every "e-mail" is kept in memory and printed to the log.
export interface Email {
  para: string;
  assunto: string;
  texto: string;
  /** The six-digit code or the link token the message carries, for the test hooks. */
  codigo?: string;
  link?: string;
  enviadoEm: string;
}

export class Correio {
  private readonly enviados: Email[] = [];

  constructor(
    private readonly registrar: (linha: string) => void,
    private readonly destacar: boolean,
    private readonly agora: () => number,
  ) {}

  enviar(email: Omit<Email, 'enviadoEm'>): void {
    const completo = { ...email, enviadoEm: new Date(this.agora()).toISOString() };
    this.enviados.push(completo);
    this.registrar(`[e-mail] para ${email.para}: ${email.assunto} — ${email.texto}`);
    if (this.destacar && email.codigo) {
      this.registrar(`\n  ┌──────────────────────────────┐\n  │  CÓDIGO PARA ${email.para}\n  │  >>> ${email.codigo} <<<\n  └──────────────────────────────┘\n`);
    }
  }

  doDestinatario(para: string): Email[] {
    const alvo = para.trim().toLowerCase();
    return this.enviados.filter((e) => e.para === alvo);
  }

  limpar(): void {
    this.enviados.length = 0;
  }
}
