import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { MemoryRouter } from 'react-router';
import { describe, expect, it, vi } from 'vitest';
import { criarQueryClient } from '../../api/consultas';
import { esquemaDePermissoes } from '../../lib/permissoes';
import { esquemaDaEmpresa, esquemaDeUsuario } from '../../sessao/esquemas';
import { Sessao } from '../../sessao/sessao';
import { comAplicacao } from '../../testes/aplicacao';
import { API, empresa, servidor, usarServidor, usuario } from '../../testes/servidor';
import { EscolhaDeCadastro } from './EscolhaDeCadastro';

usarServidor();

function montar(permissions: Record<string, boolean> | null, dados: Record<string, unknown>, lista: 'setores' | 'agentes' = 'setores') {
  const sessao = new Sessao(API);
  if (permissions) {
    sessao.store.signedIn(
      esquemaDeUsuario.parse(usuario),
      esquemaDaEmpresa.parse(empresa),
      esquemaDePermissoes.parse({ userId: 'u-1', companyId: 'c-1', role: 'collaborator', managerial: false, permissions }),
      'full',
    );
  }
  const aoEscolher = vi.fn();
  const Envoltorio = comAplicacao(sessao, criarQueryClient());
  render(
    <MemoryRouter>
      <Envoltorio>
        <EscolhaDeCadastro rotulo="Setor" lista={lista} dados={dados} chave={lista === 'setores' ? 'setor' : 'agente'} aoEscolher={aoEscolher} />
      </Envoltorio>
    </MemoryRouter>,
  );
  return aoEscolher;
}

const todas = { view_sectors: true, view_attendants: true };
const listas = (setores: unknown[]) => ({ setores, pessoas: [], agentes: [], formularios: [], mensagensAprovadas: [] });

describe('register pick', () => {
  it('without permission: disabled, the stored destination and the reason, and nothing asked', async () => {
    const pedidos: string[] = [];
    servidor.use(http.get(`${API}/agents/destinos-do-fluxo`, () => (pedidos.push('destinos'), HttpResponse.json(listas([])))));
    montar({ view_sectors: true, view_attendants: false }, { setor: 's1', setorNome: 'Recepção' });
    expect(screen.getByLabelText('Setor')).toBeDisabled();
    expect(screen.getByText('Destino gravado: Recepção')).toBeInTheDocument();
    expect(screen.getByText('Seu cargo não tem permissão para consultar atendentes. Solicite ao proprietário da empresa.')).toBeInTheDocument();
    expect(pedidos).toEqual([]);
  });

  it('while the permissions are unknown nothing is asked and no reason shows', () => {
    montar(null, { setor: '' });
    expect(screen.getByLabelText('Setor')).toBeDisabled();
    expect(screen.queryByText(/Seu cargo/)).not.toBeInTheDocument();
  });

  it('loading, then a failure with a retry that brings the list', async () => {
    let falhar = true;
    servidor.use(
      http.get(`${API}/agents/destinos-do-fluxo`, () =>
        falhar ? HttpResponse.json({ message: 'erro' }, { status: 400 }) : HttpResponse.json(listas([{ id: 's1', nome: 'Recepção', detalhe: 'Térreo' }])),
      ),
    );
    const aoEscolher = montar(todas, { setor: '' });
    expect(screen.getByText('Carregando a lista de setores.')).toBeInTheDocument();
    expect(await screen.findByText('Não foi possível carregar a lista de setores.')).toBeInTheDocument();
    falhar = false;
    await userEvent.click(screen.getByRole('button', { name: 'Tentar novamente' }));
    const escolha = await screen.findByRole('combobox', { name: 'Setor' });
    expect(await screen.findByRole('option', { name: 'Recepção (Térreo)' })).toBeInTheDocument();
    await userEvent.selectOptions(escolha, 's1');
    expect(aoEscolher).toHaveBeenCalledWith({ id: 's1', nome: 'Recepção' });
  });

  it('a stored value matching no record says so; an empty list points to the register screen', async () => {
    servidor.use(http.get(`${API}/agents/destinos-do-fluxo`, () => HttpResponse.json(listas([]))));
    montar(todas, { setor: 'x9', setorNome: 'Vendas' });
    expect(await screen.findByText('O valor “Vendas” não corresponde a nenhum cadastro desta empresa. Escolha uma opção da lista para salvar o fluxo.')).toBeInTheDocument();
    expect(screen.getByText(/Nenhum setor cadastrado\./)).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Abrir a tela de cadastro' })).toHaveAttribute('href', '/onboarding/app/setores');
    expect(screen.getByRole('option', { name: 'Escolha o setor' })).toBeInTheDocument();
  });
});
