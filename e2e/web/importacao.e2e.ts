import type { Page } from '@playwright/test';
import { BRUNO, entrar, expect, faltasGraves, SAIDA, test, type Simulador } from './apoio';

const LISTA = '/onboarding/app/crm/oportunidades';
const IMPORTAR_CLIENTES = '/onboarding/app/clientes/importar';

// As Excel on pt-BR Windows saves it: Windows-1252 (Latin-1 covers these letters), ";" and CRLF. The second
// deal's name has a separator and doubled quotes inside quotes; the fourth row names an existing customer again.
const ARQUIVO = [
  'Nome;Telefone;Valor;Etapa;Origem',
  'Cozinha do João;11 96123-4567;1.500,00;Qualificação;indicacao',
  '"Sala ""Conceição""; 2º andar";(11) 96123-4567;;;',
  'Closet;11 90000-0000;;;',
  'Cozinha do João;11 96123-4567;;;',
  'Varanda;11 96123-4567;;Inexistente;',
].join('\r\n');
const cp1252 = (texto: string) => Buffer.from(texto, 'latin1');

async function abrirImportacao(page: Page, simulador: Simulador) {
  await entrar(page, simulador, { conta: BRUNO, caminho: LISTA });
  await page.getByRole('button', { name: 'Importar oportunidades (CSV)' }).click();
  return page.getByRole('dialog', { name: 'Importar oportunidades (CSV)' });
}

const escolher = (page: Page, nome: string, buffer: Buffer, mimeType = 'text/csv') =>
  page.getByLabel('Escolher arquivo CSV').setInputFiles({ name: nome, mimeType, buffer });

test.describe('the deal import from CSV', () => {
  test('a Windows-1252 ";" file keeps its accents, previews per line, creates once and a repeat creates nothing', async ({ page, simulador }) => {
    const dialogo = await abrirImportacao(page, simulador);
    await escolher(page, 'oportunidades.csv', cp1252(ARQUIVO));
    await expect(dialogo.getByText('5 linhas · 2 para criar · 1 duplicada · 2 com erro')).toBeVisible();
    const linhas = dialogo.getByRole('row');
    await expect(linhas).toHaveCount(4);
    await expect(linhas.nth(1)).toHaveText('L4ClosetNenhum cliente com este telefone.');
    await expect(linhas.nth(2)).toHaveText('L5Cozinha do JoãoJá existe uma oportunidade aberta com este nome para este cliente.');
    await expect(linhas.nth(3)).toHaveText('L6VarandaEtapa desconhecida: Inexistente.');

    await dialogo.getByRole('button', { name: 'Importar 2' }).click();
    await expect(dialogo.getByRole('status')).toHaveText('2 oportunidades criadas. 1 duplicada ignorada. 2 linhas com erro.');
    await expect(page.getByText('Importação concluída.')).toBeVisible();
    await dialogo.getByRole('button', { name: 'Fechar' }).click();
    await expect(page.getByRole('button', { name: 'Cozinha do João' })).toBeVisible();
    await expect(page.getByRole('button', { name: 'Sala "Conceição"; 2º andar' })).toBeVisible();

    // The same file again: both are open deals of that customer now.
    const deNovo = await abrirImportacao(page, simulador);
    await escolher(page, 'oportunidades.csv', cp1252(ARQUIVO));
    await expect(deNovo.getByText('5 linhas · 0 para criar · 3 duplicadas · 2 com erro')).toBeVisible();
    await expect(deNovo.getByRole('button', { name: 'Importar 0' })).toBeDisabled();
  });

  test('a spreadsheet, a file without data and one over 2 MB are refused before anything is sent', async ({ page, simulador }) => {
    const dialogo = await abrirImportacao(page, simulador);
    const enviados: string[] = [];
    page.on('request', (r) => r.url().includes('/crm/opportunities/importar') && enviados.push(r.url()));
    const casos: [string, Buffer, string][] = [
      ['clientes.xlsx', Buffer.from([0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x06, 0x00]), 'Só CSV. Planilhas do Excel precisam ser salvas como CSV antes — XLSX não é lido aqui.'],
      ['vazio.csv', cp1252('nome;telefone\r\n\r\n'), 'O arquivo não tem linhas de dados.'],
      ['grande.csv', Buffer.alloc(2 * 1024 * 1024 + 1, 0x61), 'O arquivo passa de 2 MB — o limite é 2 MB e 5.000 linhas por vez.'],
    ];
    for (const [nome, bytes, frase] of casos) {
      await escolher(page, nome, bytes);
      await expect(dialogo.getByRole('alert')).toHaveText(frase);
    }
    expect(enviados).toEqual([]);
  });

  for (const tema of ['light', 'dark'] as const) {
    test(`the deal import dialog with its preview in ${tema} has no serious faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      const dialogo = await abrirImportacao(page, simulador);
      await escolher(page, 'oportunidades.csv', cp1252(ARQUIVO));
      await expect(dialogo.getByRole('button', { name: 'Importar 2' })).toBeEnabled();
      await page.screenshot({ path: `${SAIDA}/telas/importacao-oportunidades-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
    });
  }
});

// Two new customers, the old record of 11 96123-4567 with an empty name cell (its name stays), a repeated
// phone and one that cannot be a number.
const CLIENTES = [
  'Nome;Celular;Profissão',
  'João Conceição;11 97777-0001;"Arquiteta; ""sênior"""',
  ';11 96123-4567;Engenheiro',
  'Inês;11 97777-0001;',
  'Bia;123;',
  'Açucena Brandão;11 97777-0002;',
].join('\r\n');

interface ClienteNoSimulador {
  id: string;
  name: string | null;
  dados: Record<string, { valor: unknown }>;
}
const porTelefone = (simulador: Simulador, digitos: string) => simulador.gancho<ClienteNoSimulador[]>(`/__test/clientes?telefone=${digitos}`, undefined, 'GET');

test.describe('the simple customer import', () => {
  test('a Windows-1252 ";" file keeps its accents, leaves an existing name alone, reports each row left out and a repeat creates no one', async ({ page, simulador }) => {
    const importar = async () => {
      await entrar(page, simulador, { conta: BRUNO, caminho: IMPORTAR_CLIENTES });
      const dialogo = page.getByRole('dialog', { name: 'Importar clientes' });
      await escolher(page, 'clientes.csv', cp1252(CLIENTES));
      await expect(dialogo.getByText('5 linhas no arquivo. Confira para onde vai cada coluna antes de importar.')).toBeVisible();
      await expect(dialogo.getByText('Lido como Windows-1252.')).toBeVisible();
      await expect(dialogo.getByLabel('Destino da coluna Celular')).toHaveValue('telefone');
      await expect(dialogo.getByLabel('Destino da coluna Profissão')).toHaveValue('campo:profissao');
      await dialogo.getByRole('button', { name: 'Importar 5 linhas' }).click();
      return dialogo;
    };
    const dialogo = await importar();
    const resultado = dialogo.getByRole('status');
    await expect(resultado).toContainText('2 clientes criados, 1 atualizado e 4 valores gravados.');
    await expect(resultado).toContainText('2 linhas ficaram de fora:');
    await expect(resultado.getByText('Linha 4 — Celular: Telefone repetido (linha 2)')).toBeVisible();
    await expect(resultado.getByText('Linha 5 — Celular: Telefone inválido.')).toBeVisible();
    await expect(page.getByText('2 clientes criados, 1 atualizado.')).toBeVisible();

    const [joao] = await porTelefone(simulador, '5511977770001');
    expect([joao?.name, joao?.dados.profissao?.valor]).toEqual(['João Conceição', 'Arquiteta; "sênior"']);
    expect((await porTelefone(simulador, '5511977770002'))[0]?.name).toBe('Açucena Brandão');
    const [antigo] = await porTelefone(simulador, '5511961234567');
    expect([antigo?.name, antigo?.dados.profissao?.valor]).toEqual(['Otávio Ramos', 'Engenheiro']);

    await dialogo.getByRole('button', { name: 'Fechar' }).click();
    await expect(page).toHaveURL(/\/onboarding\/app\/clientes$/);

    const deNovo = await importar();
    await expect(deNovo.getByRole('status')).toContainText('0 clientes criados, 3 atualizados e 0 valores gravados.');
    expect(await porTelefone(simulador, '5511977770001')).toHaveLength(1);
  });

  for (const tema of ['light', 'dark'] as const) {
    test(`the customer import dialog with its preview in ${tema} has no serious faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      await entrar(page, simulador, { conta: BRUNO, caminho: IMPORTAR_CLIENTES });
      await escolher(page, 'clientes.csv', cp1252(CLIENTES));
      await expect(page.getByRole('button', { name: 'Importar 5 linhas' })).toBeEnabled();
      await page.screenshot({ path: `${SAIDA}/telas/importacao-clientes-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
    });
  }
});
