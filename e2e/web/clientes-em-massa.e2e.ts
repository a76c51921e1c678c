import type { Page } from '@playwright/test';
import { ANA, entrar, expect, faltasGraves, SAIDA, test, type Simulador } from './apoio';

interface Guardado {
  etiquetas: string[];
}
const guardado = (simulador: Simulador, id: string) => simulador.gancho<Guardado>(`/__test/clientes/${id}`, undefined, 'GET');
const linha = (page: Page, nome: string) => page.getByRole('row', { name: nome, exact: true });

async function buscar(page: Page, texto: string) {
  await page.getByPlaceholder('Buscar por nome ou telefone').fill(texto);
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

for (const tema of ['light', 'dark'] as const) {
  test(`selection mode, tagging and the deletion preview in ${tema} have no serious accessibility faults`, async ({ page, simulador }) => {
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
  });
}
