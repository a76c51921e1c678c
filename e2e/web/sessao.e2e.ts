import { ANA, entrarPelaTela, expect, NA_CAIXA_DE_ENTRADA, NA_ENTRADA, test } from './apoio';

test.describe('signing in', () => {
  test('password, then the e-mailed code, opens the workspace', async ({ page, simulador }) => {
    await entrarPelaTela(page, simulador);
    await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
    const refreshes = await simulador.requisicoes('/auth/');
    expect(refreshes.map((r) => `${r.caminho} ${r.status}`)).toEqual(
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
    await page.getByLabel('E-mail', { exact: true }).fill('kleber.nunes@demo.vorlane.com.br');
    await page.getByLabel('Senha', { exact: true }).fill('Provisoria#2026');
    await page.getByRole('button', { name: 'Entrar', exact: true }).click();
    await expect(page.getByText('Senha provisória expirada. Solicite um novo acesso ao administrador.')).toBeVisible();
  });
});

test.describe('staying signed in', () => {
  test('a remembered session survives a reload', async ({ page, simulador }) => {
    await entrarPelaTela(page, simulador, { lembrar: true });
    await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
    await page.reload();
    await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
    await expect(page.getByRole('heading', { name: 'Que bom te ver de novo.' })).toBeHidden();
    // The reload had no access token: the stored refresh token got a new one.
    expect((await simulador.requisicoes('/auth/refresh')).map((r) => r.status)).toEqual([200]);
  });

  test('a session that was not remembered ends with the reload', async ({ page, simulador }) => {
    await entrarPelaTela(page, simulador, { lembrar: false });
    await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
    await page.reload();
    await expect(page).toHaveURL(NA_ENTRADA);
    await expect(page.getByRole('heading', { name: 'Que bom te ver de novo.' })).toBeVisible();
    expect(await simulador.requisicoes('/auth/refresh')).toEqual([]);
  });

  test('an expired access token is refreshed once and the page carries on', async ({ page, simulador }) => {
    await entrarPelaTela(page, simulador);
    await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
    await simulador.esquecerRequisicoes();
    await simulador.expirarAcessos();
    // Coming back to the page sends the presence heartbeat, which now answers 401.
    await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await expect.poll(async () => (await simulador.requisicoes('/auth/refresh')).map((r) => r.status)).toEqual([200]);
    await expect.poll(async () => (await simulador.requisicoes('/presence/heartbeat')).map((r) => r.status)).toEqual([401, 204]);
    await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
  });

  test('signing in on another device ends this session with the notice, shown once', async ({ page, simulador }) => {
    await entrarPelaTela(page, simulador);
    await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
    await simulador.entrarEmOutroDispositivo();
    await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    const aviso = page.getByText('Sua sessão foi encerrada porque sua conta foi acessada em outro dispositivo.');
    await expect(page).toHaveURL(NA_ENTRADA);
    await expect(aviso).toBeVisible();
    await page.reload();
    await expect(page.getByRole('heading', { name: 'Que bom te ver de novo.' })).toBeVisible();
    await expect(aviso).toBeHidden();
  });
});

test.describe('API unavailable during the restore', () => {
  test('four attempts, then the unavailable screen; "Tentar novamente" recovers', async ({ page, simulador }) => {
    await entrarPelaTela(page, simulador, { lembrar: true });
    await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
    await simulador.falhas({ erro5xx: true });
    await simulador.esquecerRequisicoes();

    await page.reload();
    await expect(page.getByText('Parece que houve um problema.')).toBeVisible({ timeout: 15_000 });
    await expect(page.getByText('Não foi concluído')).toBeVisible();
    await expect(page.getByText('Nada foi perdido. Você pode tentar de novo.')).toBeVisible();
    const tentativas = await simulador.requisicoes('/auth/refresh');
    expect(tentativas.map((r) => r.status)).toEqual([503, 503, 503, 503]);
    // Waits of about 0.8 s, 1.8 s and 3.5 s between the attempts, in that order.
    const esperas = tentativas.slice(1).map((r, i) => r.instante - tentativas[i]!.instante);
    expect(esperas[0]).toBeGreaterThanOrEqual(700);
    expect(esperas[1]).toBeGreaterThanOrEqual(1_600);
    expect(esperas[2]).toBeGreaterThanOrEqual(3_200);

    await simulador.semFalhas();
    await page.getByRole('button', { name: 'Tentar novamente' }).click();
    await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
    await expect(page.getByText('Parece que houve um problema.')).toBeHidden();
  });
});
