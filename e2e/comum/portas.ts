// Where the stand-in and the served web client listen. One pair of ports per parallel worker, so
// each worker owns a stand-in (its state, sessions and fault switches): worker 0 takes the given
// E2E_API_PORT / E2E_WEB_PORT, worker i ≥ 1 the pair E2E_API_PORT + 2i − 1, E2E_API_PORT + 2i.

export interface Portas {
  api: number;
  web: number;
}

const numero = (nome: string, padrao: number): number => {
  const valor = Number(process.env[nome] ?? padrao);
  if (!Number.isInteger(valor) || valor <= 0 || valor > 65535) throw new Error(`${nome} inválida: ${process.env[nome]}`);
  return valor;
};

export const PORTAS_BASE: Portas = { api: numero('E2E_API_PORT', 8787), web: numero('E2E_WEB_PORT', 4173) };

export function portasDoTrabalhador(indice: number, base: Portas = PORTAS_BASE): Portas {
  return indice === 0 ? base : { api: base.api + 2 * indice - 1, web: base.api + 2 * indice };
}

export const origem = (porta: number, host = '127.0.0.1') => `http://${host}:${porta}`;
