import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { subir as subirComGanchos, type Servidor } from './clienteDeTeste.js';
import { SENHA_PROVISORIA } from './dados.js';

const subir = (ganchosDeTeste: boolean): Promise<Servidor> => subirComGanchos({ ganchosDeTeste });

describe('http surface', () => {
  let comGanchos: Servidor;
  let semGanchos: Servidor;
  const url = (s: Servidor, caminho: string) => `http://127.0.0.1:${s.porta}${caminho}`;
  const post = (s: Servidor, caminho: string, corpo?: unknown) =>
    fetch(url(s, caminho), { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: corpo === undefined ? undefined : JSON.stringify(corpo) });

  before(async () => {
    [comGanchos, semGanchos] = await Promise.all([subir(true), subir(false)]);
  });
  after(async () => {
    await Promise.all([comGanchos.fechar(), semGanchos.fechar()]);
  });

  it('answers CORS preflights only for the client origins', async () => {
    const casos: [origem: string, permitido: boolean][] = [
      ['vorlane://app', true],
      ['http://127.0.0.1:4173', true],
      ['http://localhost:5173', true],
      ['http://127.0.0.1:9999', false],
      ['https://exemplo.com.br', false],
    ];
    for (const [origem, permitido] of casos) {
      const resposta = await fetch(url(semGanchos, '/auth/refresh'), {
        method: 'OPTIONS',
        headers: { Origin: origem, 'Access-Control-Request-Method': 'POST', 'Access-Control-Request-Headers': 'content-type,authorization,x-device-id' },
      });
      assert.equal(resposta.headers.get('access-control-allow-origin'), permitido ? origem : null, origem);
      assert.equal(resposta.ok, permitido, origem);
      if (permitido) assert.match(resposta.headers.get('access-control-allow-headers')!, /x-device-id/i);
    }
  });

  it('serves the test hooks only when asked to', async () => {
    for (const caminho of ['/__test/reiniciar', '/__test/eventos', '/__test/conversas', '/__test/conversas/conv-1/cliente', '/__test/tempo-real/derrubar', '/__test/tempo-real/silenciar', '/__test/relogio']) {
      assert.equal((await post(semGanchos, caminho, { texto: 'oi', avancarMs: 1, name: 'x' })).status, 404, caminho);
    }
    assert.equal((await fetch(url(semGanchos, '/__test/conversas?responsavel=carla.mendes@demo.vorlane.com.br'))).status, 404);
    assert.equal((await fetch(url(semGanchos, '/__test/emails?para=ana.souza@demo.vorlane.com.br'))).status, 404);
    assert.equal((await post(comGanchos, '/__test/reiniciar')).status, 204);
  });

  it('a reset after the clock was moved seeds the accounts against the wall clock again', async () => {
    assert.equal((await post(comGanchos, '/__test/relogio', { avancarMs: 8 * 86_400_000 })).status, 200);
    assert.equal((await post(comGanchos, '/__test/reiniciar')).status, 204);
    // Kleber's provisional password lapsed three days ago; Gabriel's is good for seven more.
    const entrar = async (nome: string) => {
      const resposta = await post(comGanchos, '/auth/login', { email: `${nome}@demo.vorlane.com.br`, password: SENHA_PROVISORIA });
      return [resposta.status, ((await resposta.json()) as { codigo?: string; status?: string }).codigo ?? ''];
    };
    assert.deepEqual(await entrar('kleber.nunes'), [401, 'SENHA_PROVISORIA_EXPIRADA']);
    assert.deepEqual(await entrar('gabriel.martins'), [200, '']);
  });

  it('refuses malformed bodies and unknown paths with the error envelope', async () => {
    const malformado = await fetch(url(semGanchos, '/auth/login'), { method: 'POST', body: '[1,2' });
    assert.equal(malformado.status, 400);
    assert.equal(((await malformado.json()) as { codigo: string }).codigo, 'JSON_INVALIDO');
    const ausente = await fetch(url(semGanchos, '/nada-aqui'));
    assert.equal(ausente.status, 404);
    assert.equal(typeof ((await ausente.json()) as { message: unknown }).message, 'string');
    assert.equal((await fetch(url(semGanchos, '/companies/me'))).status, 401);
    assert.equal((await fetch(url(semGanchos, '/auth/sessions/%E0%A4%A'), { method: 'DELETE' })).status, 404);
  });

  it('fault switches hit the counted requests on the chosen paths, then stop', async () => {
    await post(comGanchos, '/__test/falhas', { erro5xx: { vezes: 2, prefixo: '/auth/refresh' } });
    const status = [];
    for (const caminho of ['/auth/refresh', '/auth/login', '/auth/refresh', '/auth/refresh']) {
      status.push((await post(comGanchos, caminho, {})).status);
    }
    assert.deepEqual(status, [503, 422, 503, 401]);

    await post(comGanchos, '/__test/falhas', { derrubar: 1 });
    await assert.rejects(() => post(comGanchos, '/auth/refresh', {}));
    assert.equal((await post(comGanchos, '/auth/refresh', {})).status, 401);

    // A 401 storm hits only requests that carry a bearer token, and only as many as asked.
    await post(comGanchos, '/__test/falhas', { tempestade401: 1 });
    const codigos = [];
    for (const autorizacao of [undefined, 'Bearer va_qualquer', 'Bearer va_qualquer']) {
      const resposta = await fetch(url(comGanchos, '/companies/me'), { headers: autorizacao ? { Authorization: autorizacao } : {} });
      codigos.push(((await resposta.json()) as { codigo: string }).codigo);
    }
    assert.deepEqual(codigos, ['NAO_AUTENTICADO', 'TOKEN_EXPIRADO', 'TOKEN_INVALIDO']);

    const ruim = await post(comGanchos, '/__test/falhas', { latenciaMs: -5 });
    assert.equal(ruim.status, 422);
  });

  it('records requests for the tests to count attempts', async () => {
    await fetch(url(comGanchos, '/__test/requisicoes'), { method: 'DELETE' });
    await post(comGanchos, '/auth/refresh', {});
    await fetch(url(comGanchos, '/users/me'));
    const lista = (await (await fetch(url(comGanchos, '/__test/requisicoes?prefixo=/auth/'))).json()) as { caminho: string; status: number }[];
    assert.deepEqual(lista.map((r) => [r.caminho, r.status]), [['/auth/refresh', 401]]);
  });
});
