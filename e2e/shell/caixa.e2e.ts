import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Sessao, abrirConversa, ate, ativarBandeja, entrar, esperar, itemDaBandeja, janelasVisiveis, janelaVisivel, simulador, wmctrl } from './apoio.ts';

/** The navigation badge's count of conversations with unread messages (0 without a badge). */
const selo = (s: Sessao) =>
  s.executar<number>(`
    const nav = document.querySelector('nav[aria-label="Atendimento"]');
    const m = nav?.textContent.match(/\\((\\d+) não lidas\\)/);
    return m ? Number(m[1]) : 0;`);

const marcacoesDeLeitura = async (id: string) =>
  (await simulador.requisicoes('/conversations')).filter(
    (r) => r.metodo === 'POST' && r.caminho === `/conversations/${id}/read`,
  ).length;

test('escondida na bandeja, a mensagem que chega não é marcada como lida e conta no selo; mostrar a janela a marca', async () => {
  await simulador.reiniciar();
  const s = await Sessao.abrir();
  try {
    await entrar(s);
    await ate(async () => (await s.executar<string>('return location.pathname')) === '/onboarding/app/inbox', 'caixa de entrada');
    await abrirConversa(s, 'conv-7');
    const antes = await ate(async () => (await selo(s)) || undefined, 'selo com as não lidas da semente');
    const bandeja = await itemDaBandeja(s.pid);

    await wmctrl('-c', 'Vorlane');
    await ate(async () => (await janelasVisiveis()).length === 0, 'janela escondida');
    await simulador.esquecerRequisicoes();
    await simulador.clienteEscreve('conv-7', 'Conseguem entregar antes do Natal?');
    await ate(async () => (await selo(s)) === antes + 1, 'o selo conta a mensagem nova');
    // Long enough for a read mark that should not happen to have gone out.
    await esperar(2000);
    assert.equal(await marcacoesDeLeitura('conv-7'), 0, 'marcada como lida com a janela escondida');
    assert.equal(await selo(s), antes + 1);

    await ativarBandeja(bandeja);
    await janelaVisivel();
    await ate(async () => (await marcacoesDeLeitura('conv-7')) === 1, 'marcada como lida ao mostrar a janela');
    await ate(async () => (await selo(s)) === antes, 'o selo volta');
  } finally {
    await s.fechar();
  }
});
