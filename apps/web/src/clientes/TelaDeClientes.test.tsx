import { act, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { abrir, lembrarSessao, sessaoComPapel } from '../testes/aplicacao';
import { observarLarguras } from '../testes/larguras';
import { API, servidor, usarServidor } from '../testes/servidor';

usarServidor();

const clientes = [
  { id: 'cli-ana', name: 'Ana Prado', phoneNumber: '5511900000001', channels: ['whatsapp'], metadata: {}, conversations: [] },
  { id: 'cli-bruno', name: 'Bruno Reis', phoneNumber: '5511900000002', channels: ['whatsapp'], metadata: {}, conversations: [] },
];
let profissao: Record<string, string> = {};
const campo = (valor: string) => ({
  campoId: 'c-profissao', chave: 'profissao', rotulo: 'Profissão', tipo: 'texto_curto', valor, texto: valor, revisao: 1, podeEditar: true, opcoes: [], atualizadoEm: null, origem: null, autorNome: null,
});

// The list lays out by its own width.
let medir: (largura: number) => void;
beforeEach(() => {
  profissao = { ana: 'Advogada', bruno: 'Engenheiro' };
  // The rows are virtualised: the scroller needs a height to render any.
  vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockImplementation(function (this: HTMLElement) {
    return this.classList.contains('clientes-rolagem') ? 720 : 0;
  });
  const relatar = observarLarguras();
  medir = (largura) => relatar('clientes-corpo', largura);
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});
/** Opens the list; each save waits until the test answers it. */
async function abrirLista() {
  const gravacoes: { id: string; responder: (r: Response) => void }[] = [];
  await lembrarSessao();
  servidor.use(
    ...sessaoComPapel('manager'),
    http.post(`${API}/customers/pagina`, () => HttpResponse.json({ itens: clientes, total: 2, totalSemFiltro: 2, facetas: { canais: [], temperaturas: [] }, proximoCursor: null })),
    http.get(`${API}/busca/contexto/cliente/:id`, () => HttpResponse.json({ proximaAtividade: null, atividadesVencidas: 0, oportunidades: { fonte: null, itens: [] }, carteiras: { fonte: null, itens: [] }, conversas: { fonte: null, itens: [] } })),
    http.get(`${API}/etiquetas/clientes/:id`, () => HttpResponse.json([])),
    http.get(`${API}/etiquetas/disponiveis`, () => HttpResponse.json([])),
    http.get(`${API}/dados-do-cliente/campos`, () => HttpResponse.json({ campos: [] })),
    http.get(`${API}/dados-do-cliente/clientes/:id`, ({ params }) => HttpResponse.json({ campos: [campo(profissao[String(params.id).slice(4)]!)] })),
    http.put(`${API}/dados-do-cliente/clientes/:id`, ({ params }) => new Promise<Response>((responder) => gravacoes.push({ id: String(params.id), responder }))),
  );
  const { consultas } = abrir('/onboarding/app/clientes');
  await screen.findByRole('table', { name: 'Clientes' }, { timeout: 25_000 });
  return { gravacoes, consultas };
}

const painel = () => screen.queryByRole('complementary', { name: 'Ficha do cliente' }) ?? screen.getByRole('dialog', { name: 'Detalhes do cliente' });
const campoDoPainel = () => within(painel()).findByLabelText('Profissão');
const escolher = (pessoa: ReturnType<typeof userEvent.setup>, nome: string) => pessoa.click(within(screen.getByRole('row', { name: nome })).getByText(nome));

describe("the customer list's panel", () => {
  it('keeps a typed custom value as the list crosses 880 px both ways, and leaves it behind for another customer', async () => {
    await abrirLista();
    const pessoa = userEvent.setup();
    await escolher(pessoa, 'Ana Prado');
    await pessoa.type(await campoDoPainel(), ' tributarista');

    for (const [largura, gaveta] of [
      [700, true],
      [1000, false],
      [700, true],
      [1000, false],
    ] as const) {
      medir(largura);
      expect(screen.queryByRole('dialog', { name: 'Detalhes do cliente' }) !== null).toBe(gaveta);
      expect(await campoDoPainel()).toHaveValue('Advogada tributarista');
      expect(within(painel()).getByText('1 alteração não salva')).toBeVisible();
    }

    await escolher(pessoa, 'Bruno Reis');
    expect(await campoDoPainel()).toHaveValue('Engenheiro');
    expect(within(painel()).queryByText('1 alteração não salva')).toBeNull();
    await escolher(pessoa, 'Ana Prado');
    expect(await campoDoPainel()).toHaveValue('Advogada');

    // The drawer the panel moved into still closes on Escape.
    medir(700);
    await pessoa.click(await campoDoPainel());
    await pessoa.keyboard('{Escape}');
    expect(screen.queryByRole('dialog', { name: 'Detalhes do cliente' })).toBeNull();
  }, 40_000);

  it('applies an answer that comes after a width change, and never to the customer chosen meanwhile', async () => {
    const { gravacoes, consultas } = await abrirLista();
    const pessoa = userEvent.setup();
    await escolher(pessoa, 'Ana Prado');
    await pessoa.type(await campoDoPainel(), '!');
    await pessoa.click(within(painel()).getByRole('button', { name: 'Salvar' }));
    await vi.waitFor(() => expect(gravacoes).toHaveLength(1));
    medir(700);
    profissao.ana = 'Advogada!';
    gravacoes[0]!.responder(HttpResponse.json({ gravados: ['profissao'], recusados: [] }));
    expect(await within(painel()).findByText('Salvo')).toBeVisible();
    expect(await campoDoPainel()).toHaveValue('Advogada!');

    await pessoa.type(await campoDoPainel(), '?');
    await pessoa.click(within(painel()).getByRole('button', { name: 'Salvar' }));
    await vi.waitFor(() => expect(gravacoes).toHaveLength(2));
    await pessoa.click(within(painel()).getByRole('button', { name: 'Fechar detalhes' }));
    medir(1000);
    await escolher(pessoa, 'Bruno Reis');
    await pessoa.type(await campoDoPainel(), ' civil');
    gravacoes[1]!.responder(HttpResponse.json({ gravados: [], recusados: [{ chave: 'profissao', motivo: 'Outra pessoa alterou este campo.' }] }));
    await vi.waitFor(() => expect(consultas.isMutating()).toBe(0));
    await act(async () => {});
    expect(screen.queryByText('Outra pessoa alterou este campo.')).toBeNull();
    expect(await campoDoPainel()).toHaveValue('Engenheiro civil');
    expect(within(painel()).getByText('1 alteração não salva')).toBeVisible();
  }, 40_000);
});
