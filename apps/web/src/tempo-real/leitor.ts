// Server-sent events as the platform writes them, read from a byte stream.

export interface EventoDoTempoReal {
  name: string;
  data: Record<string, unknown>;
  /** `data._evento.eventId`, when the platform gave one. */
  eventId: string | null;
}

/**
 * Turns chunks of bytes into events. A character or a line split across chunks stays whole;
 * LF, CRLF and CR end lines; comment lines and fields other than `data` are skipped.
 */
export class LeitorDeEventos {
  private readonly decodificador = new TextDecoder('utf-8');
  private resto = '';
  private dados: string[] = [];
  private crPendente = false;

  /** The events completed by this chunk; malformed ones are dropped. */
  ler(pedaco: Uint8Array): EventoDoTempoReal[] {
    return this.linhas(this.decodificador.decode(pedaco, { stream: true }));
  }

  private linhas(texto: string): EventoDoTempoReal[] {
    const eventos: EventoDoTempoReal[] = [];
    if (texto === '') return eventos; // the bytes of a split character wait in the decoder
    // A CR at the end of the previous chunk may be the first half of a CRLF.
    if (this.crPendente && texto.startsWith('\n')) texto = texto.slice(1);
    this.crPendente = false;
    const partes = (this.resto + texto).split(/\r\n|\r|\n/);
    this.resto = partes.pop() ?? '';
    if (this.resto === '' && texto.endsWith('\r')) this.crPendente = true;
    for (const linha of partes) {
      if (linha === '') {
        const evento = this.fecharEvento();
        if (evento) eventos.push(evento);
      } else if (linha.startsWith('data:')) {
        const valor = linha.slice(5);
        this.dados.push(valor.startsWith(' ') ? valor.slice(1) : valor);
      }
      // Comments (":") and other fields (id, event, retry) carry nothing the client uses.
    }
    return eventos;
  }

  private fecharEvento(): EventoDoTempoReal | null {
    if (this.dados.length === 0) return null;
    const texto = this.dados.join('\n');
    this.dados = [];
    return interpretarEvento(texto);
  }
}

export function interpretarEvento(texto: string): EventoDoTempoReal | null {
  let valor: unknown;
  try {
    valor = JSON.parse(texto);
  } catch {
    return null;
  }
  if (!ehObjeto(valor) || typeof valor.name !== 'string' || valor.name === '') return null;
  const data = ehObjeto(valor.data) ? valor.data : {};
  const meta = data._evento;
  const id = ehObjeto(meta) ? meta.eventId : undefined;
  return {
    name: valor.name,
    data,
    eventId: typeof id === 'string' || typeof id === 'number' ? String(id) : null,
  };
}

function ehObjeto(v: unknown): v is Record<string, unknown> {
  return typeof v === 'object' && v !== null && !Array.isArray(v);
}

/** Event ids already delivered; the oldest are forgotten past the limit. */
export class IdsVistos {
  private readonly ids = new Set<string>();

  constructor(private readonly limite = 2_000) {}

  /** True the first time an id is seen. */
  marcar(id: string): boolean {
    if (this.ids.has(id)) return false;
    this.ids.add(id);
    if (this.ids.size > this.limite) {
      // A Set iterates in insertion order: the first one is the oldest.
      const maisAntigo = this.ids.values().next().value as string;
      this.ids.delete(maisAntigo);
    }
    return true;
  }

  limpar(): void {
    this.ids.clear();
  }
}
