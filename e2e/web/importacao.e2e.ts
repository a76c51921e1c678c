import type { Page } from '@playwright/test';
import { BRUNO, entrar, expect, faltasGraves, SAIDA, test, type Simulador } from './apoio';

const LISTA = '/onboarding/app/crm/oportunidades';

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
    test(`the import dialog with its preview in ${tema} has no serious faults`, async ({ page, simulador }) => {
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
