import assert from 'node:assert/strict';
import { createHash, generateKeyPairSync, randomBytes, sign, type KeyObject } from 'node:crypto';
import { beforeEach, describe, it } from 'node:test';
import { ChavesDeAcesso, NovoApelido, type Solicitante } from './chavesDeAcesso.js';
import type { ErroApi } from '../http/erros.js';
import { validar } from '../http/validar.js';

// ---- A software authenticator: the bytes a browser would hand over, built by hand ----------------

function cbor(valor: unknown): Buffer {
  const cabecalho = (tipo: number, n: number) =>
    n < 24 ? Buffer.from([(tipo << 5) | n]) : n < 256 ? Buffer.from([(tipo << 5) | 24, n]) : Buffer.from([(tipo << 5) | 25, n >> 8, n & 255]);
  if (typeof valor === 'number') return valor >= 0 ? cabecalho(0, valor) : cabecalho(1, -1 - valor);
  if (typeof valor === 'string') return Buffer.concat([cabecalho(3, Buffer.byteLength(valor)), Buffer.from(valor)]);
  if (valor instanceof Uint8Array) return Buffer.concat([cabecalho(2, valor.length), valor]);
  const pares = [...(valor as Map<unknown, unknown>)];
  return Buffer.concat([cabecalho(5, pares.length), ...pares.flatMap(([k, v]) => [cbor(k), cbor(v)])]);
}

const sha256 = (dados: Buffer | string) => createHash('sha256').update(dados).digest();
const b64u = (dados: Buffer) => dados.toString('base64url');

class Autenticador {
  readonly idDaCredencial = randomBytes(16);
  private readonly chaves = generateKeyPairSync('ec', { namedCurve: 'P-256' });
  private contador = 0;

  constructor(private readonly rpID = 'localhost', private readonly origem = 'http://localhost:4173') {}

  private dadosDoCliente(tipo: string, challenge: string, origem = this.origem) {
    return Buffer.from(JSON.stringify({ type: tipo, challenge, origin: origem, crossOrigin: false }));
  }

  criar(opcoes: { challenge: string }) {
    const jwk = this.chaves.publicKey.export({ format: 'jwk' });
    const cose = cbor(new Map<number, unknown>([[1, 2], [3, -7], [-1, 1], [-2, Buffer.from(jwk.x!, 'base64url')], [-3, Buffer.from(jwk.y!, 'base64url')]]));
    const tamanho = Buffer.from([this.idDaCredencial.length >> 8, this.idDaCredencial.length & 255]);
    const authData = Buffer.concat([sha256(this.rpID), Buffer.from([0x45, 0, 0, 0, 0]), Buffer.alloc(16), tamanho, this.idDaCredencial, cose]);
    const attestationObject = cbor(new Map<string, unknown>([['fmt', 'none'], ['attStmt', new Map()], ['authData', authData]]));
    return {
      id: b64u(this.idDaCredencial),
      rawId: b64u(this.idDaCredencial),
      type: 'public-key',
      clientExtensionResults: {},
      response: { clientDataJSON: b64u(this.dadosDoCliente('webauthn.create', opcoes.challenge)), attestationObject: b64u(attestationObject), transports: ['internal'] },
    };
  }

  /** An assertion; a forger can sign with another key or claim another page. */
  afirmar(opcoes: { challenge: string }, { assinante = this.chaves.privateKey, origem = this.origem }: { assinante?: KeyObject; origem?: string } = {}) {
    this.contador += 1;
    const authData = Buffer.concat([sha256(this.rpID), Buffer.from([0x05]), Buffer.from([0, 0, 0, this.contador])]);
    const clientDataJSON = this.dadosDoCliente('webauthn.get', opcoes.challenge, origem);
    return {
      id: b64u(this.idDaCredencial),
      rawId: b64u(this.idDaCredencial),
      type: 'public-key',
      clientExtensionResults: {},
      response: {
        clientDataJSON: b64u(clientDataJSON),
        authenticatorData: b64u(authData),
        signature: b64u(sign('sha256', Buffer.concat([authData, sha256(clientDataJSON)]), assinante)),
        userHandle: null,
      },
    };
  }
}

// ---- Tests -------------------------------------------------------------------------------------------

let agora: number;
let chaves: ChavesDeAcesso;
const ana = (origem: string | null = 'http://localhost:4173', sessao = 'sessao-1'): Solicitante => ({
  conta: { id: 'usr-ana', email: 'ana@demo.vorlane.com.br', name: 'Ana' },
  sessao: { id: sessao },
  origem,
});

beforeEach(() => {
  agora = Date.parse('2026-12-15T12:00:00Z');
  chaves = new ChavesDeAcesso(() => agora);
});

async function cadastrar(autenticador = new Autenticador(), quem = ana()) {
  const { challengeId, opcoes } = await chaves.opcoesDeRegistro(quem);
  return chaves.registrar(quem, { challengeId, resposta: autenticador.criar(opcoes), apelido: ' Notebook ' });
}

async function recusada(fn: () => Promise<unknown>, status: number) {
  await assert.rejects(fn, (erro: ErroApi) => (assert.equal(erro.status, status), true));
}

describe('passkeys of the stand-in', () => {
  it('registers a key, gives recovery codes only with the first, and accepts its signed assertions', async () => {
    const autenticador = new Autenticador();
    const primeira = await cadastrar(autenticador);
    assert.equal(primeira.codigosDeRecuperacao?.length, 10);
    assert.deepEqual(await cadastrar(), {});

    const { challengeId, opcoes } = (await chaves.opcoesDeAutenticacao(ana()))!;
    assert.equal(opcoes.allowCredentials?.length, 2);
    agora += 1000;
    await chaves.conferirAutenticacao(ana(), challengeId, autenticador.afirmar(opcoes));
    const [usada] = chaves.listar('usr-ana').passkeys;
    assert.equal(usada!.nickname, 'Notebook');
    assert.equal(usada!.lastUsedAt, new Date(agora).toISOString());
    assert.equal(chaves.listar('usr-ana').codigosDisponiveis, 10);
  });

  it('refuses assertions that are forged, replayed, late or from another session', async () => {
    const autenticador = new Autenticador();
    await cadastrar(autenticador);
    const outraChave = generateKeyPairSync('ec', { namedCurve: 'P-256' }).privateKey;
    const casos: Array<[string, (o: { challenge: string }, id: string) => Promise<unknown>]> = [
      ['assinada por outra chave', (o, id) => chaves.conferirAutenticacao(ana(), id, autenticador.afirmar(o, { assinante: outraChave }))],
      ['de outra sessão', (o, id) => chaves.conferirAutenticacao(ana(undefined, 'sessao-2'), id, autenticador.afirmar(o))],
      ['depois do prazo', (o, id) => ((agora += 5 * 60_000), chaves.conferirAutenticacao(ana(), id, autenticador.afirmar(o)))],
      ['de uma página de outra origem', (o, id) => chaves.conferirAutenticacao(ana(), id, autenticador.afirmar(o, { origem: 'http://localhost:9999' }))],
      [
        'repetida',
        async (o, id) => {
          const afirmacao = autenticador.afirmar(o);
          await chaves.conferirAutenticacao(ana(), id, afirmacao);
          return chaves.conferirAutenticacao(ana(), id, afirmacao);
        },
      ],
    ];
    for (const [nome, tentar] of casos) {
      const { challengeId, opcoes } = (await chaves.opcoesDeAutenticacao(ana()))!;
      await recusada(() => tentar(opcoes, challengeId), 422).catch((e) => assert.fail(`${nome}: ${e}`));
    }
  });

  it('keeps keys to the site they were made on; a custom-scheme page has none', async () => {
    await cadastrar();
    assert.equal(await chaves.opcoesDeAutenticacao(ana('vorlane://app')), null);
    assert.equal(await chaves.opcoesDeAutenticacao(ana('http://127.0.0.2:4173')), null);
    await recusada(() => chaves.opcoesDeRegistro(ana('vorlane://app')), 409);
  });

  it('renames within 60 characters, revokes only its own keys, and new codes replace the old', async () => {
    await cadastrar();
    const id = chaves.listar('usr-ana').passkeys[0]!.id;
    assert.throws(() => chaves.renomear('usr-ana', id, validar(NovoApelido, { apelido: 'x'.repeat(61) }).apelido), (e: ErroApi) => e.status === 422);
    chaves.renomear('usr-ana', id, 'Celular');
    assert.equal(chaves.listar('usr-ana').passkeys[0]!.nickname, 'Celular');
    assert.throws(() => chaves.revogar('usr-outro', id), (e: ErroApi) => e.status === 404);
    chaves.revogar('usr-ana', id);
    assert.deepEqual(chaves.listar('usr-ana').passkeys, []);
    const novos = chaves.gerarCodigos('usr-ana');
    assert.equal(new Set(novos).size, 10);
    assert.equal(chaves.listar('usr-ana').codigosDisponiveis, 10);
  });
});
