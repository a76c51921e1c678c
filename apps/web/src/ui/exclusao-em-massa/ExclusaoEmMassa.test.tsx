import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it, vi } from 'vitest';
import { criarQueryClient } from '../../api/consultas';
import { Sessao } from '../../sessao/sessao';
import { comAplicacao } from '../../testes/aplicacao';
import { API, servidor, usarServidor } from '../../testes/servidor';
import { ExclusaoEmMassa } from './ExclusaoEmMassa';

usarServidor();

const item = (n: number, extra: Record<string, unknown> = {}) => ({ id: `a${n}`, rotulo: `Agente ${n}`, elegivel: true, dependencias: [], motivo: null, ...extra });
const previa = (itens: ReturnType<typeof item>[]) => ({
  aviso: 'Os agentes deixam de atender.',
  elegiveis: itens.filter((i) => i.elegivel).length,
  bloqueados: itens.filter((i) => !i.elegivel).length,
  itens,
});
const varios = (n: number) => Array.from({ length: n }, (_, i) => item(i + 1));

function abrir(itens: ReturnType<typeof item>[], aoFechar = vi.fn()) {
  const enviados: unknown[] = [];
  servidor.use(
    http.post(`${API}/exclusoes/previa`, () => HttpResponse.json(previa(itens))),
    http.post(`${API}/exclusoes`, async ({ request }) => {
      const corpo = (await request.json()) as { ids: string[] };
      enviados.push(corpo);
      return HttpResponse.json({
        excluidos: corpo.ids.length - 1,
        bloqueados: 0,
        falhos: 1,
        cancelados: 0,
        itens: corpo.ids.map((id, i) => ({ id: `r-${id}`, recursoId: id, rotulo: id, situacao: i === 0 ? 'falha' : 'excluido', motivo: null })),
      });
    }),
  );
  render(<ExclusaoEmMassa recurso="agentes" ids={itens.map((i) => i.id)} aoFechar={aoFechar} />, {
    wrapper: comAplicacao(new Sessao(API), criarQueryClient()),
  });
  return { enviados, aoFechar };
}

describe('the bulk deletion dialog', { timeout: 20_000 }, () => {
  it.each([
    ['five without dependencies', varios(5), null, true],
    ['six', varios(6), '', false],
    ['six, the word typed with a trailing blank', varios(6), 'excluir ', true],
    ['six, another word', varios(6), 'apagar', false],
    ['one with dependencies', [item(1, { dependencias: [{ quantidade: 3, rotulo: 'execuções' }] })], '', false],
    ['a blocked one with dependencies does not ask', [item(1), item(2, { elegivel: false, dependencias: [{ quantidade: 1, rotulo: 'fluxo' }] })], null, true],
  ])('%s', async (_, itens, digitar, habilitado) => {
    abrir(itens);
    const eligiveis = itens.filter((i) => i.elegivel).length;
    const botao = await screen.findByRole('button', { name: `Excluir ${eligiveis} ${eligiveis === 1 ? 'agente' : 'agentes'}` });
    const campo = screen.queryByRole('textbox', { name: 'Digite EXCLUIR para confirmar' });
    expect(campo !== null).toBe(digitar !== null);
    if (campo && digitar) await userEvent.type(campo, digitar);
    expect(botao).toHaveProperty('disabled', !habilitado);
  });

  it('sends only the eligible ids and shows the result with one badge per item, then only "Fechar"', async () => {
    const { enviados, aoFechar } = abrir([item(1, { dependencias: [{ quantidade: 2, rotulo: 'conversas' }, { quantidade: 1, rotulo: 'fluxo' }] }), item(2), item(3, { elegivel: false, motivo: 'Atende conversas abertas.' })]);
    expect(await screen.findByText('2 serão excluídos · 1 bloqueado fica como está.')).toBeInTheDocument();
    expect(screen.getByText('2 conversas · 1 fluxo')).toBeInTheDocument();
    expect(screen.getByText('Atende conversas abertas.')).toBeInTheDocument();
    expect(screen.getByText('3 selecionados — nada foi apagado ainda')).toBeInTheDocument();
    await userEvent.type(screen.getByRole('textbox', { name: 'Digite EXCLUIR para confirmar' }), 'EXCLUIR');
    await userEvent.click(screen.getByRole('button', { name: 'Excluir 2 agentes' }));

    expect(await screen.findByText('1 excluído · 0 bloqueados · 1 com falha')).toBeInTheDocument();
    expect(enviados).toEqual([{ recurso: 'agentes', ids: ['a1', 'a2'] }]);
    const resultado = within(screen.getByRole('list', { name: 'Resultado' }));
    expect(resultado.getByText('Falhou')).toBeInTheDocument();
    expect(resultado.getByText('Excluído')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Cancelar' })).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'Fechar' }));
    expect(aoFechar).toHaveBeenCalledWith({ excluidos: 1, ids: ['a2'] });
  });

  it.each([
    ['a list of sentences, joined', { message: ['Sem acesso.', 'Fale com o gestor.'] }, 'Sem acesso. Fale com o gestor.'],
    ['no sentence', {}, 'Não foi possível avaliar o impacto.'],
  ])('a failed preview shows %s', async (_, corpo, texto) => {
    servidor.use(http.post(`${API}/exclusoes/previa`, () => HttpResponse.json(corpo, { status: 403 })));
    render(<ExclusaoEmMassa recurso="clientes" ids={['c1']} aoFechar={() => undefined} />, { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) });
    expect(screen.getByRole('heading', { name: 'Excluir clientes' })).toBeInTheDocument();
    expect(await screen.findByRole('alert')).toHaveTextContent(texto);
  });
});
