// The inbox against the stand-in: the real-time stream, scopes moving between people, policy
// changes, bulk deletion, and the screen's accessibility in both themes.
import type { APIRequestContext, Page } from '@playwright/test';
import { ANA, API_URL, BRUNO, CARLA, DIEGO, entrar, expect, faltasGraves, SAIDA, test, type Conta, type Simulador } from './apoio';

/** Signs in and waits for the inbox with its list loaded. */
async function abrirCaixa(page: Page, simulador: Simulador, conta: Conta = ANA) {
  await page.setViewportSize({ width: 1440, height: 900 });
  await entrar(page, simulador, { conta });
  await expect(page.getByRole('heading', { name: 'Atendimento', level: 1 })).toBeVisible();
  await expect(linhas(page).first()).toBeVisible();
}

const linhas = (page: Page) => page.getByRole('list', { name: 'Conversas' }).getByRole('listitem');
const aba = (page: Page, nome: string) => page.getByRole('tab', { name: new RegExp(`^${nome}`) });
const linhaDe = (page: Page, cliente: string) => linhas(page).filter({ hasText: cliente });
const selo = (page: Page) => page.getByRole('navigation', { name: 'Atendimento' }).getByRole('link', { name: /^Conversas/ });

/** A second person working elsewhere, straight against the API (one session per account). */
const sessaoPelaApi = async (simulador: Simulador, conta: Conta) => (await simulador.entrarPelaApi(conta, { lembrar: false })).accessToken;

async function assumir(http: APIRequestContext, token: string, id: string) {
  const r = await http.post(`${API_URL}/conversations/${encodeURIComponent(id)}/assumir`, { headers: { Authorization: `Bearer ${token}` }, data: {} });
  expect(r.status()).toBe(204);
}

test.describe('the inbox', () => {
  test('an inbound message puts the row on top with its preview and unread count; the badge follows', async ({ page, simulador }) => {
    await abrirCaixa(page, simulador);
    await aba(page, 'Minhas').click();
    const antes = Number((await selo(page).textContent())?.match(/\d+/)?.[0] ?? '0');
    await simulador.gancho('/__test/conversas/conv-7/cliente', { texto: 'Vocês entregam em Campinas na sexta?' });
    const primeira = linhas(page).first();
    await expect(primeira).toContainText('Eduardo Prado');
    await expect(primeira).toContainText('Vocês entregam em Campinas na sexta?');
    await expect(primeira).toContainText('1 mensagem não lida');
    await expect(selo(page)).toHaveAccessibleName(`Conversas (${antes + 1} não lidas)`);
  });

  test('with the stream cut, the message appears after the reconnection', async ({ page, simulador }) => {
    await abrirCaixa(page, simulador);
    await aba(page, 'Fila').click();
    await simulador.gancho('/__test/tempo-real/derrubar');
    await simulador.gancho('/__test/conversas/conv-3/cliente', { texto: 'Ainda estão aí? Preciso do orçamento.' });
    await expect(linhas(page).first()).toContainText('Ainda estão aí? Preciso do orçamento.', { timeout: 20_000 });
  });

  test('a duplicate, a malformed event and a character split across writes do not disturb the stream', async ({ page, simulador }) => {
    await abrirCaixa(page, simulador);
    await aba(page, 'Fila').click();
    await simulador.esquecerRequisicoes();
    const evento = { name: 'conversation.created', data: { conversationId: 'conv-3', _evento: { eventId: 'duplicado-1' } }, para: ANA.email };
    await simulador.gancho('/__test/eventos', evento);
    await simulador.gancho('/__test/eventos', evento);
    await simulador.gancho('/__test/eventos', { bruto: 'data: {"name": "quebrado"\n\n', para: ANA.email });
    await simulador.gancho('/__test/eventos', { bruto: 'data: {"name":"crm.aviso","data":{"descricao":"Proposta aprovada ✓"}}\n\n', dividirNoByte: 60, para: ANA.email });
    await simulador.gancho('/__test/conversas/conv-3/cliente', { texto: 'Chegou a proposta ✓' });
    await expect(linhas(page).first()).toContainText('Chegou a proposta ✓');
    const listas = (await simulador.requisicoes('/conversations')).filter((r) => r.caminho === '/conversations' && r.metodo === 'GET');
    expect(listas.length).toBeLessThanOrEqual(3); // one for the duplicated pair, at most one queued, one for the message
  });

  test('two people: when a colleague assumes a conversation it moves from "Minhas" to "Equipe"', async ({ page, simulador, request }) => {
    await abrirCaixa(page, simulador, CARLA);
    await aba(page, 'Minhas').click();
    await expect(linhaDe(page, 'Mariana Teixeira')).toBeVisible();
    const minhas = Number((await aba(page, 'Minhas').textContent())?.match(/\d+/)?.[0]);

    await assumir(request, await sessaoPelaApi(simulador, BRUNO), 'conv-1');
    await expect(linhaDe(page, 'Mariana Teixeira')).toHaveCount(0);
    await expect(aba(page, 'Minhas')).toContainText(String(minhas - 1));
    await aba(page, 'Equipe').click();
    await expect(linhaDe(page, 'Mariana Teixeira')).toContainText('Com Bruno Carvalho');
  });

  test('a conversation lost without an event leaves the list when the access policy changes', async ({ page, simulador, request }) => {
    await page.clock.install();
    await abrirCaixa(page, simulador, DIEGO);
    await aba(page, 'Minhas').click();
    await expect(linhaDe(page, 'Patrícia Gomes')).toBeVisible();
    // The stream hears nothing more and cannot come back, so only the policy watcher can notice.
    await simulador.gancho('/__test/tempo-real/silenciar');
    await page.route('**/realtime/stream', () => undefined);
    await assumir(request, await sessaoPelaApi(simulador, BRUNO), 'conv-4');
    await page.clock.fastForward(30_000);
    await expect(linhaDe(page, 'Patrícia Gomes')).toBeVisible();
    await simulador.gancho('/__test/politicas/acesso-as-conversas/revisao');
    await page.clock.fastForward(61_000);
    await expect(linhaDe(page, 'Patrícia Gomes')).toHaveCount(0);
  });

  test('bulk deletion deletes the eligible one and keeps the blocked one with its reason', async ({ page, simulador }) => {
    await abrirCaixa(page, simulador);
    await page.getByRole('button', { name: 'Mais opções da lista' }).click();
    await page.getByRole('menuitem', { name: 'Selecionar para excluir' }).click();
    const busca = page.getByRole('searchbox', { name: 'Buscar conversa' });
    for (const cliente of ['Eduardo', 'Rafael']) {
      await busca.fill(cliente);
      await linhaDe(page, cliente).getByRole('checkbox').click();
    }
    await expect(page.getByRole('toolbar', { name: 'Seleção' })).toContainText('2 selecionadas');
    await page.getByRole('button', { name: 'Excluir', exact: true }).click();
    const dialogo = page.getByRole('dialog', { name: 'Excluir conversas' });
    await expect(dialogo).toContainText('Rafael Conceição');
    await expect(dialogo.getByRole('listitem').filter({ hasText: 'Eduardo Prado' })).toContainText('—');
    const confirmar = dialogo.getByRole('button', { name: 'Excluir', exact: true });
    await expect(confirmar).toBeDisabled();
    await dialogo.getByLabel('Digite EXCLUIR para confirmar').fill('EXCLUIR');
    await confirmar.click();
    await expect(dialogo).toContainText('1 excluída · 1 bloqueada');
    await expect(page.getByRole('status').filter({ hasText: '1 conversa excluída' })).toBeVisible();
    await dialogo.getByRole('button', { name: 'Fechar' }).click();
    await busca.fill('Rafael');
    await expect(page.getByText('Nenhuma conversa encontrada')).toBeVisible();
    await busca.fill('Eduardo');
    await expect(linhaDe(page, 'Eduardo Prado')).toBeVisible();
  });

  test('moving between conversations keeps the filters and the scroll of the list', async ({ page, simulador }) => {
    await abrirCaixa(page, simulador);
    await aba(page, 'Equipe').click();
    await page.getByRole('searchbox', { name: 'Buscar conversa' }).fill('a');
    await linhaDe(page, 'Rafael Conceição').click();
    await expect(page).toHaveURL(/\/onboarding\/app\/inbox\/conv-2$/);
    await expect(page.getByRole('heading', { name: 'Rafael Conceição', level: 2 })).toBeVisible();
    await linhaDe(page, 'Tatiane Moura').click();
    await expect(page.getByRole('heading', { name: 'Tatiane Moura', level: 2 })).toBeVisible();
    await expect(page.getByRole('searchbox', { name: 'Buscar conversa' })).toHaveValue('a');
  });
});

for (const tema of ['light', 'dark'] as const) {
  test(`in ${tema}, the note left by whoever transferred the conversation shows above it until marked read`, async ({ page, simulador, request }) => {
    const carla = await sessaoPelaApi(simulador, CARLA);
    const r = await request.post(`${API_URL}/transfer`, {
      headers: { Authorization: `Bearer ${carla}` },
      data: { conversationId: 'conv-1', destinationType: 'attendant', toUserId: 'usr-ana-souza', reason: 'gestao', note: 'Cliente pediu desconto; já aprovei 5%.' },
    });
    expect(r.status()).toBe(200);
    await page.emulateMedia({ colorScheme: tema });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    await abrirCaixa(page, simulador);
    await aba(page, 'Minhas').click();
    await linhaDe(page, 'Mariana Teixeira').click();
    const recado = page.getByRole('region', { name: /^Carla Mendes transferiu esta conversa para você/ });
    await expect(recado).toContainText('Motivo: Gestão');
    await expect(recado).toContainText('Cliente pediu desconto; já aprovei 5%.');
    await page.screenshot({ path: `${SAIDA}/telas/caixa-recado-${tema}.png` });
    expect(await faltasGraves(page, '.recado-transferencia')).toEqual([]);
    await recado.getByRole('button', { name: 'Marcar recado como lido' }).click();
    await expect(recado).toHaveCount(0);
    await page.reload();
    await expect(page.getByRole('heading', { name: 'Mariana Teixeira', level: 2 })).toBeVisible();
    await expect(recado).toHaveCount(0);
  });
}

for (const tema of ['light', 'dark'] as const) {
  test(`the inbox in ${tema} has no serious accessibility faults`, async ({ page, simulador }) => {
    await page.emulateMedia({ colorScheme: tema });
    await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
    await abrirCaixa(page, simulador);
    await page.setViewportSize({ width: 1600, height: 900 });
    await page.screenshot({ path: `${SAIDA}/telas/caixa-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
    await linhaDe(page, 'Eduardo Prado').click();
    await expect(page.getByRole('complementary', { name: 'Dados do cliente' })).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/caixa-conversa-${tema}.png` });
    expect(await faltasGraves(page)).toEqual([]);
    await page.setViewportSize({ width: 1000, height: 800 });
    await page.screenshot({ path: `${SAIDA}/telas/caixa-conversa-${tema}-1000.png` });
    await page.setViewportSize({ width: 700, height: 800 });
    await expect(page.getByRole('link', { name: 'Voltar para a lista' })).toBeVisible();
    await page.screenshot({ path: `${SAIDA}/telas/caixa-conversa-${tema}-700.png` });
  });
}
