// The page's one real-time stream: opens with the first subscriber, closes with the last.
import { IdsVistos, LeitorDeEventos, type EventoDoTempoReal } from './leitor';

export const ESPERA_INICIAL_MS = 1_000;
export const ESPERA_MAXIMA_MS = 30_000;
/** The platform writes a comment every 15 s; three missed ones mean a dead connection. */
export const SILENCIO_MAXIMO_MS = 45_000;
/** A connection counts as good (and resets the back-off) only after living this long. */
export const CONEXAO_ESTAVEL_MS = 15_000;

export interface Assinante {
  /** The event names it wants; every event when absent. */
  tipos?: readonly string[];
  aoEvento: (evento: EventoDoTempoReal) => void;
  /**
   * Called after every connection, the first included: what was published before it never reached
   * this page, even a message landing between a list's first load and the stream's opening.
   */
  aoConectar?: () => void;
}

export interface OpcoesDaCorrente {
  url: string;
  token: () => string | null;
  /** Asks the platform for the session, which refreshes the tokens through the API client. */
  renovarSessao: () => Promise<unknown>;
  buscar?: typeof fetch;
}

export class CorrenteDeTempoReal {
  private readonly assinantes = new Set<Assinante>();
  private readonly vistos = new IdsVistos();
  private falhas = 0;
  private geracao = 0;
  private controle: AbortController | null = null;
  private espera: ReturnType<typeof setTimeout> | null = null;

  constructor(private readonly opcoes: OpcoesDaCorrente) {}

  /** Answers the subscriber's own cancel: it removes that subscriber only. */
  assinar(assinante: Assinante): () => void {
    // A copy, so the same object subscribed twice is two subscriptions, each cancelled on its own.
    const proprio: Assinante = { ...assinante };
    this.assinantes.add(proprio);
    if (this.assinantes.size === 1) void this.tentar(++this.geracao);
    return () => {
      if (!this.assinantes.delete(proprio)) return;
      if (this.assinantes.size === 0) this.parar();
    };
  }

  /**
   * A new session: the connection, the seen ids and the back-off start afresh for the subscribers
   * there are, under the new token.
   */
  reiniciar(): void {
    this.parar();
    if (this.assinantes.size > 0) void this.tentar(++this.geracao);
  }

  private parar() {
    this.geracao++;
    this.controle?.abort();
    this.controle = null;
    if (this.espera) clearTimeout(this.espera);
    this.espera = null;
    this.vistos.limpar();
    this.falhas = 0;
  }

  private ativa(geracao: number) {
    return geracao === this.geracao;
  }

  private agendar(geracao: number) {
    if (!this.ativa(geracao)) return;
    const atraso = Math.min(ESPERA_INICIAL_MS * 2 ** this.falhas, ESPERA_MAXIMA_MS);
    this.falhas++;
    this.espera = setTimeout(() => void this.tentar(geracao), atraso);
  }

  private async tentar(geracao: number): Promise<void> {
    this.espera = null;
    if (!this.ativa(geracao)) return;
    const token = this.opcoes.token();
    if (!token) return this.agendar(geracao);

    const controle = new AbortController();
    this.controle = controle;
    let silencio: ReturnType<typeof setTimeout> | undefined;
    let estavel: ReturnType<typeof setTimeout> | undefined;
    const vigiar = () => {
      clearTimeout(silencio);
      silencio = setTimeout(() => controle.abort(), SILENCIO_MAXIMO_MS);
    };
    try {
      const buscar = this.opcoes.buscar ?? fetch;
      const resposta = await buscar(this.opcoes.url, {
        headers: { Authorization: `Bearer ${token}`, Accept: 'text/event-stream' },
        cache: 'no-store',
        signal: controle.signal,
      });
      if (!this.ativa(geracao)) return;
      if (resposta.status === 401) {
        await this.opcoes.renovarSessao().catch(() => undefined);
        return this.agendar(geracao);
      }
      const tipo = resposta.headers.get('Content-Type') ?? '';
      // An HTML page from a proxy or a captive portal is not the stream.
      if (!resposta.ok || !resposta.body || !tipo.toLowerCase().startsWith('text/event-stream')) {
        await resposta.body?.cancel().catch(() => undefined);
        return this.agendar(geracao);
      }

      this.avisarConexao();
      estavel = setTimeout(() => (this.falhas = 0), CONEXAO_ESTAVEL_MS);
      vigiar();
      const leitor = new LeitorDeEventos();
      const corpo = resposta.body.getReader();
      controle.signal.addEventListener('abort', () => void corpo.cancel().catch(() => undefined));
      for (;;) {
        const { done, value } = await corpo.read();
        if (done || !this.ativa(geracao)) break;
        vigiar();
        for (const evento of leitor.ler(value)) this.entregar(evento);
      }
    } catch {
      // a refused connection, an abort or a cut body: all end in a new attempt
    } finally {
      clearTimeout(silencio);
      clearTimeout(estavel);
      if (this.controle === controle) this.controle = null;
    }
    this.agendar(geracao);
  }

  private entregar(evento: EventoDoTempoReal) {
    if (evento.eventId !== null && !this.vistos.marcar(evento.eventId)) return;
    for (const a of [...this.assinantes]) {
      if (a.tipos && !a.tipos.includes(evento.name)) continue;
      try {
        a.aoEvento(evento);
      } catch (erro) {
        console.error('[vorlane] assinante do tempo real falhou', erro);
      }
    }
  }

  private avisarConexao() {
    for (const a of [...this.assinantes]) {
      try {
        a.aoConectar?.();
      } catch (erro) {
        console.error('[vorlane] assinante do tempo real falhou', erro);
      }
    }
  }
}
