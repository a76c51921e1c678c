import { expect, NA_ENTRADA, test } from './apoio';

test('an anonymous deep link lands on the sign-in screen, remembering where it was going', async ({ page }) => {
  await page.goto('/onboarding/app/clientes');
  await expect(page).toHaveURL(NA_ENTRADA);
  await expect(page.getByRole('heading', { name: 'Que bom te ver de novo.' })).toBeVisible();
  // react-router keeps navigation state under `usr` in the history entry.
  expect(await page.evaluate(() => (history.state as { usr?: { de?: string } } | null)?.usr?.de)).toBe('/onboarding/app/clientes');
});

test('an unknown path shows the not-found screen with a way home', async ({ page }) => {
  await page.goto('/isto/nao/existe');
  await expect(page.getByText('Esta tela não existe')).toBeVisible();
  await expect(page.getByText('O endereço pedido não faz parte do aplicativo. Isso costuma ser um link antigo.')).toBeVisible();
  await page.getByRole('link', { name: 'Voltar ao início' }).click();
  // "/" sends an anonymous person on to the sign-in screen.
  await expect(page).toHaveURL(NA_ENTRADA);
});

test('a screen that cannot open shows the error boundary while navigation keeps working', async ({ page }) => {
  const avisos: string[] = [];
  page.on('console', (m) => avisos.push(m.text()));
  await page.goto('/entrar');
  await expect(page.getByRole('heading', { name: 'Que bom te ver de novo.' })).toBeVisible();

  // Every screen bundle not fetched yet now fails, as a broken deploy or a dropped connection would.
  const carregados = new Set(await page.evaluate(() => performance.getEntriesByType('resource').map((r) => r.name)));
  await page.route('**/assets/**/*.js', (rota) => (carregados.has(rota.request().url()) ? rota.continue() : rota.abort()));

  await page.getByRole('link', { name: 'Esqueci minha senha' }).click();
  await expect(page).toHaveURL(/\/forgot-password$/);
  await expect(page.getByText('Esta tela não abriu')).toBeVisible();
  await expect(
    page.getByText('Alguma coisa interrompeu o carregamento. As outras telas continuam funcionando — e você pode tentar esta novamente.'),
  ).toBeVisible();
  await expect(page.getByRole('button', { name: 'Tentar novamente' })).toBeVisible();
  expect(avisos.some((a) => a.startsWith('[tela] não foi possível abrir'))).toBe(true);

  await page.goBack();
  await expect(page).toHaveURL(NA_ENTRADA);
  await expect(page.getByText('Esta tela não abriu')).toBeHidden();
  await expect(page.getByRole('heading', { name: 'Que bom te ver de novo.' })).toBeVisible();
});
