import type { Page } from '@playwright/test';
import { ANA, DIEGO, entrar, expect, faltasGraves, SAIDA, test } from './apoio';

// axe walks the whole page, and one test uploads for about 40 s on a throttled line.
test.describe.configure({ timeout: 180_000 });

const AGENTE = 'agt-aurora-lia';
const TELA = `/onboarding/app/agentes/${AGENTE}/conhecimento`;
const ROTULO = 'Arraste um arquivo ou clique para enviar';

/** A PDF whose pages show these lines; null draws a page without text (a scanned one, say). */
function pdfDe(paginas: (string | null)[]): Buffer {
  const objetos = ['<< /Type /Catalog /Pages 2 0 R >>', `<< /Type /Pages /Kids [${paginas.map((_, i) => `${3 + 2 * i} 0 R`).join(' ')}] /Count ${paginas.length} >>`];
  paginas.forEach((texto, i) => {
    const conteudo = texto === null ? '0.9 g 0 0 595 842 re f' : `BT /F1 12 Tf 72 760 Td (${texto}) Tj ET`;
    objetos.push(`<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents ${4 + 2 * i} 0 R >>`);
    objetos.push(`<< /Length ${conteudo.length} >>\nstream\n${conteudo}\nendstream`);
  });
  return Buffer.from(`%PDF-1.4\n${objetos.map((o, i) => `${i + 1} 0 obj\n${o}\nendobj`).join('\n')}\ntrailer << /Root 1 0 R >>\n%%EOF\n`, 'latin1');
}

const enviar = (page: Page, name: string, buffer: Buffer | string, mimeType = 'text/plain') =>
  page.getByLabel(ROTULO).setInputFiles({ name, mimeType, buffer: Buffer.isBuffer(buffer) ? buffer : Buffer.from(buffer) });

const itemDe = (page: Page, nome: string) => page.getByRole('listitem').filter({ hasText: nome });

test('a Markdown document goes up, is processing, turns ready with its passage, and is removed', async ({ page, simulador }) => {
  await entrar(page, simulador, { caminho: TELA });
  await expect(page.getByRole('heading', { name: 'Base de conhecimento' })).toBeVisible();
  await expect(page.getByText('Documentos que Lia usa para responder (RAG).')).toBeVisible();
  await expect(page.getByText('Nenhum documento ainda.')).toBeVisible();

  await enviar(page, 'prazo.md', '# Prazo de entrega\n\nEntregamos em até 30 dias úteis.', 'text/markdown');
  await expect(page.getByText('Documento enviado')).toBeVisible();
  const item = itemDe(page, 'prazo.md');
  await expect(item.getByText('Processando')).toBeVisible();
  // No click after the upload: the list polls while the document is processing.
  await expect(item.getByText('Pronto')).toBeVisible({ timeout: 15_000 });
  await expect(item).toContainText('MD · 54 B · 1 trecho');
  await expect(page.getByRole('heading', { name: /Documentos/ })).toHaveText('Documentos (1/20)');

  await item.getByRole('button', { name: 'Remover documento prazo.md' }).click();
  await expect(page.getByText('Documento removido')).toBeVisible();
  await expect(page.getByText('Nenhum documento ainda.')).toBeVisible();
});

test('refusals on the page: a format, and the limit of twenty documents closes the drop zone', async ({ page, simulador }) => {
  await entrar(page, simulador, { caminho: TELA });
  await expect(page.getByText('Nenhum documento ainda.')).toBeVisible();
  await enviar(page, 'notas.markdown', 'texto');
  await expect(page.getByText('Formato não suportado')).toBeVisible();
  await expect(page.getByText('Envie PDF, DOCX, TXT ou Markdown.')).toBeVisible();

  await simulador.gancho(`/__test/agentes/${AGENTE}/documentos`, { quantidade: 20 });
  await page.reload();
  await expect(page.getByRole('heading', { name: /Documentos/ })).toHaveText('Documentos (20/20)');
  await expect(page.getByRole('button', { name: 'Limite de 20 documentos atingido' })).toBeDisabled();
  await expect(page.getByLabel(ROTULO)).toBeDisabled();
});

test('a corrupt PDF shows its error and can be reprocessed; a page without text is noted', async ({ page, simulador }) => {
  await entrar(page, simulador, { caminho: TELA });
  await expect(page.getByText('Nenhum documento ainda.')).toBeVisible();
  await enviar(page, 'catalogo.pdf', '%PDF-1.7 isto não é um documento', 'application/pdf');
  await expect(itemDe(page, 'catalogo.pdf')).toBeVisible();
  await enviar(page, 'tabela.PDF', pdfDe(['Cadeira Aurora R$ 450', null]), 'application/pdf');
  await expect(itemDe(page, 'tabela.PDF')).toBeVisible();
  await simulador.gancho('/__test/documentos/processar', {});

  const ruim = itemDe(page, 'catalogo.pdf');
  await expect(ruim.getByText('Erro', { exact: true })).toBeVisible();
  await expect(ruim.getByText('O arquivo não é um PDF válido.')).toBeVisible();
  const tabela = itemDe(page, 'tabela.PDF');
  await expect(tabela.getByText('Pronto')).toBeVisible();
  await expect(tabela.getByText('1 de 2 páginas não continha texto e ficou FORA da base (podem ser digitalizadas). O que a VORLANE leu são as outras 1.')).toBeVisible();

  await ruim.getByRole('button', { name: 'Reprocessar' }).click();
  await expect(page.getByText('Reprocessando documento...')).toBeVisible();
  await expect(ruim.getByText('Processando')).toBeVisible();
  await expect(ruim.getByText('Erro', { exact: true })).toBeVisible({ timeout: 15_000 });
});

test('2 MB on a 400 kbit/s line keep moving past 30 s and arrive, with the bar showing how far', async ({ page, simulador }) => {
  await entrar(page, simulador, { caminho: TELA });
  await expect(page.getByText('Nenhum documento ainda.')).toBeVisible();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20, downloadThroughput: 50_000, uploadThroughput: 50_000 });

  const inicio = Date.now();
  await enviar(page, 'grande.txt', 'Entrega em 30 dias. '.repeat(100_000));
  const barra = page.getByRole('progressbar', { name: 'Progresso do envio' });
  await expect(barra).toBeVisible();
  await expect.poll(async () => Number(await barra.getAttribute('value')), { timeout: 60_000 }).toBeGreaterThan(30);
  await page.locator('.conhecimento-zona').screenshot({ path: `${SAIDA}/telas/conhecimento-enviando.png` });
  await expect(page.getByText('Documento enviado')).toBeVisible({ timeout: 120_000 });
  // A fixed 30 s time-out would have cut this upload.
  expect(Date.now() - inicio).toBeGreaterThan(30_000);
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await expect(itemDe(page, 'grande.txt')).toContainText('1,9 MB');
});

test('collections: a save after another person’s keeps the local choice, and the next try goes through', async ({ page, simulador }) => {
  await entrar(page, simulador, { caminho: TELA });
  const catalogo = page.getByRole('checkbox', { name: 'Catálogo 2027' });
  await catalogo.check();
  await page.getByRole('radio', { name: /Usar somente estas coleções/ }).check();
  await simulador.gancho(`/__test/colecoes/consumo/agente/${AGENTE}/revisao`, {});
  await page.getByRole('button', { name: 'Salvar coleções' }).click();
  await expect(page.getByText('Outra pessoa alterou esta configuração. Recarregue e tente de novo.')).toBeVisible();
  await expect(catalogo).toBeChecked();
  await expect(page.getByRole('radio', { name: /Usar somente estas coleções/ })).toBeChecked();
  await expect(page.getByRole('checkbox', { name: /Anotações da Ana/ })).toBeDisabled();

  await page.getByRole('button', { name: 'Salvar coleções' }).click();
  await expect(page.getByText('Coleções salvas (somente estas).')).toBeVisible();
  await page.reload();
  await expect(page.getByRole('checkbox', { name: 'Catálogo 2027' })).toBeChecked();
  await expect(page.getByRole('button', { name: 'Salvar coleções' })).toBeDisabled();
});

for (const tema of ['light', 'dark'] as const) {
  test(`the knowledge page in ${tema} reads well and has no serious accessibility faults`, async ({ page, simulador }) => {
    await page.emulateMedia({ colorScheme: tema });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    await entrar(page, simulador, { caminho: TELA });
    await expect(page.getByText('Nenhum documento ainda.')).toBeVisible();
    expect(await faltasGraves(page)).toEqual([]);
    await enviar(page, 'catalogo.pdf', '%PDF-1.7 quebrado', 'application/pdf');
    // One upload at a time: the zone takes the next file once the first is listed.
    await expect(itemDe(page, 'catalogo.pdf')).toBeVisible();
    await enviar(page, 'tabela.pdf', pdfDe(['Cadeira Aurora R$ 450', null]), 'application/pdf');
    await expect(itemDe(page, 'tabela.pdf')).toBeVisible();
    await simulador.gancho('/__test/documentos/processar', {});
    await enviar(page, 'prazo.md', '# Prazo\n\nEntregamos em 30 dias.', 'text/markdown');
    await expect(itemDe(page, 'tabela.pdf').getByText('Pronto')).toBeVisible();
    await expect(itemDe(page, 'prazo.md').getByText('Processando')).toBeVisible();
    // The whole list in view, once the toasts are gone.
    await page.setViewportSize({ width: 1280, height: 1300 });
    await expect(page.locator('.toast')).toHaveCount(0, { timeout: 15_000 });
    await page.screenshot({ path: `${SAIDA}/telas/conhecimento-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
  });
}

test.describe('company knowledge', () => {
  const EMPRESA = '/onboarding/app/conhecimento';

  test('a base gets a question, publishes it, and the answer test cites it with its revision', async ({ page, simulador }) => {
    await entrar(page, simulador, { caminho: EMPRESA });
    await expect(page.getByText('Nenhuma base ainda')).toBeVisible();
    await page.getByRole('button', { name: 'Nova base' }).first().click();
    const dialogo = page.getByRole('dialog', { name: 'Nova base' });
    await dialogo.getByLabel('Nome').fill('Atendimento');
    await dialogo.getByRole('radio', { name: 'A empresa' }).check();
    await dialogo.getByRole('button', { name: 'Criar base' }).click();
    await expect(page.getByText('Base vazia.')).toBeVisible();

    await page.getByRole('button', { name: '+ Nova pergunta' }).click();
    const pergunta = page.getByRole('dialog', { name: 'Nova pergunta e resposta' });
    await pergunta.getByLabel('Pergunta', { exact: true }).fill('Qual o prazo de entrega?');
    await pergunta.getByLabel('Resposta', { exact: true }).fill('Entregamos em até 30 dias úteis.');
    await pergunta.getByRole('button', { name: 'Salvar' }).click();
    const fontes = page.getByRole('list', { name: 'Fontes' });
    await expect(fontes.getByText('Revisão 1 pronta para revisar e publicar.')).toBeVisible();
    await fontes.getByRole('button', { name: 'Publicar' }).click();
    await expect(fontes.getByText('Revisão 1 no ar.')).toBeVisible();
    await expect(page.getByText('Consultada por: Lia (priorizar)', { exact: false })).toBeVisible();

    await page.getByRole('button', { name: '▶ Testar respostas' }).click();
    const teste = page.getByRole('dialog', { name: 'Testar respostas' });
    const campo = teste.getByLabel('Pergunta');
    await campo.fill('pr');
    await campo.press('Enter');
    await expect(teste.getByText('Resposta do teste')).toHaveCount(0);
    await campo.fill('qual o prazo?');
    await campo.press('Enter');
    await expect(teste.getByText('Simulador local (sem IA). Trecho de “Qual o prazo de entrega?”: Entregamos em até 30 dias úteis.')).toBeVisible();
    await expect(teste.getByText('Qual o prazo de entrega? · Atendimento · revisão 1')).toBeVisible();
    await expect(teste.getByText('— tokens de entrada, — de saída', { exact: false })).toBeVisible();
    await teste.getByRole('button', { name: 'Fechar' }).click();

    // Another answer published after that test: the test is offered again and its new support is pointed out.
    await page.getByRole('button', { name: '+ Nova pergunta' }).click();
    await pergunta.getByLabel('Pergunta', { exact: true }).fill('Qual o prazo de montagem?');
    await pergunta.getByLabel('Resposta', { exact: true }).fill('A montagem leva 2 dias depois da entrega.');
    await pergunta.getByRole('button', { name: 'Salvar' }).click();
    await fontes.getByRole('listitem').filter({ hasText: 'montagem' }).getByRole('button', { name: 'Publicar' }).click();
    await expect(fontes.getByText('Revisão 1 no ar.')).toHaveCount(2);
    await page.getByRole('button', { name: '▶ Testar respostas' }).click();
    await teste.getByRole('button', { name: 'Repetir os testes (1)' }).click();
    const repetidos = teste.getByRole('region', { name: 'Testes repetidos' });
    await expect(repetidos.getByText('qual o prazo?')).toBeVisible();
    await expect(repetidos.getByText('Os trechos que sustentam esta resposta mudaram.')).toBeVisible();
  });

  test('a drop of an accepted and a refused file: the dialog stays open while the add runs, then lists the refusal', async ({ page, simulador }) => {
    const { accessToken } = await simulador.entrarPelaApi(ANA);
    await simulador.pedir('POST', '/conhecimento/bases', { nome: 'Manuais', escopo: 'empresa' }, { Authorization: `Bearer ${accessToken}` });
    await entrar(page, simulador, { caminho: EMPRESA });
    await page.getByRole('button', { name: /Manuais/ }).click();
    await page.getByRole('button', { name: '⤒ Usar um documento' }).click();
    const dialogo = page.getByRole('dialog', { name: 'Usar um documento' });
    // Every answer late: the add to the base is still running when the upload is over.
    await simulador.falhas({ latenciaMs: 1_500 });
    await dialogo.getByLabel('Subir do computador').setInputFiles([
      { name: 'montagem.md', mimeType: 'text/markdown', buffer: Buffer.from('# Montagem\n\nParafuse as laterais primeiro.') },
      { name: 'planilha.xlsx', mimeType: 'application/octet-stream', buffer: Buffer.from('x') },
    ]);
    await expect(dialogo.getByText('Colocando montagem.md na base...')).toBeVisible({ timeout: 15_000 });
    await expect(dialogo.getByRole('button', { name: 'Fechar' })).toBeDisabled();
    await page.keyboard.press('Escape');
    await expect(dialogo).toBeVisible();
    await expect(dialogo.getByText('1 documento entrou na base.')).toBeVisible({ timeout: 15_000 });
    await simulador.semFalhas();
    await expect(dialogo.getByText('planilha.xlsx — Só PDF, DOCX, TXT ou Markdown entram na base.')).toBeVisible();
    await dialogo.getByRole('button', { name: 'Fechar' }).click();
    const fontes = page.getByRole('list', { name: 'Fontes' });
    await expect(fontes.getByText('montagem.md')).toBeVisible();

    // The same file, already in the file centre, chosen again: it is added and the dialog closes.
    await page.getByRole('button', { name: '⤒ Usar um documento' }).click();
    await dialogo.getByLabel('Buscar pelo nome').fill('montagem');
    await dialogo.getByRole('button', { name: /montagem\.md.*Da empresa/ }).click();
    await expect(dialogo).toBeHidden();
    await expect(fontes.getByText('montagem.md')).toHaveCount(2);
  });

  test('sites: a single page never calls discovery; a section is looked at, trimmed and imported', async ({ page, simulador }) => {
    const { accessToken } = await simulador.entrarPelaApi(ANA);
    await simulador.pedir('POST', '/conhecimento/bases', { nome: 'Site da Aurora', escopo: 'empresa' }, { Authorization: `Bearer ${accessToken}` });
    await entrar(page, simulador, { caminho: EMPRESA });
    const descobertas: string[] = [];
    page.on('request', (r) => {
      if (r.method() === 'POST' && r.url().endsWith('/sites/descobrir')) descobertas.push(r.url());
    });
    await page.getByRole('button', { name: /Site da Aurora/ }).click();
    const fontes = page.getByRole('list', { name: 'Fontes' });

    await page.getByRole('button', { name: '⊕ Adicionar site' }).click();
    let dialogo = page.getByRole('dialog', { name: 'Adicionar site' });
    await dialogo.getByLabel('Endereço').fill('https://aurora.example/contato');
    await dialogo.getByRole('button', { name: 'Importar página' }).click();
    await expect(dialogo).toBeHidden();
    await expect(fontes.getByText('Contato', { exact: true })).toBeVisible();
    expect(descobertas).toEqual([]);

    await page.getByRole('button', { name: '⊕ Adicionar site' }).click();
    dialogo = page.getByRole('dialog', { name: 'Adicionar site' });
    await dialogo.getByLabel('Endereço').fill('https://aurora.example/produtos');
    await dialogo.getByRole('radio', { name: 'Incluir páginas desta seção' }).check();
    await dialogo.getByRole('button', { name: 'Ver o que existe' }).click();
    await expect(dialogo.getByText('3 páginas encontradas. Desmarque o que não deve entrar.')).toBeVisible();
    await expect(dialogo.getByText('https://aurora.example/produtos-antigos')).toHaveCount(0);
    await dialogo.getByRole('checkbox', { name: 'https://aurora.example/produtos/dormitorios' }).uncheck();
    await dialogo.getByRole('button', { name: 'Importar 2 páginas' }).click();
    await expect(dialogo).toBeHidden();
    await expect(fontes.getByText('Cozinhas', { exact: true })).toBeVisible();
    await expect(fontes.getByText('Dormitórios', { exact: true })).toHaveCount(0);
    expect(descobertas).toHaveLength(1);
  });

  test('a collaborator sees the restricted screen', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: DIEGO, caminho: EMPRESA });
    await expect(page.getByText('Esta área é da gestão da empresa')).toBeVisible();
    await expect(page.getByText('A base de conhecimento é mantida pelos gestores da empresa.')).toBeVisible();
    await expect(page.getByRole('button', { name: 'Nova base' })).toHaveCount(0);
  });

  for (const tema of ['light', 'dark'] as const) {
    test(`the company knowledge screen in ${tema} has no serious accessibility faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      const { accessToken } = await simulador.entrarPelaApi(ANA);
      await simulador.pedir('POST', '/conhecimento/bases', { nome: 'Produtos', descricao: 'Catálogo e preços', escopo: 'empresa' }, { Authorization: `Bearer ${accessToken}` });
      await entrar(page, simulador, { caminho: EMPRESA });
      await page.getByRole('button', { name: /Produtos/ }).click();
      await expect(page.getByText('Base vazia.')).toBeVisible();
      await page.setViewportSize({ width: 1400, height: 900 });
      await page.screenshot({ path: `${SAIDA}/telas/conhecimento-empresa-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
    });
  }
});
