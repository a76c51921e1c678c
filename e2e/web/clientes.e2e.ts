import type { Page } from '@playwright/test';
import { ANA, entrar, expect, faltasGraves, SAIDA, test, type Simulador } from './apoio';

const LISTA = '/onboarding/app/clientes';

interface Guardado {
  id: string;
  name: string | null;
  phoneNumber: string;
  metadata: Record<string, unknown>;
}
const guardado = (simulador: Simulador, id: string) => simulador.gancho<Guardado>(`/__test/clientes/${id}`, undefined, 'GET');
const porTelefone = (simulador: Simulador, digitos: string) => simulador.gancho<Guardado[]>(`/__test/clientes?telefone=${digitos}`, undefined, 'GET');

const linha = (page: Page, nome: string) => page.getByRole('row', { name: nome, exact: true });
const ficha = (page: Page) => page.getByRole('complementary', { name: 'Ficha do cliente' });

async function abrirLista(page: Page, simulador: Simulador) {
  await page.setViewportSize({ width: 1440, height: 900 });
  await entrar(page, simulador, { conta: ANA, caminho: LISTA });
  await expect(page.getByRole('heading', { name: 'Clientes', level: 1 })).toBeVisible();
}

async function buscar(page: Page, texto: string) {
  await page.getByPlaceholder('Buscar por nome ou telefone').fill(texto);
}

test.describe('the customer list', () => {
  test('a contact made with a phone is found by search, edited and still edited after a reload', async ({ page, simulador }) => {
    await abrirLista(page, simulador);
    await page.getByRole('button', { name: 'Novo contato' }).first().click();
    const dialogo = page.getByRole('dialog', { name: 'Novo contato' });
    await dialogo.getByLabel('Nome', { exact: true }).fill('priscila andrade');
    await dialogo.getByLabel('E-mail').click();
    await expect(dialogo.getByLabel('Nome', { exact: true })).toHaveValue('Priscila Andrade');
    await dialogo.getByRole('textbox', { name: 'Celular' }).pressSequentially('119555544449');
    await expect(dialogo.getByRole('textbox', { name: 'Celular' })).toHaveValue('(11) 95555-4444');
    await dialogo.getByRole('button', { name: 'Salvar', exact: true }).click();
    await expect(page.getByText('Contato adicionado', { exact: true })).toBeVisible();
    await expect(ficha(page).getByRole('heading', { name: 'Priscila Andrade' })).toBeVisible();
    const [criado] = await porTelefone(simulador, '5511955554444');
    expect(criado?.phoneNumber).toBe('+5511955554444');

    await buscar(page, '95555');
    await expect(linha(page, 'Priscila Andrade')).toBeVisible();
    await expect(page.getByText('Exibindo 1 de')).toBeVisible();
    await page.getByRole('button', { name: 'Ações de Priscila Andrade' }).click();
    await page.getByRole('menuitem', { name: 'Editar contato' }).click();
    const edicao = page.getByRole('dialog', { name: 'Editar contato' });
    await edicao.getByLabel('E-mail').fill('priscila@example.com');
    await edicao.getByRole('button', { name: 'Salvar alterações' }).click();
    await expect(edicao).toHaveCount(0);

    await page.reload();
    await buscar(page, 'priscila');
    await linha(page, 'Priscila Andrade').click();
    await expect(ficha(page).getByText('priscila@example.com')).toBeVisible();
    expect((await guardado(simulador, criado!.id)).phoneNumber).toBe('+5511955554444');
  });

  test('a nameless US number is titled by its international form, and an old Brazilian one by its area code', async ({ page, simulador }) => {
    await abrirLista(page, simulador);
    await buscar(page, '2125550123');
    await linha(page, '+12125550123').click();
    await expect(ficha(page).getByRole('heading', { name: '+12125550123' })).toBeVisible();
    await expect(ficha(page).getByRole('definition').filter({ hasText: '+12125550123' })).toBeVisible();
    await buscar(page, 'Otávio Ramos');
    await linha(page, 'Otávio Ramos').click();
    await expect(ficha(page).getByText('(11) 96123-4567')).toBeVisible();
  });

  test('editing only the e-mail keeps a stored number that predates the "+" as it was', async ({ page, simulador }) => {
    await abrirLista(page, simulador);
    await buscar(page, 'Inês');
    await page.getByRole('button', { name: 'Ações de Inês Carvalho' }).click();
    await page.getByRole('menuitem', { name: 'Editar contato' }).click();
    const edicao = page.getByRole('dialog', { name: 'Editar contato' });
    await expect(edicao.getByRole('combobox', { name: 'País do telefone — Celular' })).toHaveValue('PT');
    await expect(edicao.getByRole('textbox', { name: 'Celular' })).toHaveValue('912345678');
    await edicao.getByLabel('E-mail').fill('ines@example.pt');
    await edicao.getByRole('button', { name: 'Salvar alterações' }).click();
    await expect(edicao).toHaveCount(0);
    expect(await guardado(simulador, 'cli-portugal')).toMatchObject({ phoneNumber: '+351912345678', metadata: { email: 'ines@example.pt' } });

    await buscar(page, 'Otávio Ramos');
    await page.getByRole('button', { name: 'Ações de Otávio Ramos' }).click();
    await page.getByRole('menuitem', { name: 'Editar contato' }).click();
    await edicao.getByLabel('Cidade').fill('campinas');
    await edicao.getByRole('button', { name: 'Salvar alterações' }).click();
    await expect(edicao).toHaveCount(0);
    expect(await guardado(simulador, 'cli-antigo')).toMatchObject({ phoneNumber: '5511961234567', metadata: { city: 'Campinas' } });
  });

  test('a failed save keeps the form open with what was typed', async ({ page, simulador }) => {
    await abrirLista(page, simulador);
    await page.getByRole('button', { name: 'Novo contato' }).first().click();
    const dialogo = page.getByRole('dialog', { name: 'Novo contato' });
    await dialogo.getByLabel('Nome', { exact: true }).fill('Repetido');
    await dialogo.getByRole('textbox', { name: 'Celular' }).fill('11961234567');
    await dialogo.getByRole('button', { name: 'Salvar', exact: true }).click();
    await expect(dialogo.getByText('Já existe um contato com este celular: Otávio Ramos')).toBeVisible();
    await expect(dialogo.getByLabel('Nome', { exact: true })).toHaveValue('Repetido');
    await dialogo.getByRole('link', { name: 'Abrir contato' }).click();
    await expect(page).toHaveURL(/\/onboarding\/app\/clientes\/cli-antigo$/);
  });

  test('a first load that fails says the base was not read, and tries again', async ({ page, simulador }) => {
    // Reads are retried twice: three failures reach the screen.
    await simulador.falhas({ erro5xx: { vezes: 3, prefixo: '/customers/pagina' } });
    await abrirLista(page, simulador);
    await expect(page.getByText('A lista não foi lida — isto não quer dizer que a base esteja vazia.')).toBeVisible();
    await page.getByRole('button', { name: 'Tentar novamente' }).click();
    await expect(linha(page, 'Mariana Teixeira')).toBeVisible();
  });

  test('filters by a custom field and by tags, and says when nothing is left', async ({ page, simulador }) => {
    await abrirLista(page, simulador);
    await page.getByRole('combobox', { name: 'Filtrar por campo' }).selectOption({ label: 'Orçamento previsto' });
    await page.getByRole('combobox', { name: 'Condição' }).selectOption({ label: 'é maior que' });
    await page.getByRole('textbox', { name: 'Valor' }).fill('40.000,00');
    await page.getByRole('button', { name: 'Aplicar' }).click();
    await expect(page.getByRole('row', { name: /./ }).filter({ has: page.getByRole('cell') })).toHaveCount(1);
    await expect(linha(page, 'Dra. Helena Vasconcelos')).toBeVisible();
    await page.getByRole('textbox', { name: 'Valor' }).fill('90.000,00');
    await page.getByRole('button', { name: 'Aplicar' }).click();
    await expect(page.getByText('Nenhum cliente com esses filtros.')).toBeVisible();
    await page.getByRole('button', { name: 'Limpar filtros' }).click();
    await page.getByRole('button', { name: 'Etiquetas', exact: true }).click();
    await page.getByRole('checkbox', { name: 'VIP' }).check();
    await page.keyboard.press('Escape');
    await expect(page.getByText(/^Exibindo 1 de \d+ clientes$/)).toBeVisible();
  });

  test('more pages load below the first forty, and keep the rows already read', async ({ page, simulador }) => {
    for (let i = 1; i <= 30; i++) await simulador.gancho('/__test/conversas', { nome: `Cliente Extra ${String(i).padStart(2, '0')}`, telefone: `55119880000${String(i).padStart(2, '0')}` });
    await abrirLista(page, simulador);
    const mais = page.getByRole('button', { name: /^Carregar mais 40 de \d+$/ });
    await expect(mais).toBeVisible();
    await page.getByRole('combobox', { name: 'Ordenar' }).selectOption('nome');
    await mais.click();
    await expect(page.getByRole('button', { name: /^Carregar mais/ })).toHaveCount(0);
    await page.getByRole('table', { name: 'Clientes' }).evaluate((t) => t.parentElement!.scrollTo(0, 1e6));
    await expect(linha(page, 'Wagner Spam')).toBeVisible();
  });

  test('custom data refused by a colleague\'s newer value keeps what was typed and says why', async ({ page, simulador }) => {
    await abrirLista(page, simulador);
    await buscar(page, 'Helena');
    await linha(page, 'Dra. Helena Vasconcelos').click();
    const dados = ficha(page).getByRole('region', { name: 'Dados do cliente' });
    await expect(dados.getByLabel('Profissão')).toHaveValue('Advogada');
    await simulador.gancho('/__test/clientes/cli-vip/dados', { chave: 'profissao', valor: 'Juíza' });
    await dados.getByLabel('Profissão').fill('Promotora');
    await dados.getByLabel('Cômodos').fill('5');
    await expect(dados.getByText('2 alterações não salvas')).toBeVisible();
    await dados.getByRole('button', { name: 'Salvar' }).click();
    await expect(dados.getByText('Outra pessoa alterou este campo. Recarregue para ver o valor atual.')).toBeVisible();
    await expect(dados.getByText('1 alteração não salva')).toBeVisible();
    await expect(dados.getByLabel('Profissão')).toHaveValue('Promotora');
    expect((await guardado(simulador, 'cli-vip')).name).toBe('Dra. Helena Vasconcelos');
  });

  test('custom data typed but not saved stays through the window narrowing to the drawer and widening back, then saves', async ({ page, simulador }) => {
    await abrirLista(page, simulador);
    await buscar(page, 'Helena');
    await linha(page, 'Dra. Helena Vasconcelos').click();
    await ficha(page).getByRole('region', { name: 'Dados do cliente' }).getByLabel('Profissão').fill('Delegada');

    const gaveta = page.getByRole('dialog', { name: 'Detalhes do cliente' });
    for (const [largura, onde] of [
      [760, gaveta],
      [1440, ficha(page)],
    ] as const) {
      await page.setViewportSize({ width: largura, height: 900 });
      const dados = onde.getByRole('region', { name: 'Dados do cliente' });
      await expect(dados.getByLabel('Profissão')).toHaveValue('Delegada');
      await expect(dados.getByText('1 alteração não salva')).toBeVisible();
    }
    await expect(gaveta).toHaveCount(0);

    const dados = ficha(page).getByRole('region', { name: 'Dados do cliente' });
    await dados.getByRole('button', { name: 'Salvar' }).click();
    await expect(dados.getByText('Salvo')).toBeVisible();
    await page.reload();
    await buscar(page, 'Helena');
    await linha(page, 'Dra. Helena Vasconcelos').click();
    await expect(ficha(page).getByRole('region', { name: 'Dados do cliente' }).getByLabel('Profissão')).toHaveValue('Delegada');
  });

  test('the row menu deletes on the second click and the choice moves on; a narrow window opens the record as a drawer', async ({ page, simulador }) => {
    await abrirLista(page, simulador);
    await buscar(page, 'Wagner');
    await linha(page, 'Wagner Spam').click();
    await page.getByRole('button', { name: 'Ações de Wagner Spam' }).click();
    await page.getByRole('menuitem', { name: 'Excluir contato' }).click();
    await page.getByRole('menuitem', { name: 'Confirmar exclusão' }).click();
    await expect(page.getByText('Contato excluído.')).toBeVisible();
    await expect(page.getByText('Nenhum cliente com esses filtros.')).toBeVisible();
    await expect(ficha(page)).toHaveCount(0);
    await expect(simulador.gancho('/__test/clientes/cli-bloqueado', undefined, 'GET')).rejects.toThrow();

    await page.setViewportSize({ width: 760, height: 900 });
    await buscar(page, 'Inês');
    await linha(page, 'Inês Carvalho').click();
    const gaveta = page.getByRole('dialog', { name: 'Detalhes do cliente' });
    await expect(gaveta.getByRole('heading', { name: 'Inês Carvalho' })).toBeVisible();
    await gaveta.getByRole('button', { name: 'Fechar detalhes' }).click();
    await expect(gaveta).toHaveCount(0);
  });

  test('the simple record shows outside text as text and names a customer out of reach as not found', async ({ page, simulador }) => {
    // The simple record is the one a company without the CRM sees.
    await simulador.gancho('/__test/crm/modulos', { empresa: 'emp-aurora-moveis', crm: false });
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/clientes/cli-vip' });
    await expect(page.getByRole('heading', { name: /Dra\. Helena Vasconcelos/, level: 1 })).toBeVisible();
    await expect(page.getByText('Hot lead')).toBeVisible();
    await expect(page.getByText('Dra. Helena Vasconcelos demonstra forte intenção de compra e está pronta(o) para avançar.')).toBeVisible();
    const memorias = page.getByRole('region', { name: 'Memórias' });
    await expect(memorias.getByText('<img src=x onerror="window.__memoriaExecutou=1"> pediu orçamento da cozinha')).toBeVisible();
    await expect(memorias.locator('img')).toHaveCount(0);
    expect(await page.evaluate(() => (window as { __memoriaExecutou?: number }).__memoriaExecutou)).toBeUndefined();

    await page.goto('/onboarding/app/clientes/cli-que-nao-existe');
    await expect(page.getByText('Cliente não encontrado.')).toBeVisible();
  });

  test('the CRM people list by view, with the columns this device keeps, opens the record', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/crm/clientes' });
    await page.getByRole('button', { name: 'VIP 1' }).click();
    const helena = page.getByRole('link', { name: 'Abrir Dra. Helena Vasconcelos' });
    await expect(helena).toBeVisible();
    await expect(page.getByRole('row').filter({ has: helena }).getByRole('cell', { name: 'Carla Mendes' })).toBeVisible();
    await expect(page.getByText('Mostrando 1 de 1 pessoa')).toBeVisible();
    await page.getByRole('button', { name: 'Colunas' }).click();
    await page.getByRole('checkbox', { name: 'Etiquetas' }).check();
    await expect(page.getByRole('checkbox', { name: 'Cliente' })).toBeDisabled();
    await page.keyboard.press('Escape');
    await expect(page.getByRole('columnheader', { name: 'Etiquetas' })).toBeVisible();
    await page.reload();
    await expect(page.getByRole('columnheader', { name: 'Etiquetas' })).toBeVisible();
    await page.getByRole('button', { name: 'VIP 1' }).click();
    await page.getByRole('button', { name: /^Filtros avançados/ }).click();
    await page.getByLabel('Situação').selectOption('archived');
    await page.getByRole('button', { name: 'Aplicar' }).click();
    await expect(page.getByRole('button', { name: 'Filtros avançados · 1' })).toBeVisible();
    await expect(page.getByText('Nenhum cliente nesta visão.')).toBeVisible();
    await page.getByPlaceholder('Buscar por nome, e-mail ou telefone').fill('ninguém assim');
    await expect(page.getByText('Nada com “ninguém assim”.')).toBeVisible();
    await page.goto('/onboarding/app/crm/clientes?visao=vip');
    await helena.click();
    await expect(page).toHaveURL(/\/onboarding\/app\/clientes\/cli-vip$/);
    await expect(page.getByRole('heading', { name: /Dra\. Helena Vasconcelos/, level: 1 })).toBeVisible();
  });

  test('customer companies are listed with their CNPJ drawn, numeric or alphanumeric, and found by it', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/crm/clientes?modo=organizacoes' });
    const horizonte = page.getByRole('row').filter({ has: page.getByRole('link', { name: 'Construtora Horizonte' }) });
    await expect(horizonte.getByRole('cell', { name: '11.222.333/0001-81' })).toBeVisible();
    await expect(horizonte.getByRole('cell', { name: 'Bruno Carvalho' })).toBeVisible();
    await expect(page.getByRole('cell', { name: '12.ABC.345/01DE-35' })).toBeVisible();
    await expect(page.getByText('Mostrando 2 de 2 empresas')).toBeVisible();
    await page.getByPlaceholder('Buscar por razão social, CNPJ ou domínio').fill('12abc345');
    await expect(page.getByRole('link', { name: 'Construtora Horizonte' })).toHaveCount(0);
    await expect(page.getByText('Mostrando 1 de 1 empresa')).toBeVisible();
    await page.getByPlaceholder('Buscar por razão social, CNPJ ou domínio').fill('nenhuma assim');
    await expect(page.getByText('Nada com “nenhuma assim”.')).toBeVisible();
    await page.getByRole('tab', { name: 'Pessoas' }).click();
    await expect(page).toHaveURL(/\/crm\/clientes$/);
    await page.getByRole('button', { name: 'Empresas 3' }).click();
    await expect(page.getByRole('cell', { name: 'Construtora Horizonte', exact: true })).toHaveCount(2);
  });

  test('a company record shows its committee, with a decision maker by role alone, and an absent company as not found', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/crm/clientes?modo=organizacoes' });
    await page.getByRole('cell', { name: '12.ABC.345/01DE-35' }).click();
    await expect(page).toHaveURL(/\/crm\/clientes\/organizacao\/org-2$/);
    const comite = page.getByRole('region', { name: 'Comitê de compra' });
    const ines = comite.getByRole('listitem').filter({ has: page.getByRole('link', { name: 'Inês Carvalho' }) });
    await expect(ines.getByText('Decisor(a)')).toBeVisible();
    await expect(ines.getByText('Influência 4/5')).toBeVisible();
    await page.goto('/onboarding/app/crm/clientes/organizacao/org-1');
    await expect(page.getByRole('region', { name: 'Dados da empresa' }).getByText('11.222.333/0001-81')).toBeVisible();
    await expect(page.getByRole('region', { name: 'Oportunidades' }).getByRole('link', { name: 'Cozinha completa — Construtora Horizonte' })).toBeVisible();
    await page.goto('/onboarding/app/crm/clientes/organizacao/org-de-ninguem');
    await expect(page.getByText('Empresa cliente não encontrada.')).toBeVisible();
  });

  test('a company the platform cannot read now offers to try again instead of calling it absent', async ({ page, simulador }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await simulador.falhas({ erro5xx: { vezes: 3, prefixo: '/crm/organizations/org-1' } });
    await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/crm/clientes/organizacao/org-1' });
    await expect(page.getByRole('button', { name: 'Tentar novamente' })).toBeVisible();
    await expect(page.getByText('Empresa cliente não encontrada.')).toHaveCount(0);
    await page.getByRole('button', { name: 'Tentar novamente' }).click();
    await expect(page.getByRole('region', { name: 'Comitê de compra' })).toBeVisible();
  });

  for (const tema of ['light', 'dark'] as const) {
    test(`the CRM people and companies in ${tema} have no serious accessibility faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      await page.setViewportSize({ width: 1440, height: 900 });
      await entrar(page, simulador, { conta: ANA, caminho: '/onboarding/app/crm/clientes' });
      await expect(page.getByRole('link', { name: 'Abrir Dra. Helena Vasconcelos' })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/crm-pessoas-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
      await page.getByRole('tab', { name: 'Empresas clientes' }).click();
      // Within the new panel: the people's panel, with links of the same name, may still be leaving.
      const horizonte = page.getByRole('tabpanel', { name: 'Empresas clientes' }).getByRole('link', { name: 'Construtora Horizonte' });
      await expect(horizonte).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/crm-empresas-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
      await horizonte.click();
      await expect(page.getByRole('region', { name: 'Comitê de compra' })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/crm-empresa-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
    });
  }

  for (const tema of ['light', 'dark'] as const) {
    test(`the list, the record panel and the contact form in ${tema} have no serious accessibility faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      await abrirLista(page, simulador);
      await buscar(page, 'Helena');
      await expect(page.getByText(/^Exibindo 1 de/)).toBeVisible();
      await linha(page, 'Dra. Helena Vasconcelos').click();
      await expect(ficha(page).getByRole('region', { name: 'Dados do cliente' })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/clientes-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
      await page.getByRole('button', { name: 'Novo contato' }).first().click();
      await expect(page.getByRole('dialog', { name: 'Novo contato' })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/contato-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
    });
  }
});
