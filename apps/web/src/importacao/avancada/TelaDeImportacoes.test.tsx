import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { MemoryRouter } from 'react-router';
import { describe, expect, it } from 'vitest';
import { criarQueryClient } from '../../api/consultas';
import { Sessao } from '../../sessao/sessao';
import { comAplicacao, lembrarSessao } from '../../testes/aplicacao';
import { API, servidor, tokens, usarServidor } from '../../testes/servidor';
import type { Importacao } from './api';
import TelaDeImportacoes from './TelaDeImportacoes';

usarServidor();

const job = (id: string, nomeDoArquivo: string, extra: Partial<Importacao>): Importacao => ({
  id,
  nomeDoArquivo,
  criadaEm: '2027-01-04T13:05:00.000Z',
  estado: 'concluida',
  regras: { criarNovos: true, aoInvalido: 'ignorar', existentes: 'atualizar' },
  totalDeLinhas: 5000,
  invalidos: 0,
  existentesEstimados: 0,
  processadas: 0,
  criados: 0,
  atualizados: 0,
  ignorados: 0,
  falhos: 0,
  cancelamentoPedido: false,
  interrompida: false,
  problemas: [],
  ...extra,
});

async function abrir(lista: Importacao[]) {
  const pedidos: string[] = [];
  servidor.use(
    http.post(`${API}/auth/refresh`, () => HttpResponse.json(tokens(1))),
    http.get(`${API}/dados-do-cliente/clientes/importacoes`, () => HttpResponse.json(lista)),
    http.post(`${API}/dados-do-cliente/clientes/importacoes/:id/:acao`, ({ params }) => {
      pedidos.push(`${String(params.id)} ${String(params.acao)}`);
      return HttpResponse.json({ ...lista.find((j) => j.id === params.id)!, cancelamentoPedido: true });
    }),
  );
  const sessao = new Sessao(API);
  await lembrarSessao();
  await sessao.tokens.persistSession('vencido', 'refresh-0', true);
  const Envoltorio = comAplicacao(sessao, criarQueryClient());
  render(
    <Envoltorio>
      <MemoryRouter>
        <TelaDeImportacoes />
      </MemoryRouter>
    </Envoltorio>,
  );
  return pedidos;
}

describe('Importações', () => {
  it('lists each job with its counts and state, and the actions that apply to it', async () => {
    const pedidos = await abrir([
      job('imp-2', 'andamento.csv', { estado: 'em_andamento', processadas: 1200, criados: 1199, atualizados: 1 }),
      job('imp-1', 'falhas.csv', { totalDeLinhas: 1, criados: 0, ignorados: 1, invalidos: 1, falhos: 2, processadas: 3 }),
    ]);
    const [andamento, falhas] = await screen.findAllByRole('listitem');
    expect(andamento).toHaveTextContent(/ · 5\.000 linhas · 1\.199 criados, 1 atualizado, 0 ignorados, 0 inválidas, 0 com falha/);
    expect(within(andamento!).getByText('Em andamento')).toHaveClass('chip-aviso');
    expect(within(andamento!).queryByRole('button', { name: /^Relatório/ })).toBeNull();
    expect(falhas).toHaveTextContent('1 linha · 0 criados, 0 atualizados, 1 ignorado, 1 inválida, 2 com falha');
    expect(within(falhas!).getByRole('button', { name: 'Relatório de falhas.csv' })).toBeInTheDocument();

    await userEvent.click(within(andamento!).getByRole('button', { name: 'Cancelar o restante de andamento.csv' }));
    await userEvent.click(within(falhas!).getByRole('button', { name: 'Reprocessar 2 com falha de falhas.csv' }));
    expect(pedidos).toEqual(['imp-2 cancelar', 'imp-1 reprocessar']);
    expect(within(andamento!).getByRole('button', { name: 'Abrir andamento.csv' })).toBeInTheDocument();
  });

  it('says when there is none yet', async () => {
    await abrir([]);
    expect(await screen.findByText('Nenhuma importação avançada ainda.')).toBeInTheDocument();
  });
});
