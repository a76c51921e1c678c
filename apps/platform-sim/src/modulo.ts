// What a feature of the stand-in is: state made from the world at every reset, its routes and test hooks
// over that state, and what to stop when the world goes away. List it in modulos.ts.
import type { Autenticado } from './autenticacao/autenticacao.js';
import type { Contexto as ContextoHttp, RegrasDoCorpo, Metodo } from './http/rota.js';
import type { Mundo } from './mundo.js';

export type Contexto = ContextoHttp<Autenticado>;

/** Answers a JSON value, `Binario`, `EmFluxo`, or undefined for 204. */
export type Tratador<T> = (ctx: Contexto, estado: T, mundo: Mundo) => unknown;

export type Rota<T> = readonly [metodo: Metodo, padrao: string, tratador: Tratador<T>, regras?: RegrasDoCorpo];

export interface Modulo<T> {
  /** Unique in the list; names the state in the world. */
  readonly nome: string;
  /** The module's state back at its seed; other modules' state made earlier in the list is there. */
  criar(mundo: Mundo): T | Promise<T>;
  readonly rotas?: readonly Rota<T>[];
  /** Routes under "/__test/", served only with --test-hooks. */
  readonly ganchos?: readonly Rota<T>[];
  /** Stops the state's timers before a reset or when the stand-in closes. */
  encerrar?(estado: T): void;
}

/** Declares a module with its state type inferred from `criar`. */
export const modulo = <T>(m: Modulo<T>): Modulo<T> => m;

/** A module of whatever state, as the ordered list holds them; each one's routes get its own state. */
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- the list mixes states; `mundo.de` types each again
export type QualquerModulo = Modulo<any>;
