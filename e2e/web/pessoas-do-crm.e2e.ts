import type { Page } from '@playwright/test';
import { ANA, entrar, expect, faltasGraves, SAIDA, test } from './apoio';

const PESSOAS = '/onboarding/app/crm/clientes';
const RELACIONAMENTOS = '/onboarding/app/crm/relacionamentos';

const PDF = { name: 'contrato assinado.pdf', mimeType: 'application/pdf', buffer: Buffer.from('%PDF-1.4\nContrato\n%%EOF') };

const views = (page: Page) => page.getByRole('group', { name: 'Views salvas' });
const helena = (page: Page) => page.getByRole('link', { name: 'Abrir Dra. Helena Vasconcelos' });

async function filtrar(page: Page, campos: { responsavel?: string; situacao?: string }) {
  await page.getByRole('button', { name: /^Filtros avançados/ }).click();
  if (campos.responsavel) await page.getByLabel('Responsável').selectOption({ label: campos.responsavel });
  if (campos.situacao) await page.getByLabel('Situação').selectOption({ label: campos.situacao });
  await page.getByRole('button', { name: 'Aplicar' }).click();
}

/** The audience the campaign link carries. */
async function publico(page: Page): Promise<unknown> {
  const href = await page.getByRole('link', { name: 'Usar como público de campanha' }).getAttribute('href');
  const url = new URL(href ?? '', 'https://x');
  expect(url.pathname).toBe('/onboarding/app/marketing/nova');
  return JSON.parse(url.searchParams.get('crm') ?? 'null');
}

test.describe('the CRM people', () => {
  test.beforeEach(async ({ page }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
  });

  test('a saved view brings back its view and filters after a reload, and is renamed and deleted', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: ANA, caminho: PESSOAS });
    await page.getByRole('button', { name: 'VIP 1' }).click();
    await filtrar(page, { responsavel: 'Carla Mendes' });
    await expect(helena(page)).toBeVisible();
    await views(page).getByRole('button', { name: 'Salvar filtro como view' }).click();
    await views(page).getByPlaceholder('Nome da view').fill('VIP da Carla');
    await views(page).getByRole('button', { name: 'Salvar' }).click();
    await expect(page.getByText('View "VIP da Carla" salva.')).toBeVisible();

    await page.reload();
    await expect(page.getByRole('button', { name: /^Todos/ })).toHaveAttribute('aria-pressed', 'true');
    await expect(page.getByRole('button', { name: 'Filtros avançados', exact: true })).toBeVisible();
    await views(page).getByRole('button', { name: 'VIP da Carla', exact: true }).click();
    await expect(page.getByRole('button', { name: 'VIP 1' })).toHaveAttribute('aria-pressed', 'true');
    await expect(page.getByRole('button', { name: 'Filtros avançados · 1' })).toBeVisible();
    await expect(page.getByText('Mostrando 1 de 1 pessoa')).toBeVisible();
    await expect(helena(page)).toBeVisible();

    await views(page).getByRole('button', { name: 'Renomear a view VIP da Carla' }).click();
    await views(page).getByPlaceholder('Nome da view').fill('Clientes VIP da Carla');
    await views(page).getByRole('button', { name: 'Salvar' }).click();
    await expect(page.getByText('View "Clientes VIP da Carla" renomeada.')).toBeVisible();
    await page.reload();
    await expect(views(page).getByRole('button', { name: 'Clientes VIP da Carla', exact: true })).toBeVisible();
    await views(page).getByRole('button', { name: 'Apagar a view Clientes VIP da Carla' }).click();
    await expect(views(page).getByRole('button', { name: 'Clientes VIP da Carla', exact: true })).toHaveCount(0);
    await page.reload();
    await expect(views(page).getByRole('button', { name: 'Salvar filtro como view' })).toBeVisible();
    await expect(views(page).getByRole('button', { name: 'Clientes VIP da Carla', exact: true })).toHaveCount(0);
  });

  test('"Usar como público de campanha" carries only what is set, and appears only then', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: ANA, caminho: PESSOAS });
    await expect(helena(page)).toBeVisible();
    const botao = page.getByRole('link', { name: 'Usar como público de campanha' });
    await expect(botao).toHaveCount(0);
    await page.getByRole('button', { name: /^VIP/ }).click();
    await expect(botao).toHaveCount(0);
    await filtrar(page, { situacao: 'Arquivado' });
    await expect(botao).toHaveCount(0);

    await page.getByRole('button', { name: /^Sem interação/ }).click();
    expect(await publico(page)).toEqual({ semInteracaoDias: 30 });
    await filtrar(page, { responsavel: 'Carla Mendes', situacao: 'Lead' });
    expect(await publico(page)).toEqual({ ownerUserId: 'usr-carla-mendes', crmStatus: 'lead', semInteracaoDias: 30 });
    await page.getByRole('button', { name: /^Todos/ }).click();
    await botao.click();
    await expect(page).toHaveURL(/\/onboarding\/app\/marketing\/nova\?crm=/);
    expect(JSON.parse(new URL(page.url()).searchParams.get('crm') ?? '')).toEqual({ ownerUserId: 'usr-carla-mendes', crmStatus: 'lead' });
  });
});

test.describe('the relationships screen', () => {
  test.beforeEach(async ({ page }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
  });

  test('a customer chosen by search shows the history, takes a note and a document that stay after a reload, and opens the 360 record', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: ANA, caminho: RELACIONAMENTOS });
    await expect(page.getByRole('heading', { name: 'Relacionamentos', level: 1 })).toBeVisible();
    await expect(page.getByText('Escolha um cliente para ver a história completa.')).toBeVisible();
    await page.getByRole('combobox', { name: 'Cliente' }).fill('Helena');
    await page.getByRole('option', { name: /Dra\. Helena Vasconcelos/ }).click();
    await expect(page).toHaveURL(/[?&]cliente=cli-vip/);
    const historico = page.getByRole('region', { name: 'Histórico' });
    await expect(historico.getByRole('group', { name: 'Filtro da timeline' })).toBeVisible();

    await page.getByLabel('Nova nota').fill('Ligar na sexta sobre o orçamento da cozinha.');
    await page.getByRole('button', { name: 'Salvar nota' }).click();
    await expect(page.getByText('Nota registrada.')).toBeVisible();
    await expect(historico.getByText('Ligar na sexta sobre o orçamento da cozinha.')).toBeVisible();
    await expect(page.getByLabel('Nova nota')).toHaveValue('');
    const documentos = page.getByRole('region', { name: 'Documentos' });
    await documentos.getByRole('button', { name: 'Anexar', exact: true }).click();
    await documentos.getByLabel('Enviar arquivo novo').setInputFiles(PDF);
    await expect(page.getByText('Documento anexado.')).toBeVisible();

    await page.reload();
    await expect(documentos.getByRole('link', { name: PDF.name })).toBeVisible();
    await expect(page.getByRole('combobox', { name: 'Cliente' })).toHaveValue('Dra. Helena Vasconcelos');
    await expect(historico.getByText('Ligar na sexta sobre o orçamento da cozinha.')).toBeVisible();
    await historico.getByRole('button', { name: 'Conversas' }).click();
    await expect(historico.getByText('Ligar na sexta sobre o orçamento da cozinha.')).toHaveCount(0);
    await page.getByRole('link', { name: 'Abrir cliente 360' }).click();
    await expect(page).toHaveURL(/\/onboarding\/app\/clientes\/cli-vip$/);
  });

  test('a customer out of reach by the URL says so instead of an empty history', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: ANA, caminho: `${RELACIONAMENTOS}?cliente=cli-de-ninguem&nome=Ningu%C3%A9m` });
    await expect(page.getByRole('region', { name: 'Histórico' }).getByRole('alert')).toBeVisible();
    await expect(page.getByText('Nada registrado neste filtro.')).toHaveCount(0);
  });

  for (const tema of ['light', 'dark'] as const) {
    test(`the people's view bar and the relationships screen in ${tema} have no serious accessibility faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      await entrar(page, simulador, { conta: ANA, caminho: PESSOAS });
      await page.getByRole('button', { name: /^Sem interação/ }).click();
      await views(page).getByRole('button', { name: 'Salvar filtro como view' }).click();
      await views(page).getByPlaceholder('Nome da view').fill('Sem contato');
      await views(page).getByRole('button', { name: 'Salvar' }).click();
      await expect(views(page).getByRole('button', { name: 'Renomear a view Sem contato' })).toBeVisible();
      await views(page).getByRole('button', { name: 'Salvar filtro como view' }).click();
      await expect(page.getByRole('link', { name: 'Usar como público de campanha' })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/crm-pessoas-views-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);

      await page.goto(RELACIONAMENTOS);
      await expect(page.getByText('Escolha um cliente para ver a história completa.')).toBeVisible();
      expect(await faltasGraves(page)).toEqual([]);
      await page.goto(`${RELACIONAMENTOS}?cliente=cli-vip&nome=Dra.%20Helena%20Vasconcelos`);
      await expect(page.getByRole('region', { name: 'Histórico' }).getByRole('listitem').first()).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/crm-relacionamentos-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
    });
  }
});
