import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { PRAZOS_PADRAO } from './autenticacao/autenticacao.js';
import { modulo } from './modulo.js';
import { Mundo, type OpcoesDoMundo } from './mundo.js';

const opcoes = (relogio: () => number): OpcoesDoMundo => ({
  prazos: PRAZOS_PADRAO,
  origemWeb: 'http://127.0.0.1:4173',
  destacarCodigos: false,
  registrar: () => {},
  relogio,
  batidaMs: 60_000,
  conversasExtras: 0,
  simularClientesMs: 0,
  origemDaPassagem: () => null,
});

const contador = modulo({ nome: 'contador', criar: () => ({ n: 1 }) });
// Made after `contador`, from its state.
const dobro = modulo({ nome: 'dobro', criar: (mundo) => ({ n: mundo.de(contador).n * 2 }) });
const fora = modulo({ nome: 'fora', criar: () => 0 });

describe('the world', () => {
  it('makes each module state in the list order, reachable by the module itself', async () => {
    const mundo = await Mundo.criar(opcoes(Date.now), [contador, dobro]);
    assert.equal(mundo.de(dobro).n, 2);
    mundo.de(contador).n = 5;
    assert.equal(mundo.de(contador).n, 5);
    assert.throws(() => mundo.de(fora), /fora da lista: fora/);
    mundo.encerrar();
  });

  it('refuses a module listed twice, and one that reaches a module listed after it', async () => {
    await assert.rejects(Mundo.criar(opcoes(Date.now), [contador, contador]), /repetido: contador/);
    await assert.rejects(Mundo.criar(opcoes(Date.now), [dobro, contador]), /fora da lista: contador/);
  });

  it('moves its clock ahead of the wall clock; a fresh world starts at the wall clock again', async () => {
    const relogio = () => 1_000_000;
    const mundo = await Mundo.criar(opcoes(relogio), []);
    mundo.avancar(60_000);
    mundo.avancar(5);
    assert.equal(mundo.agora(), 1_060_005);
    const novo = await Mundo.criar(opcoes(relogio), []);
    assert.equal(novo.agora(), 1_000_000);
    mundo.encerrar();
    novo.encerrar();
  });
});
