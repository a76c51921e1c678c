// Working a conversation as a new agent would, against the stand-in: tags and internal notes from the
// customer's pane and the composer, the 24-hour window reopening by itself, a message the platform
// failed, a file sent with the stream silent, and reads that patch the list instead of reloading it.
import type { Page } from '@playwright/test';
import { ANA, API_URL, BRUNO, CARLA, DIEGO, entrar, expect, faltasGraves, SAIDA, test, type Conta, type Simulador } from './apoio';

interface Guardada {
  id: string;
  content: string;
  status: string;
  chaveDeEnvio: string | null;
  messageType: string;
}

/** Wide enough for the three panes, the customer's beside the conversation. */
async function abrirConversa(page: Page, simulador: Simulador, conta: Conta, id: string) {
  await page.setViewportSize({ width: 1920, height: 1000 });
  await entrar(page, simulador, { conta, caminho: `/onboarding/app/inbox/${id}` });
  await expect(page.getByRole('region', { name: 'Histórico da conversa' })).toBeVisible({ timeout: 60_000 });
}

const historico = (page: Page) => page.getByRole('region', { name: 'Histórico da conversa' });
const bolhasCom = (page: Page, texto: string) => historico(page).getByRole('listitem').filter({ hasText: texto });
/** Whole-list reloads seen by the stand-in (the messages and writes share the prefix). */
const recargasDaLista = async (simulador: Simulador) => (await simulador.requisicoes('/conversations')).filter((r) => r.metodo === 'GET' && r.caminho === '/conversations');

test.describe('working a conversation', () => {
  test.describe.configure({ timeout: 180_000 });

  test('tags are added, created, removed and archived from the customer pane, each one stored at once', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, ANA, 'conv-1');
    const etiquetas = page.getByRole('region', { name: 'Etiquetas' });
    await expect(etiquetas.getByRole('button', { name: 'Remover etiqueta Orçamento' })).toBeVisible();

    await etiquetas.getByRole('button', { name: 'Adicionar etiqueta' }).click();
    const seletor = page.getByRole('dialog', { name: 'Adicionar etiqueta' });
    await seletor.getByRole('searchbox', { name: 'Buscar etiqueta' }).fill('urg');
    await seletor.getByRole('button', { name: 'Urgente', exact: true }).click();
    await expect(etiquetas.getByRole('button', { name: 'Remover etiqueta Urgente' })).toBeVisible();
    await expect(seletor.getByRole('button', { name: 'Urgente', exact: true })).toHaveCount(0);

    const nova = `Retorno ${Date.now() % 10_000}`;
    await seletor.getByRole('searchbox', { name: 'Buscar etiqueta' }).fill(nova);
    // The colour by keyboard, from the default one.
    await seletor.getByRole('radio', { name: 'Azul' }).focus();
    await page.keyboard.press('ArrowLeft');
    await expect(seletor.getByRole('radio', { name: 'Verde' })).toBeChecked();
    await seletor.getByRole('button', { name: `Criar “${nova}”` }).click();
    await expect(etiquetas.getByRole('button', { name: `Remover etiqueta ${nova}` })).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/conversa-etiquetas.png` });
    expect(await faltasGraves(page, '.painel-contexto', '[role=dialog]')).toEqual([]);

    await seletor.getByRole('searchbox', { name: 'Buscar etiqueta' }).fill('');
    await seletor.getByRole('button', { name: 'Opções da etiqueta Assistência' }).click();
    await page.getByRole('menuitem', { name: 'Arquivar etiqueta' }).click();
    await expect(seletor.getByRole('button', { name: 'Assistência', exact: true })).toHaveCount(0);
    await page.keyboard.press('Escape');

    await etiquetas.getByRole('button', { name: 'Remover etiqueta Orçamento' }).click();
    await expect(etiquetas.getByRole('button', { name: 'Remover etiqueta Orçamento' })).toHaveCount(0);

    // What the platform holds, as a reload shows it.
    await page.reload();
    await expect(etiquetas.getByRole('button', { name: 'Remover etiqueta Urgente' })).toBeVisible({ timeout: 60_000 });
    await expect(etiquetas.getByRole('button', { name: `Remover etiqueta ${nova}` })).toBeVisible();
    await expect(etiquetas.getByRole('button', { name: 'Remover etiqueta Orçamento' })).toHaveCount(0);
    await etiquetas.getByRole('button', { name: 'Adicionar etiqueta' }).click();
    await expect(seletor.getByRole('button', { name: 'Urgente', exact: true })).toHaveCount(0);
    await expect(seletor.getByRole('button', { name: 'Cliente corporativo', exact: true })).toBeVisible();
    await expect(seletor.getByRole('button', { name: 'Assistência', exact: true })).toHaveCount(0);
  });

  test('the header collapses and opens the customer pane; a colleague\'s message offers no "Apagar"', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, ANA, 'conv-1');
    const painel = page.getByRole('complementary', { name: 'Dados do cliente' });
    await expect(painel).toBeVisible();
    await page.getByRole('button', { name: 'Recolher o contexto do cliente' }).click();
    await expect(painel).toHaveCount(0);
    await page.getByRole('button', { name: 'Abrir o contexto do cliente' }).click();
    await expect(painel).toBeVisible();

    const deCarla = bolhasCom(page, 'E o orçamento detalhado em PDF.');
    await deCarla.hover();
    await deCarla.getByRole('button', { name: 'Ações da mensagem' }).click();
    await expect(page.getByRole('menuitem', { name: 'Responder citando' })).toBeVisible();
    await expect(page.getByRole('menuitem', { name: /^Apagar/ })).toHaveCount(0);
  });

  test('the preferences choose what Enter does and the spacing of the history', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1920, height: 1000 });
    await entrar(page, simulador, { conta: CARLA, caminho: '/onboarding/app/preferencias' });
    const secao = page.getByRole('region', { name: 'Conversas' });
    await secao.getByRole('radio', { name: /^Enter quebra a linha/ }).check({ timeout: 60_000 });
    await expect(secao.getByText('Enter: nova linha · Ctrl + Enter: enviar')).toBeVisible();
    await secao.getByRole('radio', { name: 'Compactas' }).check();
    expect(await faltasGraves(page, '.tela-de-preferencias')).toEqual([]);

    await page.goto('/onboarding/app/inbox/conv-1');
    await expect(historico(page)).toHaveClass(/historico-compacto/, { timeout: 60_000 });
    const campo = page.getByRole('textbox', { name: 'Mensagem' });
    await campo.fill('Primeira linha');
    await campo.press('Enter');
    await campo.pressSequentially('segunda linha');
    await expect(campo).toHaveValue('Primeira linha\nsegunda linha');
    await campo.press('Control+Enter');
    await expect(bolhasCom(page, 'segunda linha')).toHaveCount(1);
    await expect(campo).toHaveValue('');
  });

  test('a refused tag change is undone and says why', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, CARLA, 'conv-1');
    const etiquetas = page.getByRole('region', { name: 'Etiquetas' });
    await etiquetas.getByRole('button', { name: 'Adicionar etiqueta' }).click();
    const seletor = page.getByRole('dialog', { name: 'Adicionar etiqueta' });
    // Archiving is for managers: the label comes back.
    await seletor.getByRole('button', { name: 'Opções da etiqueta Urgente' }).click();
    await page.getByRole('menuitem', { name: 'Arquivar etiqueta' }).click();
    await expect(page.getByText('Só a gestão pode arquivar etiquetas.')).toBeVisible();
    await expect(seletor.getByRole('button', { name: 'Urgente', exact: true })).toBeVisible();
  });

  test('an internal note is written in note mode, shown as a note and never sent to the customer', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, CARLA, 'conv-1');
    const nota = page.getByRole('switch', { name: 'Nota interna' });
    await nota.focus();
    await page.keyboard.press('Space');
    await expect(nota).toBeChecked();
    const texto = `Cliente prefere contato depois das 18h ${Date.now()}`;
    await page.getByRole('textbox', { name: 'Mensagem' }).fill(texto);
    await page.keyboard.press('Enter');
    await expect(bolhasCom(page, texto).getByText('Nota interna · Carla Mendes')).toBeVisible();
    await expect(page.getByRole('textbox', { name: 'Mensagem' })).toHaveValue('');
    const guardada = (await simulador.mensagens<Guardada>('conv-1')).filter((m) => m.content === texto);
    expect(guardada.map((m) => m.messageType)).toEqual(['nota_interna']);
  });

  test('a customer writing after the 24-hour window unblocks the composer without reloading the list', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, BRUNO, 'conv-2');
    await expect(page.getByText('Faz mais de 24 horas desde a última mensagem do cliente.', { exact: false })).toBeVisible();
    await simulador.esquecerRequisicoes();
    await simulador.clienteEscreve('conv-2', 'Oi, ainda dá para fechar o pedido?');
    await expect(page.getByRole('textbox', { name: 'Mensagem' })).toBeVisible();
    await expect(page.getByText('Faz mais de 24 horas desde a última mensagem do cliente.', { exact: false })).toHaveCount(0);
    expect(await recargasDaLista(simulador)).toEqual([]);
  });

  test('a message the platform failed shows the failure; the retry goes out once with a new key', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, CARLA, 'conv-1');
    const texto = `Segue o link do catálogo ${Date.now()}`;
    await page.getByRole('textbox', { name: 'Mensagem' }).fill(texto);
    await page.keyboard.press('Enter');
    await expect(bolhasCom(page, texto).getByText('Lida')).toBeAttached({ timeout: 30_000 });
    const [enviada] = (await simulador.mensagens<Guardada>('conv-1')).filter((m) => m.content === texto);
    await simulador.gancho(`/__test/conversas/conv-1/mensagens/${enviada!.id}/status`, { status: 'FAILED' });

    const tentar = bolhasCom(page, texto).getByRole('button', { name: 'Não enviada. Tentar de novo' });
    await expect(tentar).toBeVisible();
    await tentar.click();
    await expect(bolhasCom(page, texto)).toHaveCount(2);
    await expect(bolhasCom(page, texto).last().getByText(/Enviada|Entregue|Lida/)).toBeAttached();
    // The failed one stays failed, and is not offered again.
    await expect(bolhasCom(page, texto).first().getByText('Não enviada')).toBeAttached();
    await expect(historico(page).getByRole('button', { name: 'Não enviada. Tentar de novo' })).toHaveCount(0);
    const guardadas = (await simulador.mensagens<Guardada>('conv-1')).filter((m) => m.content === texto);
    expect(guardadas).toHaveLength(2);
    expect(guardadas[0]!.status).toBe('FAILED');
    expect(guardadas[1]!.chaveDeEnvio).not.toBe(guardadas[0]!.chaveDeEnvio);
  });

  test('a file shows its bubble at once and is stored once while the stream is silent', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, CARLA, 'conv-1');
    await simulador.gancho('/__test/tempo-real/silenciar');
    const nome = `planta-${Date.now()}.pdf`;
    await page.locator('input[type=file]').setInputFiles({ name: nome, mimeType: 'application/pdf', buffer: Buffer.from('%PDF-1.4\n%%EOF\n') });
    // A slow platform, so the bubble is seen before the answer.
    await simulador.falhas({ latenciaMs: 2_000 });
    await page.getByRole('button', { name: 'Enviar', exact: true }).click();
    await expect(bolhasCom(page, `📎 ${nome}`)).toHaveCount(1);
    await expect(bolhasCom(page, `📎 ${nome}`).getByText('Enviando')).toBeAttached();
    await simulador.semFalhas();
    // With no stream event, the reload after the answer brings the stored copy in its place.
    await expect(historico(page).getByRole('button', { name: `Abrir ${nome}` })).toBeVisible({ timeout: 30_000 });
    await expect(bolhasCom(page, nome)).toHaveCount(1);
    const guardadas = (await simulador.mensagens<Guardada & { midia?: { filename: string } }>('conv-1')).filter((m) => m.messageType === 'midia' && JSON.stringify(m).includes(nome));
    expect(guardadas).toHaveLength(1);
  });

  test('opening and reading a conversation patches its row: no whole-list reload', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1920, height: 1000 });
    await entrar(page, simulador, { conta: CARLA });
    const linha = page.getByRole('link', { name: /Mariana Teixeira/ });
    await expect(linha.getByText('2', { exact: true })).toBeVisible({ timeout: 60_000 });
    await simulador.esquecerRequisicoes();
    await linha.click();
    await expect(historico(page)).toBeVisible();
    await expect.poll(async () => await simulador.status('/conversations/conv-1/read')).toEqual([204]);
    await expect(linha.getByText('2', { exact: true })).toHaveCount(0);
    // A later event on the same stream, shown on screen, proves the read's own event was handled before it.
    await simulador.clienteEscreve('conv-1', 'Marca depois da leitura');
    await expect(bolhasCom(page, 'Marca depois da leitura')).toBeVisible();
    expect(await recargasDaLista(simulador)).toEqual([]);
  });

  test.describe('the transfer dialog', () => {
    /** A new conversation Carla holds, opened on her screen with the dialog up. */
    async function dialogoDeTransferencia(page: Page, simulador: Simulador) {
      const { id } = await simulador.gancho<{ id: string }>('/__test/conversas', { responsavel: CARLA.email, nome: 'Otávio Brandão' });
      await abrirConversa(page, simulador, CARLA, id);
      await page.getByRole('button', { name: 'Transferir' }).click();
      return { id, dialogo: page.getByRole('dialog', { name: 'Passar esta conversa para outra pessoa' }) };
    }
    const comQuem = (simulador: Simulador, conta: Conta) => simulador.gancho<string[]>(`/__test/conversas?responsavel=${encodeURIComponent(conta.email)}`, undefined, 'GET');

    test('to a person, with a reason, a note and "manter acesso": the person holds it and Carla keeps a read-only view', async ({ page, simulador }) => {
      const { id, dialogo } = await dialogoDeTransferencia(page, simulador);
      await dialogo.getByRole('button', { name: 'Transferir' }).click();
      await expect(dialogo.getByRole('alert')).toHaveText('Escolha uma pessoa para receber a conversa.');
      await dialogo.getByLabel('Filtrar por nome ou equipe').fill('pós');
      await dialogo.getByLabel('Pessoa', { exact: true }).selectOption('usr-diego-lima');
      await dialogo.getByLabel('Motivo').selectOption('outro_setor');
      await dialogo.getByLabel(/^Recado/).fill('Cliente quer a assistência da montagem.');
      await dialogo.getByLabel('Continuar acompanhando (só consulta)').check();
      await dialogo.getByRole('button', { name: 'Transferir' }).click();
      await expect(page.getByText('Conversa transferida.')).toBeVisible();
      await expect(page.getByText('Você continua acompanhando em modo de consulta — está em Compartilhamentos.')).toBeVisible();
      await expect(dialogo).toBeHidden();
      expect(await comQuem(simulador, DIEGO)).toContain(id);
      await expect(page.getByText('Compartilhada · consulta')).toBeVisible();
      await expect(page.getByRole('textbox', { name: 'Mensagem' })).toHaveCount(0);
      await expect(bolhasCom(page, 'Cliente quer a assistência da montagem.').getByText(/^Nota interna/)).toBeVisible();
    });

    for (const [destino, equipe, sentenca] of [
      ['Uma equipe', 'set-aurora-pos-venda', 'Escolha uma equipe.'],
      ['A fila', null, null],
    ] as const) {
      test(`to "${destino}": Carla no longer holds it and is not told to keep watching`, async ({ page, simulador }) => {
        const { id, dialogo } = await dialogoDeTransferencia(page, simulador);
        await dialogo.getByRole('radio', { name: destino }).check();
        if (sentenca) {
          await dialogo.getByRole('button', { name: 'Transferir' }).click();
          await expect(dialogo.getByRole('alert')).toHaveText(sentenca);
        }
        if (equipe) await dialogo.getByLabel('Equipe', { exact: true }).selectOption(equipe);
        await dialogo.getByRole('button', { name: 'Transferir' }).click();
        await expect(page.getByText('Quem recebeu foi avisado. Seu acesso segue a linha, o atendimento e os compartilhamentos que você tiver.')).toBeVisible();
        expect(await comQuem(simulador, CARLA)).not.toContain(id);
      });
    }

    test('a holder that changed meanwhile is a 409 with its own sentence', async ({ page, simulador, request }) => {
      const { id, dialogo } = await dialogoDeTransferencia(page, simulador);
      // Nobody's screen hears of it: Carla decides on what she saw.
      await simulador.gancho('/__test/tempo-real/silenciar');
      const bruno = (await simulador.entrarPelaApi(BRUNO, { lembrar: false })).accessToken;
      const comoBruno = { headers: { Authorization: `Bearer ${bruno}` } };
      expect((await request.post(`${API_URL}/conversations/${id}/assumir`, { ...comoBruno, data: {} })).ok()).toBe(true);
      expect((await request.post(`${API_URL}/compartilhamentos`, { ...comoBruno, data: { conversationId: id, userId: 'usr-carla-mendes', nivel: 'colaborar' } })).ok()).toBe(true);
      await dialogo.getByLabel('Pessoa', { exact: true }).selectOption('usr-diego-lima');
      await dialogo.getByRole('button', { name: 'Transferir' }).click();
      await expect(page.getByText('A conversa mudou de responsável enquanto você transferia.')).toBeVisible();
      await expect(page.getByText('Recarregue e confira antes de transferir de novo.')).toBeVisible();
      expect(await comQuem(simulador, BRUNO)).toContain(id);
    });
  });
});
