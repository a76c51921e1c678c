// Attention signals against the stand-in: a notice's card, a late reminder on sign-in, the system
// pop-up after an edit, the platform banner's links, the notification panel, and the settings.
import type { Page } from '@playwright/test';
import { entrar, expect, faltasGraves, noEspacoDeTrabalho, SAIDA, tempoRealAberto, test, type Simulador } from './apoio';

// axe walks the whole page; on a busy machine it takes a while.
test.describe.configure({ timeout: 180_000 });

async function abrir(page: Page, simulador: Simulador) {
  await page.setViewportSize({ width: 1440, height: 900 });
  await entrar(page, simulador);
  await noEspacoDeTrabalho(page);
}

const cartoes = (page: Page) => page.getByRole('region', { name: 'Alertas e lembretes' });
const sino = (page: Page) => page.getByRole('navigation', { name: 'Áreas' }).getByRole('button', { name: /^Notificações/ });

test.describe('attention signals', () => {
  test('a notice from the stream shows its card, and "Abrir conversa" opens the conversation', async ({ page, simulador }) => {
    await abrir(page, simulador);
    await tempoRealAberto(simulador);
    await simulador.gancho('/__test/avisos', { origem: 'transferencia', conversationId: 'conv-7', titulo: 'Eduardo foi transferido para você' });
    const cartao = cartoes(page).getByRole('article', { name: 'Transferência' });
    await expect(cartao).toContainText('Eduardo foi transferido para você');
    // Under the pointer the card waits: on a busy machine 12 s can pass before the click.
    await cartao.hover();
    await page.screenshot({ path: `${SAIDA}/telas/avisos-cartao.png` });
    await cartao.getByRole('button', { name: 'Abrir conversa' }).click();
    await expect(page).toHaveURL(/\/onboarding\/app\/inbox\/conv-7$/);
    await expect(cartao).toHaveCount(0);
  });

  test('a reminder due 10 minutes ago shows on sign-in; one 20 minutes late and a cancelled one do not', async ({ page, simulador }) => {
    await abrir(page, simulador);
    const lembrete = cartoes(page).getByRole('article', { name: 'Lembrete' });
    await expect(lembrete).toHaveCount(1);
    await expect(lembrete).toContainText('Visita técnica — Mariana Teixeira');
    await expect(lembrete).toContainText(/Começa às \d\d:\d\d · em [45] min/);
    const memoria = await page.evaluate(() => JSON.parse(localStorage.getItem('vorlane:agenda:reminded') ?? '[]') as { id: string }[]);
    expect(memoria.map((m) => m.id.split(':')[0])).toEqual(['agd-visita-mariana']);

    // Not again after a reload, once the reloaded page has read the agenda (waited for from before
    // the reload: the next read is a minute away).
    const agenda = page.waitForResponse((r) => r.url().includes('/agenda/upcoming'));
    await page.reload();
    await noEspacoDeTrabalho(page);
    await agenda;
    await expect(cartoes(page).getByRole('article', { name: 'Lembrete' })).toHaveCount(0);
  });

  test("the cards never sit on the screen's own controls, the Meta payment band's included", async ({ page, simulador }) => {
    await abrir(page, simulador);
    await expect(cartoes(page).getByRole('article', { name: 'Lembrete' })).toHaveCount(1);
    await expect(page.getByRole('button', { name: 'Cadastrar na Meta' })).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/avisos-cartao-e-faixa.png` });
    const cobertos = await page.evaluate(() => {
      const pilha = document.querySelector('.cartoes-de-atencao')!;
      const caixas = [...pilha.querySelectorAll('.cartao-de-atencao')].map((c) => c.getBoundingClientRect());
      const controles = [...document.querySelectorAll<HTMLElement>('button, a[href], input, select, textarea, [role="button"], [tabindex="0"]')].filter(
        (c) => !pilha.contains(c) && c.getClientRects().length > 0,
      );
      return controles
        .filter((c) => {
          const r = c.getBoundingClientRect();
          return caixas.some((k) => r.left < k.right && k.left < r.right && r.top < k.bottom && k.top < r.bottom);
        })
        .map((c) => c.getAttribute('aria-label') || c.textContent?.trim() || c.tagName);
    });
    expect(cobertos).toEqual([]);
  });

  test('a dismissed system pop-up shows again after it is edited', async ({ page, simulador }) => {
    await abrir(page, simulador);
    // Not over the inbox.
    await expect(page.getByText('Manutenção programada')).toHaveCount(0);
    await page.goto('/onboarding/app/perfil');
    const popup = page.getByRole('status', { name: 'Manutenção' });
    await expect(popup).toContainText('Manutenção programada');
    await popup.getByRole('button', { name: 'Dispensar' }).click();
    await expect(popup).toHaveCount(0);
    await expect(page.getByRole('status', { name: 'Recuperação' })).toBeVisible();

    await page.reload();
    await expect(page.getByRole('status', { name: 'Recuperação' })).toBeVisible();
    await expect(popup).toHaveCount(0);

    await simulador.gancho('/__test/popups/pop-manutencao/editar', { titulo: 'Manutenção remarcada' });
    await page.reload();
    await expect(popup).toContainText('Manutenção remarcada');
  });

  test('the platform banner follows the link rule and stays closed once closed', async ({ page, simulador }) => {
    await abrir(page, simulador);
    const banner = page.getByRole('region', { name: 'Comunicado da plataforma' });
    await expect(banner).toContainText('Crítico');
    await expect(banner.getByRole('button', { name: 'Ver detalhes' })).toBeVisible();
    await banner.getByRole('button', { name: 'Fechar comunicado' }).click();
    // The `javascript:` one has no action at all.
    await expect(banner).toContainText('Importante');
    await expect(banner.getByRole('button', { name: 'Conhecer' })).toHaveCount(0);
    await banner.getByRole('button', { name: 'Fechar comunicado' }).click();
    // "//host" is not followed; being news, it opens its news page.
    await expect(banner).toContainText('Comunicado');
    await banner.getByRole('button', { name: 'Conhecer' }).click();
    await expect(page).toHaveURL(/\/onboarding\/app\/novidades\/ban-outro-host$/);
    await page.reload();
    await expect(banner.getByRole('button', { name: 'Conhecer' })).toBeVisible();
    expect(await page.evaluate(() => localStorage.getItem('vorlane.banner.dismissed'))).toBe('["ban-incidente","ban-script"]');
  });

  test('the panel pages and "Marcar todas como lidas" empties the count', async ({ page, simulador }) => {
    await abrir(page, simulador);
    await expect(sino(page)).toHaveAccessibleName('Notificações (20 não lidas)');
    await sino(page).click();
    const painel = page.getByRole('dialog', { name: 'Notificações' });
    const itens = painel.getByRole('list').first().locator(':scope > li');
    await expect(itens).toHaveCount(15);
    // The first item is open; a javascript: link in a body is plain text.
    await expect(itens.first().getByRole('button').first()).toHaveAttribute('aria-expanded', 'true');
    await expect(painel.locator('a[href^="javascript"]')).toHaveCount(0);
    await painel.getByRole('button', { name: 'Carregar mais' }).click();
    await expect(itens).toHaveCount(18);
    await expect(painel.getByRole('button', { name: 'Carregar mais' })).toHaveCount(0);

    await itens.nth(1).getByRole('button').first().click();
    await expect(sino(page)).toHaveAccessibleName('Notificações (19 não lidas)');
    await painel.getByRole('button', { name: 'Marcar todas como lidas' }).click();
    await expect(sino(page)).toHaveAccessibleName('Notificações');
    await expect(painel.getByRole('button', { name: 'Marcar todas como lidas' })).toBeDisabled();
    await expect(painel.getByText('Nenhuma novidade')).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(painel).toHaveCount(0);
  });

  test('a failed topic save says so and puts the previous value back', async ({ page, simulador }) => {
    await abrir(page, simulador);
    await simulador.gancho('/__test/preferencias-de-comunicacao/falha', { falhar: true });
    await page.goto('/settings/notifications');
    const novidades = page.getByRole('switch', { name: 'Novidades' });
    await expect(novidades).toBeChecked();
    await novidades.click();
    await expect(page.getByRole('alert')).toContainText('Não foi possível salvar');
    await expect(novidades).toBeChecked();
    await simulador.gancho('/__test/preferencias-de-comunicacao/falha', { falhar: false });
    await novidades.click();
    await expect(novidades).not.toBeChecked();
    await page.reload();
    await expect(page.getByRole('switch', { name: 'Novidades' })).not.toBeChecked();
    await expect(page.getByRole('switch', { name: 'Alertas críticos do sistema' })).toBeDisabled();
  });
});

for (const tema of ['light', 'dark'] as const) {
  test(`the panel, the cards and the settings in ${tema} have no serious accessibility faults`, async ({ page, simulador }) => {
    await page.emulateMedia({ colorScheme: tema });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    await abrir(page, simulador);
    await tempoRealAberto(simulador);
    await simulador.gancho('/__test/avisos', { origem: 'espera', conversationId: 'conv-7', titulo: 'Cliente aguardando há 12 min', papel: 'gestao' });
    // The sign-in reminder's card may already have gone (9 s); the notice's card is what is checked.
    await expect(cartoes(page).getByRole('article').filter({ hasText: 'Cliente aguardando há 12 min' })).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/avisos-cartoes-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);

    await sino(page).click();
    await expect(page.getByRole('dialog', { name: 'Notificações' }).getByRole('list').first().locator(':scope > li')).toHaveCount(15);
    await page.screenshot({ path: `${SAIDA}/telas/avisos-painel-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
    await page.keyboard.press('Escape');

    await page.goto('/onboarding/app/preferencias');
    await expect(page.getByRole('heading', { name: 'Notificações' })).toBeVisible();
    await page.getByRole('radio', { name: 'Nunca' }).check();
    await page.screenshot({ path: `${SAIDA}/telas/avisos-preferencias-${tema}.png`, fullPage: true });
    expect(await faltasGraves(page)).toEqual([]);
    expect(await page.evaluate(() => localStorage.getItem('vorlane.pref.app.notifications'))).toBe('never');

    await page.goto('/settings/notifications');
    await expect(page.getByRole('switch', { name: 'Novidades' })).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/avisos-topicos-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
  });
}
