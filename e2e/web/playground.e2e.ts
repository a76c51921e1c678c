// The playground tried as a person would: play the customer of a guaranteed agent and of a script agent.
import { BRUNO, entrar, expect, faltasGraves, SAIDA, test } from './apoio';

const no = (id: string, type: string, data: Record<string, unknown>, x: number) => ({ id, type, position: { x, y: 0 }, data });
const FLUXO = {
  nodes: [
    no('inicio', 'inicio_canal', { canais: ['whatsapp'] }, 0),
    no('oi', 'enviar_mensagem', { title: 'Boas-vindas', mensagem: 'Olá! Que bom falar com você.' }, 300),
    no('menu', 'pedir_escolher', { title: 'Menu', pergunta: 'Sobre o que você quer falar?', opcoes: ['Prazo de entrega', 'Formas de pagamento'] }, 600),
    no('prazo', 'enviar_mensagem', { title: 'Prazo', mensagem: 'A entrega leva 30 dias.' }, 900),
    no('pagamento', 'enviar_mensagem', { title: 'Pagamento', mensagem: 'Aceitamos Pix e cartão.' }, 900),
  ],
  edges: [
    { id: 'e1', source: 'inicio', target: 'oi' },
    { id: 'e2', source: 'oi', target: 'menu' },
    { id: 'e3', source: 'menu', target: 'prazo', sourceHandle: 'opcao:Prazo de entrega' },
    { id: 'e4', source: 'menu', target: 'pagamento', sourceHandle: 'opcao:Formas de pagamento' },
  ],
};

type Simulador = Parameters<Parameters<typeof test>[2]>[0]['simulador'];
const agente = async (simulador: Simulador, campos: Record<string, unknown>) =>
  ((await simulador.gancho('/__test/agentes', { name: 'Nina', companyName: 'Aurora Móveis', flow: FLUXO, ...campos })) as { id: string }).id;

test('a guaranteed agent answers from its flow: the identified first message, the step, the chosen branch and its execution', async ({ page, simulador }) => {
  const id = await agente(simulador, { modoDoFluxo: 'garantido' });
  await entrar(page, simulador, { caminho: `/onboarding/app/agentes/${id}/playground` });
  await expect(page.getByRole('heading', { name: 'Testar agente — Nina' })).toBeVisible();
  const chat = page.getByRole('log', { name: 'Mensagens do teste' });
  await expect(chat.getByText('Envie a primeira mensagem para começar.')).toBeVisible();
  const caixa = page.getByRole('textbox', { name: 'Mensagem' });
  await caixa.fill('Olá');
  await caixa.press('Enter');
  await expect(chat.getByText('Olá! Sou o assistente virtual da Aurora Móveis. Que bom falar com você.')).toBeVisible();
  await expect(chat.getByText('Etapa 3 do fluxo: Menu')).toBeVisible();
  await expect(caixa).toHaveValue('');
  await expect(page.getByText('A conversa está na etapa 3: Menu. Esta é a etapa real, executada pelo modo garantido.')).toBeVisible();
  await expect(page.getByRole('link', { name: 'Ver a etapa atual destacada no editor do fluxo' })).toHaveAttribute('href', `/onboarding/app/agentes/${id}/fluxo?etapa=menu`);

  await caixa.fill('2');
  await page.getByRole('button', { name: 'Enviar' }).click();
  await expect(chat.getByText('Aceitamos Pix e cartão.')).toBeVisible();
  await expect(page.getByText('O fluxo não está aguardando nenhuma etapa: ele chegou ao fim do caminho, transferiu ou encerrou a conversa.')).toBeVisible();
  await expect(page.getByRole('heading', { name: 'Inspector de execuções (2)' })).toBeVisible();
  await page.getByRole('group').filter({ hasText: 'ok' }).first().locator('summary').click();
  await expect(page.getByText('simulador-local (sem IA)').first()).toBeVisible();

  // "Nova conversa" forgets the conversation and what it told.
  await page.getByRole('button', { name: 'Nova conversa' }).click();
  await expect(chat.getByText('Envie a primeira mensagem para começar.')).toBeVisible();
  await expect(page.getByText('Envie uma mensagem como cliente para ver em qual etapa a conversa está.')).toBeVisible();
});

test('the customer’s choice by its label, a wait that lets the next message out on the clock, and three off-script replies handing over', async ({ page, simulador }) => {
  const comEspera = {
    nodes: [...FLUXO.nodes, no('espera', 'aguardar_intervalo', { quantidade: 5, unidade: 'minutos' }, 1200), no('depois', 'enviar_mensagem', { mensagem: 'Posso ajudar com mais alguma coisa?' }, 1500)],
    edges: [...FLUXO.edges, { id: 'e5', source: 'pagamento', target: 'espera' }, { id: 'e6', source: 'espera', target: 'depois' }],
  };
  const id = await agente(simulador, { modoDoFluxo: 'garantido', flow: comEspera });
  await entrar(page, simulador, { caminho: `/onboarding/app/agentes/${id}/playground` });
  const chat = page.getByRole('log', { name: 'Mensagens do teste' });
  const caixa = page.getByRole('textbox', { name: 'Mensagem' });
  const dizer = async (texto: string) => {
    await expect(caixa).toBeEnabled();
    await caixa.fill(texto);
    await caixa.press('Enter');
  };
  await expect(chat.getByText('Envie a primeira mensagem para começar.')).toBeVisible();
  await dizer('Olá');
  await expect(chat.getByText('Etapa 3 do fluxo: Menu')).toBeVisible();
  await dizer('opção 2)');
  await expect(chat.getByText('Aceitamos Pix e cartão.')).toBeVisible();
  await simulador.gancho('/__test/relogio', { avancarMs: 6 * 60_000 });
  // No send: the next read of the messages brings it.
  await expect(chat.getByText('Posso ajudar com mais alguma coisa?')).toBeVisible({ timeout: 10_000 });

  await page.getByRole('button', { name: 'Nova conversa' }).click();
  await expect(chat.getByText('Envie a primeira mensagem para começar.')).toBeVisible();
  await dizer('Olá');
  await expect(chat.getByText('Etapa 3 do fluxo: Menu')).toBeVisible();
  for (const texto of ['Qual a cor do céu?', 'Vocês vendem carros?', 'Me conta uma piada']) await dizer(texto);
  await expect(chat.getByText('Anotação para a equipe: Simulador local: nenhuma sugestão foi gerada (sem IA).')).toHaveCount(2);
  await expect(chat.getByText(/^Conversa transferida para a equipe: /)).toBeVisible();
  await expect(page.getByText('O fluxo não está aguardando nenhuma etapa: ele chegou ao fim do caminho, transferiu ou encerrou a conversa.')).toBeVisible();
});

test('a saved test repeated after someone changes the flow names the step where the paths part', async ({ page, simulador }) => {
  const id = await agente(simulador, { modoDoFluxo: 'garantido' });
  await entrar(page, simulador, { caminho: `/onboarding/app/agentes/${id}/playground` });
  const chat = page.getByRole('log', { name: 'Mensagens do teste' });
  const caixa = page.getByRole('textbox', { name: 'Mensagem' });
  const guardados = page.getByRole('region', { name: /^Testes guardados/ });
  await expect(guardados.getByRole('button', { name: 'Guardar este teste' })).toBeDisabled();
  await caixa.fill('Olá');
  await caixa.press('Enter');
  await expect(chat.getByText('Etapa 3 do fluxo: Menu')).toBeVisible();
  await caixa.fill('2');
  await caixa.press('Enter');
  await expect(chat.getByText('Aceitamos Pix e cartão.')).toBeVisible();
  await guardados.getByRole('button', { name: 'Guardar este teste' }).click();
  await expect(guardados.getByRole('status')).toHaveText('Teste guardado neste dispositivo.');
  await expect(guardados.getByText('“Olá” e mais 1 mensagem')).toBeVisible();
  await guardados.getByRole('button', { name: 'Repetir testes guardados' }).click();
  await expect(guardados.getByRole('status')).toHaveText('1 teste repetido: nenhum caminho mudou.');
  await expect(guardados.getByText('Mesmo caminho: o fluxo atual percorre as mesmas etapas do fluxo guardado.')).toBeVisible();

  // A manager sends the second option to another step; the test is still on this device after a reload.
  const { accessToken } = await simulador.entrarPelaApi(BRUNO);
  const mudado = { ...FLUXO, edges: FLUXO.edges.map((l) => (l.id === 'e4' ? { ...l, target: 'prazo' } : l)) };
  await simulador.pedir('PATCH', `/agents/${id}`, { flow: mudado, confirmarModoGarantido: true }, { Authorization: `Bearer ${accessToken}` });
  await page.reload();
  await expect(guardados.getByText('“Olá” e mais 1 mensagem')).toBeVisible();
  await guardados.getByRole('button', { name: 'Repetir testes guardados' }).click();
  await expect(guardados.getByRole('status')).toHaveText('1 teste repetido: 1 com o caminho diferente.');
  await expect(
    guardados.getByText('Os caminhos se separam depois da etapa 3: Menu. No fluxo guardado vinha “Pagamento”; no fluxo atual vem “Prazo”.'),
  ).toBeVisible();
  await guardados.getByRole('button', { name: 'Apagar o teste “Olá” e mais 1 mensagem' }).click();
  await expect(guardados.getByText('Nenhum teste guardado para este agente.')).toBeVisible();
});

test('a script agent quotes the passage of its document; a failed send shows the failure and the next one works', async ({ page, simulador }) => {
  const id = await agente(simulador, { modoDoFluxo: 'roteiro' });
  await entrar(page, simulador, { caminho: `/onboarding/app/agentes/${id}/playground` });
  const chat = page.getByRole('log', { name: 'Mensagens do teste' });
  await expect(chat.getByText('Envie a primeira mensagem para começar.')).toBeVisible();
  await simulador.gancho(`/__test/agentes/${id}/documentos`, { quantidade: 1 });
  const caixa = page.getByRole('textbox', { name: 'Mensagem' });
  await caixa.fill('Qual o documento de teste?');
  await caixa.press('Enter');
  await expect(chat.getByText(/^Simulador local \(sem IA\)\. Trecho de “documento-1\.txt”: Documento de teste número 1\.$/)).toBeVisible();
  await expect(page.getByRole('heading', { name: 'Documentos recuperados (1)' })).toBeVisible();
  await expect(page.getByText('A conversa está na etapa 3: Menu.', { exact: true })).toBeVisible();

  await simulador.falhas({ erro5xx: 1 });
  await caixa.fill('Quanto custa?');
  await caixa.press('Enter');
  // The platform's own sentence wins over the client's fallback.
  await expect(page.locator('.playground-falha')).toHaveText('Serviço temporariamente indisponível.');
  await caixa.fill('Vocês abrem no domingo?');
  await caixa.press('Enter');
  await expect(chat.getByText('Simulador local (sem IA): nenhum trecho dos documentos corresponde à mensagem.')).toBeVisible();
});

for (const tema of ['light', 'dark'] as const) {
  test(`the playground in ${tema} reads well and has no serious accessibility faults`, async ({ page, simulador }) => {
    const id = await agente(simulador, { modoDoFluxo: 'garantido' });
    await page.emulateMedia({ colorScheme: tema });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    await entrar(page, simulador, { caminho: `/onboarding/app/agentes/${id}/playground` });
    const caixa = page.getByRole('textbox', { name: 'Mensagem' });
    await expect(page.getByText('Envie a primeira mensagem para começar.')).toBeVisible();
    await caixa.fill('Olá');
    await caixa.press('Enter');
    await expect(page.getByText('Etapa 3 do fluxo: Menu')).toBeVisible();
    await page.getByRole('button', { name: 'Guardar este teste' }).click();
    await page.getByRole('button', { name: 'Repetir testes guardados' }).click();
    await expect(page.getByText('Mesmo caminho: o fluxo atual percorre as mesmas etapas do fluxo guardado.')).toBeVisible();
    await page.setViewportSize({ width: 1280, height: 1400 });
    await page.screenshot({ path: `${SAIDA}/telas/playground-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
  });
}
