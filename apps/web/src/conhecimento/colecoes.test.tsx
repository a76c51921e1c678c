import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { difere, type Escolha } from './colecoes';
import { SecaoDeColecoes } from './SecaoDeColecoes';

usarServidor();

describe('whether the collections on screen differ from the stored ones', () => {
  const guardado: Escolha = { modo: 'priorizar', ids: ['b', 'a'] };
  it.each<[string, Escolha, boolean]>([
    ['the same set in another order', { modo: 'priorizar', ids: ['a', 'b'] }, false],
    ['the same set with a repeat', { modo: 'priorizar', ids: ['a', 'b', 'a'] }, false],
    ['another mode', { modo: 'somente', ids: ['a', 'b'] }, true],
    ['one less', { modo: 'priorizar', ids: ['a'] }, true],
    ['one swapped', { modo: 'priorizar', ids: ['a', 'c'] }, true],
    ['a name that is a prefix of two', { modo: 'priorizar', ids: ['a\nb'] }, true],
  ])('%s', (_caso, local, esperado) => expect(difere(guardado, local)).toBe(esperado));
});

describe('the agent’s collections', () => {
  function plataforma(respostaDoSalvar: () => Response) {
    const salvos: unknown[] = [];
    servidor.use(
      http.get(`${API}/colecoes/consumo/agente/a1`, () => HttpResponse.json({ tipo: 'agente', id: 'a1', modo: 'priorizar', colecoes: [{ id: 'col-antiga' }, { id: 'col-1' }], revisao: 4 })),
      http.get(`${API}/colecoes`, ({ request }) => {
        const cursor = new URL(request.url).searchParams.get('cursor');
        return HttpResponse.json(
          cursor === 'p2'
            ? { itens: [{ id: 'col-3', nome: 'Anotações da Ana', visibilidade: 'pessoal' }], proximoCursor: null }
            : { itens: [{ id: 'col-1', nome: 'Catálogo' }, { id: 'col-2', nome: 'Trocas', visibilidade: 'empresa' }], proximoCursor: 'p2' },
        );
      }),
      http.put(`${API}/colecoes/consumo/agente/a1`, async ({ request }) => {
        salvos.push(await request.json());
        return respostaDoSalvar();
      }),
    );
    render(<SecaoDeColecoes agenteId="a1" />, { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) });
    return salvos;
  }

  it('a stored collection the list lacks is kept in the save; personal ones cannot be chosen', async () => {
    const salvos = plataforma(() => HttpResponse.json({ configurado: true, modo: 'somente' }));
    const usuario = userEvent.setup();
    expect(await screen.findByRole('checkbox', { name: 'Catálogo' })).toBeChecked();
    expect(screen.getByRole('checkbox', { name: /Anotações da Ana/ })).toBeDisabled();
    expect(screen.getByText('Coleção pessoal: um consumidor compartilhado só usa coleções da empresa.')).toBeTruthy();
    const salvar = screen.getByRole('button', { name: 'Salvar coleções' });
    expect(salvar).toBeDisabled();

    await usuario.click(screen.getByRole('checkbox', { name: 'Trocas' }));
    await usuario.click(screen.getByRole('checkbox', { name: 'Trocas' }));
    expect(salvar).toBeDisabled();
    await usuario.click(screen.getByRole('checkbox', { name: 'Trocas' }));
    await usuario.click(screen.getByRole('radio', { name: /Usar somente estas coleções/ }));
    await usuario.click(salvar);
    expect(await screen.findByText('Coleções salvas (somente estas).')).toBeTruthy();
    expect(salvos).toEqual([{ modo: 'somente', colecaoIds: ['col-1', 'col-2', 'col-antiga'], revisao: 4 }]);
  });

  it('a conflict says another person changed it and keeps the choice on screen', async () => {
    plataforma(() => HttpResponse.json({ message: 'Outra pessoa alterou esta configuração.' }, { status: 409 }));
    const usuario = userEvent.setup();
    await usuario.click(await screen.findByRole('checkbox', { name: 'Catálogo' }));
    await usuario.click(screen.getByRole('button', { name: 'Salvar coleções' }));
    expect(await screen.findByText('Outra pessoa alterou esta configuração. Recarregue e tente de novo.')).toBeTruthy();
    expect(screen.getByRole('checkbox', { name: 'Catálogo' })).not.toBeChecked();
    expect(screen.getByRole('button', { name: 'Salvar coleções' })).toBeEnabled();
  });
});
