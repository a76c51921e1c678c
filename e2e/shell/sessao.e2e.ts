import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Sessao, ate, entrar, esperar, janelasVisiveis, janelaVisivel, simulador, wmctrl } from './apoio.ts';

test('dentro do shell, a pessoa entra com senha e código, o espaço de trabalho abre a 1560 × 1000 e a sessão volta após reiniciar', async () => {
  await simulador.reiniciar();
  const s1 = await Sessao.abrir();
  try {
    await entrar(s1);
    await ate(async () => (await s1.executar<string>('return location.pathname')) === '/onboarding/app/inbox', 'caixa de entrada');
    await ate(async () => {
      const [l, a] = await s1.executar<[number, number]>('return [innerWidth, innerHeight]');
      return l === 1560 && a === 1000;
    }, 'janela do espaço de trabalho em 1560 × 1000');
    // "Manter conectado": the refresh token sits in the Secret Service, not in page storage.
    const guardado = await s1.chamar<{ valor: unknown }>('secure_session_get');
    assert.equal(typeof guardado.valor, 'string');
    const emArmazenamento = await s1.executar<string>('return JSON.stringify({ ...localStorage, ...sessionStorage })');
    assert.ok(!emArmazenamento.includes(guardado.valor as string), 'o token de renovação vazou para o armazenamento da página');
  } finally {
    await s1.fechar();
  }

  const s2 = await Sessao.abrir();
  try {
    await ate(async () => (await s2.executar<string>('return location.pathname')) === '/onboarding/app/inbox', 'sessão restaurada');
    assert.ok(!(await s2.texto()).includes('Que bom te ver de novo.'));
  } finally {
    await s2.fechar();
  }
});

test('com a janela escondida na bandeja, a presença segue batendo a cada 45 s', async () => {
  await simulador.reiniciar();
  const s = await Sessao.abrir();
  try {
    await entrar(s);
    await ate(async () => (await s.executar<string>('return location.pathname')) === '/onboarding/app/inbox', 'caixa de entrada');
    await janelaVisivel();
    await wmctrl('-c', 'Vorlane');
    await ate(async () => (await janelasVisiveis()).length === 0, 'janela escondida');
    assert.equal(await s.executar<string>('return document.visibilityState'), 'hidden');
    await simulador.esquecerRequisicoes();
    // Two intervals and some slack: a page that stopped its timers while hidden sends none.
    await esperar(100_000);
    const vistas = await simulador.requisicoes('/presence/heartbeat');
    const batidas = vistas.filter((r) => r.metodo === 'POST' && r.status !== null && r.status < 300);
    assert.ok(batidas.length >= 2, `batidas vistas: ${batidas.length}`);
  } finally {
    await s.fechar();
  }
});
