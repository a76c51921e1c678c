import { abrirMenuDaConta, ANA, entrarPelaTela, expect, faltasGraves, noEspacoDeTrabalho, SAIDA as saida, test } from './apoio';

for (const tema of ['light', 'dark'] as const) {
  test(`the sign-in screen in ${tema} has no serious accessibility faults`, async ({ page }) => {
    await page.emulateMedia({ colorScheme: tema });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.goto('/entrar');
    await expect(page.getByRole('heading', { name: 'Que bom te ver de novo.' })).toBeVisible();
    await expect(page.locator('html')).toHaveAttribute('data-theme', tema);
    await page.screenshot({ path: `${saida}/telas/entrar-${tema}.png`, fullPage: true });

    expect(await faltasGraves(page)).toEqual([]);
  });
}

for (const tema of ['light', 'dark'] as const) {
  test.describe(`in ${tema}`, () => {
    test.beforeEach(async ({ page }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    });

    test('the code and recovery steps have no serious accessibility faults', async ({ page }) => {
      await page.setViewportSize({ width: 1280, height: 800 });
      await page.goto('/entrar');
      await page.getByLabel('E-mail', { exact: true }).fill(ANA.email);
      await page.getByLabel('Senha', { exact: true }).fill(ANA.senha);
      await page.getByRole('button', { name: 'Entrar', exact: true }).click();
      await expect(page.getByRole('heading', { name: 'Verificação em duas etapas' })).toBeVisible();
      await page.screenshot({ path: `${saida}/telas/codigo-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);

      await page.goto('/forgot-password');
      await expect(page.getByRole('heading', { name: 'Recuperar acesso' })).toBeVisible();
      expect(await faltasGraves(page)).toEqual([]);
    });

    test('the workspace shell has no serious accessibility faults at either size', async ({ page, simulador }) => {
      await page.setViewportSize({ width: 1560, height: 1000 });
      await entrarPelaTela(page, simulador);
      await noEspacoDeTrabalho(page);
      for (const [largura, altura] of [[1560, 1000], [1024, 700]] as const) {
        await page.setViewportSize({ width: largura, height: altura });
        await page.goto('/onboarding/app/perfil');
        await expect(page.getByRole('heading', { name: 'Dispositivos conectados' })).toBeVisible();
        await page.screenshot({ path: `${saida}/telas/espaco-${tema}-${largura}x${altura}.png` });
        expect(await faltasGraves(page)).toEqual([]);
        await abrirMenuDaConta(page);
        await page.screenshot({ path: `${saida}/telas/menu-${tema}-${largura}x${altura}.png` });
        expect(await faltasGraves(page)).toEqual([]);
        await page.keyboard.press('Escape');
        await page.keyboard.press('Control+k');
        await page.getByRole('combobox', { name: 'Buscar' }).fill('mari');
        await expect(page.getByRole('option', { name: /^Mariana Teixeira/ }).first()).toBeVisible();
        await page.screenshot({ path: `${saida}/telas/busca-${tema}-${largura}x${altura}.png` });
        expect(await faltasGraves(page)).toEqual([]);
        await page.keyboard.press('Escape');
      }
    });
  });
}
