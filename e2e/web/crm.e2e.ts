import type { Page } from '@playwright/test';
import { BRUNO, CARLA, entrar, expect, faltasGraves, SAIDA, test, type Simulador } from './apoio';

const QUADRO = '/onboarding/app/crm/pipeline';

interface NoSimulador {
  stageId: string;
  status: string;
}
const oportunidade = (simulador: Simulador, id: string) => simulador.gancho<NoSimulador>(`/__test/crm/oportunidades/${id}`, undefined, 'GET');

const coluna = (page: Page, etapa: string) => page.getByRole('region', { name: etapa, exact: true });
const cartao = (page: Page, etapa: string, nome: string) => coluna(page, etapa).getByRole('button', { name: nome, exact: true });
/** The whole card around its name, which is what the pointer picks up. */
const corpoDoCartao = (page: Page, etapa: string, nome: string) => coluna(page, etapa).locator('article', { has: page.getByRole('button', { name: nome, exact: true }) });

async function abrirQuadro(page: Page, simulador: Simulador, conta = BRUNO) {
  // Every column's first cards in view: a drag starts where the pointer went down.
  await page.setViewportSize({ width: 2400, height: 1000 });
  await entrar(page, simulador, { conta, caminho: QUADRO });
  await expect(coluna(page, 'Novo contato')).toBeVisible();
}

/** A pointer drag in small steps, as a hand makes it. */
async function arrastar(page: Page, de: string, nome: string, para: string) {
  const origem = (await corpoDoCartao(page, de, nome).boundingBox())!;
  const destino = (await coluna(page, para).boundingBox())!;
  await page.mouse.move(origem.x + origem.width / 2, origem.y + 20);
  await page.mouse.down();
  await page.mouse.move(destino.x + destino.width / 2, destino.y + 80, { steps: 12 });
  await page.mouse.up();
}

test.describe('the pipeline board', () => {
  test('a deal dragged to another stage stays there after a reload', async ({ page, simulador }) => {
    await abrirQuadro(page, simulador);
    await arrastar(page, 'Novo contato', 'Home office', 'Qualificação');
    await expect(cartao(page, 'Qualificação', 'Home office')).toBeVisible();
    await expect(page.getByText('Etapa atualizada: Qualificação.')).toBeVisible();
    await expect.poll(async () => (await oportunidade(simulador, 'op-3')).stageId).toBe('etp-qualificacao');

    await page.reload();
    await expect(cartao(page, 'Qualificação', 'Home office')).toBeVisible();
    await expect(cartao(page, 'Novo contato', 'Home office')).toHaveCount(0);
  });

  test('a drop on the lost column opens the drawer and moves nothing', async ({ page, simulador }) => {
    await abrirQuadro(page, simulador);
    await arrastar(page, 'Novo contato', 'Home office', 'Perdida');
    await expect(page.getByText('Marque a perda pela gaveta — ela pede o motivo.')).toBeVisible();
    await expect(page.getByRole('dialog', { name: 'Home office' })).toBeVisible();
    expect((await oportunidade(simulador, 'op-3')).stageId).toBe('etp-novo');
    await page.keyboard.press('Escape');
    await expect(cartao(page, 'Novo contato', 'Home office')).toBeVisible();
  });

  test('a move the platform fails puts the card back where it was', async ({ page, simulador }) => {
    await abrirQuadro(page, simulador);
    await simulador.falhas({ erro5xx: { vezes: 1, prefixo: '/crm/opportunities/op-3/stage' } });
    await arrastar(page, 'Novo contato', 'Home office', 'Medição');
    // The platform's own sentence, as every CRM failure shows it.
    await expect(page.getByText('Serviço temporariamente indisponível.')).toBeVisible();
    await expect(cartao(page, 'Novo contato', 'Home office')).toBeVisible();
    await expect(cartao(page, 'Medição', 'Home office')).toHaveCount(0);
    expect((await oportunidade(simulador, 'op-3')).stageId).toBe('etp-novo');
  });

  test('a specialist drags her own deals and cannot pick up another person\'s', async ({ page, simulador }) => {
    await abrirQuadro(page, simulador, CARLA);
    // Bruno's deals are not on her board at all; the unowned one is, and she may move it.
    await expect(cartao(page, 'Proposta enviada', 'Cozinha completa — Construtora Horizonte')).toHaveCount(0);
    await expect(page.getByRole('button', { name: 'Arrastar Sala de estar' })).toBeVisible();
    await arrastar(page, 'Novo contato', 'Home office', 'Medição');
    await expect(cartao(page, 'Medição', 'Home office')).toBeVisible();
    await expect.poll(async () => (await oportunidade(simulador, 'op-3')).stageId).toBe('etp-medicao');

    // Another's deal under her scope answers as absent, whatever the page tried.
    await simulador.gancho('/__test/crm/capacidades', { email: CARLA.email, escopo: 'proprio', pode: { 'opportunity.view': true } });
    await page.reload();
    await expect(coluna(page, 'Medição')).toBeVisible();
    await expect(page.getByRole('button', { name: /^Arrastar / })).toHaveCount(0);
  });

  test('the keyboard lifts a card, chooses a column and drops it', async ({ page, simulador }) => {
    await abrirQuadro(page, simulador);
    await page.getByRole('button', { name: 'Arrastar Home office' }).focus();
    await page.keyboard.press('Enter');
    // React Aria walks the drop targets with Tab; the next one after the card's own column.
    const alvo = coluna(page, 'Qualificação');
    for (let i = 0; i < 8 && !(await alvo.evaluate((el) => el === document.activeElement)); i++) await page.keyboard.press('Tab');
    await expect(alvo).toBeFocused();
    await page.keyboard.press('Enter');
    await expect(cartao(page, 'Qualificação', 'Home office')).toBeVisible();
    await expect.poll(async () => (await oportunidade(simulador, 'op-3')).stageId).toBe('etp-qualificacao');
  });

  test('the card menu moves to an open stage', async ({ page, simulador }) => {
    await abrirQuadro(page, simulador);
    await page.getByRole('button', { name: 'Ações de Home office' }).click();
    await page.getByRole('menuitem', { name: 'Contrato' }).click();
    await expect(cartao(page, 'Contrato', 'Home office')).toBeVisible();
    await expect.poll(async () => (await oportunidade(simulador, 'op-3')).stageId).toBe('etp-contrato');
  });
});

test.describe('accessibility', () => {
  test.describe.configure({ timeout: 300_000 });
  for (const tema of ['light', 'dark'] as const) {
    test(`the board and the drawer in ${tema} have no serious faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      await abrirQuadro(page, simulador);
      await page.screenshot({ path: `${SAIDA}/telas/crm-quadro-${tema}.png` });
      expect(await faltasGraves(page), 'quadro').toEqual([]);

      await cartao(page, 'Proposta enviada', 'Cozinha completa — Construtora Horizonte').click();
      const gaveta = page.getByRole('dialog', { name: 'Cozinha completa — Construtora Horizonte' });
      await expect(gaveta.getByText('Cozinha planejada em MDF')).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/crm-gaveta-${tema}.png` });
      expect(await faltasGraves(page), 'gaveta').toEqual([]);
    });
  }
});
