// Where the window lands when the page asks for the workspace's size, on the screens our users
// have, and its edges on a screen without a compositor.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { Sessao, telaPropria, geometria, ate, esperar, type Tela } from './apoio.ts';

const exec = promisify(execFile);

async function entrarNoWorkspace(tela: Tela): Promise<Sessao> {
  const s = await Sessao.abrir(tela.ambiente);
  // What the web client does on entering the workspace: ask for its size, then centre at once.
  await s.chamar('janela|definir_tamanho', { largura: '1560', altura: '1000' });
  await s.chamar('janela|centralizar');
  return s;
}

const telas = [
  { largura: 1366, altura: 768, esperado: { x: 0, y: 0, largura: 1366, altura: 768 } },
  { largura: 1920, altura: 1080, esperado: { x: 180, y: 40, largura: 1560, altura: 1000 } },
];

for (const { largura, altura, esperado } of telas) {
  test(`ao entrar no workspace a janela inteira cabe numa tela de ${largura} × ${altura}, página até as bordas`, async () => {
    const tela = await telaPropria(largura, altura);
    let s: Sessao | undefined;
    try {
      s = await entrarNoWorkspace(tela);
      const g = await ate(async () => {
        const atual = await geometria(tela);
        return atual.x === esperado.x && atual.y === esperado.y && atual;
      }, `janela em ${JSON.stringify(esperado)}`).catch(async (e) => {
        throw new Error(`${e.message}; está em ${JSON.stringify(await geometria(tela))}`);
      });
      assert.deepEqual(g, esperado);
      // No frame around the page: the page is exactly as large as the window.
      assert.deepEqual(await s.executar('return [innerWidth, innerHeight]'), [g.largura, g.altura]);
    } finally {
      await s?.fechar();
      tela.encerrar();
    }
  });
}

test('sem compositor a borda direita e o canto inferior ainda redimensionam a janela', async () => {
  const tela = await telaPropria(1920, 1080);
  const env = { ...process.env, ...tela.ambiente };
  const xdo = (...args: string[]) => exec('xdotool', args, { env });
  let s: Sessao | undefined;
  try {
    s = await Sessao.abrir(tela.ambiente);
    const antes = await geometria(tela);
    const arrastar = async (x: number, y: number, dx: number, dy: number) => {
      await xdo('mousemove', String(x), String(y));
      await xdo('mousedown', '1');
      await xdo('mousemove', String(x + dx / 2), String(y + dy / 2));
      await xdo('mousemove', String(x + dx), String(y + dy));
      await xdo('mouseup', '1');
    };
    await arrastar(antes.x + antes.largura - 2, antes.y + antes.altura / 2, 100, 0);
    // Read once the window manager is done, so the next drag starts on the new corner.
    const estavel = async () => {
      const g = await geometria(tela);
      await esperar(300);
      return JSON.stringify(g) === JSON.stringify(await geometria(tela)) && g;
    };
    const larga = await ate(async () => { const g = await estavel(); return g && g.largura >= antes.largura + 90 && g; },
      'janela mais larga');
    assert.equal(larga.altura, antes.altura);
    await arrastar(larga.x + larga.largura - 2, larga.y + larga.altura - 2, 60, 40);
    const maior = await ate(async () => {
      const g = await geometria(tela);
      return g.altura >= antes.altura + 30 && g;
    }, 'janela mais alta');
    assert.ok(maior.largura >= larga.largura + 50, JSON.stringify(maior));
  } finally {
    await s?.fechar();
    tela.encerrar();
  }
});
