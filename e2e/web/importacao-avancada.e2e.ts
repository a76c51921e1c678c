import { readFile } from 'node:fs/promises';
import type { Page } from '@playwright/test';
import { BRUNO, entrar, expect, faltasGraves, SAIDA, test, type Simulador } from './apoio';

const CLIENTES = '/onboarding/app/clientes';

// As Excel on pt-BR Windows saves it: Windows-1252, ";" and CRLF. A quoted address over two lines, the old
// record of 11 96123-4567, and three rows that cannot go in (no number, a number too short, a repeat).
const ARQUIVO = [
  'Nome;Celular;Profissão;Endereço',
  'Conceição Araújo;11 97777-0101;Arquiteta;"Rua das Acácias, 10\r\nApto 3"',
  'João Brandão;11 97777-0102;;',
  'Otávio Ramos;11 96123-4567;Engenheiro;',
  'Caio;;;',
  'Bia;123;;',
  'Duda;11 97777-0101;;',
  'Inês Gonçalves;11 97777-0103;;',
].join('\r\n');
// The same people exported by a tool that drops accents: updating them must not take their names' accents.
const SEM_ACENTOS = ['Nome;Celular', 'Conceicao Araujo;11 97777-0101', 'Otavio Ramos;11 96123-4567'].join('\r\n');
const cp1252 = (texto: string) => Buffer.from(texto, 'latin1');

const porTelefone = async (simulador: Simulador, digitos: string) =>
  (await simulador.gancho<{ name: string | null }[]>(`/__test/clientes?telefone=${digitos}`, undefined, 'GET'))[0]?.name;

async function abrirAssistente(page: Page) {
  await page.getByRole('button', { name: 'Mais ações' }).click();
  await page.getByRole('menuitem', { name: 'Importação avançada' }).click();
  return page.getByRole('dialog', { name: 'Importação avançada' });
}

/** Steps 1 to 4 with the default rules; the dialog then shows the review. */
async function ateARevisao(page: Page, nome: string, bytes: Buffer) {
  const dialogo = await abrirAssistente(page);
  await dialogo.getByLabel('Escolher arquivo CSV').setInputFiles({ name: nome, mimeType: 'text/csv', buffer: bytes });
  await expect(dialogo.getByLabel('Destino da coluna Celular')).toHaveValue('telefone');
  await dialogo.getByRole('button', { name: 'Continuar' }).click();
  await expect(dialogo.getByRole('heading', { name: 'Prévia da normalização' })).toBeVisible();
  const preparado = page.waitForResponse((r) => r.request().method() === 'POST' && r.url().endsWith('/dados-do-cliente/clientes/importacoes'));
  await dialogo.getByRole('button', { name: 'Revisar' }).click();
  const { id } = (await (await preparado).json()) as { id: string };
  await expect(dialogo.getByText('Nada foi escrito ainda.', { exact: false })).toBeVisible();
  return { dialogo, id };
}

test.describe('the advanced customer import', () => {
  test('a Windows-1252 file through the five steps runs on the platform, is listed done, reports its rows, and a repeat keeps names', async ({ page, simulador }) => {
    await entrar(page, simulador, { conta: BRUNO, caminho: CLIENTES });
    const dialogo = await abrirAssistente(page);
    await expect(dialogo.getByText('Clientes a partir de um CSV, com revisão antes de escrever')).toBeVisible();
    await dialogo.getByLabel('Escolher arquivo CSV').setInputFiles({ name: 'CLIENTES.CSV', mimeType: 'application/octet-stream', buffer: cp1252(ARQUIVO) });

    await expect(dialogo.getByText('7 linhas · separador “;” · Windows-1252. Confira para onde vai cada coluna — a sugestão é por nome, e você decide.')).toBeVisible();
    await expect(dialogo.getByRole('cell', { name: 'Conceição Araújo' })).toBeVisible();
    await expect(dialogo.getByLabel('Destino da coluna Profissão')).toHaveValue('campo:profissao');
    await expect(
      dialogo.getByText('Nas primeiras linhas: Celular: Sem telefone. (linhas 5) · Celular: Telefone inválido. (linhas 6) · Celular: Telefone repetido (linha 2) (linhas 7)'),
    ).toBeVisible();
    await dialogo.getByRole('button', { name: 'Continuar' }).click();

    await expect(dialogo.getByText('11 97777-0101 → +5511977770101').first()).toBeVisible();
    await expect(dialogo.getByText('(vazio) → Sem telefone.')).toBeVisible();
    await dialogo.getByRole('button', { name: 'Revisar' }).click();

    await expect(dialogo.getByText('3 clientes novos serão criados; 1 existente será atualizado. 3 linhas inválidas ficam de fora. Nada foi escrito ainda.')).toBeVisible();
    expect(await porTelefone(simulador, '5511977770101')).toBeUndefined();
    await dialogo.getByRole('button', { name: 'Importar 4 linhas' }).click();

    await expect(dialogo.getByRole('status')).toHaveText('100% · Importação concluída.');
    await expect(dialogo.getByRole('progressbar', { name: 'Progresso da importação' })).toHaveAttribute('aria-valuenow', '100');
    await expect(dialogo.getByRole('definition')).toHaveText(['3', '1', '0', '3', '0']);
    await expect(dialogo.getByRole('row', { name: /^7 Inválida/ })).toContainText('Telefone repetido (linha 2)');

    const baixou = page.waitForEvent('download');
    await dialogo.getByRole('button', { name: 'Relatório' }).click();
    const download = await baixou;
    expect(download.suggestedFilename()).toBe('relatorio-da-importacao.csv');
    const bytes = await readFile(await download.path());
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    expect(bytes.toString('utf8').slice(1).split('\r\n')).toEqual([
      'Linha;Resultado;Motivo;Nome;Celular;Profissão;Endereço',
      '5;Inválida;Celular: Sem telefone.;Caio;;;',
      '6;Inválida;Celular: Telefone inválido.;Bia;123;;',
      '7;Inválida;Celular: Telefone repetido (linha 2);Duda;11 97777-0101;;',
      '',
    ]);

    await dialogo.getByRole('button', { name: 'Fechar', exact: true }).click();
    await expect(page).toHaveURL(/\/onboarding\/app\/clientes$/);
    await expect(page.getByText('Conceição Araújo').first()).toBeVisible();

    await page.getByRole('button', { name: 'Mais ações' }).click();
    await page.getByRole('menuitem', { name: 'Importações' }).click();
    const lista = page.getByRole('dialog', { name: 'Importações' });
    const item = lista.getByRole('listitem').filter({ hasText: 'CLIENTES.CSV' });
    await expect(item).toContainText('7 linhas · 3 criados, 1 atualizado, 0 ignorados, 3 inválidas, 0 com falha');
    await expect(item.getByText('Concluída', { exact: true })).toBeVisible();
    await lista.getByRole('button', { name: 'Fechar' }).click();

    const { dialogo: deNovo } = await ateARevisao(page, 'sem-acentos.csv', Buffer.from(SEM_ACENTOS));
    await expect(deNovo.getByText('0 clientes novos serão criados; 2 existentes serão atualizados. Nada foi escrito ainda.')).toBeVisible();
    await deNovo.getByRole('button', { name: 'Importar 2 linhas' }).click();
    await expect(deNovo.getByRole('status')).toHaveText('100% · Importação concluída.');
    expect([await porTelefone(simulador, '5511977770101'), await porTelefone(simulador, '5511961234567')]).toEqual(['Conceição Araújo', 'Otávio Ramos']);
  });

  test('cancelling stops after the batch under way and keeps what entered', async ({ page, simulador }) => {
    await simulador.gancho('/__test/importacoes/ritmo', { automatico: false });
    const linhas = Array.from({ length: 450 }, (_, i) => `Cliente ${i + 1};11 97${String(i + 1).padStart(7, '0')}`);
    await entrar(page, simulador, { conta: BRUNO, caminho: CLIENTES });
    const { dialogo, id } = await ateARevisao(page, 'grande.csv', Buffer.from(['Nome;Celular', ...linhas].join('\r\n')));
    await dialogo.getByRole('button', { name: 'Importar 450 linhas' }).click();
    await expect(dialogo.getByRole('status')).toHaveText('0% · Importando no servidor…');
    await expect(dialogo.getByText('Pode fechar esta janela: a importação continua no servidor e aparece em “Importações” quando você voltar.')).toBeVisible();
    await expect(dialogo.getByRole('button', { name: 'Fechar (continua no servidor)' })).toBeVisible();

    await simulador.gancho(`/__test/importacoes/${id}/passo`);
    await expect(dialogo.getByRole('status')).toHaveText('44% · Importando no servidor…');
    await dialogo.getByRole('button', { name: 'Cancelar o restante' }).click();
    await expect(dialogo.getByRole('button', { name: 'Cancelando…' })).toBeDisabled();
    await expect(dialogo.getByRole('status')).toHaveText('44% · Cancelando após o lote atual…');
    await simulador.gancho(`/__test/importacoes/${id}/passo`);
    await expect(dialogo.getByRole('status')).toHaveText('89% · Cancelada — o que já tinha entrado permanece.');
    await expect(dialogo.getByRole('definition').first()).toHaveText('400');
    expect([await porTelefone(simulador, '5511970000400'), await porTelefone(simulador, '5511970000401')]).toEqual(['Cliente 400', undefined]);
    await expect(dialogo.getByRole('button', { name: 'Fechar', exact: true })).toBeVisible();
  });

  for (const tema of ['light', 'dark'] as const) {
    test(`the five steps and the list of imports in ${tema} have no serious faults`, async ({ page, simulador }) => {
      await page.emulateMedia({ colorScheme: tema });
      await page.addInitScript((valor) => localStorage.setItem('vorlane.pref.theme', valor), tema);
      await entrar(page, simulador, { conta: BRUNO, caminho: CLIENTES });
      const dialogo = await abrirAssistente(page);
      await dialogo.getByLabel('Escolher arquivo CSV').setInputFiles({ name: 'clientes.csv', mimeType: 'text/csv', buffer: cp1252(ARQUIVO) });
      await expect(dialogo.getByLabel('Destino da coluna Celular')).toHaveValue('telefone');
      await page.screenshot({ path: `${SAIDA}/telas/importacao-avancada-mapeamento-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
      await dialogo.getByRole('button', { name: 'Continuar' }).click();
      await expect(dialogo.getByRole('heading', { name: 'Prévia da normalização' })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/importacao-avancada-regras-${tema}.png`, fullPage: true });
      expect(await faltasGraves(page)).toEqual([]);
      await dialogo.getByRole('button', { name: 'Revisar' }).click();
      await dialogo.getByRole('button', { name: 'Importar 4 linhas' }).click();
      await expect(dialogo.getByRole('status')).toHaveText('100% · Importação concluída.');
      await page.screenshot({ path: `${SAIDA}/telas/importacao-avancada-importacao-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
      await dialogo.getByRole('button', { name: 'Fechar', exact: true }).click();
      await page.getByRole('button', { name: 'Mais ações' }).click();
      await page.getByRole('menuitem', { name: 'Importações' }).click();
      await expect(page.getByRole('dialog', { name: 'Importações' }).getByText('Concluída', { exact: true })).toBeVisible();
      await page.screenshot({ path: `${SAIDA}/telas/importacoes-${tema}.png` });
      expect(await faltasGraves(page)).toEqual([]);
    });
  }
});
