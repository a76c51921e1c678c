import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { MemoryRouter } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { filaDeToasts, toastsAtuais } from '../ui/toasts';
import TelaDePerdas from './TelaDePerdas';

usarServidor();
afterEach(() => {
  filaDeToasts.clear();
  vi.useRealTimers();
});

const config = { enabled: true, ia: true, retomada: false, capacidades: { escopo: 'tudo' }, motivos: [{ grupo: 'preco', rotulo: 'Preço' }, { grupo: 'prazo', rotulo: 'Prazo de entrega' }], naturezasDaFonte: ['outro_canal'] };
const total = (moeda: string, valor: number) => ({ moeda, valor });
const resumo = (totais: { moeda: string; valor: number }[]) => ({
  moedas: totais.map((t) => t.moeda),
  moedaDaDistribuicao: totais[0]?.moeda ?? null,
  valorPerdido: { totais, quantidade: 2, semValor: 0 },
  analisesConcluidas: { quantidade: 1, denominador: 2, aguardamRevisao: 1 },
  elegiveis: { totais: [], quantidade: 0 },
  ganhosAposReabertura: { totais: [], quantidade: 0 },
  motivos: [{ grupo: 'preco', rotulo: 'Preço', casos: 2, valor: 10, semValor: 0, revisados: 0 }],
  revisoesPendentes: 1,
  encerramentos: { taxaDePerda: null, recuperacaoDaCoorte: null },
  criterios: [],
});
function caso(revisaoAtual: number, analise = 'concluida', planos: unknown[] = []) {
  return {
    caso: {
      id: 'c1', analise, revisao: 'pendente', revisaoAtual, novaEvidencia: false, invalidada: null, valor: 10, moeda: 'BRL', ocorridaEm: '2027-01-01T12:00:00Z', ciclo: 1,
      responsavel: { nome: 'Carla' }, conversationId: null, motivoDoVendedor: { grupo: 'preco', rotulo: 'Preço', nome: 'Preço', comentario: null }, deteccao: null, condicaoDeRetomada: null,
    },
    oportunidade: { id: 'op-1', nome: 'Varanda', cliente: { name: 'Luiz' }, statusAtual: 'lost', valorAtual: 10, moedaAtual: 'BRL' },
    analise: analise === 'concluida' ? { status: analise, tentativas: 1, provedor: 'deterministico', resultado: { factualSummary: 'Resumo.', primaryReason: 'preco' } } : { status: analise, tentativas: 1, provedor: null, resultado: null },
    revisoes: [], ciclos: [], versoes: [], planos,
    capacidades: { revisar: true, contestar: true, planejar: true, aprovar: true, criarAtividade: true },
    aviso: null,
  };
}

/** The platform: the case's live version and analysis are what the test sets; every read of the case is counted. */
function plataforma(inicial: { revisaoAtual: number; analise?: string; totais?: { moeda: string; valor: number }[]; plano?: boolean }) {
  const estado = { revisaoAtual: inicial.revisaoAtual, analise: inicial.analise ?? 'concluida', leituras: 0, revisoes: [] as Record<string, unknown>[], versaoDoPlano: 1, edicoes: [] as Record<string, unknown>[] };
  const plano = () => ({ id: 'p1', casoId: 'c1', status: 'rascunho', versao: estado.versaoDoPlano, responsavel: { nome: 'Marina' }, condicao: 'Orçamento aprovado.', rascunho: 'Olá!' });
  servidor.use(
    http.get(`${API}/analise-de-perdas/config`, () => HttpResponse.json({ ...config, retomada: inicial.plano === true })),
    http.get(`${API}/analise-de-perdas/resumo`, () => HttpResponse.json(resumo(inicial.totais ?? [total('BRL', 10)]))),
    http.get(`${API}/analise-de-perdas/casos`, () => HttpResponse.json({ itens: [], total: 0, pagina: 1, limite: 20 })),
    http.get(`${API}/analise-de-perdas/casos/c1`, () => {
      estado.leituras++;
      return HttpResponse.json(caso(estado.revisaoAtual, estado.analise, inicial.plano ? [plano()] : []));
    }),
    http.patch(`${API}/analise-de-perdas/planos/p1`, async ({ request }) => {
      const corpo = (await request.json()) as Record<string, unknown>;
      estado.edicoes.push(corpo);
      if (corpo.versaoEsperada !== estado.versaoDoPlano) return HttpResponse.json({ message: 'Outra pessoa alterou este plano.' }, { status: 409 });
      estado.versaoDoPlano++;
      return HttpResponse.json({ ...plano(), rascunho: corpo.rascunho });
    }),
    http.get(`${API}/users`, () => HttpResponse.json([{ id: 'u-1', name: 'Marina' }])),
    http.post(`${API}/analise-de-perdas/casos/c1/revisoes`, async ({ request }) => {
      const corpo = (await request.json()) as Record<string, unknown>;
      estado.revisoes.push(corpo);
      if (corpo.revisaoEsperada !== estado.revisaoAtual) {
        return HttpResponse.json({ message: 'Outra pessoa revisou este caso. Recarregue antes de salvar.' }, { status: 409 });
      }
      estado.revisaoAtual++;
      return HttpResponse.json(caso(estado.revisaoAtual));
    }),
  );
  return estado;
}

function abrir(caminho: string) {
  const consultas = criarQueryClient();
  const Envoltorio = comAplicacao(new Sessao(API), consultas);
  render(
    <Envoltorio>
      <MemoryRouter initialEntries={[caminho]}>
        <TelaDePerdas />
      </MemoryRouter>
    </Envoltorio>,
  );
  return consultas;
}

describe('the review form keeps the version it was opened on', () => {
  it('a colleague\'s review during the draft: the text stays, saving sends the old version, the 409 shows and the reload keeps the text', async () => {
    const usuario = userEvent.setup();
    const estado = plataforma({ revisaoAtual: 3 });
    const consultas = abrir('/?area=casos&caso=c1');
    await usuario.click(await screen.findByRole('button', { name: 'Revisar análise' }));
    const form = screen.getByRole('form', { name: 'Validação do diagnóstico' });
    const contexto = within(form).getByRole('textbox', { name: 'Contexto da revisão' });
    await usuario.type(contexto, 'Cliente confirmou por telefone.');

    estado.revisaoAtual = 4;
    await act(() => consultas.invalidateQueries());
    await within(form).findByText(/Outra pessoa atualizou este caso/);
    expect(contexto).toHaveValue('Cliente confirmou por telefone.');

    await usuario.click(within(form).getByRole('button', { name: 'Salvar revisão' }));
    expect(await within(form).findByText('Outra pessoa revisou este caso. Recarregue antes de salvar.')).toBeVisible();
    expect(estado.revisoes[0]).toMatchObject({ decisao: 'confirmar', revisaoEsperada: 3, justificativa: 'Cliente confirmou por telefone.' });

    await usuario.click(within(form).getByRole('button', { name: 'Recarregar o caso' }));
    await waitFor(() => expect(within(form).queryByText(/Outra pessoa/)).toBeNull());
    expect(contexto).toHaveValue('Cliente confirmou por telefone.');
    await usuario.click(within(form).getByRole('button', { name: 'Salvar revisão' }));
    await waitFor(() => expect(toastsAtuais().map((t) => t.titulo)).toContain('Revisão salva.'));
    expect(estado.revisoes[1]).toMatchObject({ revisaoEsperada: 4 });
  });

  it('correcting the reason without context cannot be saved', async () => {
    const usuario = userEvent.setup();
    const estado = plataforma({ revisaoAtual: 1 });
    abrir('/?area=casos&caso=c1');
    await usuario.click(await screen.findByRole('button', { name: 'Revisar análise' }));
    const form = screen.getByRole('form', { name: 'Validação do diagnóstico' });
    await usuario.selectOptions(within(form).getByRole('combobox', { name: 'Motivo da perda' }), 'prazo');
    expect(within(form).getByRole('radio', { name: 'Corrigir o motivo' })).toBeChecked();
    expect(within(form).getByText('Para corrigir ou rejeitar, explique o motivo.')).toBeVisible();
    expect(within(form).getByRole('button', { name: 'Salvar revisão' })).toBeDisabled();
    await usuario.type(within(form).getByRole('textbox', { name: 'Contexto da revisão' }), 'O cliente falou do prazo.');
    await usuario.click(within(form).getByRole('button', { name: 'Salvar revisão' }));
    await waitFor(() => expect(estado.revisoes[0]).toMatchObject({ decisao: 'corrigir', motivoPrimario: 'prazo', revisaoEsperada: 1 }));
  });
});

describe('the plan\'s draft', () => {
  it('a colleague\'s edit during the draft: the text stays, the old version is sent and refused, the reload saves on the new one', async () => {
    const usuario = userEvent.setup();
    const estado = plataforma({ revisaoAtual: 1, plano: true });
    const consultas = abrir('/?area=casos&caso=c1');
    const rascunho = await screen.findByRole('textbox', { name: 'Rascunho formal (revisão humana obrigatória)' });
    await usuario.type(rascunho, ' Podemos conversar?');

    estado.versaoDoPlano = 2;
    await act(() => consultas.invalidateQueries());
    await screen.findByText(/Outra pessoa alterou este plano depois que você começou a editar/);
    expect(rascunho).toHaveValue('Olá! Podemos conversar?');
    await usuario.click(screen.getByRole('button', { name: 'Salvar rascunho' }));
    await waitFor(() => expect(toastsAtuais().map((t) => t.titulo)).toContain('Outra pessoa alterou este plano.'));
    expect(estado.edicoes[0]).toMatchObject({ versaoEsperada: 1, rascunho: 'Olá! Podemos conversar?' });

    await usuario.click(screen.getByRole('button', { name: 'Recarregar o caso' }));
    expect(rascunho).toHaveValue('Olá! Podemos conversar?');
    await usuario.click(screen.getByRole('button', { name: 'Salvar rascunho' }));
    await waitFor(() => expect(toastsAtuais().map((t) => t.titulo)).toContain('Rascunho salvo.'));
    expect(estado.edicoes[1]).toMatchObject({ versaoEsperada: 2 });
  });
});

describe('the case while its analysis runs', () => {
  it('is read every 5 s while analysing and no more once concluded', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const estado = plataforma({ revisaoAtual: 1, analise: 'analisando' });
    abrir('/?area=casos&caso=c1');
    expect(await screen.findByText('Analisando o histórico disponível.')).toBeVisible();
    const primeiras = estado.leituras;
    await act(() => vi.advanceTimersByTimeAsync(5_100));
    await waitFor(() => expect(estado.leituras).toBe(primeiras + 1));

    estado.analise = 'concluida';
    await act(() => vi.advanceTimersByTimeAsync(5_100));
    expect(await screen.findByText('Resumo factual')).toBeVisible();
    const aoConcluir = estado.leituras;
    await act(() => vi.advanceTimersByTimeAsync(20_000));
    expect(estado.leituras).toBe(aoConcluir);
  });
});

describe('currencies', () => {
  it('two currencies give a choice and never a combined total', async () => {
    plataforma({ revisaoAtual: 1, totais: [total('BRL', 10), total('USD', 5)] });
    abrir('/');
    const escolha = await screen.findByRole('combobox', { name: 'Moeda' });
    expect(within(escolha).getAllByRole('option').map((o) => o.textContent)).toEqual(['BRL', 'USD']);
    expect(screen.getByText('R$ 10,00 · US$ 5,00')).toBeVisible();
    expect(screen.queryByText(/15,00/)).toBeNull();
  });
});
