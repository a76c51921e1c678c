import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { abrir, lembrarSessao, sessaoComPapel } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';

usarServidor();

const ETAPAS = [
  { id: 'novo', name: 'Novo contato', kind: 'open', probability: 0.1 },
  { id: 'proposta', name: 'Proposta enviada', kind: 'open', probability: 0.5 },
  { id: 'ganha', name: 'Ganha', kind: 'won', probability: 1 },
  { id: 'perdida', name: 'Perdida', kind: 'lost', probability: 0 },
];
const workspace = {
  enabled: true,
  pipelines: [{ id: 'pip', name: 'Vendas', stages: ETAPAS }],
  capacidades: { escopo: 'tudo', pode: { 'opportunity.view': true, 'opportunity.edit': true } },
  eu: { id: 'u-1', nome: 'Marina Souza', role: 'manager' },
  configuracoes: { defaultPipelineId: 'pip' },
  inteligencia: false,
};
const op = (id: string, stageId: string, extra: object = {}) => ({
  id, name: `Negócio ${id}`, status: 'open', pipelineId: 'pip', stageId, estimatedValue: 1_000, currency: 'BRL', owner: { id: 'u-2', name: 'Bruno' }, ...extra,
});

/** A board on the "server": 30 deals in "Novo contato", pages of 25 with a cursor. */
function quadroNoServidor() {
  const colunas: Record<string, ReturnType<typeof op>[]> = {
    novo: Array.from({ length: 30 }, (_, i) => op(`n${i + 1}`, 'novo')),
    proposta: [op('p1', 'proposta')],
    ganha: [],
    perdida: [],
  };
  const pedidos: Record<string, string>[] = [];
  const handler = http.post(`${API}/crm/pipelines/pip/kanban`, async ({ request }) => {
    const { colunaCursor } = (await request.json()) as { colunaCursor: Record<string, string> };
    pedidos.push(colunaCursor);
    return HttpResponse.json({
      colunas: ETAPAS.map((etapa) => {
        const todos = colunas[etapa.id];
        const inicio = colunaCursor[etapa.id] ? Number(colunaCursor[etapa.id]) : 0;
        const itens = todos.slice(inicio, inicio + 25);
        return { etapa, itens, total: todos.length, valorTotal: todos.length * 1_000, mediaDias: null, proximoCursor: inicio + 25 < todos.length ? String(inicio + 25) : null };
      }),
    });
  });
  return { colunas, pedidos, handler };
}

async function abrirQuadro(...extras: Parameters<typeof servidor.use>) {
  const noServidor = quadroNoServidor();
  await lembrarSessao();
  servidor.use(...extras, noServidor.handler, http.get(`${API}/crm/workspace`, () => HttpResponse.json(workspace)), ...sessaoComPapel('manager'));
  const app = abrir('/onboarding/app/crm/pipeline');
  await screen.findByRole('region', { name: 'Proposta enviada' }, { timeout: 25_000 });
  return { ...noServidor, ...app };
}

const coluna = (nome: string) => screen.getByRole('region', { name: nome });
const moverPeloMenu = async (nome: string, etapa: string) => {
  await userEvent.click(screen.getByRole('button', { name: `Ações de ${nome}` }));
  await userEvent.click(await screen.findByRole('menuitem', { name: etapa }));
};

describe('moving a deal on the board', () => {
  it.each([
    ['open', 'Etapa atualizada: Novo contato.'],
    ['won', '"Negócio p1" ganha.'],
    ['lost', '"Negócio p1" marcada como perdida.'],
  ])('an answer with status %s reads %j', async (status, toast) => {
    await abrirQuadro(http.post(`${API}/crm/opportunities/p1/stage`, () => HttpResponse.json(op('p1', 'novo', { status }))));
    await moverPeloMenu('Negócio p1', 'Novo contato');
    expect(await screen.findByText(toast)).toBeInTheDocument();
  }, 40_000);

  it('a failed move puts the card back where it was, with the error text', async () => {
    await abrirQuadro(http.post(`${API}/crm/opportunities/p1/stage`, () => new HttpResponse(null, { status: 503 })));
    await moverPeloMenu('Negócio p1', 'Novo contato');
    expect(await screen.findByText('Não foi possível mover a oportunidade.')).toBeInTheDocument();
    expect(within(coluna('Proposta enviada')).getByRole('button', { name: 'Negócio p1' })).toBeInTheDocument();
    expect(within(coluna('Novo contato')).queryByRole('button', { name: 'Negócio p1' })).toBeNull();
  }, 40_000);

  it('a card whose move is still out shows where it goes and cannot be moved again', async () => {
    let responder = () => {};
    const resposta = new Promise<void>((r) => (responder = r));
    await abrirQuadro(
      http.post(`${API}/crm/opportunities/p1/stage`, async () => {
        await resposta;
        return HttpResponse.json(op('p1', 'novo'));
      }),
    );
    await moverPeloMenu('Negócio p1', 'Novo contato');
    const noNovo = within(coluna('Novo contato'));
    expect(noNovo.getByRole('button', { name: 'Negócio p1' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Arrastar Negócio p1' })).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'Ações de Negócio p1' }));
    expect(screen.queryByRole('menuitem', { name: 'Proposta enviada' })).toBeNull();
    await userEvent.keyboard('{Escape}');
    responder();
    expect(await screen.findByRole('button', { name: 'Arrastar Negócio p1' })).toBeInTheDocument();
  }, 40_000);

  it('a menu move to the stage of the card is not offered, nor to won or lost stages', async () => {
    await abrirQuadro();
    await userEvent.click(screen.getByRole('button', { name: 'Ações de Negócio p1' }));
    const itens = (await screen.findAllByRole('menuitem')).map((i) => i.textContent);
    expect(itens).toEqual(['Novo contato', 'Ganhar ou perder…']);
  }, 40_000);
});

describe('more cards in a column', () => {
  it('a reload after "Carregar mais" reads the column from its first page up to what it showed, each card once', async () => {
    const { pedidos, consultas } = await abrirQuadro();
    const novo = within(coluna('Novo contato'));
    expect(novo.getAllByRole('button', { name: /^Negócio n/ })).toHaveLength(25);
    await userEvent.click(novo.getByRole('button', { name: 'Carregar mais' }));
    await waitFor(() => expect(novo.getAllByRole('button', { name: /^Negócio n/ })).toHaveLength(30));
    expect(novo.queryByRole('button', { name: 'Carregar mais' })).toBeNull();

    pedidos.length = 0;
    await consultas.invalidateQueries({ queryKey: ['crm'] });
    await waitFor(() => expect(pedidos).toEqual([{}, { novo: '25' }]));
    const nomes = novo.getAllByRole('button', { name: /^Negócio n/ }).map((b) => b.textContent);
    expect(nomes).toHaveLength(30);
    expect(new Set(nomes).size).toBe(30);
  }, 40_000);
});

describe('the board header', () => {
  it('counts and sums the open columns', async () => {
    await abrirQuadro();
    expect(screen.getByText(/^31 abertas · R\$\s31\.000,00 · ponderado R\$\s3\.500,00$/)).toBeInTheDocument();
  }, 40_000);
});
