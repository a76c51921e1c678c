import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Sessao, abrirConversa, ate, entrar, irPara, janelasVisiveis, simulador } from './apoio.ts';

/** The delivery state the bubble holding a text shows ("Enviada", "Entregue", "Lida"), or null. */
const entregaDe = (s: Sessao, texto: string) =>
  s.executar<string | null>(
    `const b = [...document.querySelectorAll('[data-mensagem]')].find((li) => li.textContent.includes(arguments[0]));
     return b?.querySelector('.bolha-entrega')?.textContent?.replace(/[✓🕓]/gu, '') ?? null;`,
    texto,
  );

test('a mensagem do cliente chega, a pessoa abre, responde, e vê a resposta entregue e lida; uma imagem abre no visualizador', async () => {
  await simulador.reiniciar();
  const s = await Sessao.abrir();
  try {
    await entrar(s);
    await ate(async () => (await s.executar<string>('return location.pathname')) === '/onboarding/app/inbox', 'caixa de entrada');
    const pergunta = 'Vocês instalam também no sábado?';
    await simulador.clienteEscreve('conv-7', pergunta);
    await abrirConversa(s, 'conv-7');
    await ate(async () => (await s.texto()).includes(pergunta), 'a pergunta no histórico');

    const resposta = 'Instalamos sim, Eduardo. Sábado pela manhã serve?';
    await s.digitar('textarea[aria-label="Mensagem"]', resposta);
    await s.executar(`[...document.querySelectorAll('.compositor button')].find((b) => b.textContent === 'Enviar').click()`);
    await ate(async () => (await entregaDe(s, resposta)) === 'Lida', 'a resposta entregue e lida', 30000);
    const guardadas = await simulador.mensagens('conv-7');
    assert.equal(guardadas.filter((m) => m.content === resposta).length, 1);

    await irPara(s, '/onboarding/app/inbox/conv-1');
    const miniatura = '[data-mensagem="conv-1-m45"] .midia-miniatura';
    await ate(() => s.executar<boolean>(`const li = document.querySelector('[data-mensagem="conv-1-m45"]'); li?.scrollIntoView(); return !!li`), 'a foto no histórico');
    await s.clicar(miniatura);
    const largura = await ate(
      () => s.executar<number>(`const img = document.querySelector('[role=dialog] .visualizador-imagem'); return img?.complete ? img.naturalWidth : 0`),
      'a imagem no visualizador',
    );
    assert.ok(largura > 0);
    assert.equal((await janelasVisiveis()).length, 1, 'nenhuma janela nova');
  } finally {
    await s.fechar();
  }
});

test('no aplicativo, uma etiqueta entra pelo painel do cliente e uma nota interna fica só para a equipe', async () => {
  await simulador.reiniciar();
  const s = await Sessao.abrir();
  try {
    await entrar(s);
    await ate(async () => (await s.executar<string>('return location.pathname')) === '/onboarding/app/inbox', 'caixa de entrada');
    // Held by a colleague, so not under the manager's own tab: straight to its address.
    await irPara(s, '/onboarding/app/inbox/conv-1');
    await ate(() => s.executar<boolean>(`return !!document.querySelector('[aria-label="Histórico da conversa"]')`), 'a conversa conv-1 aberta');
    // A narrow window has the customer's pane behind the header's button.
    const remover = (nome: string) => `[aria-label="Remover etiqueta ${nome}"]`;
    await ate(async () => {
      if (await s.executar<boolean>(`return !!document.querySelector('${remover('Orçamento')}')`)) return true;
      await s.executar(`document.querySelector('button[aria-label="Abrir o contexto do cliente"]')?.click()`);
      return false;
    }, 'as etiquetas da conversa');

    await s.executar(`[...document.querySelectorAll('button')].find((b) => b.textContent === 'Adicionar etiqueta').click()`);
    await s.digitar('input[aria-label="Buscar etiqueta"]', 'Urg');
    await ate(() => s.executar<boolean>(`return [...document.querySelectorAll('.seletor-etiquetas-aplicar')].some((b) => b.textContent === 'Urgente')`), 'a etiqueta oferecida');
    await s.executar(`[...document.querySelectorAll('.seletor-etiquetas-aplicar')].find((b) => b.textContent === 'Urgente').click()`);
    await ate(() => s.executar<boolean>(`return !!document.querySelector('${remover('Urgente')}')`), 'a etiqueta aplicada');
    assert.deepEqual(await simulador.status('/etiquetas/conversas/conv-1'), [204]);

    // Out of the picker and the drawer, back to the composer.
    await ate(async () => {
      if (!(await s.executar<boolean>(`return !!document.querySelector('[role=dialog]')`))) return true;
      await s.executar(`document.activeElement?.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }))`);
      return false;
    }, 'os diálogos fechados');
    await s.clicar('.compositor-alternar-nota');
    await ate(() => s.executar<boolean>(`return document.querySelector('input[role=switch]')?.checked === true`), 'o modo de nota');
    const nota = 'Cliente pediu retorno depois das 18h.';
    await s.digitar('textarea[aria-label="Mensagem"]', nota);
    await s.executar(`[...document.querySelectorAll('.compositor button')].find((b) => b.textContent === 'Registrar nota').click()`);
    await ate(
      () => s.executar<boolean>(`return [...document.querySelectorAll('.bolha-nota')].some((b) => b.textContent.includes(arguments[0]) && b.textContent.includes('Nota interna · Ana Souza'))`, nota),
      'a nota no histórico',
    );
    const guardadas = await simulador.mensagens<{ content: string; messageType: string }>('conv-1');
    assert.deepEqual(guardadas.filter((m) => m.content === nota).map((m) => m.messageType), ['nota_interna']);
  } finally {
    await s.fechar();
  }
});
