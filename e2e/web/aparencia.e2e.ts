import { abrirMenuDaConta, ANA, entrar, expect, faltasGraves, noEspacoDeTrabalho, SAIDA as saida, test, trocarSenhaSemVerificacaoRecente } from './apoio';

// axe walks the whole page each time; on a busy machine a screen takes several seconds.
test.describe.configure({ timeout: 300_000 });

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
      // Whoever signs in types the code next: it goes straight into the first box.
      await expect(page.getByLabel('Dígito 1')).toBeFocused();
      await page.screenshot({ path: `${saida}/telas/codigo-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);

      await page.goto('/forgot-password');
      await expect(page.getByRole('heading', { name: 'Recuperar acesso' })).toBeVisible();
      expect(await faltasGraves(page)).toEqual([]);
    });

    test('every other screen has no serious accessibility faults', async ({ page, simulador }) => {
      await page.setViewportSize({ width: 1440, height: 900 });
      const semFaltas = async (tela: string) => expect(await faltasGraves(page), tela).toEqual([]);

      // Screens without a session.
      await page.goto('/activate');
      await expect(page.getByRole('heading', { name: 'Link de ativação incompleto' })).toBeVisible();
      await semFaltas('ativação sem link');
      await page.goto('/activate?token=nao-vale');
      await expect(page.getByRole('heading', { name: 'Este link não vale mais' })).toBeVisible();
      await semFaltas('ativação com link vencido');
      await page.goto('/um-endereco-que-nao-existe');
      await expect(page.getByRole('heading', { name: 'Esta tela não existe' })).toBeVisible();
      await semFaltas('tela não encontrada');

      // Every area of the workspace.
      await entrar(page, simulador);
      await noEspacoDeTrabalho(page);
      const areas = await page
        .getByRole('navigation', { name: 'Áreas' })
        .locator('a.trilho-botao')
        .evaluateAll((links) => links.map((a) => a.getAttribute('href') ?? ''));
      expect(areas.length).toBeGreaterThan(3);
      for (const area of areas) {
        await page.goto(area);
        // A frame (CRM) heads its tabs with a heading of its own, and its tab loads after it.
        await expect(page.locator('.workspace-tela h1').first()).toBeVisible();
        await expect(page.getByRole('heading', { name: 'Preparando seu ambiente' })).toHaveCount(0);
        await semFaltas(area);
      }

      // The security panel's dialog.
      await page.goto('/onboarding/app/perfil');
      await expect(page.getByRole('heading', { name: 'Dispositivos conectados' })).toBeVisible();
      const dialogo = await trocarSenhaSemVerificacaoRecente(page, simulador, 'OutraSenha2027');
      await expect(dialogo.getByLabel('Dígito 1')).toBeFocused();
      await page.screenshot({ path: `${saida}/telas/verificacao-${tema}.png` });
      await semFaltas('verificação recente');
      await page.keyboard.press('Escape');
      await expect(dialogo).toBeHidden();

      // The platform unreachable while the session is restored.
      await simulador.falhas({ erro5xx: true });
      await page.reload();
      await expect(page.getByText('Parece que houve um problema.')).toBeVisible({ timeout: 25_000 });
      await page.screenshot({ path: `${saida}/telas/indisponivel-${tema}.png` });
      await semFaltas('indisponível');
      await simulador.semFalhas();
    });

    test('the workspace shell has no serious accessibility faults at either size', async ({ page, simulador }) => {
      await page.setViewportSize({ width: 1560, height: 1000 });
      await entrar(page, simulador);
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

      // In a short window the results scroll, and their scrolling region is reached by keyboard.
      await page.setViewportSize({ width: 1024, height: 480 });
      await page.keyboard.press('Control+k');
      await page.getByRole('combobox', { name: 'Buscar' }).fill('an');
      await expect(page.getByRole('option', { name: /^Mariana Teixeira/ }).first()).toBeVisible();
      const resultados = page.locator('.busca-corpo');
      await expect.poll(() => resultados.evaluate((r) => r.scrollHeight > r.clientHeight)).toBe(true);
      await page.screenshot({ path: `${saida}/telas/busca-rolando-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
    });
  });
}
