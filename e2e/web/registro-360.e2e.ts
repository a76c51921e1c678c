import type { Page } from '@playwright/test';
import { ANA, CARLA, entrar, expect, faltasGraves, SAIDA, test } from './apoio';

const registro = (id: string) => `/onboarding/app/clientes/${id}`;
const fato = (page: Page, rotulo: string) => page.locator('.registro-fatos div').filter({ has: page.getByText(rotulo, { exact: true }) }).locator('dd');
const PDF = { name: 'proposta revisada.pdf', mimeType: 'application/pdf', buffer: Buffer.from('%PDF-1.4\nProposta revisada\n%%EOF') };

/** A meeting from the header, and an uploaded file, so the new tabs are checked with rows, not only empty texts. */
async function comReuniaoEArquivo(page: Page) {
  await page.getByRole('button', { name: 'Reunião', exact: true }).click();
  const dialogo = page.getByRole('dialog', { name: 'Nova atividade — Dra. Helena Vasconcelos' });
  await expect(dialogo.getByLabel('Tipo')).toHaveValue('meeting');
  await dialogo.getByLabel('Título').fill('Apresentar projeto');
  await dialogo.getByRole('button', { name: 'Criar atividade' }).click();
  await expect(page.getByText('Atividade criada.')).toBeVisible();
  await expect(dialogo).toHaveCount(0);
  await page.getByRole('tab', { name: 'Arquivos' }).click();
  const documentos = page.getByRole('region', { name: 'Documentos' });
  await documentos.getByRole('button', { name: 'Anexar', exact: true }).click();
  await documentos.getByLabel('Enviar arquivo novo').setInputFiles(PDF);
  await expect(page.getByText('Documento anexado.')).toBeVisible();
  return documentos;
}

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

  test('a meeting set from the header is the next activity and is listed; once done, Resolver schedules a task', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: ANA, caminho: registro('cli-vip') });
    const proxima = page.getByRole('region', { name: 'Próxima atividade' });
    await expect(proxima.getByText('Nada agendado')).toBeVisible();
    const saude = page.getByRole('region', { name: 'Saúde do relacionamento' });
    await expect(saude.getByRole('button', { name: 'Resolver: Sem próxima atividade agendada' })).toBeVisible();
    await comReuniaoEArquivo(page);

    await page.getByRole('tab', { name: 'Resumo' }).click();
    await expect(proxima.getByText('Apresentar projeto')).toBeVisible();
    await expect(proxima.getByText('Reunião · Ana Souza')).toBeVisible();
    await expect(saude.getByText('+5 Próxima atividade agendada', { exact: true })).toBeVisible();
    await expect(saude.getByRole('button', { name: /^Resolver/ })).toHaveCount(0);

    await page.getByRole('tab', { name: 'Atividades' }).click();
    const linha = page.getByRole('tabpanel').getByRole('listitem').filter({ hasText: 'Apresentar projeto · Reunião · Ana Souza' });
    await linha.getByRole('button', { name: 'Concluir Apresentar projeto' }).click();
    await expect(page.getByText('Atividade concluída.')).toBeVisible();
    await expect(linha.getByText(/^feita /)).toBeVisible();
    await page.getByRole('tab', { name: 'Histórico' }).click();
    const historico = page.getByRole('region', { name: 'Histórico' });
    await historico.getByRole('button', { name: 'Atividades' }).click();
    await expect(historico.getByRole('listitem')).toHaveText([/Atividade concluída\s*Apresentar projeto/]);

    await page.getByRole('tab', { name: 'Resumo' }).click();
    await expect(proxima.getByText('Nada agendado')).toBeVisible();
    await saude.getByRole('button', { name: 'Resolver: Sem próxima atividade agendada' }).click();
    const dialogo = page.getByRole('dialog', { name: 'Nova atividade — Dra. Helena Vasconcelos' });
    await expect(dialogo.getByLabel('Tipo')).toHaveValue('task');
    await dialogo.getByLabel('Título').fill('Mandar catálogo');
    await dialogo.getByRole('button', { name: 'Criar atividade' }).click();
    await expect(proxima.getByText('Mandar catálogo')).toBeVisible();
    await page.reload();
    await expect(proxima.getByText('Mandar catálogo')).toBeVisible();
    await expect(proxima.getByText('Tarefa · Ana Souza')).toBeVisible();
  });

  test('Helena\'s tags show on her record; a file sent from Arquivos is there after a reload and comes off', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: ANA, caminho: registro('cli-vip') });
    const etiquetas = page.getByRole('region', { name: 'Etiquetas' });
    for (const nome of ['VIP', 'Cliente corporativo']) await expect(etiquetas.getByRole('button', { name: `Remover etiqueta ${nome}` })).toBeVisible();
    await expect(etiquetas.getByText('Nenhuma tag adicionada')).toHaveCount(0);

    const documentos = await comReuniaoEArquivo(page);
    await documentos.getByRole('button', { name: 'Fechar' }).click();
    await page.reload();
    await expect(page).toHaveURL(/aba=arquivos/);
    await page.getByRole('tab', { name: 'Histórico' }).click();
    const historico = page.getByRole('region', { name: 'Histórico' });
    await historico.getByRole('button', { name: 'Documentos' }).click();
    await expect(historico.getByRole('listitem')).toHaveText([new RegExp(`Documento anexado\\s*${PDF.name}`)]);
    await page.getByRole('tab', { name: 'Arquivos' }).click();
    const link = documentos.getByRole('link', { name: PDF.name });
    await expect(link).toHaveAttribute('href', /^\/onboarding\/app\/arquivos\?abrir=/);
    // Already in the file centre: found by name and attached to another customer without sending it again.
    await page.goto(registro('cli-antigo') + '?aba=arquivos');
    await documentos.getByRole('button', { name: 'Anexar', exact: true }).click();
    await documentos.getByLabel('Buscar na Central de Arquivos').fill('revisada');
    await documentos.getByRole('button', { name: `Anexar ${PDF.name}`, exact: true }).click();
    await expect(documentos.getByRole('link', { name: PDF.name })).toBeVisible();

    await page.goto(registro('cli-vip') + '?aba=arquivos');
    await documentos.getByRole('button', { name: `Desanexar ${PDF.name}` }).click();
    await expect(documentos.getByText('Nenhum documento.')).toBeVisible();
    await page.reload();
    await expect(documentos.getByText('Nenhum documento.')).toBeVisible();
  });

  test('Inteligência draws memories as text and generates the account summary from the record', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: ANA, caminho: registro('cli-vip') + '?aba=inteligencia' });
    const memorias = page.getByRole('region', { name: 'Memórias (DudadAzuvev)' });
    await expect(memorias.getByText('Prefere reuniões por vídeo no fim da tarde.')).toBeVisible();
    await expect(memorias.getByText('<img src=x onerror="window.__memoriaExecutou=1"> pediu orçamento da cozinha')).toBeVisible();
    await expect(page.getByRole('region', { name: 'Zumra' }).getByText('Nenhum sinal comercial pendente.')).toBeVisible();
    const conta = page.getByRole('region', { name: 'Resumo da conta (Tavix)' });
    await expect(conta.getByText('Uma chamada ao modelo, sobre o que está registrado de Dra. Helena Vasconcelos. Registrada na observabilidade.')).toBeVisible();
    await conta.getByRole('button', { name: 'Gerar' }).click();
    await expect(conta.getByText(/^Dra\. Helena Vasconcelos .*\/100\)\.$/)).toBeVisible();
    await expect(conta.getByText('• Nada agendado com este cliente.')).toBeVisible();
    await expect(conta).toContainText('Objeção: sem registro · Próximo passo: sem registro');
    expect(await page.evaluate(() => (window as { __memoriaExecutou?: number }).__memoriaExecutou)).toBeUndefined();
  });

  for (const tema of ['light', 'dark'] as const) {
    test(`Arquivos and Inteligência in ${tema} have no serious accessibility faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      await entrar(page, simulador, { conta: ANA, caminho: registro('cli-vip') });
      const documentos = await comReuniaoEArquivo(page);
      await documentos.getByLabel('Buscar na Central de Arquivos').fill('revisada');
      await expect(documentos.getByRole('button', { name: `Anexar ${PDF.name}`, exact: true })).toBeVisible();
      // The record scrolls inside the workspace's column: the tab panel is what shows the new tab whole.
      await page.getByRole('tabpanel').screenshot({ path: `${SAIDA}/telas/registro-360-arquivos-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
      await page.getByRole('tab', { name: 'Inteligência' }).click();
      await page.getByRole('button', { name: 'Gerar' }).click();
      await expect(page.getByText(/^• Próxima atividade: Apresentar projeto/)).toBeVisible();
      await page.getByRole('tabpanel').screenshot({ path: `${SAIDA}/telas/registro-360-inteligencia-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
      await page.getByRole('tab', { name: 'Resumo' }).click();
      await expect(page.getByRole('region', { name: 'Próxima atividade' }).getByText('Apresentar projeto')).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/registro-360-proxima-${tema}.png`, fullPage: true });
      expect(await faltasGraves(page)).toEqual([]);
    });
  }
});

