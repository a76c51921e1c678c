// The shared world of one run, from one reset to the next: the clock, the outgoing mail, the sessions,
// the real-time stream, and the state of every module, reached by the module itself.
import { Autenticacao, type Prazos } from './autenticacao/autenticacao.js';
import { Correio } from './autenticacao/correio.js';
import { TempoReal } from './tempoReal/tempoReal.js';

export interface OpcoesDoMundo {
  prazos: Prazos;
  /** Origin of the web client, for links in e-mails. */
  origemWeb: string;
  destacarCodigos: boolean;
  registrar: (linha: string) => void;
  /** The wall clock the stand-in's own clock runs ahead of. */
  relogio: () => number;
  /** Interval of the stream's heartbeat comment. */
  batidaMs: number;
  /** Extra Aurora conversations for the inbox benchmark (`--conversas N`). */
  conversasExtras: number;
  /** Extra Aurora loss cases for the loss analysis benchmark (`--perdas N`). */
  perdasExtras?: number;
  /** Extra Aurora customers without conversations for the customer list's benchmark (`--clientes N`). */
  clientesExtras?: number;
  /** Every this many ms a customer writes on their own (`--simular-clientes MS`); 0 is off. */
  simularClientesMs: number;
  /** How long an agent's document stays processing (`--processing-ms MS`); the module's default when absent. */
  processamentoMs?: number;
  /** Where "/passagem" is served, once the HTTPS web origin listens; null without it. */
  origemDaPassagem: () => string | null;
}

/** What `mundo.de` needs of a module: its name, and the type of the state it makes. */
export interface ChaveDeModulo<T> {
  readonly nome: string;
  criar(mundo: Mundo): T | Promise<T>;
}

export class Mundo {
  /** Test hook: how far the clock was moved ahead. */
  private deslocamentoMs = 0;
  readonly agora = (): number => this.opcoes.relogio() + this.deslocamentoMs;
  readonly correio: Correio;
  readonly tempoReal: TempoReal;
  private autenticacao: Autenticacao | undefined;
  private readonly estados = new Map<string, unknown>();

  private constructor(readonly opcoes: OpcoesDoMundo) {
    this.correio = new Correio(opcoes.registrar, opcoes.destacarCodigos, this.agora);
    this.tempoReal = new TempoReal((s) => this.sessoes.sessaoAtiva(s), this.agora, opcoes.batidaMs);
  }

  /** A world back at the seed, with the state of each module made in the list's order. */
  static async criar(opcoes: OpcoesDoMundo, modulos: readonly ChaveDeModulo<unknown>[]): Promise<Mundo> {
    const mundo = new Mundo(opcoes);
    mundo.autenticacao = await Autenticacao.criar(mundo.correio, mundo.agora, opcoes.prazos, opcoes.origemWeb);
    for (const m of modulos) {
      if (mundo.estados.has(m.nome)) throw new Error(`módulo repetido: ${m.nome}`);
      mundo.estados.set(m.nome, await m.criar(mundo));
    }
    return mundo;
  }

  /** Accounts, companies and their sessions. */
  get sessoes(): Autenticacao {
    return this.autenticacao!;
  }

  /** Another module's state. */
  de<T>(modulo: ChaveDeModulo<T>): T {
    if (!this.estados.has(modulo.nome)) throw new Error(`módulo fora da lista: ${modulo.nome}`);
    return this.estados.get(modulo.nome) as T;
  }

  avancar(ms: number): void {
    this.deslocamentoMs += ms;
    this.tempoReal.conferirSessoes();
  }

  encerrar(): void {
    this.tempoReal.encerrar();
  }
}
