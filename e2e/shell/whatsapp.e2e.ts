// Connecting a company's WhatsApp number from the real desktop client: the inbox's connect prompt,
// the fenced window on the stand-in's HTTPS hand-off page, and the way back to the inbox.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import {
  CA_TESTE, IGOR, ORIGEM_WEB, Sessao, TITULO_DA_CONEXAO, ate, capturar, entrar, janelaVisivel, janelasDeConexao,
  limparRelatosDaOrigem, relatosDaOrigem, simulador, wmctrl, xdotool,
} from './apoio.ts';

const BOTAO = 'section[aria-label="Conexão do WhatsApp Business"] button';
const FALHA = 'Não foi possível abrir a conexão com a Meta agora. Tente novamente em instantes.';

/** The statuses the web origin answered to a path, in order. */
const servidos = async (pedido: string) =>
  (await relatosDaOrigem<{ pedido?: string; status?: number }>()).filter((r) => r.pedido === pedido).map((r) => r.status);
const janelaDeConexao = async () => (await janelasDeConexao())[0];

/** A hand-off address issued to Ana through the API, as the platform would to any manager. */
async function passagemDaAna(): Promise<string> {
  const { accessToken } = await simulador.entrarPelaApi();
  const { url } = await simulador.pedir<{ url: string }>('POST', '/auth/passagem', { destino: 'conectar-whatsapp' }, { Authorization: `Bearer ${accessToken}` });
  return url;
}

describe('conexão do WhatsApp pelo cliente desktop', { skip: !ORIGEM_WEB || !CA_TESTE ? 'não é um build de teste com origem web HTTPS' : false }, () => {
  let s: Sessao;

  before(async () => {
    await simulador.reiniciar();
    s = await Sessao.abrir();
    await entrar(s, IGOR);
    await ate(async () => (await s.texto()).includes('Conecte o WhatsApp Business'), 'pedido de conexão na caixa de entrada', 90_000);
    await capturar(await janelaVisivel(), 'shell-whatsapp-pedido');
  });

  after(async () => {
    await s?.fechar();
  });

  test('sem a passagem, o aviso de erro aparece, nenhuma janela abre e o botão volta a funcionar', async () => {
    await simulador.falhas({ erro5xx: { vezes: 1, prefixo: '/auth/passagem' } });
    await s.clicar(BOTAO);
    await ate(async () => (await s.texto()).includes(FALHA), 'aviso de erro');
    await ate(async () => !(await s.executar<boolean>(`return document.querySelector('${BOTAO}').disabled`)), 'botão livre');
    assert.equal(await janelaDeConexao(), undefined);
  });

  test('a janela cercada abre na passagem, o cadastro conclui, a janela fecha sozinha e a caixa mostra as conversas', async () => {
    await limparRelatosDaOrigem();
    await s.clicar(BOTAO);
    const janela = await ate(janelaDeConexao, 'janela de conexão', 30_000);
    await ate(async () => (await servidos('/passagem')).length === 1, 'página de passagem', 30_000);
    assert.deepEqual(await servidos('/passagem'), [200]);
    // Painted and settled: the page's own button has the focus by then.
    await capturar(janela, 'shell-whatsapp-passagem');

    await simulador.esquecerRequisicoes();
    await xdotool('windowactivate', '--sync', janela, 'key', 'Return');
    await ate(async () => (await servidos('/passagem/concluir')).length > 0, 'cadastro concluído');
    await ate(async () => (await janelaDeConexao()) === undefined, 'janela fechada sozinha');

    await ate(async () => (await s.texto()).includes('Restaurante Sabor Mineiro'), 'conversas da Ipê na caixa', 90_000);
    assert.equal((await s.texto()).includes('Conecte o WhatsApp Business'), false);
    // The record is not polled while disconnected: this read came from the shell's event.
    const lidas = await simulador.requisicoes('/whatsapp/connection');
    assert.ok(lidas.some((r) => r.metodo === 'GET' && r.caminho === '/whatsapp/connection'), JSON.stringify(lidas));
  });

  test('um endereço de passagem já usado é recusado, e o token não vai para o log do simulador', async () => {
    const url = await passagemDaAna();
    await limparRelatosDaOrigem();
    for (const status of [200, 410]) {
      assert.deepEqual(await s.chamar('abrir_conexao_whatsapp', { url }), { valor: null });
      await ate(async () => (await servidos('/passagem')).includes(status), `passagem respondida com ${status}`, 30_000);
      await ate(janelaDeConexao, 'janela de conexão');
      if (status === 410) await capturar((await janelaDeConexao())!, 'shell-whatsapp-passagem-usada');
      await wmctrl('-c', TITULO_DA_CONEXAO);
      await ate(async () => (await janelaDeConexao()) === undefined, 'janela fechada');
    }
    assert.deepEqual(await servidos('/passagem'), [200, 410]);
    const log = await readFile(process.env.VORLANE_LOG_DO_SIMULADOR!, 'utf8');
    assert.ok(log.includes('[web] GET /passagem 410'), 'o log do simulador não registrou a passagem');
    assert.equal(log.includes(new URL(url).searchParams.get('token')!), false);
  });
});
