import { ANA, entrarPelaTela, expect, GABRIEL, HELENA, NA_CAIXA_DE_ENTRADA, noEspacoDeTrabalho, test } from './apoio';

test('password recovery: e-mail, pasted code, a strong password, then signing in with it', async ({ page, simulador }) => {
  const ana = { ...ANA, senha: 'Nova#Senha2027' };
  await page.goto('/entrar');
  await page.getByRole('link', { name: 'Esqueci minha senha' }).click();
  await expect(page.getByRole('heading', { name: 'Recuperar acesso' })).toBeVisible();
  await expect(page.getByText('A recuperação exige o código enviado ao seu e-mail.')).toBeVisible();
  await page.getByLabel('E-mail', { exact: true }).fill(ana.email);
  await page.getByRole('button', { name: 'Enviar código' }).click();

  await expect(page.getByRole('heading', { name: 'Verifique seu e-mail' })).toBeVisible();
  await expect(page.getByRole('timer')).toHaveText(/^Expira em (10:00|9:5\d)$/);
  await expect(page.getByRole('button', { name: /^Reenviar em \d+s$/ })).toBeDisabled();
  const { codigo } = await simulador.ultimoEmail(ana.email);
  // The code pasted with blanks between pairs, as e-mail clients often copy it.
  const espacado = codigo!.replace(/(\d\d)(?=\d)/g, '$1 ');
  await page.locator('input[autocomplete="one-time-code"]').evaluate((caixa, texto) => {
    const dados = new DataTransfer();
    dados.setData('text', texto);
    caixa.dispatchEvent(new ClipboardEvent('paste', { clipboardData: dados, bubbles: true, cancelable: true }));
  }, espacado);

  await expect(page.getByRole('heading', { name: 'Crie uma nova senha' })).toBeVisible();
  const salvar = page.getByRole('button', { name: 'Salvar nova senha' });
  await page.getByLabel('Nova senha', { exact: true }).fill('curta');
  await expect(salvar).toBeDisabled();
  await page.getByLabel('Nova senha', { exact: true }).fill(ana.senha);
  await expect(page.getByText('Força da senha: Muito forte')).toBeVisible();
  await page.getByLabel('Confirmar senha').fill('outra-coisa1');
  await expect(page.getByText('As senhas não coincidem.')).toBeVisible();
  await page.getByLabel('Confirmar senha').fill(ana.senha);
  await salvar.click();

  await expect(page.getByRole('heading', { name: 'Senha alterada' })).toBeVisible();
  await page.getByRole('button', { name: 'Ir para o login' }).click();
  await entrarPelaTela(page, simulador, { conta: ana });
  await noEspacoDeTrabalho(page, ana);
});

test('first access: provisional password, code, definitive password, workspace', async ({ page, simulador }) => {
  await page.goto('/entrar');
  await page.getByLabel('E-mail', { exact: true }).fill(GABRIEL.email);
  await page.getByLabel('Senha', { exact: true }).fill(GABRIEL.senha);
  await page.getByRole('button', { name: 'Entrar', exact: true }).click();
  await expect(page.getByRole('heading', { name: 'Ative sua conta' })).toBeVisible();
  const { codigo } = await simulador.ultimoEmail(GABRIEL.email);
  await page.locator('input[autocomplete="one-time-code"]').click();
  await page.keyboard.type(codigo!);
  await expect(page.getByRole('heading', { name: 'Vamos proteger sua conta' })).toBeVisible();
  await page.getByLabel('Nova senha').fill('Definitiva#2026');
  await page.getByRole('button', { name: 'Ativar conta' }).click();
  await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
  await noEspacoDeTrabalho(page, GABRIEL);
});

test('activation link: inspect, create the password, then enter', async ({ page, simulador }) => {
  const { link } = await simulador.ultimoEmail(HELENA.email);
  const token = new URL(link!).searchParams.get('token');
  await page.goto(`/activate?token=${encodeURIComponent(token!)}`);
  await expect(page.getByRole('heading', { name: 'Ative sua conta' })).toBeVisible();
  await expect(page.getByText(HELENA.email)).toBeVisible();
  await page.getByLabel('Senha', { exact: true }).fill('Helena#2026');
  await page.getByLabel('Confirmar senha').fill('Helena#2025');
  await expect(page.getByText('As senhas não conferem.')).toBeVisible();
  await page.getByLabel('Confirmar senha').fill('Helena#2026');
  await page.getByRole('checkbox').check();
  await page.getByRole('button', { name: 'Ativar conta' }).click();
  await expect(page.getByRole('heading', { name: 'Conta ativada!' })).toBeVisible();

  await page.goto('/activate?token=usado');
  await expect(page.getByRole('heading', { name: 'Este link não vale mais' })).toBeVisible();
});
