import type { Page } from '@playwright/test';
import { ANA, DIEGO, entrar, expect, faltasGraves, SAIDA, test, type Simulador } from './apoio';

interface Guardado {
  etiquetas: string[];
}
const guardado = (simulador: Simulador, id: string) => simulador.gancho<Guardado>(`/__test/clientes/${id}`, undefined, 'GET');
const naCarteira = async (simulador: Simulador, id: string) => (await simulador.gancho<{ clienteIds: string[] }>(`/__test/carteiras/${id}`, undefined, 'GET')).clienteIds;
const linha = (page: Page, nome: string) => page.getByRole('row', { name: nome, exact: true });

async function buscar(page: Page, texto: string) {
  // "Buscar por nome" alone for one who sees masked phones.
  await page.getByPlaceholder(/^Buscar por nome/).fill(texto);
}

async function selecionar(page: Page, nome: string) {
  await buscar(page, nome.split(' ')[0]!);
  await page.getByRole('checkbox', { name: `Selecionar ${nome}` }).check();
}

async function modoDeSelecao(page: Page) {
  await page.getByRole('button', { name: 'Mais ações' }).click();
  await page.getByRole('menuitem', { name: 'Selecionar vários' }).click();
}

test.describe('customers in bulk', () => {
  test('two selected customers are tagged and keep the tag after a reload; one without conversations is deleted through the preview', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/clientes' });
    await expect(page.getByRole('link', { name: 'Importar' })).toHaveAttribute('href', '/onboarding/app/clientes/importar');

    await modoDeSelecao(page);
    const barra = page.getByRole('toolbar', { name: 'Seleção de clientes' });
    await expect(barra.getByRole('button', { name: /Excluir selecionados/ })).toBeDisabled();
    await selecionar(page, 'Inês Carvalho');
    await selecionar(page, 'Otávio Ramos');
    await expect(barra.getByText('2 selecionados')).toBeVisible();

    await barra.getByRole('button', { name: /Etiquetar selecionados/ }).click();
    const dialogo = page.getByRole('dialog', { name: 'Etiquetar 2 clientes' });
    await dialogo.getByLabel('Etiqueta').selectOption({ label: 'VIP' });
    expect(await faltasGraves(page)).toEqual([]);
    await dialogo.getByRole('button', { name: 'Aplicar em 2' }).click();
    await expect(dialogo.getByText('2 receberam a etiqueta · 0 já estavam assim · 0 falharam')).toBeVisible();
    await dialogo.getByRole('button', { name: 'Fechar' }).click();
    await expect(dialogo).toHaveCount(0);
    await expect(linha(page, 'Otávio Ramos').getByText('VIP', { exact: true })).toBeVisible();

    await page.reload();
    for (const [nome, id] of [['Inês Carvalho', 'cli-portugal'], ['Otávio Ramos', 'cli-antigo']] as const) {
      await buscar(page, nome.split(' ')[0]!);
      await expect(linha(page, nome).getByText('VIP', { exact: true })).toBeVisible();
      expect((await guardado(simulador, id)).etiquetas).toContain('etq-vip');
    }

    await modoDeSelecao(page);
    await selecionar(page, 'Otávio Ramos');
    await barra.getByRole('button', { name: /Excluir selecionados/ }).click();
    const exclusao = page.getByRole('dialog', { name: 'Excluir clientes' });
    await exclusao.getByRole('button', { name: 'Excluir 1 cliente' }).click();
    await exclusao.getByRole('button', { name: 'Fechar' }).click();
    await expect(page.getByText('1 cliente excluído.', { exact: true })).toBeVisible();
    await expect(linha(page, 'Otávio Ramos')).toHaveCount(0);
    await expect(barra.getByText('0 selecionados')).toBeVisible();
    await expect(guardado(simulador, 'cli-antigo')).rejects.toThrow(/404/);
  });
});

test.describe('customers into a portfolio', () => {
  test('two selected go into a portfolio that still shows them after a reload; a repeat adds nobody twice; a new portfolio takes them too', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/clientes' });
    await modoDeSelecao(page);
    const barra = page.getByRole('toolbar', { name: 'Seleção de clientes' });
    await expect(barra.getByRole('button', { name: /Adicionar à carteira/ })).toBeDisabled();
    await selecionar(page, 'Inês Carvalho');
    await selecionar(page, 'Otávio Ramos');
    await barra.getByRole('button', { name: /Adicionar à carteira/ }).click();

    const dialogo = page.getByRole('dialog', { name: 'Adicionar à carteira' });
    await expect(dialogo.getByText('2 clientes selecionados. Nada é copiado: a carteira só agrupa.')).toBeVisible();
    await expect(dialogo.getByRole('radio', { name: 'Piloto de reativação' })).toHaveAccessibleDescription('Carteira de Bruno Carvalho · 2 clientes');
    const estrategicos = dialogo.getByRole('radio', { name: 'Clientes estratégicos' });
    await expect(estrategicos).toHaveAccessibleDescription('Sua carteira · 1 cliente');
    await estrategicos.check();
    await dialogo.getByRole('button', { name: 'Adicionar' }).click();
    await expect(dialogo).toHaveCount(0);
    await expect(page.getByText('2 clientes adicionados à carteira.', { exact: true })).toBeVisible();
    expect(await naCarteira(simulador, 'cart-estrategicos')).toEqual(['cli-vip', 'cli-portugal', 'cli-antigo']);

    await page.reload();
    await modoDeSelecao(page);
    await selecionar(page, 'Inês Carvalho');
    await selecionar(page, 'Otávio Ramos');
    await barra.getByRole('button', { name: /Adicionar à carteira/ }).click();
    await dialogo.getByLabel('Buscar carteira pelo nome').fill('estrategicos');
    await expect(dialogo.getByRole('radio')).toHaveCount(1);
    await expect(estrategicos).toHaveAccessibleDescription('Sua carteira · 3 clientes');
    await estrategicos.check();
    await dialogo.getByRole('button', { name: 'Adicionar' }).click();
    await expect(page.getByText('Todos já estavam na carteira.', { exact: true })).toBeVisible();
    await expect(page.getByText('2 já estavam', { exact: true })).toBeVisible();
    expect(await naCarteira(simulador, 'cart-estrategicos')).toEqual(['cli-vip', 'cli-portugal', 'cli-antigo']);

    // A new portfolio with the same two, which then opens.
    await barra.getByRole('button', { name: /Adicionar à carteira/ }).click();
    await dialogo.getByRole('button', { name: 'Criar carteira nova' }).click();
    await dialogo.getByLabel('Nome da carteira').fill('Reativar em março');
    await dialogo.getByRole('button', { name: 'Criar carteira' }).click();
    await expect(page).toHaveURL(/\/onboarding\/app\/carteiras\/cart-nova-1$/);
    expect(await naCarteira(simulador, 'cart-nova-1')).toEqual(['cli-portugal', 'cli-antigo']);
  });

  test('one without portfolio access is told so, and nothing is added', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador, { conta: DIEGO, caminho: '/onboarding/app/clientes' });
    await modoDeSelecao(page);
    await selecionar(page, 'Inês Carvalho');
    await page.getByRole('toolbar', { name: 'Seleção de clientes' }).getByRole('button', { name: /Adicionar à carteira/ }).click();
    const dialogo = page.getByRole('dialog', { name: 'Adicionar à carteira' });
    await expect(dialogo.getByRole('alert')).toHaveText('Você não tem permissão para usar carteiras de clientes.');
    await expect(dialogo.getByRole('button', { name: 'Adicionar' })).toBeDisabled();
    await dialogo.getByRole('button', { name: 'Criar carteira nova' }).click();
    await dialogo.getByLabel('Nome da carteira').fill('Minha');
    await dialogo.getByRole('button', { name: 'Criar carteira' }).click();
    await expect(dialogo.getByRole('alert')).toHaveText('Você não tem permissão para usar carteiras de clientes.');
    expect(await naCarteira(simulador, 'cart-estrategicos')).toEqual(['cli-vip']);
  });
});

for (const tema of ['light', 'dark'] as const) {
  test(`selection mode, tagging, the deletion preview and the portfolio dialog in ${tema} have no serious accessibility faults`, async ({ page, simulador }) => {
    await page.emulateMedia({ colorScheme: tema });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/clientes' });
    await modoDeSelecao(page);
    await selecionar(page, 'Inês Carvalho');
    expect(await faltasGraves(page)).toEqual([]);
    const barra = page.getByRole('toolbar', { name: 'Seleção de clientes' });
    await barra.getByRole('button', { name: /Etiquetar selecionados/ }).click();
    const dialogo = page.getByRole('dialog', { name: 'Etiquetar 1 cliente' });
    await dialogo.getByLabel('Etiqueta').selectOption({ label: 'VIP' });
    await page.screenshot({ path: `${SAIDA}/telas/clientes-etiquetar-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
    await dialogo.getByRole('button', { name: 'Cancelar' }).click();
    await barra.getByRole('button', { name: /Excluir selecionados/ }).click();
    const exclusao = page.getByRole('dialog', { name: 'Excluir clientes' });
    await expect(exclusao.getByText('Inês Carvalho')).toBeVisible();
    expect(await faltasGraves(page)).toEqual([]);
    await exclusao.getByRole('button', { name: 'Cancelar' }).click();
    await expect(exclusao).toHaveCount(0);
    await expect(page.getByRole('checkbox', { name: 'Selecionar Inês Carvalho' })).toBeChecked();

    await barra.getByRole('button', { name: /Adicionar à carteira/ }).click();
    const carteira = page.getByRole('dialog', { name: 'Adicionar à carteira' });
    await carteira.getByRole('radio', { name: 'Clientes estratégicos' }).check();
    await page.screenshot({ path: `${SAIDA}/telas/clientes-carteira-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
    await carteira.getByRole('button', { name: 'Criar carteira nova' }).click();
    await expect(carteira.getByLabel('Nome da carteira')).toBeFocused();
    expect(await faltasGraves(page)).toEqual([]);
    await carteira.getByRole('button', { name: 'Voltar' }).click();
    await expect(carteira.getByLabel('Buscar carteira pelo nome')).toBeFocused();
    await page.keyboard.press('Escape');
    await expect(carteira).toHaveCount(0);
  });
}
