import { abrirMenuDaConta, ANA, BRUNO, entrar, expect, NA_CAIXA_DE_ENTRADA, NA_ENTRADA, noEspacoDeTrabalho, SAIDA, test } from './apoio';

test.describe('workspace shell', () => {
  test.beforeEach(async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador);
    await noEspacoDeTrabalho(page);
  });

  test('signing out from the account menu returns to the sign-in screen and stays out after a reload', async ({ page, simulador }) => {
    await abrirMenuDaConta(page);
    await page.getByRole('button', { name: 'Sair da conta' }).click();
    await expect(page).toHaveURL(NA_ENTRADA);
    await page.reload();
    await expect(page.getByRole('heading', { name: 'Que bom te ver de novo.' })).toBeVisible();
    expect(await simulador.status('/auth/logout')).toEqual([204]);
  });

  test('switching company enters the other company', async ({ page }) => {
    await expect(page.getByRole('button', { name: /^Conta de / })).toBeVisible();
    await abrirMenuDaConta(page);
    const menu = page.getByRole('dialog', { name: 'Sua conta' });
    await expect(menu.getByText('Aurora Móveis Planejados')).toBeVisible();
    await menu.getByRole('button', { name: /Ipê Distribuidora de Alimentos/ }).click();
    await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
    await abrirMenuDaConta(page);
    await expect(page.getByRole('dialog', { name: 'Sua conta' }).locator('.menu-empresa')).toContainText('Ipê Distribuidora de Alimentos');
  });

  test('Ctrl+K opens the search, local screens come first and Enter navigates', async ({ page }) => {
    const botao = page.getByRole('button', { name: 'Buscar (Ctrl + K)' });
    await page.keyboard.press('Control+k');
    const campo = page.getByRole('combobox', { name: 'Buscar' });
    await expect(campo).toBeFocused();
    await campo.fill('c');
    await expect(page.getByText('Digite pelo menos duas letras. Você vê somente o que já pode acessar.')).toBeVisible();
    await campo.fill('clientes');
    await expect(page.getByRole('option').first()).toHaveAccessibleName(/^Clientes/);
    await page.keyboard.press('Enter');
    await expect(page).toHaveURL(/\/onboarding\/app\/clientes$/);
    await expect(page.getByRole('dialog', { name: 'Busca global' })).toBeHidden();

    await botao.click();
    await page.getByRole('combobox', { name: 'Buscar' }).fill('mariana');
    await expect(page.getByRole('group', { name: 'Clientes' }).getByRole('option', { name: /^Mariana Teixeira/ })).toBeVisible();
    await expect(page.getByRole('group', { name: 'Conversas' }).getByRole('option', { name: /^Mariana Teixeira/ })).toBeVisible();
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await expect(page).toHaveURL(/\/onboarding\/app\/inbox\/conv-1$/);
    await expect(botao).toBeFocused();
  });

  test('"Em pausa" replaces the workspace with the pause notice and "Voltar a ficar disponível" restores it', async ({ page }) => {
    await abrirMenuDaConta(page);
    await page.getByRole('button', { name: /^Disponível/ }).click();
    await page.getByRole('menuitemradio', { name: 'Em pausa' }).click();
    await expect(page.getByRole('heading', { name: 'Você está em pausa' })).toBeVisible();
    await expect(page.getByRole('navigation', { name: 'Áreas' })).toHaveCount(0);
    await page.reload();
    await expect(page.getByRole('heading', { name: 'Você está em pausa' })).toBeVisible();
    await page.getByRole('button', { name: 'Voltar a ficar disponível' }).click();
    await noEspacoDeTrabalho(page, ANA);
    await expect(page.getByRole('navigation', { name: 'Áreas' })).toBeVisible();
  });

  test('narrower windows: the rail opens areas as an overlay, the drawer holds everything', async ({ page }) => {
    await page.setViewportSize({ width: 900, height: 700 });
    await expect(page.getByRole('navigation', { name: 'Atendimento' })).toHaveCount(0);
    await page.getByRole('button', { name: 'Automação' }).click();
    const painel = page.getByRole('navigation', { name: 'Automação' });
    await expect(painel).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/trilho-900x700.png` });
    await painel.getByRole('link', { name: 'Agentes IA' }).click();
    await expect(page).toHaveURL(/\/onboarding\/app\/agentes$/);
    await expect(painel).toBeHidden();

    await page.setViewportSize({ width: 600, height: 800 });
    await page.getByRole('button', { name: 'Abrir menu' }).click();
    const gaveta = page.getByRole('dialog', { name: 'Menu' });
    await expect(gaveta.getByRole('navigation', { name: 'Automação' })).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/gaveta-600x800.png` });
    await page.keyboard.press('Escape');
    await expect(gaveta).toBeHidden();
    await page.getByRole('button', { name: 'Abrir menu' }).click();
    await gaveta.getByRole('link', { name: 'Respostas Rápidas' }).click();
    await expect(page).toHaveURL(/\/onboarding\/app\/respostas-rapidas$/);
    await expect(gaveta).toBeHidden();
  });

  test('the panel collapses to the rail and remembers it', async ({ page }) => {
    await expect(page.getByRole('navigation', { name: 'Atendimento' })).toBeVisible();
    await page.getByRole('button', { name: 'Recolher menu' }).click();
    await expect(page.getByRole('navigation', { name: 'Atendimento' })).toHaveCount(0);
    await page.reload();
    await expect(page.getByRole('button', { name: 'Expandir menu' })).toBeVisible();
    await page.getByRole('button', { name: 'Expandir menu' }).click();
    await expect(page.getByRole('navigation', { name: 'Atendimento' })).toBeVisible();
  });
});

test('a pending ownership transfer shows its banner to the receiver, who accepts it', async ({ page, simulador }) => {
  await simulador.transferirPropriedade(ANA.email, BRUNO.email, 'Vou me dedicar à filial.');
  await entrar(page, simulador, { conta: BRUNO });
  await noEspacoDeTrabalho(page, BRUNO);
  const banner = page.getByRole('region', { name: 'Transferência de propriedade' });
  await expect(banner).toContainText('Ana Souza quer transferir a propriedade da empresa para você.');
  await expect(banner).toContainText('Motivo: Vou me dedicar à filial.');
  await banner.getByRole('button', { name: 'Aceitar' }).click();
  await expect(page.getByText('Você agora é a pessoa proprietária da empresa')).toBeVisible();
  await expect(banner).toBeHidden();
});

test('a name typed in the agent wizard stays as the window narrows to the drawer and widens back', async ({ page, simulador }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await entrar(page, simulador, { caminho: '/onboarding/app/agentes/novo' });
  const nome = page.getByRole('textbox', { name: 'Nome do agente' });
  await nome.fill('Vera');
  await page.setViewportSize({ width: 700, height: 800 });
  await expect(page.getByRole('button', { name: 'Abrir menu' })).toBeVisible();
  await expect(nome).toHaveValue('Vera');
  await page.setViewportSize({ width: 1280, height: 800 });
  await expect(page.getByRole('button', { name: 'Recolher menu' })).toBeVisible();
  await expect(nome).toHaveValue('Vera');
});
