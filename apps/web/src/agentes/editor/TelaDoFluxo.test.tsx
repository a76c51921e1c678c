import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { abrir, lembrarSessao, sessaoComPapel } from '../../testes/aplicacao';
import { API, servidor, usarServidor } from '../../testes/servidor';
import { aplicarModelo, modelos, nomeDaEtapa, type AgentFlow } from '../fluxo';
import { prepararCanvasNoJsdom } from './canvasNoJsdom';
import { CHAVE_DO_TOUR } from './tour';

usarServidor();
beforeAll(prepararCanvasNoJsdom);
beforeEach(() => localStorage.setItem(CHAVE_DO_TOUR, 'visto'));

// The engine's own template: it passes validation and the guaranteed-mode check.
const pesquisa = modelos.find((m) => m.id === 'pesquisa-satisfacao')!;
const fluxoBom = aplicarModelo({ nodes: [], edges: [] }, pesquisa, { instancia: 't' }).fluxo;
const mensagem = fluxoBom.nodes.find((e) => e.type === 'enviar_mensagem')!;

interface Pedido {
  corpo: { flow: AgentFlow; confirmarModoGarantido?: boolean };
}

/** The agent's read and its PATCHes; `responder` answers each PATCH (it may hold it). */
function agente(campos: Record<string, unknown>, responder: (p: Pedido, n: number) => Response | Promise<Response> = () => HttpResponse.json({ id: 'a1', name: 'Lia', ...campos })) {
  const pedidos: Pedido[] = [];
  servidor.use(
    ...sessaoComPapel('manager'),
    http.get(`${API}/agents/a1`, () => HttpResponse.json({ id: 'a1', name: 'Lia', status: 'draft', flow: fluxoBom, ...campos })),
    http.get(`${API}/agents/destinos-do-fluxo`, () =>
      HttpResponse.json({ setores: [{ id: 's1', nome: 'Recepcao' }], pessoas: [], agentes: [], formularios: [], mensagensAprovadas: [] }),
    ),
    http.patch(`${API}/agents/a1`, async ({ request }) => {
      const p = { corpo: (await request.json()) as Pedido['corpo'] };
      pedidos.push(p);
      return responder(p, pedidos.length);
    }),
  );
  return pedidos;
}

async function abrirFluxo(caminho = '/onboarding/app/agentes/a1/fluxo') {
  await lembrarSessao();
  abrir(caminho);
  await screen.findByRole('heading', { name: 'Fluxo de conversa' }, { timeout: 10_000 });
  // The canvas is a chunk of its own, and on its first load the cards come a render after its
  // toolbar (they reach the canvas's store in an effect): wait for the card the tests edit.
  await screen.findByRole('group', { name: nomeDaEtapa(mensagem) }, { timeout: 10_000 });
}

const cartao = (nome: string) => within(screen.getByRole('group', { name: nome }));
const pilula = () => screen.getByText(/^(Tudo salvo|Alterações pendentes|Salvando…)$/);

async function editarMensagem(texto: string) {
  const eu = userEvent.setup();
  const nome = nomeDaEtapa(mensagem);
  await eu.click(cartao(nome).getByRole('button', { name: 'Configurar etapa' }));
  await eu.type(within(screen.getByRole('region', { name: 'Configuração da etapa' })).getByLabelText('Mensagem', { exact: true }), texto);
}

describe('the flow route', () => {
  it('an edit typed while a save is in flight stays pending and goes out with the next save', async () => {
    let soltar: () => void = () => {};
    const pedidos = agente({}, (_, n) =>
      n === 1 ? new Promise((resolver) => (soltar = () => resolver(HttpResponse.json({ id: 'a1', name: 'Lia' })))) : HttpResponse.json({ id: 'a1', name: 'Lia' }),
    );
    await abrirFluxo();
    expect(pilula()).toHaveTextContent('Tudo salvo');
    await editarMensagem(' A');
    await userEvent.click(screen.getByRole('button', { name: 'Salvar fluxo' }));
    await waitFor(() => expect(pilula()).toHaveTextContent('Salvando…'));
    await editarMensagem('B');
    soltar();
    expect(await screen.findByText('Fluxo salvo.')).toBeInTheDocument();
    expect(pilula()).toHaveTextContent('Alterações pendentes');
    expect(screen.getByRole('button', { name: 'Salvar e testar' })).toBeInTheDocument();

    await userEvent.click(screen.getByRole('button', { name: 'Salvar fluxo' }));
    await waitFor(() => expect(pilula()).toHaveTextContent('Tudo salvo'));
    const textos = pedidos.map((p) => p.corpo.flow.nodes.find((e) => e.id === mensagem.id)?.data.mensagem);
    expect(textos).toEqual([`${String(mensagem.data.mensagem)} A`, `${String(mensagem.data.mensagem)} AB`]);
  }, 20_000);

  it('an active guaranteed agent saves after the confirmation; cancelling keeps the changes pending', async () => {
    const pedidos = agente({ status: 'active', modoDoFluxo: 'garantido' }, (p) =>
      p.corpo.confirmarModoGarantido
        ? HttpResponse.json({ id: 'a1', name: 'Lia' })
        : HttpResponse.json({ code: 'CONFIRMACAO_DO_MODO_GARANTIDO', message: 'Confirme.' }, { status: 409 }),
    );
    await abrirFluxo();
    expect(screen.getByText(/^Modo garantido: cada etapa/)).toBeInTheDocument();
    await editarMensagem('!');
    await userEvent.click(screen.getByRole('button', { name: 'Salvar fluxo' }));
    const dialogo = await screen.findByRole('dialog', { name: 'Salvar o fluxo no modo garantido' });
    await userEvent.click(within(dialogo).getByRole('button', { name: 'Cancelar' }));
    expect(pilula()).toHaveTextContent('Alterações pendentes');
    expect(screen.queryByText('Confirme.')).not.toBeInTheDocument();

    await userEvent.click(screen.getByRole('button', { name: 'Salvar fluxo' }));
    await userEvent.click(await screen.findByRole('button', { name: 'Salvar e responder conforme o fluxo' }));
    expect(await screen.findByText('Fluxo salvo.')).toBeInTheDocument();
    expect(pilula()).toHaveTextContent('Tudo salvo');
    expect(pedidos.map((p) => p.corpo.confirmarModoGarantido ?? false)).toEqual([false, false, true]);
  }, 20_000);

  it('a pick naming no record of the company blocks saving once the lists are known', async () => {
    const comSetorSumido: AgentFlow = {
      nodes: [
        ...fluxoBom.nodes,
        { id: 'tr', type: 'transferir_setor', position: { x: 0, y: 1200 }, data: { title: 'Passar adiante', setor: 'x9', setorNome: 'Vendas' } },
      ],
      edges: [...fluxoBom.edges, { id: 'l-tr', source: mensagem.id, target: 'tr' }],
    };
    const pedidos = agente({ flow: comSetorSumido });
    await abrirFluxo();
    await editarMensagem('!');
    await userEvent.click(screen.getByRole('button', { name: 'Salvar fluxo' }));
    const aviso = 'O valor “Vendas” não corresponde a nenhum cadastro desta empresa. Escolha uma opção da lista para salvar o fluxo.';
    expect(await screen.findByText(aviso)).toBeInTheDocument();
    expect(pedidos).toEqual([]);
    expect(pilula()).toHaveTextContent('Alterações pendentes');
  }, 20_000);

  it('"Salvar e testar" opens the playground only after a successful save', async () => {
    agente({}, (_, n) => (n === 1 ? HttpResponse.json({ message: 'Falha no servidor.' }, { status: 500 }) : HttpResponse.json({ id: 'a1', name: 'Lia' })));
    await abrirFluxo();
    await editarMensagem('!');
    await userEvent.click(screen.getByRole('button', { name: 'Salvar e testar' }));
    expect(await screen.findByText('Falha no servidor.')).toBeInTheDocument();
    expect(window.location.pathname).toBe('/onboarding/app/agentes/a1/fluxo');
    await userEvent.click(screen.getByRole('button', { name: 'Salvar e testar' }));
    await waitFor(() => expect(window.location.pathname).toBe('/onboarding/app/agentes/a1/playground'));
  }, 30_000);

  // Every way out goes through the router: a button's navigate, a link, a search result; signing out asks alike.
  it.each([
    [
      'the close button',
      async () => userEvent.click(within(screen.getByRole('heading', { name: 'Fluxo de conversa' }).closest('header')!).getByRole('button', { name: 'Fechar' })),
      '/onboarding/app/agentes',
      0,
    ],
    ['the breadcrumb link', async () => userEvent.click(screen.getByRole('link', { name: 'Agentes de IA' })), '/onboarding/app/agentes', 0],
    [
      'a global search result',
      async () => {
        const eu = userEvent.setup();
        await eu.click(screen.getByRole('button', { name: 'Buscar (Ctrl + K)' }));
        await eu.type(await screen.findByRole('combobox', { name: 'Buscar' }), 'clientes');
        await eu.click(await screen.findByRole('option', { name: /^Clientes/ }));
      },
      '/onboarding/app/clientes',
      0,
    ],
    [
      'the account menu’s Sair da conta',
      async () => {
        const eu = userEvent.setup();
        await eu.click(screen.getByRole('button', { name: /^Conta de / }));
        await eu.click(await screen.findByRole('button', { name: 'Sair da conta' }));
      },
      '/entrar',
      1,
    ],
  ])('leaving by %s with pending changes asks; cancelling keeps the edit and the session, confirming leaves', async (_, sairPor, destino, revogacoes) => {
    agente({});
    let saidas = 0;
    servidor.use(
      http.get(`${API}/busca`, () => HttpResponse.json({ itens: [] })),
      http.post(`${API}/auth/logout`, () => {
        saidas++;
        return new HttpResponse(null, { status: 204 });
      }),
    );
    await abrirFluxo();
    await editarMensagem('!');

    await sairPor();
    const pergunta = await screen.findByRole('dialog', { name: 'Descartar alterações do fluxo?' });
    await userEvent.click(within(pergunta).getByRole('button', { name: 'Cancelar' }));
    expect(screen.queryByRole('dialog', { name: 'Descartar alterações do fluxo?' })).toBeNull();
    expect(window.location.pathname).toBe('/onboarding/app/agentes/a1/fluxo');
    expect(pilula()).toHaveTextContent('Alterações pendentes');
    expect(saidas).toBe(0);

    await sairPor();
    await userEvent.click(within(await screen.findByRole('dialog', { name: 'Descartar alterações do fluxo?' })).getByRole('button', { name: 'Sair sem salvar' }));
    await waitFor(() => expect(window.location.pathname).toBe(destino));
    expect(saidas).toBe(revogacoes);
  }, 30_000);

  it('a missing agent says so', async () => {
    servidor.use(...sessaoComPapel('manager'), http.get(`${API}/agents/nada`, () => HttpResponse.json({ message: 'Não encontrado.' }, { status: 404 })));
    await lembrarSessao();
    abrir('/onboarding/app/agentes/nada/fluxo');
    expect(await screen.findByText('Agente não encontrado.', {}, { timeout: 10_000 })).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Voltar para Agentes de IA' })).toHaveAttribute('href', '/onboarding/app/agentes');
  }, 20_000);
});
