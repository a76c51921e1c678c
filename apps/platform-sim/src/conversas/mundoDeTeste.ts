// The stand-in started once per test file and put back to its seed before every test, with signed-in people.
import { after, before, beforeEach } from 'node:test';
import { Cliente, subir, type Servidor, type Sessao } from '../clienteDeTeste.js';
import type { Opcoes } from '../servidor.js';

export const emailDemo = (nome: string) => `${nome}@demo.vorlane.com.br`;

export function mundoDeTeste(opcoes: Partial<Opcoes> = {}) {
  let servidor: Servidor;
  const sessoes = new Map<string, Sessao>();
  const mundo = {
    api: undefined as unknown as Cliente,
    sessoes,
    async como(nome: string): Promise<Sessao> {
      if (!sessoes.has(nome)) sessoes.set(nome, await mundo.api.entrar(emailDemo(nome)));
      return sessoes.get(nome)!;
    },
    async pedir(nome: string, metodo: string, caminho: string, corpo?: unknown) {
      return mundo.api.pedir(caminho, { metodo, corpo, sessao: await mundo.como(nome) });
    },
    /** A test hook: GET without a body, POST with one. */
    gancho(caminho: string, corpo?: unknown) {
      return mundo.api.pedir(`/__test${caminho}`, { metodo: corpo === undefined ? 'GET' : 'POST', corpo });
    },
  };
  before(async () => {
    servidor = await subir({ batidaMs: 60_000, ...opcoes });
    mundo.api = new Cliente(servidor);
  });
  after(() => servidor.fechar());
  beforeEach(async () => {
    await mundo.gancho('/reiniciar', {});
    sessoes.clear();
  });
  return mundo;
}
