// The WhatsApp connection in the browser against the stand-in, with Meta's SDK and login faked.
import type { Page } from '@playwright/test';
import { ANA, entrar, expect, faltasGraves, IGOR, SAIDA, test, type Simulador } from './apoio';
import { fingirMeta } from './meta-falsa';
import configuracao from './playwright.config';

// The browser blocks pop-ups not opened by a click, as a person's browser does (Playwright turns the blocker off).
test.use({ launchOptions: { ...configuracao.use?.launchOptions, ignoreDefaultArgs: ['--disable-popup-blocking'] } });

const PAGINA = '/onboarding/app/whatsapp';
const INTEGRACOES = '/settings/profile?aba=integracoes';

async function abrirPagina(page: Page, simulador: Simulador, conta = IGOR, caminho = PAGINA) {
  await page.setViewportSize({ width: 1366, height: 900 });
  await fingirMeta(page);
  await entrar(page, simulador, { conta, caminho });
  await expect(page.getByRole('heading', { name: caminho === PAGINA ? 'WhatsApp Business' : 'Perfil', level: 1 })).toBeVisible();
}

/** Opens the selector, keeps or changes the modality, and answers Meta's pop-up. */
async function conectarPeloNavegador(
  page: Page,
  { modalidade, acao, codigo = 'ok', botao = 'Conectar WhatsApp Business' }: { modalidade?: string; acao: 'Concluir' | 'Cancelar'; codigo?: string; botao?: string },
) {
  await page.getByRole('button', { name: botao, exact: true }).click();
  const seletor = page.getByRole('dialog', { name: 'Conectar seu WhatsApp Business' });
  await expect(seletor.getByRole('radio', { name: /Número do aplicativo WhatsApp Business/ })).toBeChecked();
  if (modalidade) await seletor.getByRole('radio', { name: new RegExp(modalidade) }).check();
  const [popup] = await Promise.all([page.waitForEvent('popup'), seletor.getByRole('button', { name: 'Continuar com o Facebook' }).click()]);
  await popup.getByLabel('Código').fill(codigo);
  // The pop-up closes itself in the click's handler, so the click may see its page go away: that is the expected end.
  await Promise.all([
    popup.waitForEvent('close'),
    popup.getByRole('button', { name: acao }).click().catch((erro: unknown) => {
      if (!popup.isClosed()) throw erro;
    }),
  ]);
}

test('a never-connected company connects its number in the browser, and a cancel changes nothing', async ({ page, simulador }) => {
  // Two whole signups through Meta's pop-up on a shared 2-core machine.
  test.setTimeout(180_000);
  await abrirPagina(page, simulador);
  await expect(page.getByText('Desconectado', { exact: true })).toBeVisible();
  await expect(page.getByText(/^WhatsApp desconectado\. Seu histórico/)).toBeVisible();

  await conectarPeloNavegador(page, { acao: 'Cancelar' });
  await expect(page.getByText('Conexão cancelada.')).toBeVisible();
  expect(await simulador.status('/whatsapp/connection/embedded-signup/cancelled')).toEqual([200]);
  expect(await simulador.status('/whatsapp/connection/embedded-signup')).toEqual([]);

  // Reopened after choosing the new-number modality, the selector starts from coexistence again.
  await page.getByRole('button', { name: 'Conectar WhatsApp Business' }).click();
  await page.getByRole('radio', { name: /Número novo/ }).check();
  await page.getByRole('button', { name: 'Cancelar', exact: true }).click();

  await conectarPeloNavegador(page, { acao: 'Concluir', modalidade: 'Número novo' });
  await expect(page.getByText('WhatsApp conectado!')).toBeVisible();
  await expect(page.getByText('Conectado', { exact: true })).toBeVisible();
  await expect(page.getByText('waba-e2e')).toBeVisible();
  await expect(page.getByText('WhatsApp Business Platform')).toBeVisible();
  const login = await page.evaluate(() => (window as unknown as { __fbLogin: { extras: { featureType: string } } }).__fbLogin);
  expect(login.extras.featureType).toBe('');

  // The Meta payment section of the new number.
  const pagamento = page.getByRole('region', { name: 'Pagamento das mensagens do WhatsApp' });
  await expect(pagamento.getByText('Pagamento pendente').first()).toBeVisible();
  await pagamento.getByRole('button', { name: 'Verificar novamente' }).click();
  await expect(pagamento.getByText('Pagamento cadastrado').first()).toBeVisible();
  await page.screenshot({ path: `${SAIDA}/telas/whatsapp-conectado.png`, fullPage: true });
});

test("Meta's refusal shows the platform's error and leaves the page ready to reconnect", async ({ page, simulador }) => {
  await abrirPagina(page, simulador);
  await conectarPeloNavegador(page, { acao: 'Concluir', codigo: 'falha-token' });
  await expect(page.getByText('Invalid OAuth access token - cannot parse access token').first()).toBeVisible();
  await expect(page.getByRole('button', { name: 'Reconectar' })).toBeEnabled();
});

test("a slow answer from the platform still opens Meta's login", async ({ page, simulador }) => {
  await abrirPagina(page, simulador);
  // Longer than the few seconds a click lets a page open windows.
  await page.route('**/whatsapp/connection/signup/session', async (rota) => {
    await new Promise((r) => setTimeout(r, 6_000));
    await rota.continue();
  });
  await conectarPeloNavegador(page, { acao: 'Concluir' });
  await expect(page.getByText('WhatsApp conectado!')).toBeVisible();
  await expect(page.getByText('Conectado', { exact: true })).toBeVisible();
});

test('a connected number syncs, reports a failed sync and disconnects after confirming', async ({ page, simulador }) => {
  await abrirPagina(page, simulador, ANA);
  await expect(page.getByText('Conectado', { exact: true })).toBeVisible();
  await expect(page.getByRole('region', { name: 'Pagamento das mensagens do WhatsApp' }).getByRole('article')).toHaveCount(6);
  await page.getByRole('button', { name: 'Sincronizar' }).click();
  await expect(page.getByText('Conexão sincronizada.')).toBeVisible();

  await simulador.gancho('/__test/whatsapp/ajustes', { falharSync: true });
  await page.getByRole('button', { name: 'Sincronizar' }).click();
  await expect(page.getByText(/Meta recusou a leitura do número/).first()).toBeVisible();

  await page.getByRole('button', { name: 'Desconectar' }).click();
  const confirmacao = page.getByRole('dialog', { name: 'Desconectar o WhatsApp Business?' });
  await expect(confirmacao).toContainText('será preservado.');
  await page.screenshot({ path: `${SAIDA}/telas/whatsapp-desconectar.png` });
  await confirmacao.getByRole('button', { name: 'Desconectar' }).click();
  await expect(page.getByText('WhatsApp desconectado.', { exact: true })).toBeVisible();
  await expect(confirmacao).toBeHidden();
  await expect(page.getByText('Desconectado', { exact: true })).toBeVisible();
  await expect(page.getByRole('button', { name: 'Conectar WhatsApp Business' })).toBeEnabled();
  await expect(page.getByRole('region', { name: 'Pagamento das mensagens do WhatsApp' })).toBeHidden();
});

test("the profile's Integrações tab connects a never-connected number and then lists it", async ({ page, simulador }) => {
  test.setTimeout(120_000);
  await abrirPagina(page, simulador, IGOR, INTEGRACOES);
  await expect(page.getByRole('tab', { name: 'Integrações' })).toHaveAttribute('aria-selected', 'true');
  const cartao = page.getByRole('region', { name: 'WhatsApp', exact: true });
  await expect(cartao).toContainText('Conecte o seu número para receber e responder suas conversas do WhatsApp direto pela VORLANE');
  await page.screenshot({ path: `${SAIDA}/telas/perfil-integracoes-desconectado.png` });

  await conectarPeloNavegador(page, { acao: 'Concluir', botao: 'Conectar WhatsApp' });
  await expect(page.getByText('WhatsApp conectado!')).toBeVisible();
  const conectado = page.getByRole('region', { name: 'WhatsApp conectado' });
  await expect(conectado.getByRole('definition')).toHaveText([/^\+55 /, /\S/, 'Conectado', /^\d\d\/\d\d\/\d{4} às \d\d:\d\d$/]);
  expect(await simulador.status('/whatsapp/connection/signup/session')).toEqual([200]);
  expect(await simulador.status('/whatsapp/connection/embedded-signup')).toEqual([200]);
  await page.screenshot({ path: `${SAIDA}/telas/perfil-integracoes-conectado.png`, fullPage: true });

  await conectado.getByRole('link', { name: 'Gerenciar' }).click();
  await expect(page).toHaveURL(new RegExp(`${PAGINA}$`));
  await expect(page.getByText('Conectado', { exact: true })).toBeVisible();
});

for (const tema of ['light', 'dark'] as const) {
  test(`the profile's Integrações tab in ${tema} has no serious accessibility faults`, async ({ page, simulador }) => {
    // axe walks the whole page twice on a shared machine.
    test.setTimeout(180_000);
    await page.emulateMedia({ colorScheme: tema });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    await abrirPagina(page, simulador, ANA, INTEGRACOES);
    await expect(page.locator('html')).toHaveAttribute('data-theme', tema);
    await expect(page.getByRole('region', { name: 'WhatsApp conectado' })).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/perfil-integracoes-${tema}.png`, fullPage: true });
    expect(await faltasGraves(page)).toEqual([]);

    await page.getByRole('region', { name: 'WhatsApp conectado' }).getByRole('button', { name: 'Desconectar' }).click();
    await expect(page.getByRole('dialog', { name: 'Desconectar o seu WhatsApp?' })).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/perfil-desconectar-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
  });
}
