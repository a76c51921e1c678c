import type { Page } from '@playwright/test';
import { ANA, API_URL, NA_ENTRADA, SAIDA, abrirMenuDaConta, entrar, expect, faltasGraves, test, type Simulador } from './apoio';

/** A fresh agent with an empty flow, made through the API before the page signs in. */
async function novoAgente(simulador: Simulador, flow?: unknown): Promise<string> {
  const { accessToken } = await simulador.entrarPelaApi(ANA);
  const resposta = await fetch(`${API_URL}/agents`, {
    method: 'POST',
    headers: { authorization: `Bearer ${accessToken}`, 'content-type': 'application/json' },
    body: JSON.stringify({ name: `Fluxo e2e ${crypto.randomUUID().slice(0, 8)}`, ...(flow ? { flow } : {}) }),
  });
  expect(resposta.status, 'o agente criado').toBeLessThan(300);
  return ((await resposta.json()) as { id: string }).id;
}

async function abrirFluxo(page: Page, simulador: Simulador, id: string) {
  await page.addInitScript(() => localStorage.setItem('vorlane:tour-editor-de-fluxo:v1', 'visto'));
  await entrar(page, simulador, { caminho: `/onboarding/app/agentes/${id}/fluxo` });
  await expect(page.getByRole('heading', { name: 'Fluxo de conversa' })).toBeVisible();
}

const cartao = (page: Page, nome: string) => page.getByRole('group', { name: nome, exact: true });

test('a step added from the palette, linked and edited is saved once and comes back after a reload', async ({ page, simulador }) => {
  const id = await novoAgente(simulador);
  await abrirFluxo(page, simulador, id);
  await expect(page.getByText('O caminho que a conversa vai seguir')).toBeVisible();
  await expect(page.getByRole('status').filter({ hasText: 'Tudo salvo' })).toBeVisible();

  const adicionar = async (rotulo: string) => {
    await page.getByRole('button', { name: 'Adicionar etapa' }).click();
    await page.getByRole('button', { name: rotulo, exact: true }).click();
  };
  await adicionar('Começar quando o cliente enviar uma mensagem');
  await adicionar('Enviar uma mensagem');
  await expect(page.getByText('2 etapas', { exact: true })).toBeVisible();

  // The second step lands on the diagonal over the first: drag it below by its name. The pointer
  // stays well inside the canvas: near its edge the canvas pans for as long as the pointer is
  // there, by frames, and the first card would leave the view (only cards in view are drawn).
  const nome = cartao(page, 'Enviar uma mensagem').locator('.cartao-nome');
  const caixa = await nome.boundingBox();
  if (!caixa) throw new Error('o cartão não está na tela');
  await page.mouse.move(caixa.x + 20, caixa.y + 10);
  await page.mouse.down();
  for (let i = 1; i <= 10; i++) await page.mouse.move(caixa.x + 20, caixa.y + 10 + i * 20);
  await page.mouse.up();
  // A drag is no press: the step's panel stays as it was, and undo has the move.
  await expect(page.getByRole('button', { name: 'Desfazer' })).toBeEnabled();

  await cartao(page, 'Começar quando o cliente enviar uma mensagem').getByRole('button', { name: 'Saída (sem ligação)' }).click();
  await expect(page.getByText('Clique na entrada de outra etapa para ligar, ou no fundo para cancelar.')).toBeVisible();
  await cartao(page, 'Enviar uma mensagem').getByRole('button', { name: 'Entrada' }).click();
  await expect(page.getByText('2 etapas · 1 ligação')).toBeVisible();
  await expect(page.getByRole('button', { name: 'Remover ligação' })).toBeVisible();

  await cartao(page, 'Enviar uma mensagem').getByRole('button', { name: 'Configurar etapa' }).click();
  await page.getByRole('region', { name: 'Configuração da etapa' }).getByLabel('Mensagem', { exact: true }).fill('Olá! Bem-vindo à loja.');
  await expect(page.getByText('Alterações pendentes')).toBeVisible();

  for (const tema of ['light', 'dark'] as const) {
    await page.evaluate((t) => document.documentElement.setAttribute('data-theme', t), tema);
    await page.screenshot({ path: `${SAIDA}/fluxo-do-agente-${tema}.png` });
    expect(await faltasGraves(page, '.tela-do-fluxo'), `acessibilidade no tema ${tema}`).toEqual([]);
  }

  simulador.esquecerRequisicoes();
  await page.getByRole('button', { name: 'Salvar fluxo' }).click();
  await expect(page.getByText('Fluxo salvo.')).toBeVisible();
  await expect(page.getByText('Tudo salvo')).toBeVisible();
  const patches = (await simulador.requisicoes(`/agents/${id}`)).filter((r) => r.metodo === 'PATCH');
  expect(patches).toHaveLength(1);

  await page.reload();
  await expect(page.getByText('2 etapas · 1 ligação')).toBeVisible();
  await expect(cartao(page, 'Enviar uma mensagem')).toContainText('Olá! Bem-vindo à loja.');
  await expect(cartao(page, 'Começar quando o cliente enviar uma mensagem').getByRole('button', { name: 'Saída', exact: true })).toBeVisible();
});

// Links and navigations that are not links (a search result opens through the router) ask alike.
const saidas: [string, (page: Page) => Promise<void>, RegExp][] = [
  // The workspace's own menu, not the screen's breadcrumb.
  ['a rail link', (page) => page.getByRole('link', { name: 'Agentes IA', exact: true }).click(), /\/onboarding\/app\/agentes$/],
  [
    'a global search result',
    async (page) => {
      await page.getByRole('button', { name: 'Buscar (Ctrl + K)' }).click();
      await page.getByRole('combobox', { name: 'Buscar' }).fill('clientes');
      await page.getByRole('option', { name: /^Clientes/ }).first().click();
    },
    /\/onboarding\/app\/clientes$/,
  ],
  // Not a navigation the router could hold: it asks before the session ends, and staying keeps it.
  [
    'signing out',
    async (page) => {
      await abrirMenuDaConta(page);
      await page.getByRole('button', { name: 'Sair da conta' }).click();
    },
    NA_ENTRADA,
  ],
];

for (const [saida, sair, destino] of saidas) {
  test(`leaving by ${saida} with pending changes asks, staying keeps them and confirming leaves`, async ({ page, simulador }) => {
    const id = await novoAgente(simulador);
    await abrirFluxo(page, simulador, id);
    await page.getByRole('button', { name: 'Adicionar etapa' }).click();
    await page.getByRole('button', { name: 'Encerrar a conversa', exact: true }).click();
    await expect(page.getByText('Alterações pendentes')).toBeVisible();
    const etapas = await page.locator('[data-etapa-id]').count();
    await sair(page);
    await expect(page.getByRole('dialog', { name: 'Descartar alterações do fluxo?' })).toBeVisible();
    await page.getByRole('button', { name: 'Cancelar' }).click();
    await expect(page.getByText('Alterações pendentes')).toBeVisible();
    await expect(page.locator('[data-etapa-id]')).toHaveCount(etapas);
    await sair(page);
    await page.getByRole('button', { name: 'Sair sem salvar' }).click();
    await expect(page).toHaveURL(destino);
  });
}

test('a version saved earlier from this device comes back as pending changes', async ({ page, simulador }) => {
  const id = await novoAgente(simulador, {
    nodes: [
      { id: 'a', type: 'inicio_canal', position: { x: 40, y: 40 }, data: { canais: ['whatsapp'] } },
      { id: 'b', type: 'enviar_mensagem', position: { x: 400, y: 40 }, data: { mensagem: 'Olá!' } },
    ],
    edges: [{ id: 'l', source: 'a', target: 'b' }],
  });
  await abrirFluxo(page, simulador, id);
  const salvar = async () => {
    await page.getByRole('button', { name: 'Salvar fluxo' }).click();
    await expect(page.getByText('Tudo salvo')).toBeVisible();
  };
  await cartao(page, 'Enviar uma mensagem').getByRole('button', { name: 'Configurar etapa' }).click();
  const mensagem = page.getByRole('region', { name: 'Configuração da etapa' }).getByLabel('Mensagem', { exact: true });
  await mensagem.fill('Primeira versão');
  await salvar();
  await mensagem.fill('Segunda versão');
  await salvar();

  await page.getByRole('button', { name: 'Versões salvas' }).click();
  const dialogo = page.getByRole('dialog', { name: 'Versões salvas' });
  await expect(dialogo.getByRole('button', { name: 'Restaurar esta versão' })).toHaveCount(2);
  await dialogo.getByRole('button', { name: 'Restaurar esta versão' }).last().click();
  await expect(cartao(page, 'Enviar uma mensagem')).toContainText('Primeira versão');
  await expect(page.getByText('Alterações pendentes')).toBeVisible();
});

for (const tema of ['light', 'dark'] as const) {
  test(`the editor's tour, palette, templates and assistant in ${tema} have no serious accessibility faults`, async ({ page, simulador }) => {
    test.setTimeout(180_000);
    const id = await novoAgente(simulador);
    await page.emulateMedia({ colorScheme: tema });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    await entrar(page, simulador, { caminho: `/onboarding/app/agentes/${id}/fluxo` });
    const tour = page.getByRole('dialog', { name: 'Comece por um modelo pronto' });
    await expect(tour).toBeVisible();
    expect(await faltasGraves(page, '[role="dialog"]'), 'tour').toEqual([]);
    await tour.getByRole('button', { name: 'Dispensar o tour' }).click();

    for (const [botao, regiao] of [['Adicionar etapa', 'Etapas disponíveis'], ['Modelos prontos', 'Modelos prontos']] as const) {
      await page.getByRole('button', { name: botao, exact: true }).click();
      await expect(page.getByRole('region', { name: regiao })).toBeVisible();
      expect(await faltasGraves(page, '.tela-do-fluxo'), botao).toEqual([]);
    }
    await page.screenshot({ path: `${SAIDA}/fluxo-do-agente-modelos-${tema}.png` });

    await page.getByRole('button', { name: 'Montar com perguntas' }).click();
    await expect(page.getByRole('dialog', { name: 'Montar o fluxo respondendo a perguntas' })).toBeVisible();
    expect(await faltasGraves(page, '[role="dialog"]'), 'assistente').toEqual([]);
  });
}
