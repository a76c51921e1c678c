import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Sessao, ate, entrar, simulador } from './apoio.ts';

// As Excel on pt-BR Windows saves it: Windows-1252 (Latin-1 covers these letters), ";" and CRLF. The last row
// carries Otávio Ramos's phone, so it updates him rather than creating anyone.
const ARQUIVO = ['Nome;Celular', 'João Conceição;(11) 97777-0001', 'Açucena Brandão;11 97777-0002', 'Otávio R.;(11) 96123-4567', ''].join('\r\n');

const irPara = (s: Sessao, caminho: string) =>
  s.executar(`history.pushState({}, '', ${JSON.stringify(caminho)}); dispatchEvent(new PopStateEvent('popstate'));`);
const textoNaTela = (s: Sessao, texto: string) => ate(async () => (await s.texto()).includes(texto), texto);
const nomeNoSimulador = async (digitos: string) =>
  (await simulador.gancho<{ name: string | null }[]>(`/__test/clientes?telefone=${digitos}`, undefined, 'GET'))[0]?.name;

test('no executável, a importação simples de um CSV Windows-1252 com ";", escolhido pela entrada de arquivo, mantém os acentos', async () => {
  await simulador.reiniciar();
  const arquivo = join(tmpdir(), `clientes-${process.pid}.csv`);
  await writeFile(arquivo, Buffer.from(ARQUIVO, 'latin1'));
  const s = await Sessao.abrir();
  try {
    await entrar(s);
    await ate(async () => (await s.executar<string>('return location.pathname')) === '/onboarding/app/inbox', 'caixa de entrada');
    await irPara(s, '/onboarding/app/clientes/importar');
    await textoNaTela(s, 'Envie um arquivo CSV com uma linha de cabeçalho.');

    await s.digitar('input[type=file][aria-label="Escolher arquivo CSV"]', arquivo);
    await textoNaTela(s, '3 linhas no arquivo. Confira para onde vai cada coluna antes de importar.');
    await textoNaTela(s, 'Lido como Windows-1252.');
    const destinos = await s.executar<string[]>(
      `return ['Nome', 'Celular'].map((c) => document.querySelector('select[aria-label="Destino da coluna ' + c + '"]')?.value);`,
    );
    assert.deepEqual(destinos, ['nome', 'telefone']);

    await ate(() => s.executar<boolean>(`return [...document.querySelectorAll('.dialogo-rodape button')].some((b) => !b.disabled && b.textContent.trim() === 'Importar 3 linhas')`), 'Importar habilitado');
    await s.clicar('.dialogo-rodape .botao-primario');
    await textoNaTela(s, '2 clientes criados, 1 atualizado');
    assert.equal(await nomeNoSimulador('5511977770001'), 'João Conceição');
    assert.equal(await nomeNoSimulador('5511977770002'), 'Açucena Brandão');

    await s.clicar('.dialogo-rodape .botao-primario'); // Fechar
    await ate(async () => (await s.executar<string>('return location.pathname')) === '/onboarding/app/clientes', 'a lista de clientes');
    await textoNaTela(s, 'João Conceição');
    assert.ok(!(await s.texto()).includes('\uFFFD'), 'nenhum caractere ilegível na lista');
  } finally {
    await s.fechar();
  }
});
