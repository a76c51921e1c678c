import { readFileSync } from 'node:fs';
import type { Page } from '@playwright/test';
import { BRUNO, CARLA, entrar, expect, faltasGraves, SAIDA, test, type Simulador } from './apoio';

const QUADRO = '/onboarding/app/crm/pipeline';
const LISTA = '/onboarding/app/crm/oportunidades';

interface NoSimulador {
  stageId: string;
  status: string;
  valorCentavos: number | null;
  itens: { description: string; totalCentavos: number }[];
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

  test('the keyboard lifts a card, chooses a column and drops it, and the toast undoes the move', async ({ page, simulador }) => {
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

    // The move's toast takes it back.
    await page.getByRole('region', { name: 'Avisos' }).getByRole('button', { name: 'Desfazer' }).click();
    await expect(cartao(page, 'Novo contato', 'Home office')).toBeVisible();
    await expect.poll(async () => (await oportunidade(simulador, 'op-3')).stageId).toBe('etp-novo');

    // On the card itself: Space lifts, the arrows choose the column, Escape puts it down unmoved.
    await cartao(page, 'Novo contato', 'Home office').focus();
    await page.keyboard.press('Space');
    await expect(page.getByText('"Home office" levantada em Novo contato.', { exact: false })).toBeAttached();
    await page.keyboard.press('ArrowRight');
    await expect(coluna(page, 'Qualificação')).toHaveAttribute('data-alvo', 'true');
    await page.keyboard.press('Escape');
    await expect(page.getByText('Movimento cancelado. "Home office" continua em Novo contato.')).toBeAttached();
    await expect(coluna(page, 'Qualificação')).not.toHaveAttribute('data-alvo', 'true');
    // Neither Space opened the drawer.
    await expect(page.getByRole('dialog', { name: 'Home office' })).toHaveCount(0);

    await page.keyboard.press('Space');
    for (const tecla of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowLeft']) await page.keyboard.press(tecla);
    await expect(page.getByText('Sobre Medição.')).toBeAttached();
    await page.keyboard.press('Space');
    await expect(cartao(page, 'Medição', 'Home office')).toBeFocused();
    await expect(page.getByText('Etapa atualizada: Medição.')).toBeVisible();
    expect((await oportunidade(simulador, 'op-3')).stageId).toBe('etp-medicao');
    await expect(page.getByRole('dialog', { name: 'Home office' })).toHaveCount(0);

    // The lost column still asks for the reason in the drawer, by keyboard as by pointer.
    await page.keyboard.press('Space');
    for (let i = 0; i < 6; i++) await page.keyboard.press('ArrowRight');
    await expect(page.getByText('Sobre Perdida.')).toBeAttached();
    await page.keyboard.press('Enter');
    await expect(page.getByText('Marque a perda pela gaveta — ela pede o motivo.')).toBeVisible();
    await expect(page.getByRole('dialog', { name: 'Home office' })).toBeVisible();
    expect((await oportunidade(simulador, 'op-3')).stageId).toBe('etp-medicao');
  });

  test('the card menu moves to an open stage', async ({ page, simulador }) => {
    await abrirQuadro(page, simulador);
    await page.getByRole('button', { name: 'Ações de Home office' }).click();
    await page.getByRole('menuitem', { name: 'Contrato' }).click();
    await expect(cartao(page, 'Contrato', 'Home office')).toBeVisible();
    await expect.poll(async () => (await oportunidade(simulador, 'op-3')).stageId).toBe('etp-contrato');
  });
});

test.describe('the opportunity list and the dialogs', () => {
  test('status tabs live in the address, and closing the drawer removes only its key', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1600, height: 1000 });
    await entrar(page, simulador, { conta: BRUNO, caminho: `${LISTA}?status=won` });
    await expect(page.getByRole('tab', { name: 'Ganhas' })).toHaveAttribute('aria-selected', 'true');
    await expect(page.getByRole('button', { name: 'Cozinha compacta' })).toBeVisible();
    await page.getByRole('tab', { name: 'Abertas' }).click();
    await page.getByRole('searchbox', { name: 'Buscar oportunidades' }).fill('horizonte');
    await expect(page.getByRole('row')).toHaveCount(2);
    await page.getByRole('button', { name: 'Cozinha completa — Construtora Horizonte' }).click();
    await expect(page).toHaveURL(/status=open&abrir=op-1$/);
    await page.getByRole('dialog', { name: 'Cozinha completa — Construtora Horizonte' }).getByRole('button', { name: 'Fechar' }).click();
    await expect(page).toHaveURL(/\?status=open$/);
  });

  test('the export saves the CSV of the current tab and search through the shared client', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: BRUNO, caminho: LISTA });
    await page.getByRole('searchbox', { name: 'Buscar oportunidades' }).fill('cozinha');
    await expect(page.getByRole('row')).toHaveCount(3);
    // An expired access token is refreshed, not read as a refusal.
    await simulador.expirarAcessos();
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Exportar CSV' }).click()]);
    expect(download.suggestedFilename()).toBe('oportunidades.csv');
    const bytes = readFileSync((await download.path())!);
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const linhas = bytes.subarray(3).toString('utf8').trim().split('\r\n');
    expect(linhas.slice(1).map((l) => l.split(';')[0]).sort()).toEqual(['Cozinha completa — Construtora Horizonte', 'Cozinha gourmet']);
  });

  test('a specialist sees no export', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: CARLA, caminho: LISTA });
    await expect(page.getByRole('button', { name: 'Home office' })).toBeVisible();
    await expect(page.getByRole('button', { name: 'Exportar CSV' })).toHaveCount(0);
  });

  test('a new deal is created for a searched customer and opens in the drawer', async ({ page, simulador }) => {
    await abrirQuadro(page, simulador);
    await page.getByRole('button', { name: 'Nova oportunidade' }).click();
    const dialogo = page.getByRole('dialog', { name: 'Nova oportunidade' });
    await dialogo.getByRole('button', { name: 'Criar oportunidade' }).click();
    await expect(dialogo.getByText('Escolha o cliente.')).toBeVisible();
    await expect(dialogo.getByText('Dê um nome à oportunidade.')).toBeVisible();
    await dialogo.getByLabel('Cliente').fill('soni');
    await dialogo.getByRole('button', { name: /Sônia Ribeiro/ }).click();
    await dialogo.getByLabel('Nome da oportunidade').fill('Painel da TV');
    await dialogo.getByLabel('Valor (R$)').fill('1.500,00');
    await dialogo.getByRole('button', { name: 'Criar oportunidade' }).click();
    await expect(page.getByText('Oportunidade criada.')).toBeVisible();
    const gaveta = page.getByRole('dialog', { name: 'Painel da TV' });
    await expect(gaveta.getByText('R$ 1.500,00').first()).toBeVisible();
    await expect(cartao(page, 'Novo contato', 'Painel da TV')).toBeAttached();
  });

  test('items are priced in whole cents and the drawer shows the platform\'s totals', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: BRUNO, caminho: `${LISTA}?abrir=op-3` });
    const gaveta = page.getByRole('dialog', { name: 'Home office' });
    await gaveta.getByRole('button', { name: 'Editar itens' }).click();
    const dialogo = page.getByRole('dialog', { name: 'Itens da oportunidade' });
    await dialogo.getByRole('button', { name: '+ Item' }).click();
    await dialogo.getByRole('button', { name: '+ Item' }).click();
    await dialogo.getByLabel('Descrição').first().fill('Puxador');
    await dialogo.getByLabel('Unitário').first().fill('0,29');
    await dialogo.getByLabel('Desc. %').first().fill('50');
    await dialogo.getByLabel('Unitário').nth(1).fill('12,00');
    await expect(dialogo.getByText('Total: R$ 12,15')).toBeVisible();
    await dialogo.getByRole('button', { name: 'Salvar itens' }).click();
    await expect(dialogo.getByText('Descreva o item ou escolha um produto.')).toBeVisible();
    await dialogo.getByLabel('Descrição').nth(1).fill('Dobradiça');
    await dialogo.getByRole('button', { name: 'Salvar itens' }).click();
    await expect(page.getByText('Itens salvos.')).toBeVisible();
    await expect(gaveta.getByRole('cell', { name: 'R$ 0,15' })).toBeVisible();
    const salvo = await oportunidade(simulador, 'op-3');
    expect(salvo.itens.map((i) => i.totalCentavos)).toEqual([15, 1_200]);
    expect(salvo.valorCentavos).toBe(1_215);
  });

  test('winning a deal whose sale is on record asks, and wins once it is said to be additional', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: BRUNO, caminho: `${LISTA}?abrir=op-5` });
    await page.getByRole('dialog', { name: 'Cozinha gourmet' }).getByRole('button', { name: 'Ganhar' }).click();
    const dialogo = page.getByRole('dialog', { name: 'Marcar como ganha' });
    await dialogo.getByRole('button', { name: 'Confirmar ganho' }).click();
    await expect(dialogo.getByText(/Já existe uma venda registrada/)).toBeVisible();
    await expect(dialogo.getByRole('button', { name: 'Confirmar ganho' })).toBeDisabled();
    await dialogo.getByRole('switch', { name: 'Confirmo que esta é uma venda adicional' }).check();
    await dialogo.getByRole('button', { name: 'Confirmar ganho' }).click();
    await expect(page.getByText('Oportunidade ganha.')).toBeVisible();
    expect((await oportunidade(simulador, 'op-5')).status).toBe('won');
  });
});

test('the drawer unlinks the main conversation and links one of the customer\'s', async ({ page, simulador }) => {
  await entrar(page, simulador, { conta: BRUNO, caminho: `${LISTA}?abrir=op-2` });
  const gaveta = page.getByRole('dialog', { name: 'Dormitório planejado' });
  await expect(gaveta.getByRole('link', { name: 'Abrir conversa principal' })).toHaveAttribute('href', '/onboarding/app/inbox/conv-1');
  await gaveta.getByRole('button', { name: 'Desvincular' }).click();
  await expect(gaveta.getByText('Vincular uma conversa do cliente:')).toBeVisible();
  await gaveta.getByRole('button', { name: 'Vincular' }).click();
  await expect(gaveta.getByRole('link', { name: 'Abrir conversa principal' })).toBeVisible();
});

test('a note written in the drawer can be deleted after a confirmation, and stays deleted', async ({ page, simulador }) => {
  await entrar(page, simulador, { conta: BRUNO, caminho: `${LISTA}?abrir=op-6` });
  const gaveta = page.getByRole('dialog', { name: 'Sala de estar' });
  await gaveta.getByRole('textbox', { name: 'Nota interna' }).fill('Cliente pediu retorno na sexta');
  await gaveta.getByRole('button', { name: 'Salvar' }).click();
  const nota = gaveta.locator('.crm-nota', { hasText: 'Cliente pediu retorno na sexta' });
  await expect(nota).toBeVisible();

  // Cancelling keeps it; confirming takes it off.
  await nota.getByRole('button', { name: 'Excluir nota' }).click();
  await page.getByRole('dialog', { name: 'Excluir nota' }).getByRole('button', { name: 'Cancelar' }).click();
  await expect(nota).toBeVisible();
  await nota.getByRole('button', { name: 'Excluir nota' }).click();
  await page.getByRole('dialog', { name: 'Excluir nota' }).getByRole('button', { name: 'Excluir' }).click();
  await expect(page.getByText('Nota excluída.')).toBeVisible();
  await expect(nota).toHaveCount(0);
  await expect(gaveta.getByRole('heading', { name: 'Notas (0)' })).toBeVisible();

  await page.reload();
  await expect(page.getByRole('dialog', { name: 'Sala de estar' }).getByRole('heading', { name: 'Notas (0)' })).toBeVisible();
});

test('a document is detached from the deal and the drawer says there is none', async ({ page, simulador }) => {
  await entrar(page, simulador, { conta: BRUNO, caminho: `${LISTA}?abrir=op-1` });
  const gaveta = page.getByRole('dialog', { name: 'Cozinha completa — Construtora Horizonte' });
  await expect(gaveta.getByRole('link', { name: 'Planta da cozinha.pdf' })).toHaveAttribute('href', '/onboarding/app/arquivos?abrir=arq-planta-cozinha');
  await gaveta.getByRole('button', { name: 'Desanexar Planta da cozinha.pdf' }).click();
  await expect(page.getByText('Documento desanexado.')).toBeVisible();
  await expect(gaveta.getByText('Nenhum arquivo. Anexe pela Central de Arquivos (Relacionamentos › Documentos).')).toBeVisible();
  await page.reload();
  await expect(page.getByRole('dialog', { name: 'Cozinha completa — Construtora Horizonte' }).getByRole('heading', { name: 'Documentos (0)' })).toBeVisible();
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

      await gaveta.getByRole('button', { name: '+ Atividade' }).click();
      await expect(page.getByRole('dialog', { name: /^Nova atividade — / })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/crm-atividade-${tema}.png` });
      expect(await faltasGraves(page), 'atividade').toEqual([]);
    });

    test(`the list, its filters and the overview in ${tema} have no serious faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      await page.setViewportSize({ width: 1440, height: 900 });
      await entrar(page, simulador, { conta: BRUNO, caminho: LISTA });
      await expect(page.getByRole('button', { name: 'Home office' })).toBeVisible();
      await page.getByRole('button', { name: 'Filtros' }).click();
      await page.getByRole('button', { name: 'Salvar filtro como view' }).click();
      await page.screenshot({ path: `${SAIDA}/telas/crm-lista-${tema}.png` });
      expect(await faltasGraves(page), 'lista').toEqual([]);

      await page.getByRole('button', { name: 'Nova oportunidade' }).click();
      await expect(page.getByRole('dialog', { name: 'Nova oportunidade' })).toBeVisible();
      expect(await faltasGraves(page), 'nova oportunidade').toEqual([]);
      await page.keyboard.press('Escape');

      await page.goto('/onboarding/app/crm');
      await expect(page.getByRole('region', { name: 'Funil por etapa' })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/crm-visao-${tema}.png`, fullPage: true });
      expect(await faltasGraves(page), 'visão geral').toEqual([]);
    });
  }
});
