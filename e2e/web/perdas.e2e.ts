import type { Page } from '@playwright/test';
import { ANA, BRUNO, CARLA, entrar, expect, faltasGraves, SAIDA, test, type Simulador } from './apoio';

const TELA = '/onboarding/app/crm/perdas';
const ANALISE = 20_000;

interface CasoNoSimulador {
  id: string;
  oportunidadeId: string;
  analise: string;
}
const casoDe = async (simulador: Simulador, negocio: string) =>
  (await simulador.gancho<CasoNoSimulador[]>('/__test/perdas/casos', undefined, 'GET')).filter((c) => c.oportunidadeId === negocio).at(-1)!;

const formularioDeRevisao = (page: Page) => page.getByRole('form', { name: 'Validação do diagnóstico' });

/** What reaches a customer: a message sent on any channel. */
async function enviosAoCliente(simulador: Simulador) {
  const todas = [...(await simulador.requisicoes('/whatsapp')), ...(await simulador.requisicoes('/conversations'))];
  return todas.filter((r) => r.metodo === 'POST');
}

test.describe('a lost deal followed to a validated diagnosis and an approved plan', () => {
  test('lost from the drawer, analysed without a reload, validated, and a plan approved that sends nothing', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/crm/oportunidades?abrir=op-1' });
    const gaveta = page.getByRole('dialog', { name: 'Cozinha completa — Construtora Horizonte' });
    await gaveta.getByRole('button', { name: 'Perder', exact: true }).click();

    const dialogo = page.getByRole('dialog', { name: 'Marcar como perdida: Cozinha completa — Construtora Horizonte' });
    await expect(dialogo.getByText(/^Valor registrado: R\$\s48\.900,00\. Ele fica guardado como foi na perda\./)).toBeVisible();
    const confirmar = dialogo.getByRole('button', { name: 'Marcar como perdida' });
    await expect(confirmar).toBeDisabled();
    await dialogo.getByRole('combobox', { name: 'Motivo informado' }).selectOption({ label: 'Preço acima do orçamento' });
    await dialogo.getByRole('textbox', { name: 'Condição de retomada conhecida (opcional)' }).fill('Diretoria aprova o orçamento de março.');
    await confirmar.click();
    await expect(page.getByText('Oportunidade marcada como perdida.')).toBeVisible();
    // The resume condition offers the follow-up, prefilled; nothing is created until the person confirms.
    await page.getByRole('button', { name: 'Agendar retomada' }).click();
    const atividade = page.getByRole('dialog', { name: 'Nova atividade — Cozinha completa — Construtora Horizonte' });
    await expect(atividade.getByRole('textbox', { name: 'Título' })).toHaveValue('Retomar: Cozinha completa — Construtora Horizonte');
    await expect(atividade.getByRole('textbox', { name: 'Mensagem ou notas' })).toHaveValue('Diretoria aprova o orçamento de março.');
    await atividade.getByRole('button', { name: 'Cancelar' }).click();
    await expect(atividade).toHaveCount(0);
    expect((await simulador.requisicoes('/crm/activities')).filter((r) => r.metodo === 'POST')).toHaveLength(0);

    const caso = await casoDe(simulador, 'op-1');
    await gaveta.getByRole('link', { name: 'Consultar análise da perda' }).click();
    await expect(page).toHaveURL(new RegExp(`area=casos&caso=${caso.id}$`));
    const detalhe = page.getByRole('region', { name: 'Caso de perda' });
    await expect(detalhe.getByText(/^(Análise em fila\.|Analisando o histórico disponível\.)/)).toBeVisible();
    await expect(detalhe.getByRole('heading', { name: 'Resumo factual' })).toBeVisible({ timeout: ANALISE });
    await expect(detalhe.getByText('R$ 48.900,00', { exact: false }).first()).toBeVisible();

    await detalhe.getByRole('button', { name: 'Revisar análise' }).click();
    await formularioDeRevisao(page).getByRole('button', { name: 'Salvar revisão' }).click();
    await expect(page.getByText('Revisão salva.')).toBeVisible();
    await expect(detalhe.getByText('Revisada', { exact: true })).toBeVisible();

    await detalhe.getByRole('button', { name: 'Preparar retomada' }).click();
    await expect(page).toHaveURL(/preparar=1/);
    await expect(detalhe.getByRole('textbox', { name: 'Condição verificável que justifica a retomada' })).toHaveValue('Diretoria aprova o orçamento de março.');
    await detalhe.getByRole('button', { name: 'Criar plano' }).click();
    await expect(page.getByText('Plano criado em rascunho.')).toBeVisible();
    await detalhe.getByRole('button', { name: 'Enviar para revisão' }).click();
    await expect(page.getByText('Plano atualizado.')).toBeVisible();

    const antes = (await enviosAoCliente(simulador)).length;
    await detalhe.getByRole('button', { name: 'Aprovar (não envia)' }).click();
    await expect(page.getByText('Plano aprovado. Nada foi enviado.')).toBeVisible();
    await expect(detalhe.getByText('Aprovado (não enviado)')).toBeVisible();
    expect(await enviosAoCliente(simulador)).toHaveLength(antes);
  });

  test('a review saved in a colleague\'s tab on an older version gets the conflict and keeps what was typed', async ({ page, simulador, browser }) => {
    const caso = await casoDe(simulador, 'op-11');
    const caminho = `${TELA}?area=casos&caso=${caso.id}`;
    await entrar(page, simulador, { conta: ANA, caminho });
    const outroContexto = await browser.newContext();
    const outra = await outroContexto.newPage();
    // Another manager: a second sign-in of the same person would end the first one's session.
    await entrar(outra, simulador, { conta: BRUNO, caminho });

    for (const p of [page, outra]) await p.getByRole('button', { name: 'Revisar análise' }).click();
    await formularioDeRevisao(page).getByRole('button', { name: 'Salvar revisão' }).click();
    await expect(page.getByText('Revisão salva.')).toBeVisible();

    const form = formularioDeRevisao(outra);
    await form.getByRole('radio', { name: 'Rejeitar a análise' }).check();
    const contexto = form.getByRole('textbox', { name: 'Contexto da revisão' });
    await contexto.fill('O cliente voltou a falar com a equipe por telefone.');
    await form.getByRole('button', { name: 'Salvar revisão' }).click();
    await expect(form.getByText('Outra pessoa alterou este registro enquanto você o via. Recarregue o caso antes de salvar.')).toBeVisible();
    await form.getByRole('button', { name: 'Recarregar o caso' }).click();
    await expect(contexto).toHaveValue('O cliente voltou a falar com a equipe por telefone.');
    await form.getByRole('button', { name: 'Salvar revisão' }).click();
    await expect(outra.getByText('Revisão salva.')).toBeVisible();
    await expect(outra.getByText('Rejeitada', { exact: true }).first()).toBeVisible();
    await outroContexto.close();
  });

  test('a seller sends her plan for review and is never offered the approval', async ({ page, simulador }) => {
    const caso = await casoDe(simulador, 'op-11');
    await entrar(page, simulador, { conta: CARLA, caminho: `${TELA}?area=casos&caso=${caso.id}&preparar=1` });
    const detalhe = page.getByRole('region', { name: 'Caso de perda' });
    await detalhe.getByRole('textbox', { name: 'Condição verificável que justifica a retomada' }).fill('Nova linha de varandas em abril.');
    await detalhe.getByRole('button', { name: 'Criar plano' }).click();
    await detalhe.getByRole('button', { name: 'Enviar para revisão' }).click();
    await expect(detalhe.getByText('Em revisão', { exact: true })).toBeVisible();
    await expect(detalhe.getByRole('button', { name: 'Voltar ao rascunho' })).toBeVisible();
    await expect(detalhe.getByRole('button', { name: 'Aprovar (não envia)' })).toHaveCount(0);
  });
});

test.describe('the blocks in other screens', () => {
  test('the CRM overview shows the last 30 days of losses and the conversation lists its loss case', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1600, height: 1000 });
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/crm' });
    const bloco = page.getByRole('region', { name: 'Perdas e recuperação' });
    await expect(bloco.getByText(/oportunidades? perdidas? nos últimos 30 dias/)).toBeVisible();
    await expect(bloco.getByRole('link', { name: 'Abrir análise' })).toBeVisible();

    const caso = await casoDe(simulador, 'op-11');
    await page.goto('/onboarding/app/inbox/conv-5');
    const contexto = page.getByRole('region', { name: 'Análise desta oportunidade' });
    await expect(contexto.getByText(/^Perdida em \d{2}\/\d{2}\/\d{4} · Análise concluída · Pendente de revisão$/)).toBeVisible();
    await contexto.getByRole('link', { name: 'Varanda gourmet' }).click();
    await expect(page).toHaveURL(new RegExp(`/crm/perdas\\?area=casos&caso=${caso.id}$`));
    await expect(page.getByRole('heading', { name: 'Varanda gourmet', level: 2 })).toBeVisible();
  });
});

test.describe('the screen', () => {
  test('text from the analysis renders as text', async ({ page, simulador }) => {
    const caso = await casoDe(simulador, 'op-8');
    await entrar(page, simulador, { conta: ANA, caminho: `${TELA}?area=casos&caso=${caso.id}` });
    await expect(page.getByText(/O cliente citou o frete <img src=x onerror=/)).toBeVisible();
    expect(await page.evaluate(() => (window as unknown as { __achadoExecutou?: boolean }).__achadoExecutou)).toBeUndefined();
  });

  test('two currencies in the period give a choice, and filters live in the address', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: ANA, caminho: `${TELA}?periodo=180` });
    await expect(page.getByRole('combobox', { name: 'Moeda' })).toBeVisible();
    await expect(page.getByText(/R\$\s[\d.,]+ · US\$\s[\d.,]+/).first()).toBeVisible();
    await page.getByRole('button', { name: 'Revisar oportunidades' }).click();
    await expect(page).toHaveURL(/area=casos/);
    await expect(page).toHaveURL(/revisao=pendente/);
    await expect(page.getByRole('listitem').filter({ hasText: 'Revisão: Pendente de revisão' })).toBeVisible();
    await page.reload();
    await expect(page.getByRole('button', { name: 'Remover Revisão: Pendente de revisão' })).toBeVisible();
  });

  for (const tema of ['light', 'dark'] as const) {
    test(`overview, case, review form and loss dialog in ${tema} have no serious faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      await page.setViewportSize({ width: 1440, height: 1000 });
      await entrar(page, simulador, { conta: ANA, caminho: `${TELA}?periodo=180` });
      await expect(page.getByRole('heading', { name: 'Motivos das perdas' })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/perdas-visao-${tema}.png`, fullPage: true });
      expect(await faltasGraves(page), 'visão geral').toEqual([]);

      const caso = await casoDe(simulador, 'op-8');
      await page.goto(`${TELA}?periodo=180&area=casos&caso=${caso.id}`);
      await page.getByRole('button', { name: 'Revisar análise' }).click();
      await expect(formularioDeRevisao(page)).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/perdas-caso-${tema}.png`, fullPage: true });
      expect(await faltasGraves(page), 'caso').toEqual([]);

      for (const [area, titulo] of [['recuperacao', 'Planos de retomada'], ['melhoria', 'Desenvolvimento comercial']] as const) {
        await page.goto(`${TELA}?periodo=180&area=${area}`);
        await expect(page.getByRole('heading', { name: titulo })).toBeVisible();
        await expect(page.getByRole('table')).toBeVisible();
        await page.screenshot({ path: `${SAIDA}/telas/perdas-${area}-${tema}.png`, fullPage: true });
        expect(await faltasGraves(page), area).toEqual([]);
      }

      await page.goto('/onboarding/app/crm/oportunidades?abrir=op-3');
      await page.getByRole('dialog', { name: 'Home office' }).getByRole('button', { name: 'Perder', exact: true }).click();
      await expect(page.getByRole('dialog', { name: 'Marcar como perdida: Home office' })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/perdas-dialogo-${tema}.png` });
      expect(await faltasGraves(page), 'diálogo').toEqual([]);
    });
  }
});
