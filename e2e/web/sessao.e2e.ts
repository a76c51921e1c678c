import type { Page } from '@playwright/test';
import { ANA, entrarPelaTela, expect, FERNANDA, KLEBER, NA_CAIXA_DE_ENTRADA, NA_ENTRADA, noEspacoDeTrabalho, test } from './apoio';

test.describe('signing in', () => {
  test('password, then the e-mailed code, opens the workspace', async ({ page, simulador }) => {
    await entrarPelaTela(page, simulador);
    await noEspacoDeTrabalho(page);
    const pedidos = await simulador.requisicoes('/auth/');
    expect(pedidos.map((r) => `${r.caminho} ${r.status}`)).toEqual(
      expect.arrayContaining(['/auth/login 200', '/auth/verify-otp 200', '/auth/session 200']),
    );
  });

  test('wrong password and wrong code keep the person on the step with the fixed texts', async ({ page, simulador }) => {
    await page.goto('/entrar');
    await page.getByLabel('E-mail', { exact: true }).fill(ANA.email);
    await page.getByLabel('Senha', { exact: true }).fill('senha-errada-1');
    await page.getByRole('button', { name: 'Entrar', exact: true }).click();
    await expect(page.getByText('E-mail ou senha inválidos. Verifique e tente novamente.')).toBeVisible();

    await page.getByLabel('Senha', { exact: true }).fill(ANA.senha);
    await page.getByRole('button', { name: 'Entrar', exact: true }).click();
    await expect(page.getByRole('heading', { name: 'Verificação em duas etapas' })).toBeVisible();
    await expect(page.getByText('an***@demo.vorlane.com.br')).toBeVisible();
    const certo = await simulador.ultimoCodigo(ANA.email);
    await page.locator('input[autocomplete="one-time-code"]').first().click();
    await page.keyboard.type(certo === '000000' ? '111111' : '000000');
    await expect(page.getByText('Código inválido. Verifique e tente novamente.')).toBeVisible();
    await expect(page).toHaveURL(NA_ENTRADA);
  });

  test('a provisional password that lapsed gets its own text', async ({ page }) => {
    await page.goto('/entrar');
    await page.getByLabel('E-mail', { exact: true }).fill(KLEBER.email);
    await page.getByLabel('Senha', { exact: true }).fill(KLEBER.senha);
    await page.getByRole('button', { name: 'Entrar', exact: true }).click();
    await expect(page.getByText('Senha provisória expirada. Solicite um novo acesso ao administrador.')).toBeVisible();
  });
});

test.describe('staying signed in', () => {
  test('a remembered session survives a reload', async ({ page, simulador }) => {
    await entrarPelaTela(page, simulador, { lembrar: true });
    await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
    await page.reload();
    await noEspacoDeTrabalho(page);
    // The reload had no access token: the stored refresh token got a new one.
    expect(await simulador.status('/auth/refresh')).toEqual([200]);
  });

  test('a session that was not remembered ends with the reload', async ({ page, simulador }) => {
    await entrarPelaTela(page, simulador, { lembrar: false });
    await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
    await page.reload();
    await expect(page).toHaveURL(NA_ENTRADA);
    await expect(page.getByRole('heading', { name: 'Que bom te ver de novo.' })).toBeVisible();
    expect(await simulador.status('/auth/refresh')).toEqual([]);
  });

  // The platform administrator's console checks its access with a request of its own.
  const abrirConsole = (page: Page) => page.getByRole('link', { name: /^Entrar na gestão/ }).click();

  test('an expired access token is refreshed once and the request repeated', async ({ page, simulador }) => {
    await entrarPelaTela(page, simulador, { conta: FERNANDA });
    await expect(page).toHaveURL(/\/choose$/);
    await simulador.esquecerRequisicoes();
    await simulador.expirarAcessos();
    await abrirConsole(page);
    await expect(page).toHaveURL(/\/admin$/);
    await expect.poll(() => simulador.status('/users/me')).toEqual([401, 200]);
    expect(await simulador.status('/auth/refresh')).toEqual([200]);
  });

  test('signing in on another device ends this session with the notice, shown once', async ({ page, simulador }) => {
    await entrarPelaTela(page, simulador, { conta: FERNANDA });
    await expect(page).toHaveURL(/\/choose$/);
    await simulador.entrarEmOutroDispositivo(FERNANDA);
    await abrirConsole(page);
    const aviso = page.getByText('Sua sessão foi encerrada porque sua conta foi acessada em outro dispositivo.');
    await expect(page).toHaveURL(NA_ENTRADA);
    await expect(aviso).toBeVisible();
    expect(await simulador.status('/auth/refresh')).toEqual([401]);
    await page.reload();
    await expect(page.getByRole('heading', { name: 'Que bom te ver de novo.' })).toBeVisible();
    await expect(aviso).toBeHidden();
  });
});

test.describe('API unavailable during the restore', () => {
  const quedas: [nome: string, falha: Record<string, unknown>][] = [
    ['answers 503', { erro5xx: true }],
    ['does not answer', { derrubar: true }],
  ];
  for (const [nome, falha] of quedas) {
    test(`when the API ${nome}: four attempts, the unavailable screen, and "Tentar novamente" recovers`, async ({ page, simulador }) => {
      await entrarPelaTela(page, simulador, { lembrar: true });
      await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
      await simulador.falhas(falha);
      await simulador.esquecerRequisicoes();

      await page.reload();
      await expect(page.getByText('Parece que houve um problema.')).toBeVisible({ timeout: 25_000 });
      await expect(page.getByText('Não foi concluído')).toBeVisible();
      await expect(page.getByText('Nada foi perdido. Você pode tentar de novo.')).toBeVisible();
      const tentativas = await simulador.tentativasFalhasEm('/auth/refresh');
      expect(tentativas).toHaveLength(4);
      // Waits of about 0.8 s, 1.8 s and 3.5 s between the attempts, in that order.
      const esperas = tentativas.slice(1).map((r, i) => r.instante - tentativas[i]!.instante);
      expect(esperas[0]).toBeGreaterThanOrEqual(700);
      expect(esperas[1]).toBeGreaterThanOrEqual(1_600);
      expect(esperas[2]).toBeGreaterThanOrEqual(3_200);

      await simulador.semFalhas();
      await page.getByRole('button', { name: 'Tentar novamente' }).click();
      await noEspacoDeTrabalho(page);
      await expect(page.getByText('Parece que houve um problema.')).toBeHidden();
      expect(await simulador.status('/auth/refresh')).toContain(200);
    });
  }
});
