import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { criarQueryClient } from '../../api/consultas';
import { Sessao } from '../../sessao/sessao';
import { comAplicacao } from '../../testes/aplicacao';
import { API, servidor, usarServidor } from '../../testes/servidor';
import { DialogoDeCompartilhamento, REVISAO_DESATUALIZADA } from './DialogoDeCompartilhamento';

usarServidor();

const CONFLITO = { message: REVISAO_DESATUALIZADA, statusCode: 409, codigo: 'REVISAO_DESATUALIZADA' };

/** One share of conv-7 with Bruno on the platform; `outraPessoa` changes it behind the dialog's back. */
function plataforma() {
  const share = { id: 'comp-1', conversationId: 'conv-7', userId: 'u-bruno', nivel: 'consultar', revisao: 1 };
  const pedidos: string[] = [];
  servidor.use(
    http.get(`${API}/conversations/conv-7/compartilhamentos`, () => HttpResponse.json([share])),
    http.get(`${API}/transfer/targets`, () =>
      HttpResponse.json({ pessoas: [{ id: 'u-bruno', name: 'Bruno Carvalho', sectorName: 'Vendas' }, { id: 'u-diego', name: 'Diego Lima', sectorName: null }] }),
    ),
    http.get(`${API}/conversations`, () => HttpResponse.json([])),
    http.put(`${API}/compartilhamentos/comp-1/nivel`, async ({ request }) => {
      const corpo = (await request.json()) as { nivel: string; baseRevisao: number };
      pedidos.push(`PUT ${corpo.nivel} base ${corpo.baseRevisao}`);
      if (corpo.baseRevisao !== share.revisao) return HttpResponse.json(CONFLITO, { status: 409 });
      Object.assign(share, { nivel: corpo.nivel, revisao: share.revisao + 1 });
      return HttpResponse.json(share);
    }),
    http.delete(`${API}/compartilhamentos/comp-1`, ({ request }) => {
      const base = Number(new URL(request.url).searchParams.get('baseRevisao'));
      pedidos.push(`DELETE base ${base}`);
      return base !== share.revisao ? HttpResponse.json(CONFLITO, { status: 409 }) : new HttpResponse(null, { status: 204 });
    }),
  );
  return {
    pedidos,
    outraPessoa: (nivel: string) => Object.assign(share, { nivel, revisao: share.revisao + 1 }),
  };
}

async function abrirDialogo() {
  render(<DialogoDeCompartilhamento conversationId="conv-7" aoFechar={() => undefined} />, { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) });
  return screen.findByRole('combobox', { name: 'Nível de acesso de Bruno Carvalho' });
}

describe('sharing a conversation with revisions', { timeout: 20_000 }, () => {
  it('a level change carries the revision it was based on, and the next one the new revision', async () => {
    const p = plataforma();
    const nivel = await abrirDialogo();
    await userEvent.selectOptions(nivel, 'colaborar');
    await waitFor(() => expect(p.pedidos).toEqual(['PUT colaborar base 1']));
    await waitFor(() => expect(nivel).not.toBeDisabled());
    await userEvent.selectOptions(nivel, 'consultar');
    await waitFor(() => expect(p.pedidos).toEqual(['PUT colaborar base 1', 'PUT consultar base 2']));
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it.each([
    ['changing the level', (nivel: HTMLElement) => userEvent.selectOptions(nivel, 'colaborar'), 'PUT colaborar base 1'],
    ['removing the share', () => userEvent.click(screen.getByRole('button', { name: 'Remover o acesso de Bruno Carvalho' })), 'DELETE base 1'],
  ])('%s after someone else changed it says so and shows the share as it is now', async (_caso, agir, pedido) => {
    const p = plataforma();
    const nivel = await abrirDialogo();
    p.outraPessoa('colaborar'); // revision 2 on the platform; the dialog still holds revision 1
    await agir(nivel);
    expect(await screen.findByRole('alert')).toHaveTextContent(REVISAO_DESATUALIZADA);
    expect(p.pedidos).toEqual([pedido]);
    // Reloaded: the other person's level is shown and still listed.
    await waitFor(() => expect(nivel).toHaveValue('colaborar'));
    expect(within(screen.getByRole('list')).getByText('Bruno Carvalho')).toBeInTheDocument();
  });

  it('offers only people the conversation is not shared with yet', async () => {
    plataforma();
    await abrirDialogo();
    const pessoa = screen.getByRole('combobox', { name: 'Pessoa' });
    await waitFor(() => expect(within(pessoa).getAllByRole('option').map((o) => o.textContent)).toEqual(['Escolha uma pessoa', 'Diego Lima']));
  });
});
