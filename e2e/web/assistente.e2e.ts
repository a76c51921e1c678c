// The configuration wizard tried as a new user would: a new agent configured in six steps and published,
// and an active agent edited without half-finished changes reaching customers.
import { entrar, expect, faltasGraves, SAIDA, test } from './apoio';

test('a new agent from the sales template goes through the six steps and ends active', async ({ page, simulador }) => {
  await entrar(page, simulador, { caminho: '/onboarding/app/agentes/novo?modelo=vendas' });
  await expect(page.getByRole('heading', { name: 'Perfil do agente' })).toBeVisible();
  const etapas = page.getByRole('navigation', { name: 'Etapas' });
  await expect(etapas.getByRole('button')).toHaveText([/Perfil/, /Comportamento/, /Conhecimento/, /Habilidades/, /Fluxo/, /Conversa e ativação/]);
  // Without a name the first step does not let go.
  await page.getByRole('button', { name: 'Continuar' }).click();
  await expect(page.getByText('O agente precisa de um nome.').first()).toBeVisible();
  await page.getByRole('button', { name: 'Fechar notificação' }).click();
  await page.getByRole('textbox', { name: 'Nome do agente' }).fill('Vera');
  await page.getByRole('textbox', { name: 'Empresa', exact: true }).fill('Aurora Móveis');
  const previa = page.getByRole('complementary', { name: 'Prévia da apresentação' });
  await expect(previa.getByText('Olá! Sou o assistente virtual da Aurora Móveis. Como posso ajudar?')).toBeVisible();
  await expect(previa.getByText('definir o setor que ele atende')).toBeVisible();
  await page.getByRole('button', { name: 'Continuar' }).click();

  // The first save moves the address to the agent's and keeps the step and what was typed.
  await expect(page).toHaveURL(/\/onboarding\/app\/agentes\/agt-[^/]+$/);
  await expect(page.getByRole('heading', { name: 'Comportamento' })).toBeVisible();
  await expect(page.getByText('Etapa 2 de 6')).toBeVisible();
  await expect(page.locator('.assistente-cabecalho').getByText('Vera')).toBeVisible();
  const id = new URL(page.url()).pathname.split('/').at(-1)!;
  await expect(page.getByLabel('Instruções personalizadas')).toHaveValue('Entenda a necessidade, apresente a solução ideal e qualifique o contato (necessidade, urgência).');
  await page.getByRole('radio', { name: 'Casual' }).check();
  await expect(page.getByText('Oi, quanto custa o plano de vocês?')).toBeVisible();
  await expect(page.getByText('Depende do plano e de quantas pessoas vão usar. Me conta um pouco da sua operação que eu te mostro a opção mais certa pra vocês! 😊')).toBeVisible();
  await page.getByRole('tab', { name: 'Opções avançadas' }).click();
  const resumo = page.getByRole('complementary', { name: 'Resumo da configuração' });
  await expect(resumo.getByText('50 respostas')).toBeVisible();
  const limite = page.getByRole('textbox', { name: 'Limite de respostas' });
  // Past the limit the field takes the largest limit; emptied, it keeps the last one.
  await limite.fill('1500');
  await limite.blur();
  await expect(limite).toHaveValue('999');
  await limite.fill('');
  await limite.blur();
  await expect(limite).toHaveValue('999');
  await limite.fill('30');
  await limite.blur();
  await expect(resumo.getByText('30 respostas')).toBeVisible();
  await page.getByLabel('Variação das respostas').fill('0.6');
  await expect(resumo.getByText('60%')).toBeVisible();
  await page.getByLabel('Tamanho das mensagens').fill('1');
  await expect(page.getByText('Vale: Médias. Entra na orientação enviada ao modelo.')).toBeVisible();
  await page.getByRole('checkbox', { name: 'Enviar uma mensagem antes de encaminhar à equipe.' }).check();
  await page.getByRole('button', { name: 'Continuar' }).click();

  await expect(page.getByRole('heading', { name: 'Base de conhecimento' })).toBeVisible();
  await page.getByLabel('Arraste arquivos ou clique para enviar').setInputFiles({ name: 'prazo.md', mimeType: 'text/markdown', buffer: Buffer.from('# Prazo\n\nEntregamos os móveis em 30 dias.') });
  await expect(page.getByRole('cell', { name: 'prazo.md' })).toBeVisible();
  await simulador.gancho('/__test/documentos/processar', {});
  await expect(page.getByRole('cell', { name: 'Disponível' })).toBeVisible({ timeout: 10_000 });
  await page.getByRole('button', { name: 'Continuar' }).click();

  await expect(page.getByRole('heading', { name: 'Habilidades e automações' })).toBeVisible();
  await page.getByRole('button', { name: 'Adicionar automação' }).click();
  await expect(page.getByRole('row', { name: /Limite de respostas atingido Ao atingir 30 respostas do agente na conversa/ })).toBeVisible();
  await page.getByLabel('Título da automação').fill('Cliente pediu desconto');
  await page.getByRole('textbox', { name: /Quando esta regra vale/ }).fill('o cliente disser que achou caro ou pedir desconto');
  const detalhes = page.getByRole('complementary', { name: 'Detalhes da ação' });
  await expect(detalhes.getByText('Definido pelo roteamento')).toBeVisible();
  await page.getByRole('combobox', { name: 'Ação de Cliente pediu desconto' }).selectOption('Encerrar conversa');
  await expect(detalhes.getByText('O agente encerra a conversa depois de confirmar que a solicitação foi resolvida.')).toBeVisible();
  await expect(detalhes.getByText('Definido pelo roteamento')).toBeHidden();
  await page.getByRole('button', { name: 'Continuar' }).click();

  await expect(page.getByRole('heading', { name: 'Fluxo de conversa' })).toBeVisible();
  await page.getByRole('button', { name: 'Dispensar o tour' }).click();
  await page.getByRole('button', { name: /etapas · aplicar/ }).first().click();
  // The template suggests a sector the company lacks: the flow's finding holds the step until one is chosen.
  await page.getByRole('button', { name: 'Continuar' }).click();
  await expect(page.getByText(/Não é possível salvar o fluxo, pois a etapa “Transferir para um setor” está sem setor selecionado/).first()).toBeVisible();
  await expect(page.getByText('Etapa 5 de 6')).toBeVisible();
  await page.getByRole('button', { name: 'Fechar notificação' }).click();
  await page.getByLabel('Setor', { exact: true }).selectOption({ label: 'Vendas' });
  await page.getByRole('button', { name: 'Continuar' }).click();

  await expect(page.getByRole('heading', { name: 'Conversa e ativação' })).toBeVisible();
  const caixa = page.getByRole('textbox', { name: 'Mensagem' });
  await caixa.fill('Qual o prazo de entrega?');
  await caixa.press('Enter');
  await expect(page.getByRole('log', { name: 'Mensagens do teste' }).getByText(/Trecho de “prazo\.md”/)).toBeVisible();
  const revisao = page.getByRole('region', { name: 'Revisão do agente' });
  await expect(revisao.getByText('1 documento disponível')).toBeVisible();
  await expect(revisao.getByText('5 automações configuradas')).toBeVisible();
  await expect(revisao.getByText('Casual · Natural')).toBeVisible();
  await expect(revisao.getByText('Espera de 90 s · Limite de 30 respostas')).toBeVisible();
  // The delivery row opens the tab where the delivery is set.
  await revisao.getByRole('button', { name: 'Editar Entrega' }).click();
  await expect(page.getByRole('tab', { name: 'Opções avançadas' })).toHaveAttribute('aria-selected', 'true');
  await page.getByRole('navigation', { name: 'Etapas' }).getByRole('button', { name: /Conversa e ativação/ }).click();
  await expect(revisao).toBeVisible();
  // The test conversation outlives the trip to another step; none was asked for before the agent existed.
  await expect(page.getByRole('log', { name: 'Mensagens do teste' }).getByText(/Trecho de “prazo\.md”/)).toBeVisible();
  expect((await simulador.requisicoes('/agents/')).filter((r) => r.caminho.startsWith('/agents//'))).toEqual([]);
  // A viewport shot: a full-page one resizes the page, and the shell remounts the screen on some resizes.
  await page.screenshot({ path: `${SAIDA}/telas/assistente-etapa-6.png` });
  expect(await faltasGraves(page)).toEqual([]);
  await page.getByRole('button', { name: 'Publicar agente' }).click();
  const dialogo = page.getByRole('dialog', { name: 'Publicar este agente?' });
  await expect(dialogo.getByText('1 documento disponível')).toBeVisible();
  await dialogo.getByRole('button', { name: 'Publicar' }).click();
  await expect(page.getByText('Vera publicado.')).toBeVisible();
  await expect(page).toHaveURL(/\/onboarding\/app\/agentes$/);

  const agentes = (await simulador.gancho('/__test/agentes', undefined, 'GET')) as Record<string, unknown>[];
  const vera = agentes.find((a) => a.id === id)!;
  expect([vera.status, vera.name, vera.communicationTone, vera.functionRole, vera.companyName]).toEqual(['active', 'Vera', 'casual', 'vendas', 'Aurora Móveis']);
  expect([vera.maxResponses, vera.temperature, vera.messageLength, vera.respondOnTransfer]).toEqual([30, 0.6, 'medias', true]);
  expect((vera.rules as Record<string, unknown>[]).find((r) => r.title === 'Cliente pediu desconto')).toMatchObject({ action: 'end_chat', targetLabel: 'Encerrar conversa', objective: 'o cliente disser que achou caro ou pedir desconto' });
  expect((vera.flow as { nodes: unknown[] }).nodes.length).toBeGreaterThan(0);

  // Reopened after a reload, the wizard reads back what was saved.
  await page.goto(`/onboarding/app/agentes/${id}`);
  await page.getByRole('button', { name: /Comportamento/ }).click();
  await page.getByRole('tab', { name: 'Opções avançadas' }).click();
  await expect(page.getByRole('textbox', { name: 'Limite de respostas' })).toHaveValue('30');
  await expect(page.getByLabel('Variação das respostas')).toHaveValue('0.6');
  await expect(page.getByRole('checkbox', { name: 'Enviar uma mensagem antes de encaminhar à equipe.' })).toBeChecked();
  await page.getByRole('button', { name: /Habilidades/ }).click();
  await expect(page.getByRole('textbox', { name: /Quando esta regra vale/ })).toHaveValue('o cliente disser que achou caro ou pedir desconto');
});

test('an active agent’s wizard sends no change before “Salvar alterações”, and a cleared label stays cleared', async ({ page, simulador }) => {
  const { id } = (await simulador.gancho('/__test/agentes', { name: 'Otto', status: 'active', presentationLabel: 'Otto da Aurora' })) as { id: string };
  await simulador.gancho(`/__test/agentes/${id}/documentos`, { quantidade: 1 });
  await page.addInitScript(() => localStorage.setItem('vorlane:tour-editor-de-fluxo:v1', 'visto'));
  await entrar(page, simulador, { caminho: `/onboarding/app/agentes/${id}` });
  await expect(page.getByRole('heading', { name: 'Perfil do agente' })).toBeVisible();
  await simulador.esquecerRequisicoes();
  await page.getByRole('button', { name: 'Continuar' }).click();
  await page.getByLabel('Apresentação').fill('');
  for (let i = 0; i < 4; i++) await page.getByRole('button', { name: 'Continuar' }).click();
  await expect(page.getByRole('heading', { name: 'Conversa e ativação' })).toBeVisible();
  expect((await simulador.requisicoes('/agents')).filter((r) => r.metodo === 'PATCH')).toEqual([]);
  // Unsaved edits of a live agent: leaving asks, and staying keeps the wizard where it was.
  await page.getByRole('link', { name: 'Fechar' }).click();
  await page.getByRole('dialog', { name: 'Descartar alterações do agente?' }).getByRole('button', { name: 'Cancelar' }).click();
  await expect(page.getByRole('heading', { name: 'Conversa e ativação' })).toBeVisible();
  await page.getByRole('button', { name: 'Salvar alterações' }).click();
  await page.getByRole('dialog', { name: 'Salvar alterações no agente ativo?' }).getByRole('button', { name: 'Salvar' }).click();
  await expect(page).toHaveURL(/\/onboarding\/app\/agentes$/);
  expect((await simulador.requisicoes('/agents')).filter((r) => r.metodo === 'PATCH')).toHaveLength(1);
  await page.goto(`/onboarding/app/agentes/${id}`);
  await page.getByRole('button', { name: /Comportamento/ }).click();
  await expect(page.getByLabel('Apresentação')).toHaveValue('');
});

test('a photo chosen in the profile is stored re-encoded, small and without its metadata; a renamed text file is refused', async ({ page, simulador }) => {
  await entrar(page, simulador, { caminho: '/onboarding/app/agentes/novo' });
  await expect(page.getByRole('heading', { name: 'Perfil do agente' })).toBeVisible();
  // A 12-megapixel photo of noise (it compresses badly), with a camera position in an Exif segment.
  const base64 = await page.evaluate(() => {
    const tela = document.createElement('canvas');
    tela.width = 4000;
    tela.height = 3000;
    const ctx = tela.getContext('2d')!;
    const pedaco = ctx.createImageData(400, 300);
    for (let i = 0; i < pedaco.data.length; i++) pedaco.data[i] = (i * 2654435761) % 256;
    for (let x = 0; x < 4000; x += 400) for (let y = 0; y < 3000; y += 300) ctx.putImageData(pedaco, x, y);
    return tela.toDataURL('image/jpeg', 0.95).split(',')[1]!;
  });
  const jpeg = Buffer.from(base64, 'base64');
  const carga = Buffer.from('Exif\0\0GPSLatitude -23.5505 GPSLongitude -46.6333');
  const app1 = Buffer.concat([Buffer.from([0xff, 0xe1, (carga.length + 2) >> 8, (carga.length + 2) & 0xff]), carga]);
  const foto = Buffer.concat([jpeg.subarray(0, 2), app1, jpeg.subarray(2)]);
  expect(foto.length).toBeGreaterThan(1024 * 1024);

  const escolher = page.getByLabel('Enviar imagem própria');
  await escolher.setInputFiles({ name: 'foto.jpg', mimeType: 'image/jpeg', buffer: Buffer.from('não sou uma imagem') });
  await expect(page.getByText('Envie uma imagem PNG, JPEG ou WebP.')).toBeVisible();
  await page.getByRole('button', { name: 'Fechar notificação' }).click();
  await escolher.setInputFiles({ name: 'foto.jpg', mimeType: 'image/jpeg', buffer: foto });
  const imagem = page.getByRole('img', { name: 'Imagem própria do agente' });
  await expect(imagem).toBeVisible();
  await page.getByRole('textbox', { name: 'Nome do agente' }).fill('Foto');
  await page.getByRole('button', { name: 'Continuar' }).click();
  await expect(page.getByRole('heading', { name: 'Comportamento' })).toBeVisible();

  const id = new URL(page.url()).pathname.split('/').at(-1)!;
  const agentes = (await simulador.gancho('/__test/agentes', undefined, 'GET')) as Record<string, unknown>[];
  const url = String(agentes.find((a) => a.id === id)!.avatarUrl);
  expect(url).toMatch(/^data:image\/jpeg;base64,/);
  const guardada = Buffer.from(url.split(',')[1]!, 'base64');
  expect(guardada.length).toBeLessThan(200 * 1024);
  expect(guardada.includes('GPSLatitude')).toBe(false);
  expect(guardada.includes('Exif')).toBe(false);
  const medidas = await page.evaluate(async (src) => {
    const i = new Image();
    i.src = src;
    await i.decode();
    return [i.naturalWidth, i.naturalHeight];
  }, url);
  expect(medidas).toEqual([256, 192]);
});

test('a number another agent serves moves to this one only after the transfer is confirmed', async ({ page, simulador }) => {
  await page.addInitScript(() => localStorage.setItem('vorlane:tour-editor-de-fluxo:v1', 'visto'));
  // The numbers' answer is held back so that their loading state can be seen.
  let soltar!: () => void;
  const preso = new Promise<void>((r) => (soltar = r));
  await page.route('**/agents/agt-aurora-rascunho/numeros-do-whatsapp', async (rota) => {
    if (rota.request().method() === 'GET') await preso;
    await rota.fallback();
  });
  await entrar(page, simulador, { caminho: '/onboarding/app/agentes/agt-aurora-rascunho' });
  await page.getByRole('button', { name: /Conversa e ativação/ }).click();
  const numeros = page.getByRole('region', { name: 'Números de WhatsApp atendidos' });
  await expect(numeros).toHaveAttribute('aria-busy', 'true');
  await expect(numeros.getByRole('status')).toHaveText('Carregando os números de WhatsApp…');
  await numeros.screenshot({ path: `${SAIDA}/telas/assistente-numeros-carregando.png` });
  soltar();
  await expect(numeros).not.toHaveAttribute('aria-busy', 'true');
  await expect(numeros.getByText(/agente ativo mais antigo da empresa \(hoje, “Lia”\)\./)).toBeVisible();
  await numeros.getByRole('checkbox').check();
  await expect(numeros.getByText('Ao salvar, este número deixará de ser atendido por “Lia”.', { exact: false })).toBeVisible();
  await expect(numeros.getByText(/Enquanto este agente não estiver ativo/)).toBeVisible();
  await numeros.getByRole('button', { name: 'Salvar números' }).click();
  const dialogo = page.getByRole('dialog', { name: 'Transferir números para este agente?' });
  await expect(dialogo.getByText('O número +55 11 4002-8922 é atendido hoje por “Lia”. Ao confirmar, ele passa a ser atendido por este agente.', { exact: false })).toBeVisible();
  await dialogo.getByRole('button', { name: 'Transferir para este agente' }).click();
  await expect(page.getByText('Números de WhatsApp atualizados.')).toBeVisible();
  await expect(numeros.getByText('Atendido por este agente.')).toBeVisible();
  const agentes = (await simulador.gancho('/__test/agentes', undefined, 'GET')) as { id: string; whatsappConnection: { status: string } }[];
  expect(agentes.filter((a) => a.whatsappConnection.status === 'connected').map((a) => a.id)).toEqual(['agt-aurora-rascunho']);
});

for (const tema of ['light', 'dark'] as const) {
  test(`the wizard in ${tema} has no serious accessibility faults`, async ({ page, simulador }) => {
    await page.emulateMedia({ colorScheme: tema });
    // Tall enough for each step's screenshot to show the whole step.
    await page.setViewportSize({ width: 1280, height: 2000 });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    // The agent's answer is held back so that the loading state can be seen.
    let soltar!: () => void;
    const preso = new Promise<void>((r) => (soltar = r));
    await page.route('**/agents/agt-aurora-pronto', async (rota) => {
      if (rota.request().method() === 'GET') await preso;
      await rota.fallback();
    });
    await entrar(page, simulador, { caminho: '/onboarding/app/agentes/agt-aurora-pronto' });
    const esqueleto = page.locator('main[aria-busy="true"]');
    await expect(esqueleto.getByRole('status')).toHaveText('Carregando o agente…');
    await esqueleto.screenshot({ path: `${SAIDA}/telas/assistente-carregando-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
    soltar();
    await expect(page.getByRole('heading', { name: 'Perfil do agente' })).toBeVisible();
    await expect(esqueleto).toHaveCount(0);
    await expect(page.getByText('O setor acrescenta ao agente o vocabulário do ramo nas respostas.')).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/assistente-perfil-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
    await page.getByRole('button', { name: /Comportamento/ }).click();
    await expect(page.getByRole('heading', { name: 'Comportamento' })).toBeVisible();
    expect(await faltasGraves(page)).toEqual([]);
    await page.getByRole('tab', { name: 'Opções avançadas' }).click();
    await expect(page.getByRole('complementary', { name: 'Resumo da configuração' })).toBeVisible();
    await page.locator('.assistente-etapa').screenshot({ path: `${SAIDA}/telas/assistente-avancadas-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
    await page.getByRole('button', { name: /Conhecimento/ }).click();
    await expect(page.getByRole('complementary', { name: 'O que adicionar' })).toBeVisible();
    await page.locator('.assistente-etapa').screenshot({ path: `${SAIDA}/telas/assistente-conhecimento-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
    await page.getByRole('button', { name: /Habilidades/ }).click();
    await page.getByRole('button', { name: 'Adicionar automação' }).click();
    await expect(page.getByRole('complementary', { name: 'Detalhes da ação' })).toBeVisible();
    await page.locator('.assistente-etapa').screenshot({ path: `${SAIDA}/telas/assistente-habilidades-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
  });
}
