import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it, vi } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { BarraDeSelecao } from './SelecaoDeClientes';

usarServidor();

const ETIQUETAS = [{ id: 'etq-vip', nome: 'VIP', cor: '#f59e0b', descricao: null, aplicacao: 'clientes' }];

function abrir(marcados: string[], massa: () => Response | Promise<Response>) {
  const enviados: unknown[] = [];
  servidor.use(
    http.get(`${API}/etiquetas/disponiveis`, () => HttpResponse.json(ETIQUETAS)),
    http.post(`${API}/etiquetas/massa`, async ({ request }) => {
      enviados.push(await request.json());
      return massa();
    }),
  );
  render(<BarraDeSelecao marcados={marcados} todosDaPaginaMarcados={false} aoMarcarTodos={vi.fn()} aoSair={vi.fn()} aoExcluir={vi.fn()} />, {
    wrapper: comAplicacao(new Sessao(API), criarQueryClient()),
  });
  return enviados;
}

async function aplicar(acao: 'aplicar' | 'remover' = 'aplicar') {
  const u = userEvent.setup();
  await u.click(screen.getByRole('button', { name: /Etiquetar selecionados/ }));
  await u.click(screen.getByRole('radio', { name: acao }));
  await u.selectOptions(await screen.findByLabelText('Etiqueta'), 'VIP');
  await u.click(screen.getByRole('button', { name: `${acao === 'aplicar' ? 'Aplicar' : 'Remover'} em 2` }));
}

describe('selection mode of the customers list', { timeout: 20_000 }, () => {
  it('offers no action while nothing is selected', () => {
    abrir([], () => HttpResponse.json({}));
    expect(screen.getByText('0 selecionados')).toBeTruthy();
    for (const nome of [/Adicionar à carteira/, /Etiquetar selecionados/, /Excluir selecionados/]) expect(screen.getByRole('button', { name: nome })).toHaveProperty('disabled', true);
  });

  it('tags the selected and reports the outcome with at most five reasons', async () => {
    const falhas = Array.from({ length: 7 }, (_, i) => ({ clienteId: `f${i}`, situacao: 'falha', motivo: i === 0 ? null : `motivo ${i}` }));
    const enviados = abrir(['c1', 'c2'], () =>
      HttpResponse.json({ sucesso: 1, ignorado: 1, falha: 7, itens: [{ clienteId: 'c1', situacao: 'sucesso', motivo: null }, ...falhas] }),
    );
    expect(screen.getByText('2 selecionados')).toBeTruthy();
    await aplicar('remover');
    expect(await screen.findByText('1 perderam a etiqueta · 1 já estavam assim · 7 falharam')).toBeTruthy();
    expect(screen.getByText('· falha')).toBeTruthy();
    expect(screen.getByText('· motivo 4')).toBeTruthy();
    expect(screen.queryByText('· motivo 5')).toBeNull();
    expect(screen.getByText('Repetir é seguro: quem já tem a etiqueta não ganha outro vínculo.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Fechar' })).toBeTruthy();
    expect(enviados).toEqual([{ acao: 'remover', etiquetaId: 'etq-vip', clienteIds: ['c1', 'c2'] }]);
  });

  it.each([
    ['no answer: the platform may have applied it', () => HttpResponse.error(), 'Não foi possível confirmar o resultado — repetir é seguro.'],
    ['a refusal with its message', () => HttpResponse.json({ message: 'Etiqueta arquivada.' }, { status: 422 }), 'Etiqueta arquivada.'],
    ['a failure without one', () => new HttpResponse(null, { status: 500 }), 'Não foi possível aplicar. Nada foi alterado.'],
  ])('%s', async (_caso, resposta, texto) => {
    abrir(['c1', 'c2'], resposta);
    await aplicar();
    expect((await screen.findByRole('alert')).textContent).toBe(texto);
    // The dialog stays open to try again.
    expect(screen.getByRole('button', { name: 'Aplicar em 2' })).toHaveProperty('disabled', false);
  });
});
