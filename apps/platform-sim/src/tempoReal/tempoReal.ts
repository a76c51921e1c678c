// The real-time stream: one server-sent-events connection per page, events fanned out per person.
import type { IncomingMessage, ServerResponse } from 'node:http';
import type { Autenticado, Sessao } from '../autenticacao/autenticacao.js';
import type { Alcance } from '../conversas/nucleo.js';
import type { Pessoa } from '../conversas/modelo.js';

interface Fluxo {
  pessoa: Pessoa;
  companyId: string;
  sessao: Sessao;
  res: ServerResponse;
  /** Test hook: the socket stays open but nothing more is written, heartbeats included. */
  mudo: boolean;
  /** An injected event is being written in pieces; a heartbeat now would land inside it. */
  injetando: boolean;
}

export const pessoaDe = ({ conta, vinculo }: Autenticado): Pessoa => ({
  id: conta.id,
  name: conta.name,
  avatarUrl: conta.avatarUrl,
  role: vinculo.role,
  sectorId: vinculo.sectorId,
});

export class TempoReal {
  private readonly fluxos = new Set<Fluxo>();
  private readonly batida: NodeJS.Timeout;
  private sequencia = 0;

  constructor(
    private readonly sessaoViva: (s: Sessao) => boolean,
    private readonly agora: () => number,
    batidaMs: number,
  ) {
    this.batida = setInterval(() => {
      this.conferirSessoes();
      for (const f of this.fluxos) if (!f.injetando) this.escrever(f, ': batida\n\n');
    }, batidaMs);
    this.batida.unref();
  }

  get abertos(): number {
    return this.fluxos.size;
  }

  abrir(quem: Autenticado, req: IncomingMessage, res: ServerResponse): void {
    const fluxo: Fluxo = { pessoa: pessoaDe(quem), companyId: quem.empresa.id, sessao: quem.sessao, res, mudo: false, injetando: false };
    req.socket.setNoDelay(true);
    req.socket.setTimeout(0);
    res.writeHead(200, {
      'Content-Type': 'text/event-stream; charset=utf-8',
      'Cache-Control': 'no-cache',
      Connection: 'keep-alive',
      'X-Accel-Buffering': 'no',
    });
    res.write(': conectado\n\n');
    this.fluxos.add(fluxo);
    res.on('close', () => this.fluxos.delete(fluxo));
  }

  private escrever(f: Fluxo, texto: string | Buffer): void {
    if (!f.mudo && !f.res.writableEnded) f.res.write(texto);
  }

  private fechar(f: Fluxo): void {
    this.fluxos.delete(f);
    f.res.end();
  }

  /** One event to everyone of the company whom `alcance` admits; answers the event id. */
  publicar(companyId: string, name: string, data: Record<string, unknown>, alcance: Alcance = () => true): string {
    this.sequencia += 1;
    const dado = data._evento as { eventId?: unknown } | undefined;
    const eventId = typeof dado?.eventId === 'string' ? dado.eventId : `evt-${this.agora().toString(36)}-${this.sequencia}`;
    const linha = `data: ${JSON.stringify({ name, data: { ...data, _evento: { eventId, at: new Date(this.agora()).toISOString() } } })}\n\n`;
    for (const f of this.fluxos) {
      if (f.companyId === companyId && alcance(f.pessoa)) this.escrever(f, linha);
    }
    return eventId;
  }

  /** Raw bytes to the chosen streams, in the given pieces, each piece its own write a moment apart. */
  async injetar(pecas: Buffer[], alvo: (p: Pessoa) => boolean): Promise<number> {
    const destinos = [...this.fluxos].filter((f) => alvo(f.pessoa));
    for (const f of destinos) f.injetando = true;
    for (const [i, peca] of pecas.entries()) {
      if (i > 0) await new Promise((r) => setTimeout(r, 40));
      for (const f of destinos) this.escrever(f, peca);
    }
    for (const f of destinos) f.injetando = false;
    return destinos.length;
  }

  /** Ends the streams of sessions that are over (sign-out, another device, expiry). */
  conferirSessoes(): void {
    for (const f of this.fluxos) if (!this.sessaoViva(f.sessao)) this.fechar(f);
  }

  derrubar(): void {
    for (const f of this.fluxos) this.fechar(f);
  }

  silenciar(): number {
    for (const f of this.fluxos) f.mudo = true;
    return this.fluxos.size;
  }

  encerrar(): void {
    clearInterval(this.batida);
    this.derrubar();
  }
}
