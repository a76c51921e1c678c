import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { API } from '../testes/servidor';
import type { Mensagem } from '../conversas/api';
import { Bolha } from './Bolha';

const mensagem = (content: string, bruta: Record<string, unknown> = {}): Mensagem => ({
  id: 'm1', sender: 'customer', content, timestamp: '2026-12-15T12:00:00Z', deliveryStatus: 'read', chaveDeEnvio: null, pendente: false, bruta,
});

function mostrar(m: Mensagem) {
  return render(
    <ul>
      <Bolha m={m} local={undefined} nomeDaEmpresa="Aurora" pessoaId="u-1" destacada={false} podeResponder aoReenviar={() => {}} aoAgir={() => {}} />
    </ul>,
    // A media bubble reaches its bytes through the page's session.
    { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) },
  );
}

describe('a message bubble', () => {
  it('shows markup in a message as text, never as elements', () => {
    const { container } = mostrar(mensagem('<img src=x onerror="window.__x=1"><script>window.__y=1</script>'));
    expect(container.querySelector('img, script')).toBeNull();
    expect(screen.getByText(/<img src=x onerror/)).toBeInTheDocument();
  });

  it('links only http and https addresses, opened apart from the page', () => {
    mostrar(mensagem('Veja https://aurora.com.br/catalogo e javascript:alert(1) e data:text/html,oi'));
    const links = screen.getAllByRole('link');
    expect(links.map((a) => a.getAttribute('href'))).toEqual(['https://aurora.com.br/catalogo']);
    expect(links[0]).toHaveAttribute('rel', 'noopener noreferrer');
  });

  it('shows an internal note with its author, and a file name as text', () => {
    const { container } = mostrar(
      mensagem('', { messageType: 'nota_interna', autorNome: '<b>Carla</b>', mediaKind: 'document', mediaStatus: 'UNAVAILABLE', mediaFilename: '<i>x</i>.pdf' }),
    );
    expect(screen.getByText('Nota interna · <b>Carla</b>')).toBeInTheDocument();
    expect(screen.getByText('Mídia indisponível.')).toBeInTheDocument();
    expect(container.querySelector('b, i')).toBeNull();
  });

  it.each([
    ['a text stored as failed offers the retry', { messageType: 'texto' }, false, true],
    ['a file stored as failed says so, with no retry that would send its name as text', { messageType: 'midia', mediaKind: 'document', mediaStatus: 'STORED' }, false, false],
    ['a template stored as failed says so, with no retry', { modelo: { nome: 'retomada' } }, false, false],
    ['a failed text already sent again is not offered twice', {}, true, false],
  ] as const)('%s', (_, bruta, reenviada, retry) => {
    const m: Mensagem = { ...mensagem('Olá', bruta), sender: 'seller', deliveryStatus: 'failed', chaveDeEnvio: 'pending_a' };
    render(
      <ul>
        <Bolha m={m} local={reenviada ? { reenviada: true } : undefined} nomeDaEmpresa="Aurora" pessoaId="u-1" destacada={false} podeResponder aoReenviar={() => {}} aoAgir={() => {}} />
      </ul>,
      { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) },
    );
    expect(screen.queryByRole('button', { name: 'Não enviada. Tentar de novo' }) !== null).toBe(retry);
    if (!retry) expect(screen.getByText('Não enviada')).toBeInTheDocument();
  });

  it.each([
    ["one's own stored message", { sender: 'seller', bruta: { autor: { id: 'u-1', name: 'Eu' } } }, true],
    ["a colleague's", { sender: 'seller', bruta: { autor: { id: 'u-2', name: 'Bruno' } } }, false],
    ["the AI's", { sender: 'ai', bruta: {} }, false],
    ["the customer's", { sender: 'customer', bruta: {} }, false],
  ] as const)('"Apagar" on %s', async (_, campos, oferecido) => {
    const m: Mensagem = { ...mensagem('Olá'), deliveryStatus: 'delivered', ...campos, bruta: { ...campos.bruta } };
    mostrar(m);
    await userEvent.click(screen.getByRole('button', { name: 'Ações da mensagem' }));
    expect(screen.queryByRole('menuitem', { name: 'Apagar para mim' }) !== null).toBe(oferecido);
  });
});
