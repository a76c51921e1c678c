import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ANA, Sessao, ate, clicar, entrar, irPara, simulador, vigiarPolitica, violacoes } from './apoio.ts';

const textoNaTela = (s: Sessao, texto: string, dentro = 'body') =>
  ate(() => s.executar<boolean>('return [...document.querySelectorAll(arguments[1])].some((d) => d.innerText.includes(arguments[0]))', texto, dentro), texto);

interface Guardado {
  phoneNumber: string;
  metadata: Record<string, unknown>;
}
const guardado = (id: string) => simulador.gancho<Guardado>(`/__test/clientes/${id}`, undefined, 'GET');

const BUSCA = 'input[placeholder="Buscar por nome ou telefone"]';
const LINHA = '[role=row][aria-label="Otávio Ramos"]';

async function buscarPeloNumero(s: Sessao) {
  await s.digitar(BUSCA, '961234567');
  await s.elemento(LINHA);
}

test('no executável, o cliente achado pelo número guardado sem "+" tem só o e-mail editado, e a nota do registro 360 segue depois de recarregar', async () => {
  await simulador.reiniciar();
  const s = await Sessao.abrir();
  try {
    await entrar(s, ANA);
    await ate(async () => (await s.executar<string>('return location.pathname')).startsWith('/onboarding/app/'), 'o aplicativo aberto');
    await irPara(s, '/onboarding/app/clientes');
    await vigiarPolitica(s);
    await buscarPeloNumero(s);

    // The row menu redraws while the list loads: open it until its items are there.
    await ate(async () => {
      if (await s.executar<boolean>(`return [...document.querySelectorAll('[role=menuitem]')].some((i) => i.textContent.trim() === 'Editar contato')`)) return true;
      await clicar(s, 'Ações de Otávio Ramos');
      return false;
    }, 'o menu da linha aberto');
    await clicar(s, 'Editar contato', '[role=menu]');
    const email = '[role=dialog] input[type=email]';
    await ate(async () => (await s.executar<string>('return document.querySelector(arguments[0])?.value', email)) === 'otavio.ramos@example.com', 'o e-mail guardado no formulário');
    // Control+A then Backspace, as a person replaces the seed's e-mail.
    await s.digitar(email, '\uE009a\uE000\uE003');
    await s.digitar(email, 'otavio@example.com');
    await ate(async () => (await s.executar<string>('return document.querySelector(arguments[0]).value', email)) === 'otavio@example.com', 'o e-mail novo no formulário');
    await clicar(s, 'Salvar alterações', '[role=dialog]');
    await ate(async () => !(await s.executar<boolean>('return Boolean(document.querySelector("[role=dialog]"))')), 'o formulário fechado');
    assert.deepEqual(await violacoes(s), []);

    await s.recarregar();
    await vigiarPolitica(s);
    await buscarPeloNumero(s);
    await s.clicar(`${LINHA} [role=cell]`);
    // The customer's panel: beside the list on a wide window, a drawer on a narrow one.
    await textoNaTela(s, 'otavio@example.com', 'aside[aria-label="Ficha do cliente"], [role=dialog]');
    const depois = await guardado('cli-antigo');
    assert.equal(depois.phoneNumber, '5511961234567');
    assert.equal(depois.metadata.email, 'otavio@example.com');

    await clicar(s, 'Ficha completa');
    await ate(async () => (await s.executar<string>('return location.pathname')) === '/onboarding/app/clientes/cli-antigo', 'o registro 360');
    await clicar(s, 'Histórico', '[role=tablist]');
    const nota = 'Ligar só pela manhã <b>urgente</b>';
    await s.digitar('form[aria-label="Nota interna"] textarea', nota);
    await clicar(s, 'Salvar nota', 'form[aria-label="Nota interna"]');
    await textoNaTela(s, 'Nota registrada.');
    assert.deepEqual(await violacoes(s), []);

    await s.recarregar();
    await vigiarPolitica(s);
    await textoNaTela(s, nota, 'section[aria-label="Histórico"]');
    await textoNaTela(s, 'Nota interna · Ana Souza', 'section[aria-label="Histórico"]');
    assert.equal(await s.executar<number>('return document.querySelectorAll(\'section[aria-label="Histórico"] b\').length'), 0);
    assert.deepEqual(await violacoes(s), []);
  } finally {
    await s.fechar();
  }
});
