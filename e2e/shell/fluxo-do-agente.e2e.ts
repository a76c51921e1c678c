import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ANA, API, Sessao, ate, clicar, entrar, simulador, vigiarPolitica, violacoes } from './apoio.ts';

/** A new agent whose flow is a lone start step, made through the API before the app signs in. */
async function agenteComInicio(): Promise<string> {
  const { accessToken } = await simulador.entrarPelaApi(ANA);
  const r = await fetch(`${API}/agents`, {
    method: 'POST',
    headers: { authorization: `Bearer ${accessToken}`, 'content-type': 'application/json' },
    body: JSON.stringify({
      name: 'Fluxo no desktop',
      flow: { nodes: [{ id: 'ini', type: 'inicio_canal', position: { x: 40, y: 320 }, data: { canais: ['whatsapp'] } }], edges: [] },
    }),
  });
  assert.ok(r.ok, `agente criado: ${r.status}`);
  return ((await r.json()) as { id: string }).id;
}

const posicao = (s: Sessao, etapa: string) =>
  s.executar<string>(`return document.querySelector('[data-etapa-id="${etapa}"]').closest('.react-flow__node').style.transform`);

test('no executável, o fluxo do agente recebe uma etapa, uma ligação, um arrasto e um texto, e volta igual depois de recarregar', async () => {
  await simulador.reiniciar();
  const id = await agenteComInicio();
  const s = await Sessao.abrir();
  try {
    await entrar(s);
    await ate(async () => (await s.executar<string>('return location.pathname')) === '/onboarding/app/inbox', 'caixa de entrada');
    await s.executar(`localStorage.setItem('vorlane:tour-editor-de-fluxo:v1', 'visto');
      history.pushState({}, '', '/onboarding/app/agentes/${id}/fluxo'); dispatchEvent(new PopStateEvent('popstate'));`);
    await vigiarPolitica(s);
    await ate(async () => (await s.texto()).includes('1 etapa'), 'editor aberto');

    await clicar(s, 'Adicionar etapa');
    await clicar(s, 'Enviar uma mensagem');
    await ate(async () => (await s.texto()).includes('2 etapas'), 'etapa acrescentada');
    const nova = await s.executar<string>(`return [...document.querySelectorAll('[data-etapa-id]')].map((e) => e.dataset.etapaId).find((i) => i !== 'ini')`);

    // A drag by the card's name: pointer down, moves on the window, up.
    const antes = await posicao(s, nova);
    await s.executar(
      `const nome = document.querySelector('[data-etapa-id="${nova}"] .cartao-nome');
       const r = nome.getBoundingClientRect();
       const em = (tipo, dx, alvo) => alvo.dispatchEvent(new MouseEvent(tipo, { bubbles: true, cancelable: true, view: window, button: 0, buttons: tipo === 'mouseup' ? 0 : 1, clientX: r.x + 10 + dx, clientY: r.y + 8 + dx / 4 }));
       em('mousedown', 0, nome);
       for (let i = 1; i <= 20; i++) em('mousemove', i * 15, nome);
       em('mouseup', 300, nome);`,
    );
    await ate(async () => (await posicao(s, nova)) !== antes, 'cartão arrastado');
    const arrastado = await posicao(s, nova);

    await clicar(s, 'Saída (sem ligação)', '[data-etapa-id="ini"]');
    await ate(async () => (await s.texto()).includes('Clique na entrada de outra etapa para ligar'), 'ligação armada');
    await clicar(s, 'Entrada', `[data-etapa-id="${nova}"]`);
    await ate(async () => (await s.texto()).includes('2 etapas · 1 ligação'), 'etapas ligadas');

    await clicar(s, 'Configurar etapa', `[data-etapa-id="${nova}"]`);
    await s.digitar('section[aria-label="Configuração da etapa"] textarea', ' Bem-vindo ao desktop.');
    await clicar(s, 'Salvar fluxo');
    await ate(async () => (await s.texto()).includes('Tudo salvo'), 'fluxo salvo');
    assert.deepEqual(await violacoes(s), []);

    await s.recarregar();
    await ate(async () => (await s.texto()).includes('2 etapas · 1 ligação'), 'fluxo reaberto');
    await vigiarPolitica(s);
    assert.match(await s.executar<string>(`return document.querySelector('[data-etapa-id="${nova}"]').textContent`), /Bem-vindo ao desktop\./);
    assert.equal(await posicao(s, nova), arrastado);
    assert.equal(await s.executar<string>(`return document.querySelector('[data-etapa-id="ini"] .cartao-botao-saida').textContent`), 'Saída');
    assert.deepEqual(await violacoes(s), []);
  } finally {
    await s.fechar();
  }
});
