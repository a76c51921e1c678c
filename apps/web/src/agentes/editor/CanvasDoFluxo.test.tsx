import { QueryClient } from '@tanstack/react-query';
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { Sessao } from '../../sessao/sessao';
import { comAplicacao } from '../../testes/aplicacao';
import { API } from '../../testes/servidor';
import type { AgentFlow } from '../fluxo';
import CanvasDoFluxo, { proximoZoom } from './CanvasDoFluxo';
import { prepararCanvasNoJsdom } from './canvasNoJsdom';
import { CHAVE_DO_TOUR } from './tour';

beforeAll(prepararCanvasNoJsdom);

const fluxo: AgentFlow = {
  nodes: [
    { id: 'ini', type: 'inicio_canal', position: { x: 0, y: 0 }, data: { title: 'Começo', canais: ['whatsapp'] } },
    { id: 'perg', type: 'pedir_escolher', position: { x: 300, y: 0 }, data: { title: 'Menu', pergunta: '', opcoes: ['Comprar', 'Suporte'] } },
  ],
  edges: [],
};

function montar(inicial = fluxo, destaque: string | null = null, tourVisto = true) {
  if (tourVisto) localStorage.setItem(CHAVE_DO_TOUR, 'visto');
  const aoMudar = vi.fn<(f: AgentFlow) => void>();
  const Envoltorio = comAplicacao(new Sessao(API), new QueryClient());
  render(
    <MemoryRouter>
      <Envoltorio>
        <CanvasDoFluxo fluxoInicial={inicial} aoMudar={aoMudar} etapaEmDestaque={destaque} />
      </Envoltorio>
    </MemoryRouter>,
  );
  const ultimo = () => aoMudar.mock.calls.at(-1)?.[0];
  return { aoMudar, ultimo };
}

const cartao = (nome: string) => within(screen.getByRole('group', { name: nome }));

describe('the flow canvas', () => {
  it('adds a step from the palette, links it by clicking an output then an input, undoes and redoes', async () => {
    const eu = userEvent.setup();
    const { ultimo } = montar();
    expect(screen.getByText('2 etapas')).toBeInTheDocument();
    expect(screen.getByRole('group', { name: 'Começo' })).toHaveAttribute('data-etapa-id', 'ini');

    await eu.click(screen.getByRole('button', { name: 'Adicionar etapa' }));
    await eu.click(screen.getByRole('button', { name: 'Enviar uma mensagem' }));
    expect(screen.getByText('3 etapas')).toBeInTheDocument();
    // The new step is selected: its panel is open.
    expect(screen.getByRole('region', { name: 'Configuração da etapa' })).toHaveTextContent('Envia uma mensagem de texto ao cliente.');

    await eu.click(cartao('Menu').getByRole('button', { name: 'Suporte (sem ligação)' }));
    expect(screen.getByText('Clique na entrada de outra etapa para ligar a saída “Suporte”, ou no fundo para cancelar.')).toBeInTheDocument();
    await eu.click(cartao('Enviar uma mensagem').getByRole('button', { name: 'Entrada' }));
    expect(screen.getByText('3 etapas · 1 ligação')).toBeInTheDocument();
    expect(cartao('Menu').getByRole('button', { name: 'Suporte' })).toBeInTheDocument();
    expect(cartao('Menu').getByRole('button', { name: 'Comprar (sem ligação)' })).toBeInTheDocument();
    const novo = ultimo()?.nodes[2]?.id;
    expect(ultimo()?.edges).toEqual([expect.objectContaining({ source: 'perg', sourceHandle: 'opcao:Suporte', target: novo })]);

    await eu.click(screen.getByRole('button', { name: 'Desfazer' }));
    expect(screen.getByText('3 etapas')).toBeInTheDocument();
    expect(ultimo()?.edges).toEqual([]);
    await eu.click(screen.getByRole('button', { name: 'Refazer' }));
    expect(ultimo()?.edges).toHaveLength(1);
  });

  it('a plain output arms with the plain text; a start has no input to click', async () => {
    const eu = userEvent.setup();
    montar();
    await eu.click(cartao('Começo').getByRole('button', { name: 'Saída (sem ligação)' }));
    expect(screen.getByText('Clique na entrada de outra etapa para ligar, ou no fundo para cancelar.')).toBeInTheDocument();
    expect(cartao('Começo').queryByRole('button', { name: 'Entrada' })).not.toBeInTheDocument();
  });

  it('editing a field reports the flow without a history entry, and renaming an option drops its link', async () => {
    const eu = userEvent.setup();
    const ligado: AgentFlow = { ...fluxo, edges: [{ id: 'l1', source: 'perg', sourceHandle: 'opcao:Suporte', target: 'perg2' }], nodes: [...fluxo.nodes, { id: 'perg2', type: 'enviar_mensagem', position: { x: 600, y: 0 }, data: { title: 'Resposta', mensagem: 'Oi' } }] };
    const { ultimo } = montar(ligado);
    await eu.click(cartao('Menu').getByRole('button', { name: 'Configurar etapa' }));
    const painel = within(screen.getByRole('region', { name: 'Configuração da etapa' }));
    await eu.type(painel.getByLabelText('Opções 2'), '!');
    expect(ultimo()?.nodes[1]?.data.opcoes).toEqual(['Comprar', 'Suporte!']);
    expect(ultimo()?.edges).toEqual([]);
    expect(screen.getByRole('button', { name: 'Desfazer' })).toBeDisabled();
    expect(cartao('Menu').getByText('1 campo em branco')).toBeInTheDocument();
  });

  it('arranges the cards in one undoable change', async () => {
    const eu = userEvent.setup();
    const ligado: AgentFlow = { ...fluxo, edges: [{ id: 'l1', source: 'ini', target: 'perg' }] };
    const { ultimo } = montar({ ...ligado, nodes: ligado.nodes.map((e) => ({ ...e, position: { x: 500, y: 500 } })) });
    await eu.click(screen.getByRole('button', { name: 'Organizar automaticamente' }));
    const [inicio, pergunta] = ultimo()?.nodes ?? [];
    expect(pergunta!.position.x).toBeGreaterThan(inicio!.position.x);
    await eu.click(screen.getByRole('button', { name: 'Desfazer' }));
    expect(ultimo()?.nodes.map((e) => e.position)).toEqual([{ x: 500, y: 500 }, { x: 500, y: 500 }]);
  });

  it('shows the tour on first use, stores the mark when it ends, and shows it again on request', async () => {
    const eu = userEvent.setup();
    montar(fluxo, null, false);
    expect(screen.getByRole('dialog', { name: 'Comece por um modelo pronto' })).toBeInTheDocument();
    await eu.click(screen.getByRole('button', { name: 'Próximo' }));
    await eu.click(screen.getByRole('button', { name: 'Voltar' }));
    await eu.click(screen.getByRole('button', { name: 'Próximo' }));
    await eu.click(screen.getByRole('button', { name: 'Próximo' }));
    expect(screen.getByRole('dialog', { name: 'Ligue as etapas, salve e teste' })).toBeInTheDocument();
    expect(localStorage.getItem(CHAVE_DO_TOUR)).toBeNull();
    await eu.click(screen.getByRole('button', { name: 'Concluir' }));
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(localStorage.getItem(CHAVE_DO_TOUR)).toBe('visto');
    await eu.click(screen.getByRole('button', { name: 'Rever o tour do editor' }));
    await eu.click(screen.getByRole('button', { name: 'Dispensar o tour' }));
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it('marks and names the highlighted step', () => {
    montar(fluxo, 'perg');
    expect(cartao('Menu').getByText('Etapa atual da conversa')).toBeInTheDocument();
    expect(cartao('Começo').queryByText('Etapa atual da conversa')).not.toBeInTheDocument();
  });

  it('an empty canvas offers templates, and applying one fills it', async () => {
    const eu = userEvent.setup();
    const { ultimo } = montar({ nodes: [], edges: [] });
    expect(screen.getByText('O caminho que a conversa vai seguir')).toBeInTheDocument();
    const sugestoes = screen.getAllByRole('article');
    expect(sugestoes).toHaveLength(4);
    await eu.click(within(screen.getByRole('article', { name: 'Boas-vindas com menu' })).getByRole('button'));
    expect(ultimo()?.nodes.length).toBeGreaterThan(0);
    expect(screen.queryByText('O caminho que a conversa vai seguir')).not.toBeInTheDocument();
  });
});

describe('zoom steps', () => {
  it.each([
    [1, 1, 1.1],
    [1, -1, 0.9],
    [0.4, -1, 0.4],
    [1.6, 1, 1.6],
    [0.7000000001, 1, 0.8],
  ] as const)('%s by %s is %s', (zoom, passo, esperado) => expect(proximoZoom(zoom, passo)).toBe(esperado));
});
