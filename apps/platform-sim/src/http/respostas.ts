// Answers other than JSON: raw bytes, and a connection the handler keeps open.
import type { IncomingMessage, ServerResponse } from 'node:http';

export class Binario {
  constructor(
    readonly tipo: string,
    readonly dados: Buffer,
    readonly nome: string | null = null,
    /** Offered as a download rather than shown inline. */
    readonly anexo = false,
  ) {}
}

export class EmFluxo {
  constructor(readonly abrir: (req: IncomingMessage, res: ServerResponse) => void) {}
}
