import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ANA, BRUNO, Sessao, ate, clicar, entrar, irPara, simulador, vigiarPolitica, violacoes } from './apoio.ts';

const textoNaTela = (s: Sessao, texto: string, prazoMs?: number) =>
  ate(async () => (await s.texto()).includes(texto), texto, prazoMs);

const etapaNoSimulador = async (id: string) =>
  (await simulador.gancho<{ stageId: string }>(`/__test/crm/oportunidades/${id}`, undefined, 'GET')).stageId;

/** Whether a column of the board holds the card with that name. */
const naColuna = (s: Sessao, etapa: string, nome: string) =>
  s.executar<boolean>(
    `const [etapa, nome] = arguments;
     const coluna = document.querySelector('section.crm-coluna[aria-label="' + etapa + '"]');
     return [...(coluna?.querySelectorAll('button') ?? [])].some((b) => b.textContent.trim() === nome);`,
    etapa,
    nome,
  );

async function entrarNoApp(s: Sessao, conta = BRUNO) {
  await entrar(s, conta);
  await ate(async () => (await s.executar<string>('return location.pathname')).startsWith('/onboarding/app/'), 'o aplicativo aberto');
}

test('no executável, o gestor move uma oportunidade pelo menu do cartão e ela segue na nova etapa depois de recarregar', async () => {
  await simulador.reiniciar();
  const s = await Sessao.abrir();
  try {
    await entrarNoApp(s);
    await irPara(s, '/onboarding/app/crm/pipeline');
    await vigiarPolitica(s);
    await ate(() => naColuna(s, 'Novo contato', 'Home office'), 'o cartão em Novo contato');

    // The menu redraws while the board loads: open it until its items are there.
    await ate(async () => {
      if (await s.executar<boolean>(`return [...document.querySelectorAll('[role=menuitem]')].some((i) => i.textContent.trim() === 'Contrato')`)) return true;
      await clicar(s, 'Ações de Home office');
      return false;
    }, 'o menu do cartão aberto');
    await clicar(s, 'Contrato', '[role=menu]');
    await ate(() => naColuna(s, 'Contrato', 'Home office'), 'o cartão em Contrato');
    await ate(async () => (await etapaNoSimulador('op-3')) === 'etp-contrato', 'a etapa guardada');
    assert.deepEqual(await violacoes(s), []);

    await s.recarregar();
    await ate(() => naColuna(s, 'Contrato', 'Home office'), 'o cartão em Contrato depois de recarregar');
    assert.equal(await naColuna(s, 'Novo contato', 'Home office'), false);
    await vigiarPolitica(s);
    assert.deepEqual(await violacoes(s), []);
  } finally {
    await s.fechar();
  }
});

/** Messages sent or scheduled to a customer (the app's own calls, such as reminders, are not). */
async function enviosAoCliente() {
  const todas = [...(await simulador.requisicoes('/whatsapp/messages')), ...(await simulador.requisicoes('/conversations'))];
  return todas.filter((r) => r.metodo === 'POST' && (r.caminho.startsWith('/whatsapp/messages') || r.caminho.endsWith('/envios-programados'))).length;
}

test('no executável, a gestora marca a perda pela gaveta, espera a análise e valida o diagnóstico, sem nada enviado ao cliente', async () => {
  await simulador.reiniciar();
  const s = await Sessao.abrir();
  try {
    await entrarNoApp(s, ANA);
    const antes = await enviosAoCliente();
    await irPara(s, '/onboarding/app/crm/oportunidades?abrir=op-1');
    await vigiarPolitica(s);
    await clicar(s, 'Perder', '[role=dialog]');

    // A native select, changed as React listens for it.
    await ate(
      () =>
        s.executar<boolean>(`
          const select = [...document.querySelectorAll('[role=dialog] select')]
            .find((el) => [...el.options].some((o) => o.text === 'Preço acima do orçamento'));
          if (!select) return false;
          const opcao = [...select.options].find((o) => o.text === 'Preço acima do orçamento');
          Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(select, opcao.value);
          select.dispatchEvent(new Event('change', { bubbles: true }));
          return select.value === opcao.value;`),
      'o motivo escolhido',
    );
    await clicar(s, 'Marcar como perdida', '[role=dialog]');
    await textoNaTela(s, 'Oportunidade marcada como perdida.');

    const casos = await simulador.gancho<{ id: string; oportunidadeId: string }[]>('/__test/perdas/casos', undefined, 'GET');
    const caso = casos.filter((c) => c.oportunidadeId === 'op-1').at(-1);
    assert.ok(caso, 'o caso de perda aberto');
    await irPara(s, `/onboarding/app/crm/perdas?area=casos&caso=${caso.id}`);
    // The stand-in's analysis runs on its own timers; the screen follows without a reload.
    await textoNaTela(s, 'Resumo factual', 40_000);

    await clicar(s, 'Revisar análise');
    await clicar(s, 'Salvar revisão', 'form.perdas-formulario');
    await textoNaTela(s, 'Revisão salva.');
    await ate(
      () => s.executar<boolean>(`return [...document.querySelectorAll('*')].some((el) => el.children.length === 0 && el.textContent.trim() === 'Revisada')`),
      'o caso revisado',
    );
    assert.equal(await enviosAoCliente(), antes);
    assert.deepEqual(await violacoes(s), []);
  } finally {
    await s.fechar();
  }
});
