import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Sessao, ate, entrar, irPara, simulador } from './apoio.ts';

// As Excel on pt-BR Windows saves it: Windows-1252 (Latin-1 covers these letters), ";" and CRLF. The last row
// carries Otávio Ramos's phone, so it updates him rather than creating anyone.
const ARQUIVO = ['Nome;Celular', 'João Conceição;(11) 97777-0001', 'Açucena Brandão;11 97777-0002', 'Otávio R.;(11) 96123-4567', ''].join('\r\n');

const textoNaTela = (s: Sessao, texto: string) => ate(async () => (await s.texto()).includes(texto), texto);
const guardadoNoSimulador = async (digitos: string) =>
  (await simulador.gancho<{ name: string | null; etiquetas: string[] }[]>(`/__test/clientes?telefone=${digitos}`, undefined, 'GET'))[0];
const nomeNoSimulador = async (digitos: string) => (await guardadoNoSimulador(digitos))?.name;
/** Clicks, as the user does, the element of `css` whose text is `texto` (WebDriver finds by CSS only). */
async function clicarNoTexto(s: Sessao, css: string, texto: string) {
  await ate(
    () => s.executar<boolean>(
      `const e = [...document.querySelectorAll(${JSON.stringify(css)})].find((x) => x.textContent.trim() === ${JSON.stringify(texto)} && !x.disabled);
       if (e) e.setAttribute('data-alvo-e2e', ''); return Boolean(e);`,
    ),
    texto,
  );
  await s.clicar('[data-alvo-e2e]');
  await s.executar(`document.querySelector('[data-alvo-e2e]')?.removeAttribute('data-alvo-e2e')`);
}

test('no executável, a importação simples de um CSV Windows-1252 com ";", escolhido pela entrada de arquivo, mantém os acentos, e os importados são etiquetados em massa', async () => {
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

    // The two new customers, fixed in bulk: selected and tagged together.
    await clicarNoTexto(s, 'button', 'Mais ações');
    await clicarNoTexto(s, '[role=menuitem]', 'Selecionar vários');
    for (const nome of ['João Conceição', 'Açucena Brandão']) await s.clicar(`input[type=checkbox][aria-label="Selecionar ${nome}"]`);
    await textoNaTela(s, '2 selecionados');
    await clicarNoTexto(s, '[role=toolbar] button', 'Etiquetar selecionados');
    await textoNaTela(s, 'Etiquetar 2 clientes');
    await ate(
      () => s.executar<boolean>(`
        const campo = document.querySelector('[role=dialog] select');
        const vip = campo && [...campo.options].find((o) => o.textContent.trim() === 'VIP');
        if (!vip) return false;
        // React hears a change only through the native setter.
        Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(campo, vip.value);
        campo.dispatchEvent(new Event('change', { bubbles: true }));
        return true;`),
      'a etiqueta VIP na lista',
    );
    await clicarNoTexto(s, '[role=dialog] button', 'Aplicar em 2');
    await textoNaTela(s, '2 receberam a etiqueta · 0 já estavam assim · 0 falharam');
    for (const digitos of ['5511977770001', '5511977770002']) assert.ok((await guardadoNoSimulador(digitos))?.etiquetas.includes('etq-vip'), `etiqueta de ${digitos}`);
  } finally {
    await s.fechar();
  }
});
