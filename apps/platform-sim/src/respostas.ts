// Answers other than JSON: raw bytes, and a connection the handler keeps open.
import type { IncomingMessage, ServerResponse } from 'node:http';

export class Binario {
  constructor(
    readonly tipo: string,
    readonly dados: Buffer,
    readonly nome: string | null = null,
  ) {}
}

export class EmFluxo {
  constructor(readonly abrir: (req: IncomingMessage, res: ServerResponse) => void) {}
}
