// The chat screen against the stand-in: sends that never duplicate, templates outside the 24-hour
// window, media that cannot run, the race to assume, paging back and arrivals in the virtualised
// history, jumps far back, and accessibility in both themes.
import type { Page } from '@playwright/test';
import { ANA, BRUNO, CARLA, entrar, expect, faltasGraves, SAIDA, test, type Conta, type Simulador } from './apoio';

interface Guardada {
  id: string;
  content: string;
  chaveDeEnvio: string | null;
  templateId?: string | null;
}

const guardadas = (simulador: Simulador, conversa: string) => simulador.mensagens<Guardada>(conversa);

async function abrirConversa(page: Page, simulador: Simulador, conta: Conta, id: string) {
  await page.setViewportSize({ width: 1440, height: 900 });
  // The workspace's first load is slow on a busy machine.
  await entrar(page, simulador, { conta, caminho: `/onboarding/app/inbox/${id}` });
  await expect(page.getByRole('region', { name: 'Histórico da conversa' })).toBeVisible({ timeout: 60_000 });
}

/** axe's serious and critical WCAG A/AA findings inside the chat screen and its dialogs. */
const faltasDaTela = (page: Page) => faltasGraves(page, '.tela-da-conversa', '[role=dialog]');

const historico = (page: Page) => page.getByRole('region', { name: 'Histórico da conversa' });
const bolhasCom = (page: Page, texto: string) => historico(page).getByRole('listitem').filter({ hasText: texto });

test.describe('the chat screen', () => {
  test.describe.configure({ timeout: 180_000 });
  test('a send whose POST is dropped shows "Não enviada"; the retry stores exactly one message, delivered through the stream', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, CARLA, 'conv-1');
    // Every attempt is dropped (Chromium resends a dropped POST by itself, and media reads share the prefix) until the faults are lifted.
    await simulador.falhas({ latenciaMs: 400, derrubar: { prefixo: '/whatsapp/messages' } });
    const texto = `Confirmo a medição para quinta ${Date.now()}`;
    await page.getByRole('textbox', { name: 'Mensagem' }).fill(texto);
    await page.keyboard.press('Enter');
    const bolha = bolhasCom(page, texto);
    await expect(bolha).toHaveCount(1);
    const tentarDeNovo = bolha.getByRole('button', { name: 'Não enviada. Tentar de novo' });
    await expect(tentarDeNovo).toBeVisible();
    await simulador.semFalhas();
    // Chromium may resend a dropped request by itself, so the faults may outlast the first attempt.
    await expect(async () => {
      if (await tentarDeNovo.isVisible()) await tentarDeNovo.click();
      await expect(bolha.getByText('Entregue')).toBeAttached({ timeout: 3_000 });
    }).toPass({ timeout: 30_000 });
    await expect(bolhasCom(page, texto)).toHaveCount(1);
    const minhas = (await guardadas(simulador, 'conv-1')).filter((m) => m.content === texto);
    expect(minhas).toHaveLength(1);
    expect(minhas[0]!.chaveDeEnvio).toMatch(/^pending_[0-9a-z]+_[0-9a-f-]{36}$/);
  });

  test('with the stored message announced before the POST answers, one bubble', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, CARLA, 'conv-1');
    await simulador.gancho('/__test/envios', { eventoAntesDaResposta: true });
    const texto = `Enviei o orçamento revisado ${Date.now()}`;
    await page.getByRole('textbox', { name: 'Mensagem' }).fill(texto);
    const resposta = page.waitForResponse((r) => r.request().method() === 'POST' && r.url().endsWith('/whatsapp/messages'));
    await page.getByRole('button', { name: 'Enviar', exact: true }).click();
    await resposta;
    // Past the POST's answer, which came after the event: one bubble, settled.
    await expect(bolhasCom(page, texto).getByText(/Entregue|Enviada|Lida/)).toBeAttached();
    await expect(bolhasCom(page, texto)).toHaveCount(1);
    expect((await guardadas(simulador, 'conv-1')).filter((m) => m.content === texto)).toHaveLength(1);
  });

  test('a message being written stays as the window narrows to one column and widens back', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, CARLA, 'conv-1');
    const campo = page.getByRole('textbox', { name: 'Mensagem' });
    await campo.fill('Posso confirmar a entrega para amanhã?');
    const lista = page.getByRole('list', { name: 'Conversas' });
    await page.setViewportSize({ width: 700, height: 900 });
    await expect(lista).toHaveCount(0);
    await expect(campo).toHaveValue('Posso confirmar a entrega para amanhã?');
    await page.setViewportSize({ width: 1440, height: 900 });
    await expect(lista).toBeVisible();
    await expect(campo).toHaveValue('Posso confirmar a entrega para amanhã?');
  });

  test('a conversation outside the 24-hour window offers only templates, and a template goes out once', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, BRUNO, 'conv-2');
    await expect(page.getByText('Faz mais de 24 horas desde a última mensagem do cliente.', { exact: false })).toBeVisible();
    await expect(page.getByRole('textbox', { name: 'Mensagem' })).toHaveCount(0);
    await page.getByRole('button', { name: 'Enviar modelo aprovado' }).click();
    const dialogo = page.getByRole('dialog', { name: 'Enviar modelo aprovado' });
    await dialogo.getByLabel('Escolha um modelo aprovado').selectOption('mod-retomada');
    await dialogo.getByLabel('Variável {{1}}').fill('  Rafael\u00a0');
    await dialogo.getByRole('button', { name: 'Enviar modelo' }).click();
    await expect(dialogo.getByRole('alert')).toHaveText('Preencha a variável {{2}}.');
    await dialogo.getByLabel('Variável {{2}}').fill('Bruno');
    await expect(dialogo.getByLabel('Prévia do modelo')).toHaveText('Olá, Rafael! Aqui é Bruno, da Aurora Móveis. Podemos continuar o seu atendimento?');
    await dialogo.getByRole('button', { name: 'Enviar modelo' }).click();
    await expect(page.getByText('Modelo enviado.')).toBeVisible();
    await expect(dialogo).toBeHidden();
    const modelos = (await guardadas(simulador, 'conv-2')).filter((m) => m.templateId === 'mod-retomada');
    expect(modelos).toHaveLength(1);
    await expect(bolhasCom(page, 'Olá, Rafael!')).toHaveCount(1);
  });

  test('an "image" that is really SVG is only a download; a real image opens in the in-app viewer', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, CARLA, 'conv-5');
    const svg = historico(page).locator('[data-mensagem="conv-5-m4"]');
    await svg.scrollIntoViewIfNeeded();
    const link = svg.getByRole('link');
    await expect(link).toHaveAttribute('download', /.+/);
    await expect(svg.locator('img')).toHaveCount(0);
    const baixou = page.waitForEvent('download');
    await link.click();
    await baixou;
    expect(await page.evaluate(() => (window as unknown as { __svgExecutou?: unknown }).__svgExecutou)).toBeUndefined();

    await page.goto('/onboarding/app/inbox/conv-1');
    const foto = historico(page).locator('[data-mensagem="conv-1-m45"]');
    await foto.scrollIntoViewIfNeeded();
    const paginas = page.context().pages().length;
    await foto.getByRole('button', { name: /^Ampliar/ }).click();
    const visor = page.getByRole('dialog');
    await expect(visor.locator('img')).toHaveJSProperty('complete', true);
    expect(await visor.locator('img').evaluate((img: HTMLImageElement) => img.naturalWidth)).toBeGreaterThan(0);
    expect(page.context().pages()).toHaveLength(paginas);
    await page.keyboard.press('Escape');
    await expect(visor).toBeHidden();
  });

  test('two people race to assume a queued conversation: one gets it, the other reads "Outra pessoa assumiu antes."', async ({ browser, simulador }) => {
    // Two sign-ins in a row.
    test.setTimeout(360_000);
    const contextos = await Promise.all([browser.newContext(), browser.newContext()]);
    const [ana, carla] = await Promise.all(contextos.map((c) => c.newPage()));
    await abrirConversa(ana!, simulador, ANA, 'conv-3');
    await abrirConversa(carla!, simulador, CARLA, 'conv-3');
    // Both views stay as they were when each person decided: nobody hears of the other's click.
    await simulador.gancho('/__test/tempo-real/silenciar');
    await ana!.getByRole('button', { name: 'Assumir atendimento' }).click();
    await expect(ana!.getByText('Atendimento assumido.')).toBeVisible();
    await carla!.getByRole('button', { name: 'Assumir atendimento' }).click();
    await expect(carla!.getByText('Outra pessoa assumiu antes.')).toBeVisible();
    // The list reloads either way: Carla now sees who holds it.
    await expect(carla!.getByText('Responsável: Ana Souza')).toBeVisible();
    await Promise.all(contextos.map((c) => c.close()));
  });

  test('paging back keeps the oldest message where it was; a customer message is followed at the bottom and waits behind the button above it', async ({ page, simulador }) => {
    for (let i = 0; i < 40; i++) await simulador.gancho('/__test/conversas/conv-1/cliente', { texto: `Medida da parede ${i}` });
    await abrirConversa(page, simulador, CARLA, 'conv-1');
    const caixa = historico(page);
    await simulador.gancho('/__test/conversas/conv-1/cliente', { texto: 'Chegou com a pessoa no fim' });
    await expect(bolhasCom(page, 'Chegou com a pessoa no fim')).toBeInViewport();
    await expect(page.getByRole('button', { name: /nova mensagem/ })).toHaveCount(0);

    const anteriores = caixa.getByRole('button', { name: 'Carregar mensagens anteriores' });
    await expect(async () => {
      await caixa.evaluate((c) => c.scrollTo({ top: 0 }));
      await expect(anteriores).toBeInViewport({ timeout: 1_000 });
    }).toPass();
    const primeiraId = () => caixa.locator('[data-mensagem]').first().getAttribute('data-mensagem');
    const id = await primeiraId();
    const ancora = caixa.locator(`[data-mensagem="${id}"]`);
    const antes = (await ancora.boundingBox())!.y;
    await anteriores.click();
    await expect.poll(primeiraId).not.toBe(id);
    // The rows that come in above it are measured after the jump; the anchor keeps the message where it was.
    await expect.poll(async () => Math.abs(((await ancora.boundingBox())?.y ?? Infinity) - antes)).toBeLessThanOrEqual(1);

    await simulador.gancho('/__test/conversas/conv-1/cliente', { texto: 'Chegou com a pessoa lendo acima' });
    const novas = page.getByRole('button', { name: '1 nova mensagem' });
    await expect(novas).toBeVisible();
    await expect(ancora).toBeInViewport();
    await novas.click();
    await expect(bolhasCom(page, 'Chegou com a pessoa lendo acima')).toBeInViewport();
    // Over 60 messages loaded; only the rows near the screen are in the page.
    expect(await caixa.locator('[data-mensagem]').count()).toBeLessThan(40);
  });

  test('a search result ten pages back is loaded and highlighted', async ({ page, simulador }) => {
    // Ten pages of 30 to page back through, one request each.
    test.setTimeout(420_000);
    for (let i = 0; i < 300; i++) await simulador.gancho('/__test/conversas/conv-1/cliente', { texto: `Mensagem de teste número ${i}` });
    await abrirConversa(page, simulador, CARLA, 'conv-1');
    await page.getByRole('button', { name: 'Buscar na conversa' }).click();
    await page.getByRole('searchbox', { name: 'Texto a buscar nesta conversa' }).fill('freijó');
    await page.getByRole('button', { name: /freijó/ }).first().click();
    const alvo = historico(page).locator('[data-mensagem="conv-1-m35"]');
    await expect(alvo).toHaveClass(/bolha-destacada/, { timeout: 300_000 });
    await expect(alvo).toBeInViewport();
    await expect(alvo).not.toHaveClass(/bolha-destacada/, { timeout: 5_000 });
  });
});

for (const tema of ['light', 'dark'] as const) {
  test(`the chat screen in ${tema} has no serious accessibility faults`, async ({ page, simulador }) => {
    test.setTimeout(300_000);
    await page.emulateMedia({ colorScheme: tema });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    await abrirConversa(page, simulador, CARLA, 'conv-1');
    await expect(historico(page).locator('[data-mensagem="conv-1-m48"]')).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/conversa-${tema}.png` });
    expect(await faltasDaTela(page)).toEqual([]);
    await page.getByRole('button', { name: 'Transferir' }).click();
    await expect(page.getByRole('dialog', { name: 'Passar esta conversa para outra pessoa' })).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/conversa-transferir-${tema}.png` });
    expect(await faltasDaTela(page)).toEqual([]);
    await page.keyboard.press('Escape');
    await page.goto('/onboarding/app/inbox/conv-3');
    await expect(page.getByRole('button', { name: 'Assumir atendimento' })).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/conversa-fila-${tema}.png` });
    expect(await faltasDaTela(page)).toEqual([]);
  });
}
