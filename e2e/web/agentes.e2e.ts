import type { Page, Request } from '@playwright/test';
import { entrar, expect, faltasGraves, SAIDA, test, type Simulador } from './apoio';

// axe walks the whole page; on a busy machine a screen takes several seconds.
test.describe.configure({ timeout: 180_000 });

const TELA = '/onboarding/app/agentes';
interface AgenteGuardado {
  id: string;
  name: string;
  status: string;
}

const guardados = (simulador: Simulador) => simulador.gancho('/__test/agentes?empresa=emp-aurora-moveis', undefined, 'GET') as Promise<AgenteGuardado[]>;

async function abrirOrganizar(page: Page, simulador: Simulador) {
  await entrar(page, simulador, { caminho: `${TELA}?aba=organizar` });
  const lista = page.getByRole('grid', { name: 'Agentes' });
  await expect(lista.getByRole('row').first()).toBeVisible();
  return lista;
}

const nomesDosCartoes = (page: Page) =>
  page.getByRole('grid', { name: 'Agentes' }).locator('.organizar-nome').allTextContents();

/** The PATCH bodies the page sent to a path ending in `fim`. */
function anotarPedidos(page: Page, fim: string) {
  const corpos: unknown[] = [];
  page.on('request', (r: Request) => {
    if (r.method() === 'PATCH' && new URL(r.url()).pathname.endsWith(fim)) corpos.push(r.postDataJSON());
  });
  return corpos;
}

for (const tema of ['light', 'dark'] as const) {
  test(`the agents screen in ${tema} reads well and has no serious accessibility faults`, async ({ page, simulador }) => {
    await page.emulateMedia({ colorScheme: tema });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador, { caminho: TELA });
    await expect(page.getByRole('heading', { name: 'Agentes de IA', level: 1 })).toBeVisible();
    await expect(page.getByText('6 agentes', { exact: true })).toBeVisible();
    await expect(page.getByRole('tab', { name: 'Agentes' })).toHaveAttribute('aria-selected', 'true');
    await page.screenshot({ path: `${SAIDA}/telas/agentes-${tema}.png`, fullPage: true });
    expect(await faltasGraves(page)).toEqual([]);

    await page.getByRole('tab', { name: 'Organizar e publicar' }).click();
    await page.getByRole('row', { name: /Caio/ }).click();
    await expect(page.getByRole('heading', { name: 'Preparação para publicar' })).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/agentes-organizar-${tema}.png`, fullPage: true });
    expect(await faltasGraves(page)).toEqual([]);

    await page.getByRole('tab', { name: 'Execuções' }).click();
    await expect(page.getByRole('cell', { name: 'Falhou' }).first()).toBeVisible();
    expect(await faltasGraves(page)).toEqual([]);
  });
}

test('the query opens a tab, "Ver modelos" brings the starter templates into view', async ({ page, simulador }) => {
  await entrar(page, simulador, { caminho: `${TELA}?aba=execucoes` });
  await expect(page.getByRole('tab', { name: 'Execuções' })).toHaveAttribute('aria-selected', 'true');
  await expect(page.getByLabel('Agente', { exact: true })).toHaveValue('agt-aurora-lia');
  await page.getByLabel('Agente', { exact: true }).selectOption({ label: 'Bruna' });
  await expect(page.getByText('Nenhuma execução para este agente')).toBeVisible();

  await page.getByRole('button', { name: 'Ver modelos' }).click();
  await expect(page.getByRole('tab', { name: 'Agentes' })).toHaveAttribute('aria-selected', 'true');
  await expect(page).toHaveURL(/secao=modelos-iniciais/);
  const vendas = page.getByRole('link', { name: 'Usar modelo Vendas' });
  await expect(vendas).toBeInViewport();
  await expect(vendas).toHaveAttribute('href', '/onboarding/app/agentes/novo?modelo=vendas');
});

test('the details sit beside wide lists, open as a drawer over narrow ones, and a second click closes them', async ({ page, simulador }) => {
  await page.setViewportSize({ width: 1600, height: 900 });
  const lista = await abrirOrganizar(page, simulador);
  const coluna = page.getByRole('complementary', { name: 'Lia' });
  await lista.getByRole('row', { name: /Lia/ }).click();
  await expect(coluna.getByRole('heading', { name: 'Este agente está atendendo' })).toBeVisible();
  await lista.getByRole('row', { name: /Lia/ }).click();
  await expect(coluna).toBeHidden();

  await page.setViewportSize({ width: 1100, height: 800 });
  await lista.getByRole('row', { name: /Bruna/ }).press('Enter');
  const gaveta = page.getByRole('dialog', { name: 'Bruna' });
  await expect(gaveta.getByRole('button', { name: 'Criar fluxo' })).toBeVisible();
  expect(Math.round((await gaveta.boundingBox())?.width ?? 0)).toBe(440);
  await page.screenshot({ path: `${SAIDA}/telas/agentes-gaveta.png` });
  await gaveta.getByRole('button', { name: 'Criar fluxo' }).click();
  await expect(page).toHaveURL(/\/onboarding\/app\/agentes\/agt-aurora-rascunho\/fluxo$/);
});

test('the paused guaranteed-mode agent goes live from its card only through the confirmation, with one request carrying it', async ({ page, simulador }) => {
  const ativacoes = anotarPedidos(page, '/agents/agt-aurora-pedidos/activate');
  await abrirOrganizar(page, simulador);
  await page.getByRole('button', { name: 'Ações de Caio' }).click();
  await page.getByRole('menuitem', { name: 'Ativar' }).click();
  const dialogo = page.getByRole('dialog', { name: 'Ativar o agente no modo garantido' });
  await expect(dialogo).toBeVisible();
  expect(ativacoes).toEqual([]);

  await dialogo.getByRole('button', { name: 'Ativar e responder conforme o fluxo' }).click();
  await expect(page.getByText('Caio está no ar.')).toBeVisible();
  expect(ativacoes).toEqual([{ confirmarModoGarantido: true }]);
  expect((await guardados(simulador)).find((a) => a.id === 'agt-aurora-pedidos')?.status).toBe('active');
});

test('the manual order moves by Alt+Down and by drag, survives a reload, and hides when sorted by name', async ({ page, simulador }) => {
  const lista = await abrirOrganizar(page, simulador);
  const ordemGuardada = async () => (await guardados(simulador)).map((a) => a.name);
  expect(await nomesDosCartoes(page)).toEqual(await ordemGuardada());

  const reordenou = () => page.waitForResponse((r) => r.url().endsWith('/agents/reorder') && r.ok());
  await lista.getByRole('row', { name: /Lia/ }).focus();
  let resposta = reordenou();
  await page.keyboard.press('Alt+ArrowDown');
  await resposta;
  await expect.poll(() => nomesDosCartoes(page)).toEqual(['Caio', 'Lia', 'Bruna', 'Davi', 'Olívia', 'Rafa']);

  resposta = reordenou();
  await lista.getByRole('row', { name: /Rafa/ }).dragTo(lista.getByRole('row', { name: /Caio/ }));
  await resposta;
  await expect.poll(() => nomesDosCartoes(page)).toEqual(['Rafa', 'Caio', 'Lia', 'Bruna', 'Davi', 'Olívia']);

  await page.reload();
  await expect(lista.getByRole('row').first()).toBeVisible();
  expect(await nomesDosCartoes(page)).toEqual(await ordemGuardada());
  expect(await ordemGuardada()).toEqual(['Rafa', 'Caio', 'Lia', 'Bruna', 'Davi', 'Olívia']);

  await page.getByLabel('Ordenar por').selectOption({ label: 'Nome' });
  await expect.poll(() => nomesDosCartoes(page)).toEqual(['Bruna', 'Caio', 'Davi', 'Lia', 'Olívia', 'Rafa']);
  const depoisDeOrdenar = anotarPedidos(page, '/agents/reorder');
  await lista.getByRole('row', { name: /Davi/ }).focus();
  await page.keyboard.press('Alt+ArrowUp');
  // A reorder would go out at the key press, before the duplicate that follows it.
  await page.getByRole('button', { name: 'Ações de Davi' }).click();
  await expect(page.getByRole('menuitem', { name: /Mover para/ })).toHaveCount(0);
  await page.getByRole('menuitem', { name: 'Duplicar' }).click();
  await expect(page.getByText('Agente duplicado.')).toBeVisible();
  expect(depoisDeOrdenar).toEqual([]);
});

test('deleting six at once asks for EXCLUIR and leaves the blocked agent', async ({ page, simulador }) => {
  for (const name of ['Extra Um', 'Extra Dois']) await simulador.gancho('/__test/agentes', { name });
  await entrar(page, simulador, { caminho: TELA });
  await expect(page.getByText('8 agentes', { exact: true })).toBeVisible();
  await page.getByRole('button', { name: 'Selecionar vários' }).click();
  for (const nome of ['Lia', 'Caio', 'Bruna', 'Davi', 'Rafa', 'Extra Um', 'Extra Dois']) await page.getByRole('checkbox', { name: `Selecionar ${nome}` }).check();
  await page.getByRole('button', { name: 'Excluir selecionados' }).click();

  const dialogo = page.getByRole('dialog', { name: 'Excluir agentes' });
  await expect(dialogo.getByText('6 serão excluídos · 1 bloqueado fica como está.')).toBeVisible();
  const excluir = dialogo.getByRole('button', { name: 'Excluir 6 agentes' });
  await expect(excluir).toBeDisabled();
  await dialogo.getByLabel('Digite EXCLUIR para confirmar').fill('excluir ');
  await excluir.click();
  await expect(dialogo.getByText('6 excluídos · 0 bloqueados · 0 com falha')).toBeVisible();
  await dialogo.getByRole('button', { name: 'Fechar' }).click();
  await expect(page.getByText('6 agentes excluídos.')).toBeVisible();
  expect((await guardados(simulador)).map((a) => a.name)).toEqual(['Olívia', 'Rafa']);
  await expect(page.getByRole('button', { name: 'Selecionar vários' })).toBeVisible();
});

test('a duplicate is a draft named "(cópia)" with the default illustration', async ({ page, simulador }) => {
  await abrirOrganizar(page, simulador);
  await page.getByRole('button', { name: 'Ações de Lia' }).click();
  await page.getByRole('menuitem', { name: 'Duplicar' }).click();
  await expect(page.getByText('Agente duplicado.')).toBeVisible();
  const copia = (await guardados(simulador)).at(-1)!;
  expect([copia.name, copia.status]).toEqual(['Lia (cópia)', 'draft']);

  await page.getByRole('tab', { name: 'Agentes' }).click();
  const linha = page.getByRole('row', { name: /Lia \(cópia\)/ });
  await expect(linha.getByText('Rascunho')).toBeVisible();
  await expect(linha.locator('.robo')).toHaveAttribute('data-variante', 'ametista');
  await expect(page.getByRole('row', { name: /^Lia / }).first().locator('.robo')).toHaveAttribute('data-variante', 'aurora');
});

test('a list that fails shows its text and dashes instead of zeros', async ({ page, simulador }) => {
  await simulador.falhas({ erro5xx: { vezes: -1, prefixo: '/agents' } });
  await entrar(page, simulador, { caminho: TELA });
  await expect(page.getByText('Não foi possível carregar os agentes.')).toBeVisible({ timeout: 30_000 });
  const resumo = page.getByRole('region', { name: 'Resumo' });
  await expect(resumo.getByText('—')).toHaveCount(5);
  await simulador.semFalhas();
  await page.getByRole('button', { name: 'Tentar novamente' }).click();
  await expect(resumo.getByText('6', { exact: true })).toBeVisible();
});
