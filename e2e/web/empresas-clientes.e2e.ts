import type { Page } from '@playwright/test';
import { ANA, entrar, expect, faltasGraves, SAIDA, test } from './apoio';

const EMPRESAS = '/onboarding/app/crm/clientes?modo=organizacoes';
const SERRA_VERDE = '33.445.566/0001-86';

const dialogo = (page: Page, nome: string) => page.getByRole('dialog', { name: nome });
const comite = (page: Page) => page.getByRole('region', { name: 'Comitê de compra' });
const pessoa = (page: Page, nome: string) => comite(page).getByRole('listitem').filter({ has: page.getByRole('link', { name: nome }) });

async function abrirEmpresas(page: Page, simulador: Parameters<typeof entrar>[1]) {
  await page.setViewportSize({ width: 1440, height: 900 });
  await entrar(page, simulador, { conta: ANA, caminho: EMPRESAS });
  await expect(page.getByRole('link', { name: 'Construtora Horizonte' })).toBeVisible();
}

test.describe('customer company forms', () => {
  test('a company made from its CNPJ through the registry opens, is edited, and both stay after a reload', async ({ page, simulador }) => {
    await abrirEmpresas(page, simulador);
    await page.getByRole('button', { name: 'Nova empresa cliente' }).click();
    const nova = dialogo(page, 'Nova empresa cliente');
    await expect(nova.getByRole('button', { name: 'Criar' })).toBeDisabled();
    await nova.getByLabel('CNPJ').pressSequentially('33445566000186');
    await expect(nova.getByLabel('CNPJ')).toHaveValue(SERRA_VERDE);
    await nova.getByRole('button', { name: 'Preencher pelo CNPJ' }).click();
    await expect(nova.getByLabel('Razão social')).toHaveValue('Serra Verde Engenharia e Projetos Ltda.');
    await expect(nova.getByLabel('Nome fantasia')).toHaveValue('Serra Verde Engenharia');
    await expect(nova.getByLabel('Cidade')).toHaveValue('Belo Horizonte');
    await expect(nova.getByLabel('Estado')).toHaveValue('MG');
    await nova.getByLabel('Porte').selectOption('Média');
    await nova.getByLabel('Renovação').fill('2027-09-15');
    await nova.getByRole('button', { name: 'Criar' }).click();
    await expect(page.getByText('Empresa cliente “Serra Verde Engenharia” criada.')).toBeVisible();
    await expect(page).toHaveURL(/\/crm\/clientes\/organizacao\/org-n\d+$/);

    const dados = page.getByRole('region', { name: 'Dados da empresa' });
    await page.reload();
    await expect(dados.getByRole('heading', { name: 'Serra Verde Engenharia' })).toBeVisible();
    await expect(dados.getByText(`Serra Verde Engenharia e Projetos Ltda. · ${SERRA_VERDE} · Média · Belo Horizonte/MG`)).toBeVisible();
    await expect(dados.getByText('Responsável: Ana Souza · Renovação em 15 de setembro de 2027')).toBeVisible();
    await expect(comite(page).getByText(/^Nenhuma pessoa vinculada\./)).toBeVisible();

    await page.getByRole('button', { name: 'Editar', exact: true }).click();
    const edicao = dialogo(page, 'Editar empresa cliente');
    await expect(edicao.getByLabel('CNPJ')).toHaveValue(SERRA_VERDE);
    await edicao.getByLabel('Setor').fill('Engenharia');
    await edicao.getByLabel('Nome fantasia').fill('');
    await edicao.getByRole('button', { name: 'Salvar' }).click();
    await expect(page.getByText('Empresa cliente atualizada.')).toBeVisible();
    await expect(edicao).toHaveCount(0);
    await page.reload();
    await expect(dados.getByRole('heading', { name: 'Serra Verde Engenharia e Projetos Ltda.' })).toBeVisible();
    await expect(dados.getByText(`${SERRA_VERDE} · Engenharia · Média · Belo Horizonte/MG`)).toBeVisible();
  });

  test('a CNPJ another company has keeps the form open with the platform\'s sentence and everything typed', async ({ page, simulador }) => {
    await abrirEmpresas(page, simulador);
    await page.getByRole('button', { name: 'Nova empresa cliente' }).click();
    const nova = dialogo(page, 'Nova empresa cliente');
    await nova.getByLabel('Razão social').fill('Horizonte Repetida Ltda.');
    await nova.getByLabel('CNPJ').fill('12.abc.345/01de-36');
    await nova.getByLabel('Domínio').click();
    await expect(nova.getByText('CNPJ inválido.')).toBeVisible();
    await nova.getByLabel('CNPJ').fill('11222333000181');
    await expect(nova.getByText('CNPJ inválido.')).toHaveCount(0);
    await nova.getByRole('button', { name: 'Criar' }).click();
    await expect(page.getByText('Já existe uma empresa cliente com este CNPJ.')).toBeVisible();
    await expect(nova.getByLabel('Razão social')).toHaveValue('Horizonte Repetida Ltda.');
    await expect(nova.getByLabel('CNPJ')).toHaveValue('11.222.333/0001-81');
  });

  test('a person linked as decision maker by role alone shows it, a role edited and an unlinked person stay so after a reload', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/crm/clientes/organizacao/org-2' });
    await comite(page).getByRole('button', { name: '+ Vincular pessoa' }).click();
    const vinculo = dialogo(page, 'Vincular pessoa');
    await expect(vinculo.getByLabel('Papel na compra')).toHaveValue('other');
    await expect(vinculo.getByLabel('Influência (1–5)')).toHaveValue('3');
    await vinculo.getByRole('combobox', { name: 'Pessoa' }).pressSequentially('Helena');
    await page.getByRole('option', { name: 'Dra. Helena Vasconcelos' }).click();
    await vinculo.getByLabel('Cargo').fill('Assessora jurídica');
    await vinculo.getByLabel('Departamento').fill('Jurídico');
    await vinculo.getByLabel('Papel na compra').selectOption('decision_maker');
    await expect(vinculo.getByRole('checkbox', { name: 'Toma a decisão final' })).not.toBeChecked();
    await vinculo.getByRole('button', { name: 'Salvar' }).click();
    await expect(page.getByText('Pessoa vinculada.')).toBeVisible();

    await page.reload();
    const helena = pessoa(page, 'Dra. Helena Vasconcelos');
    await expect(comite(page).getByRole('heading', { name: 'Comitê de compra (2)' })).toBeVisible();
    await expect(helena.getByText('Assessora jurídica · Jurídico')).toBeVisible();
    await expect(helena.getByText('Decisor(a)')).toBeVisible();
    await expect(helena.getByText('Influência 3/5')).toBeVisible();

    await helena.getByRole('button', { name: 'Editar papel de Dra. Helena Vasconcelos' }).click();
    const papel = dialogo(page, 'Papel na compra');
    await expect(papel.getByLabel('Pessoa')).toHaveValue('Dra. Helena Vasconcelos');
    await expect(papel.getByRole('checkbox', { name: 'Toma a decisão final' })).toBeChecked();
    await papel.getByLabel('Papel na compra').selectOption('finance');
    await papel.getByRole('checkbox', { name: 'Toma a decisão final' }).uncheck();
    await papel.getByLabel('Influência (1–5)').selectOption('5');
    await papel.getByRole('button', { name: 'Salvar' }).click();
    await expect(helena.getByText('Financeiro')).toBeVisible();
    await expect(helena.getByText('Decisor(a)')).toHaveCount(0);

    await pessoa(page, 'Inês Carvalho').getByRole('button', { name: 'Desvincular Inês Carvalho' }).click();
    await expect(pessoa(page, 'Inês Carvalho')).toHaveCount(0);
    await page.reload();
    await expect(comite(page).getByRole('heading', { name: 'Comitê de compra (1)' })).toBeVisible();
    await expect(pessoa(page, 'Dra. Helena Vasconcelos').getByText('Influência 5/5')).toBeVisible();
    // She belongs to one company: Construtora Horizonte let her go.
    await page.goto('/onboarding/app/crm/clientes/organizacao/org-1');
    await expect(comite(page).getByRole('heading', { name: 'Comitê de compra (1)' })).toBeVisible();
    await expect(pessoa(page, 'Dra. Helena Vasconcelos')).toHaveCount(0);
  });

  test('an archived company leaves the list after the confirmation, and its record still opens marked so', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/crm/clientes/organizacao/org-2' });
    await page.getByRole('button', { name: 'Arquivar' }).click();
    const confirmacao = dialogo(page, 'Arquivar empresa cliente');
    await expect(confirmacao.getByText('Arquivar esta empresa cliente? As pessoas e as oportunidades continuam.')).toBeVisible();
    await confirmacao.getByRole('button', { name: 'Cancelar' }).click();
    await expect(confirmacao).toHaveCount(0);
    await page.getByRole('button', { name: 'Arquivar' }).click();
    await confirmacao.getByRole('button', { name: 'Arquivar' }).click();
    await expect(page.getByText('Empresa cliente arquivada.')).toBeVisible();
    await expect(page).toHaveURL(/\/crm\/clientes\?modo=organizacoes$/);
    await expect(page.getByText('Mostrando 1 de 1 empresa')).toBeVisible();
    await page.reload();
    await expect(page.getByRole('link', { name: 'Construtora Horizonte' })).toBeVisible();
    await expect(page.getByRole('cell', { name: '12.ABC.345/01DE-35' })).toHaveCount(0);
    await page.goto('/onboarding/app/crm/clientes/organizacao/org-2');
    await expect(page.getByText('Responsável: — · Arquivada')).toBeVisible();
    await expect(page.getByRole('button', { name: 'Arquivar' })).toHaveCount(0);
    await expect(comite(page).getByRole('button', { name: '+ Vincular pessoa' })).toHaveCount(0);
  });

  test('Oportunidade opens the deal form for the first person of the committee and the company, and the new deal opens', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/crm/clientes/organizacao/org-1' });
    await page.getByRole('button', { name: 'Oportunidade', exact: true }).click();
    const nova = dialogo(page, 'Nova oportunidade');
    await expect(nova.getByText('Cliente: Eduardo Prado · Construtora Horizonte')).toBeVisible();
    await expect(nova.getByText('Empresa cliente: Construtora Horizonte')).toBeVisible();
    await nova.getByLabel('Nome da oportunidade').fill('Reforma do escritório');
    await nova.getByRole('button', { name: 'Criar oportunidade' }).click();
    await expect(page).toHaveURL(/\/crm\/oportunidades\?abrir=/);
    await expect(page.getByRole('dialog', { name: 'Reforma do escritório' })).toBeVisible();
  });

  for (const tema of ['light', 'dark'] as const) {
    test(`the company form, the link dialog and the archive confirmation in ${tema} have no serious accessibility faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      await abrirEmpresas(page, simulador);
      await page.getByRole('button', { name: 'Nova empresa cliente' }).click();
      const nova = dialogo(page, 'Nova empresa cliente');
      await nova.getByLabel('CNPJ').fill('11.222.333/0001-82');
      await nova.getByLabel('Domínio').click();
      await expect(nova.getByText('CNPJ inválido.')).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/empresa-nova-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
      await nova.getByRole('button', { name: 'Cancelar' }).click();

      await page.getByRole('link', { name: 'Construtora Horizonte' }).click();
      await expect(comite(page).getByRole('heading', { name: 'Comitê de compra (2)' })).toBeVisible();
      await page.setViewportSize({ width: 1440, height: 1400 });
      await page.screenshot({ path: `${SAIDA}/telas/empresa-registro-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
      await pessoa(page, 'Eduardo Prado · Construtora Horizonte').getByRole('button', { name: /^Editar papel de/ }).click();
      await expect(dialogo(page, 'Papel na compra')).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/empresa-vinculo-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
      await dialogo(page, 'Papel na compra').getByRole('button', { name: 'Cancelar' }).click();
      await page.getByRole('button', { name: 'Editar', exact: true }).click();
      await expect(dialogo(page, 'Editar empresa cliente').getByLabel('Razão social')).toHaveValue('Horizonte Construções e Incorporações Ltda.');
      expect(await faltasGraves(page)).toEqual([]);
      await dialogo(page, 'Editar empresa cliente').getByRole('button', { name: 'Cancelar' }).click();
      await page.getByRole('button', { name: 'Arquivar' }).click();
      await expect(dialogo(page, 'Arquivar empresa cliente')).toBeVisible();
      expect(await faltasGraves(page)).toEqual([]);
    });
  }
});
