import type { Page } from '@playwright/test';
import { ANA, CARLA, entrar, expect, faltasGraves, SAIDA, test } from './apoio';

const registro = (id: string) => `/onboarding/app/clientes/${id}`;
const fato = (page: Page, rotulo: string) => page.locator('.registro-fatos div').filter({ has: page.getByText(rotulo, { exact: true }) }).locator('dd');

test.describe('the customer 360 record', () => {
  test.beforeEach(async ({ page }) => page.setViewportSize({ width: 1440, height: 900 }));

  test('a specialist assumes an unowned customer, is its owner after a reload, and cannot pass it on', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: CARLA, caminho: registro('cli-portugal') });
    await expect(page.getByRole('heading', { name: 'Inês Carvalho', level: 1 })).toBeVisible();
    await expect(fato(page, 'Responsável comercial:')).toHaveText('não definido');
    await page.getByRole('button', { name: 'Assumir' }).click();
    const dialogo = page.getByRole('dialog', { name: 'Assumir Inês Carvalho' });
    await expect(dialogo.getByText('Este cliente não tem responsável. Ao assumir, ele entra na sua carteira e a mudança fica registrada.')).toBeVisible();
    await expect(dialogo.getByLabel('Novo responsável')).toHaveCount(0);
    await dialogo.getByRole('button', { name: 'Confirmar' }).click();
    await expect(page.getByText('Cliente assumido.')).toBeVisible();
    await expect(dialogo).toHaveCount(0);
    await expect(fato(page, 'Responsável comercial:')).toHaveText('Carla Mendes');
    await page.reload();
    await expect(fato(page, 'Responsável comercial:')).toHaveText('Carla Mendes');
    // A specialist holds no portfolio.transfer: an owned customer offers neither.
    await expect(page.getByRole('button', { name: /^(Assumir|Transferir)$/ })).toHaveCount(0);

    await page.getByRole('tab', { name: 'Histórico' }).click();
    await expect(page).toHaveURL(/aba=historico/);
    const historico = page.getByRole('region', { name: 'Histórico' });
    await expect(historico.getByRole('listitem').first()).toContainText('Cliente assumido');
    await expect(historico.getByRole('listitem').first()).toContainText('Carla Mendes');
    await historico.getByRole('group', { name: 'Filtro da timeline' }).getByRole('button', { name: 'Sistema' }).click();
    await expect(historico.getByRole('listitem')).toHaveText([/Cliente cadastrado/]);
    await historico.getByRole('button', { name: 'Conversas' }).click();
    await expect(historico.getByText('Nada registrado neste filtro.')).toBeVisible();
  });

  test('a manager links a company chosen by search and the record names it; a missing customer is not available', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: ANA, caminho: registro('cli-antigo') });
    await expect(fato(page, 'Empresa')).toHaveText('—');
    await page.getByRole('button', { name: 'Editar', exact: true }).click();
    const dialogo = page.getByRole('dialog', { name: 'Editar cliente no CRM' });
    const empresa = dialogo.getByRole('combobox', { name: 'Empresa cliente' });
    await empresa.fill('horiz');
    await page.getByRole('option', { name: 'Construtora Horizonte' }).click();
    await dialogo.getByRole('button', { name: 'Salvar' }).click();
    await expect(page.getByText('Cliente atualizado.')).toBeVisible();
    await expect(fato(page, 'Empresa').getByRole('link', { name: 'Construtora Horizonte' })).toBeVisible();

    await page.goto(registro('cli-que-nao-existe'));
    await expect(page.getByRole('heading', { name: 'Cliente não disponível.' })).toBeVisible();
    await page.getByRole('link', { name: 'Voltar' }).click();
    await expect(page).toHaveURL(/\/onboarding\/app\/crm\/clientes$/);
  });

  test('an outage of the summary offers Tentar novamente instead of calling the customer missing', async ({ page, simulador }) => {
    await simulador.falhas({ erro5xx: { vezes: 3, prefixo: '/crm/customers/cli-vip/resumo' } });
    await entrar(page, simulador, { conta: ANA, caminho: registro('cli-vip') });
    await page.getByRole('button', { name: 'Tentar novamente' }).click();
    await expect(page.getByRole('heading', { name: 'Dra. Helena Vasconcelos', level: 1 })).toBeVisible();
    await expect(page.getByText('Cliente não disponível.')).toHaveCount(0);
  });

  test('a customer\'s deal is listed in Oportunidades and a note written on the record is there after a reload', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: CARLA, caminho: registro('cli-conv-1') });
    await expect(page.getByRole('heading', { name: 'Mariana Teixeira', level: 1 })).toBeVisible();
    await page.getByRole('tab', { name: /^Oportunidades \(\d+\)$/ }).click();
    const negocio = page.getByRole('link', { name: 'Dormitório planejado' });
    await expect(negocio).toHaveAttribute('href', '/onboarding/app/crm/oportunidades?abrir=op-2');
    await expect(page.getByRole('listitem').filter({ has: negocio })).toContainText(/R\$\s18\.500,00/);
    await page.getByRole('tab', { name: 'Atividades' }).click();
    await expect(page.getByText('Ligar para confirmar medição', { exact: false })).toBeVisible();

    await page.getByRole('tab', { name: 'Histórico' }).click();
    const nota = 'Prefere falar depois das 18h <img src=x onerror="window.__notaExecutou=1">';
    await page.getByLabel('Nova nota').fill(`  ${nota}  `);
    await page.getByRole('button', { name: 'Salvar nota' }).click();
    await expect(page.getByText('Nota registrada.')).toBeVisible();
    await expect(page.getByLabel('Nova nota')).toHaveValue('');
    await page.reload();
    const historico = page.getByRole('region', { name: 'Histórico' });
    await expect(historico.getByText(nota, { exact: true })).toBeVisible();
    await expect(historico.getByText('Nota interna · Carla Mendes')).toBeVisible();
    expect(await page.evaluate(() => (window as { __notaExecutou?: number }).__notaExecutou)).toBeUndefined();
  });

  for (const tema of ['light', 'dark'] as const) {
    test(`the record and its dialogs in ${tema} have no serious accessibility faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      await entrar(page, simulador, { conta: ANA, caminho: registro('cli-vip') });
      await expect(page.getByRole('region', { name: 'Saúde do relacionamento' })).toBeVisible();
      await page.getByRole('button', { name: /\/100 · / }).click();
      await expect(page.getByRole('region', { name: 'Por que este score?' })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/registro-360-${tema}.png`, fullPage: true });
      expect(await faltasGraves(page)).toEqual([]);
      await page.getByRole('button', { name: 'Editar', exact: true }).click();
      await expect(page.getByRole('dialog', { name: 'Editar cliente no CRM' })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/registro-360-editar-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
      await page.getByRole('button', { name: 'Cancelar' }).click();
      await page.getByRole('button', { name: 'Transferir' }).click();
      await expect(page.getByRole('dialog', { name: 'Transferir Dra. Helena Vasconcelos' })).toBeVisible();
      expect(await faltasGraves(page)).toEqual([]);
      await page.getByRole('button', { name: 'Cancelar' }).click();
      await page.getByRole('button', { name: /\/100 · / }).press('Escape');
      await expect(page.getByRole('region', { name: 'Por que este score?' })).toHaveCount(0);
      await page.getByRole('tab', { name: 'Histórico' }).click();
      await expect(page.getByRole('region', { name: 'Histórico' }).getByRole('listitem').first()).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/registro-360-historico-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
      // A customer with a deal and its activity, so the rows are checked, not only the empty texts.
      await page.goto(registro('cli-conv-1'));
      await expect(page.getByRole('heading', { name: 'Mariana Teixeira', level: 1 })).toBeVisible();
      for (const aba of ['Oportunidades', 'Atividades']) {
        await page.getByRole('tab', { name: new RegExp(`^${aba}`) }).click();
        await expect(page.getByRole('tabpanel').getByRole('listitem').first()).toBeVisible();
        await page.screenshot({ path: `${SAIDA}/telas/registro-360-${aba.toLowerCase()}-${tema}.png` });
        expect(await faltasGraves(page)).toEqual([]);
      }
    });
  }
});
