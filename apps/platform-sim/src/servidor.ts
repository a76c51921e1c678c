// The stand-in put together: the listener over the routes and hooks of every module in the list, and
// the reset that makes a new world at the seed.
import type { Autenticado, Prazos } from './autenticacao/autenticacao.js';
import { aplicar, MudancaDeFalhas, semFalhas, type Falhas } from './http/falhas.js';
import type { Rota } from './http/rota.js';
import { ouvir, type Requisicao, type Tratador } from './http/servidor.js';
import { validar } from './http/validar.js';
import type { Rota as RotaDeModulo } from './modulo.js';
import { MODULOS } from './modulos.js';
import { Mundo } from './mundo.js';
import { servirOrigemWeb, type OpcoesDaOrigemWeb } from './whatsapp/passagem.js';

export interface Opcoes {
  porta: number;
  ganchosDeTeste: boolean;
  prazos: Prazos;
  /** Origins allowed to call with credentials (CORS). */
  origens: string[];
  /** Origin of the web client, for links in e-mails. */
  origemWeb: string;
  falhasIniciais: Falhas;
  destacarCodigos: boolean;
  registrar: (linha: string) => void;
  agora?: () => number;
  /** Extra Aurora conversations for the inbox benchmark (`--conversas N`). */
  conversasExtras?: number;
  /** Extra Aurora loss cases for the loss analysis benchmark (`--perdas N`). */
  perdasExtras?: number;
  /** Extra Aurora customers for the customer list's benchmark (`--clientes N`). */
  clientesExtras?: number;
  /** Interval of the stream's heartbeat comment. */
  batidaMs?: number;
  /** Every this many ms a customer writes on their own (`--simular-clientes MS`); off when absent. */
  simularClientesMs?: number;
  /** How long an agent's document stays processing (`--processing-ms MS`). */
  processamentoMs?: number;
  /** The platform web origin over HTTPS with the hand-off page (`--web-https-port`); off when absent. */
  origemHttps?: OpcoesDaOrigemWeb;
}

export const ORIGENS_PADRAO = [
  'vorlane://app',
  'http://127.0.0.1:4173',
  'http://localhost:4173',
  'http://127.0.0.1:5173',
  'http://localhost:5173',
  // the web client's own dev server port
  'http://127.0.0.1:1420',
  'http://localhost:1420',
];

const BATIDA_MS = 15_000;

type RotaLigada = Rota<Tratador<Autenticado>>;

/** Each module's routes bound to its state in `mundo`. */
function ligar(mundo: Mundo, deQual: (m: (typeof MODULOS)[number]) => readonly RotaDeModulo<unknown>[] | undefined): RotaLigada[] {
  return MODULOS.flatMap((m) => {
    const estado = mundo.de(m);
    return (deQual(m) ?? []).map(([metodo, padrao, tratar, regras]): RotaLigada => [metodo, padrao, (ctx) => tratar(ctx, estado, mundo), regras]);
  });
}

/** Everything that lives in memory; `reiniciar` returns it to the seed. */
export class Plataforma {
  mundo!: Mundo;
  falhas!: Falhas;
  requisicoes: Requisicao[] = [];
  rotas: RotaLigada[] = [];
  ganchos: RotaLigada[] = [];
  /** Where "/passagem" is served, once the HTTPS web origin listens. */
  origemDaPassagem: string | null = null;

  constructor(readonly opcoes: Opcoes) {}

  async reiniciar(falhas: Falhas = semFalhas()): Promise<void> {
    const { opcoes } = this;
    this.encerrar();
    this.mundo = await Mundo.criar(
      {
        prazos: opcoes.prazos,
        origemWeb: opcoes.origemWeb,
        destacarCodigos: opcoes.destacarCodigos,
        registrar: opcoes.registrar,
        relogio: opcoes.agora ?? Date.now,
        batidaMs: opcoes.batidaMs ?? BATIDA_MS,
        conversasExtras: opcoes.conversasExtras ?? 0,
        perdasExtras: opcoes.perdasExtras ?? 0,
        clientesExtras: opcoes.clientesExtras ?? 0,
        simularClientesMs: opcoes.simularClientesMs ?? 0,
        processamentoMs: opcoes.processamentoMs,
        origemDaPassagem: () => this.origemDaPassagem,
      },
      MODULOS,
    );
    this.rotas = ligar(this.mundo, (m) => m.rotas);
    this.ganchos = opcoes.ganchosDeTeste ? [...this.ganchosProprios(), ...ligar(this.mundo, (m) => m.ganchos)] : [];
    this.falhas = falhas;
    this.requisicoes = [];
  }

  /** Stops the timers of the current world. */
  encerrar(): void {
    if (!this.mundo) return;
    for (const m of MODULOS) m.encerrar?.(this.mundo.de(m));
    this.mundo.encerrar();
  }

  /** The stand-in's own hooks: the reset, the fault switches, the request log. */
  private ganchosProprios(): RotaLigada[] {
    return [
      ['POST', '/__test/reiniciar', async () => void (await this.reiniciar())],
      ['GET', '/__test/falhas', () => this.falhas],
      [
        'POST',
        '/__test/falhas',
        ({ corpo }) => {
          aplicar(this.falhas, validar(MudancaDeFalhas, corpo));
          return this.falhas;
        },
      ],
      ['DELETE', '/__test/falhas', () => void (this.falhas = semFalhas())],
      [
        'GET',
        '/__test/requisicoes',
        ({ query }) => {
          const prefixo = query.get('prefixo') ?? '';
          return this.requisicoes.filter((r) => r.caminho.startsWith(prefixo));
        },
      ],
      ['DELETE', '/__test/requisicoes', () => void (this.requisicoes = [])],
    ];
  }
}

export async function iniciar(opcoes: Opcoes) {
  const plataforma = new Plataforma(opcoes);
  await plataforma.reiniciar(opcoes.falhasIniciais);
  const ouvinte = await ouvir<Autenticado>({
    porta: opcoes.porta,
    origens: new Set(opcoes.origens),
    registrar: opcoes.registrar,
    controle: () => ({ falhas: plataforma.falhas, requisicoes: plataforma.requisicoes, agora: plataforma.mundo.agora }),
    rotas: () => plataforma.rotas,
    ganchos: () => plataforma.ganchos,
    quem: (autorizacao) => plataforma.mundo.sessoes.autenticar(autorizacao),
    depoisDaResposta: () => plataforma.mundo.tempoReal.conferirSessoes(),
  });
  const origemWeb = opcoes.origemHttps ? await servirOrigemWeb(() => plataforma.mundo, opcoes.ganchosDeTeste, opcoes.origemHttps, opcoes.registrar) : null;
  plataforma.origemDaPassagem = origemWeb?.origem ?? null;
  return {
    plataforma,
    porta: ouvinte.porta,
    fechar: async () => {
      plataforma.encerrar();
      await ouvinte.fechar();
      await origemWeb?.fechar();
    },
  };
}
