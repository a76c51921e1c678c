// The pieces around the chat screen against the stand-in: the AI agent's banner, the Tavix band and
// its sales actions, the composer's quick-reply panel and profile texts, scheduled sends, sharing with
// its revision conflict, and the dialogs' look in both themes.
import type { Page } from '@playwright/test';
import { API_URL, DIEGO, entrar, expect, faltasGraves, SAIDA, test, type Simulador } from './apoio';

async function abrirConversa(page: Page, simulador: Simulador, id: string, cliente: string) {
  await page.setViewportSize({ width: 1440, height: 900 });
  // The Meta payment reminder floats over the composer's corner: put it away whenever it shows up.
  await page.addLocatorHandler(page.getByRole('button', { name: 'Fechar aviso' }), (fechar) => fechar.click());
  // A full load restores the session first; the shared machine makes that slow at times.
  await entrar(page, simulador, { caminho: `/onboarding/app/inbox/${id}` });
  await expect(page.getByRole('heading', { name: cliente, level: 2 })).toBeVisible({ timeout: 45_000 });
}

/** The form and the scheduled send are composer tools; the rest are entries of "Ações da conversa". */
async function abrirAcao(page: Page, acao: string) {
  if (acao === 'Enviar formulário' || acao === 'Programar envio') {
    await page.locator('.compositor').getByRole('button', { name: acao }).click();
  } else {
    await page.getByRole('button', { name: 'Ações da conversa' }).click();
    await page.getByRole('menuitem', { name: acao }).click();
  }
  return page.getByRole('dialog', { name: acao });
}

/** Date and time fields as a person in São Paulo types them, `minutos` from now. */
function noFusoDaEmpresa(minutos: number) {
  const partes = Object.fromEntries(
    new Intl.DateTimeFormat('en-US', { timeZone: 'America/Sao_Paulo', hourCycle: 'h23', year: 'numeric', month: '2-digit', day: '2-digit', hour: '2-digit', minute: '2-digit' })
      .formatToParts(Date.now() + minutos * 60_000)
      .map((p) => [p.type, p.value]),
  );
  return { data: `${partes.year}-${partes.month}-${partes.day}`, hora: `${partes.hour}:${partes.minute}` };
}

/** What the stand-in holds for a conversation, newest last. */
const guardadas = (simulador: Simulador, conversa: string) =>
  simulador.mensagens<{ content: string; messageType: string; mediaMimeType: string | null; mediaFilename: string | null }>(conversa);

test.describe('the chat screen complements', () => {
  // Sign-in, the stand-in and several dialogs per test on a shared two-core machine.
  test.describe.configure({ timeout: 180_000 });

  test('the agent banner pauses the agent and gives the conversation back to it', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, 'conv-8', 'Tatiane Moura');
    const faixa = page.getByRole('region', { name: 'Atendimento do agente' });
    await expect(faixa).toContainText('Lia');
    await expect(faixa).toContainText('Agente em atendimento, aguardando o cliente');
    await faixa.getByRole('button', { name: 'Pausar o agente' }).click();
    await expect(faixa).toContainText('Agente pausado');
    await expect(faixa.getByRole('button', { name: 'Pausar o agente' })).toHaveCount(0);

    // The pause is the platform's, not the page's.
    await page.reload();
    await expect(faixa).toContainText('Agente pausado');
    await faixa.getByRole('button', { name: 'Devolver ao agente' }).click();
    await expect(faixa).toContainText('Agente em atendimento, aguardando o cliente');
    await expect(faixa.getByRole('button', { name: 'Pausar o agente' })).toBeVisible();
  });

  test('a Tavix suggestion goes into the composer, asking before replacing text; the fourth alternative is refused', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, 'conv-8', 'Tatiane Moura');
    const banda = page.getByRole('region', { name: 'Tavix' });
    const sugestao = banda.locator('.banda-tavix-sugestao');
    await expect(sugestao).toContainText('Tatiane');
    const texto = (await sugestao.textContent()) ?? '';

    const campo = page.getByRole('textbox', { name: 'Mensagem' });
    await campo.fill('Oi, Tatiane');
    await banda.getByRole('button', { name: 'Inserir rascunho' }).click();
    await expect(banda.getByRole('alertdialog')).toContainText('O campo de mensagem já tem texto.');
    await expect(campo).toHaveValue('Oi, Tatiane');
    await banda.getByRole('button', { name: 'Substituir pelo rascunho' }).click();
    await expect(campo).toHaveValue(texto);
    await expect(campo).toBeFocused();

    const alternativa = banda.getByRole('button', { name: 'Solicitar alternativa' });
    for (let i = 0; i < 3; i++) {
      const antes = await sugestao.textContent();
      await alternativa.click();
      await expect(sugestao).not.toHaveText(antes ?? '');
    }
    await alternativa.click();
    await expect(banda.getByRole('alert')).toHaveText('Limite de novas sugestões atingido. Aguarde alguns minutos.');
  });

  test('the reasons ticked under "Não relevante" stay while a low window folds the Tavix band away', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, 'conv-8', 'Tatiane Moura');
    const banda = page.getByRole('region', { name: 'Tavix' });
    await banda.getByRole('button', { name: 'Não relevante' }).click();
    const motivo = banda.getByRole('checkbox', { name: 'Tom inadequado' });
    await motivo.check();
    await page.setViewportSize({ width: 1440, height: 560 });
    await expect(motivo).toBeHidden();
    await banda.getByRole('button', { name: 'Mostrar orientação do Tavix' }).click();
    await expect(motivo).toBeChecked();
    await banda.getByRole('button', { name: 'Ocultar orientação do Tavix' }).click();
    await page.setViewportSize({ width: 1440, height: 900 });
    await expect(motivo).toBeChecked();
  });

  test('a Tavix sales action books the visit on the platform', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, 'conv-8', 'Tatiane Moura');
    const banda = page.getByRole('region', { name: 'Tavix' });
    await banda.getByRole('button', { name: 'Ações de venda' }).click();
    await banda.getByRole('button', { name: 'Consultar agenda' }).click();
    const horarios = banda.getByRole('combobox', { name: 'Horário livre' });
    await expect(horarios.getByRole('option')).toHaveCount(7);
    const escolhido = (await horarios.getByRole('option').nth(2).textContent()) ?? '';
    await horarios.selectOption({ label: escolhido });
    await banda.getByRole('button', { name: 'Confirmar horário' }).click();
    await expect(banda).toContainText(`Visita agendada para ${escolhido}`);
    await page.screenshot({ path: `${SAIDA}/telas/complementos-acoes-de-venda.png` });

    await banda.getByRole('checkbox', { name: /Confirmar a data da medição/ }).check();
    await banda.getByRole('button', { name: 'Criar tarefas' }).click();
    await expect(banda).toContainText('✓ Confirmar a data da medição');

    // The platform keeps it: a fresh page shows the booked visit, not the lookup.
    await page.reload();
    await banda.getByRole('button', { name: 'Ações de venda' }).click();
    await expect(banda).toContainText(`Visita agendada para ${escolhido}`);
    await expect(banda.getByRole('button', { name: 'Consultar agenda' })).toHaveCount(0);
  });

  test('the quick-reply panel inserts a resolved reply at the cursor, and an audio reply goes out as media', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, 'conv-7', 'Eduardo Prado · Construtora Horizonte');
    const campo = page.getByRole('textbox', { name: 'Mensagem' });
    await campo.fill('Eduardo, sobre a entrega:');
    await page.getByRole('button', { name: 'Respostas rápidas' }).click();
    const painel = page.getByRole('region', { name: 'Respostas rápidas' });
    await painel.getByRole('searchbox').fill('/prazo');
    await painel.getByRole('button', { name: /Prazo de entrega/ }).click();
    await expect(campo).toHaveValue('Eduardo, sobre a entrega:\nO prazo de entrega é de 30 dias úteis depois da aprovação do projeto, Eduardo.');
    await expect(painel).toHaveCount(0);
    await expect(campo).toBeFocused();
    await campo.fill('');

    // An audio WhatsApp refuses may be heard here but not sent.
    await page.getByRole('button', { name: 'Respostas rápidas' }).click();
    await painel.getByRole('button', { name: /Catálogo em áudio/ }).click();
    await expect(page.locator('.compositor-anexo')).toContainText('Formato não aceito pelo WhatsApp — só reprodução interna.');
    await expect(page.getByRole('button', { name: 'Enviar', exact: true })).toBeDisabled();
    await page.getByRole('button', { name: 'Remover anexo' }).click();

    await page.getByRole('button', { name: 'Respostas rápidas' }).click();
    await painel.getByText('Da empresa', { exact: true }).click();
    await expect(painel.getByRole('radio', { name: 'Da empresa' })).toBeChecked();
    await painel.getByRole('button', { name: /Boas-vindas em áudio/ }).click();
    await expect(page.locator('.compositor-anexo')).toContainText('Áudio anexado · boas-vindas.ogg');
    await page.getByRole('button', { name: 'Enviar', exact: true }).click();
    await expect(page.locator('.compositor-anexo')).toHaveCount(0);
    await expect
      .poll(async () => (await guardadas(simulador, 'conv-7')).filter((m) => m.mediaFilename === 'boas-vindas.ogg').map((m) => m.mediaMimeType))
      .toEqual(['audio/ogg']);
  });

  test("the person's signature goes in at the cursor and out with the message", async ({ page, simulador }) => {
    await abrirConversa(page, simulador, 'conv-7', 'Eduardo Prado · Construtora Horizonte');
    const campo = page.getByRole('textbox', { name: 'Mensagem' });
    await campo.fill('Obrigada, Eduardo! Até amanhã.');
    await page.getByRole('button', { name: 'Inserir sua assinatura' }).click();
    const esperado = 'Obrigada, Eduardo! Até amanhã.\nAna Souza · Gerente comercial';
    await expect(campo).toHaveValue(esperado);
    await expect(campo).toBeFocused();
    await page.screenshot({ path: `${SAIDA}/telas/complementos-assinatura.png` });
    await campo.press('Enter');
    await expect.poll(async () => (await guardadas(simulador, 'conv-7')).at(-1)?.content).toBe(esperado);

    await page.getByRole('button', { name: 'Inserir mensagem de encerramento' }).click();
    await expect(campo).toHaveValue('Foi um prazer atender você! Qualquer dúvida, é só chamar por aqui. Abraço, Ana.');
  });

  test('a scheduled send is validated in the company zone, listed, and cancelled', async ({ page, simulador }) => {
    await abrirConversa(page, simulador, 'conv-7', 'Eduardo Prado · Construtora Horizonte');
    const dialogo = await abrirAcao(page, 'Programar envio');
    await dialogo.getByLabel('Mensagem').fill('Bom dia, Eduardo! Passando para confirmar a visita técnica.');
    const passado = noFusoDaEmpresa(-30);
    await dialogo.getByLabel('Data').fill(passado.data);
    await dialogo.getByLabel('Hora').fill(passado.hora);
    await dialogo.getByRole('button', { name: 'Programar envio' }).click();
    await expect(dialogo.getByRole('alert')).toHaveText('Esse horário já passou.');

    const depois = noFusoDaEmpresa(120);
    await dialogo.getByLabel('Data').fill(depois.data);
    await dialogo.getByLabel('Hora').fill(depois.hora);
    await dialogo.getByRole('button', { name: 'Programar envio' }).click();
    const item = dialogo.getByRole('listitem').filter({ hasText: 'confirmar a visita técnica' });
    await expect(item).toContainText('Programado');
    const [ano, mes, dia] = depois.data.split('-');
    await expect(item).toContainText(`${dia}/${mes}/${ano}, ${depois.hora}`);

    await item.getByRole('button', { name: /^Cancelar o envio de/ }).click();
    await expect(item).toContainText('Cancelado');
    await expect(item.getByRole('button')).toHaveCount(0);
  });

  test('sharing access, and a level change based on a stale revision from a second client', async ({ page, simulador, request }) => {
    await abrirConversa(page, simulador, 'conv-7', 'Eduardo Prado · Construtora Horizonte');
    const dialogo = await abrirAcao(page, 'Compartilhar acesso');
    await expect(dialogo).toContainText('Esta conversa ainda não foi compartilhada.');
    await dialogo.getByLabel('Pessoa').selectOption({ label: 'Bruno Carvalho · Vendas' });
    // The page's own session, for the second client below.
    const [pedido] = await Promise.all([
      page.waitForRequest((r) => r.method() === 'POST' && r.url().endsWith('/compartilhamentos')),
      dialogo.getByRole('button', { name: 'Compartilhar', exact: true }).click(),
    ]);
    const token = pedido.headers().authorization!;
    const nivel = dialogo.getByRole('combobox', { name: 'Nível de acesso de Bruno Carvalho' });
    await expect(nivel).toHaveValue('consultar');

    // The same session changes the share from a second client meanwhile (revision 1 → 2).
    const lista = await request.get(`${API_URL}/conversations/conv-7/compartilhamentos`, { headers: { Authorization: token } });
    const [share] = (await lista.json()) as { id: string; revisao: number }[];
    const mudanca = await request.put(`${API_URL}/compartilhamentos/${share!.id}/nivel`, {
      headers: { Authorization: token },
      data: { nivel: 'colaborar', baseRevisao: share!.revisao },
    });
    expect(mudanca.status()).toBe(200);

    await nivel.selectOption('colaborar');
    await expect(dialogo.getByRole('alert')).toHaveText('O compartilhamento mudou enquanto você editava. Recarregue e confira.');
    await expect(nivel).toHaveValue('colaborar');
    // With the reloaded revision the next change goes through.
    await nivel.selectOption('consultar');
    await expect(dialogo.getByRole('alert')).toHaveCount(0);
    await expect(nivel).toHaveValue('consultar');
  });

  const DIALOGOS = [
    ['conv-8', 'Tatiane Moura', ['Enviar formulário', 'Registrar venda', 'Adicionar aos clientes']],
    ['conv-7', 'Eduardo Prado · Construtora Horizonte', ['Programar envio', 'Compartilhar acesso']],
  ] as const;
  for (const tema of ['light', 'dark'] as const) {
    for (const [conversa, cliente, acoes] of DIALOGOS) {
      test(`in ${tema}, the bands and dialogs of ${conversa} have no serious accessibility faults`, async ({ page, simulador }) => {
        await page.emulateMedia({ colorScheme: tema });
        await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
        await abrirConversa(page, simulador, conversa, cliente);
        if (conversa === 'conv-8') {
          await expect(page.getByRole('region', { name: 'Tavix' }).getByRole('button', { name: 'Inserir rascunho' })).toBeVisible();
          await page.screenshot({ path: `${SAIDA}/telas/complementos-bandas-${tema}.png` });
          expect(await faltasGraves(page, '.faixa-agente', '.banda-tavix', '.compositor', '.conversa-acoes')).toEqual([]);
        }
        for (const acao of acoes) {
          const dialogo = await abrirAcao(page, acao);
          await expect(dialogo.getByRole('status')).toHaveCount(0);
          await page.screenshot({ path: `${SAIDA}/telas/complementos-${acao.replaceAll(' ', '-').toLowerCase()}-${tema}.png` });
          expect(await faltasGraves(page, '.dialogo'), acao).toEqual([]);
          await page.keyboard.press('Escape');
          await expect(dialogo).toHaveCount(0);
        }
      });
    }
  }
});

test('a collaborator who sees the phone masked is told why the contact cannot become a client', async ({ page, simulador }) => {
  await page.setViewportSize({ width: 1440, height: 900 });
  await entrar(page, simulador, { conta: DIEGO, caminho: '/onboarding/app/inbox/conv-4' });
  await expect(page.getByRole('heading', { name: 'Patrícia Gomes', level: 2 })).toBeVisible();
  const dialogo = await abrirAcao(page, 'Adicionar aos clientes');
  await expect(dialogo.getByRole('alert')).toContainText('Telefone protegido para o seu perfil.');
  await expect(dialogo.getByRole('button', { name: 'Adicionar aos clientes' })).toHaveCount(0);
  // Known from the conversation already: no request that the platform would refuse.
  expect((await simulador.requisicoes('/clientes')).filter((r) => r.metodo === 'POST')).toEqual([]);
});
