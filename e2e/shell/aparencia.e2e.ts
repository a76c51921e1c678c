import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Sessao, ate, capturar as capturarJanela, entrar, janelaVisivel, simulador } from './apoio.ts';

const capturar = async (nome: string) => capturarJanela(await janelaVisivel(), nome);

async function comTema(s: Sessao, tema: 'light' | 'dark', texto: string): Promise<void> {
  // The mark goes with the old document, so nothing below reads the page that is being replaced.
  await s.executar(`window.__antigo = true; localStorage.setItem('vorlane.pref.theme', '${tema}'); location.reload()`);
  await ate(async () => !(await s.executar<boolean>('return window.__antigo === true')), 'página recarregada');
  await ate(async () => (await s.executar<string>('return document.documentElement.dataset.theme')) === tema, `tema ${tema}`);
  await ate(async () => (await s.texto()).includes(texto), texto);
  // Fonts and the first frame settle after the text is in the tree.
  await ate(async () => s.executar<boolean>('return document.fonts.status === "loaded"'), 'fontes');
}

test('a janela do aplicativo mostra a entrada e o espaço de trabalho nos temas claro e escuro', async () => {
  await simulador.reiniciar();
  const s = await Sessao.abrir();
  try {
    const brilho: Record<string, number> = {};
    for (const tema of ['light', 'dark'] as const) {
      await comTema(s, tema, 'Que bom te ver de novo.');
      brilho[`entrar-${tema}`] = await capturar(`shell-entrar-${tema}`);
    }
    await entrar(s);
    await ate(async () => (await s.executar<string>('return location.pathname')) === '/onboarding/app/inbox', 'caixa de entrada');
    // The inbox paints with Ana's own conversation in the list.
    for (const tema of ['light', 'dark'] as const) {
      await comTema(s, tema, 'Eduardo Prado');
      brilho[`espaco-${tema}`] = await capturar(`shell-espaco-${tema}`);
    }
    // The page paints the window: a light theme reads light, a dark one dark, never a black void.
    for (const [tela, valor] of Object.entries(brilho)) {
      if (tela.endsWith('light')) assert.ok(valor > 0.6, `${tela}: ${valor}`);
      else assert.ok(valor < 0.4 && valor > 0.02, `${tela}: ${valor}`);
    }
  } finally {
    await s.fechar();
  }
});
