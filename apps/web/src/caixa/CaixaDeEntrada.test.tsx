import { screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it, vi } from 'vitest';
import { abrir, lembrarSessao, sessaoComPapel } from '../testes/aplicacao';
import { observarLarguras } from '../testes/larguras';
import { API, leiturasDaCaixa, servidor, usarServidor } from '../testes/servidor';

usarServidor();

const conversas = [
  { id: 'c1', channel: 'whatsapp', customerName: 'Márcia Lopes', customerPhone: '+5511987654321', userId: 'u-1', userName: 'Marina', lastMessageAt: '2026-03-01T10:00:00Z' },
  { id: 'c 3', channel: 'whatsapp', customerName: 'Padaria Sol', userId: 'u-2', userName: 'Bruno', unreadCount: 2, lastMessageAt: '2026-03-01T11:00:00Z' },
];

async function abrirCaixa(caminho: string, extras: Parameters<typeof servidor.use> = []) {
  await lembrarSessao();
  servidor.use(
    ...extras,
    http.get(`${API}/conversations/:id/messages`, () => HttpResponse.json({ items: [], cursor: null, temMais: false })),
    ...leiturasDaCaixa(conversas),
    ...sessaoComPapel('manager'),
  );
  abrir(caminho);
  return screen.findByRole('list', { name: 'Conversas' }, { timeout: 25_000 });
}

describe('the inbox screen', () => {
  it('with a file from the Central, shows the footer with "Cancelar" and ignores other query keys', async () => {
    await abrirCaixa('/onboarding/app/inbox?anexo=arq%2F9&cliente=7');
    expect(screen.getByText(/Escolha à esquerda a conversa em que o arquivo da Central vai entrar/)).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Cancelar' })).toHaveAttribute('href', '/onboarding/app/inbox');
    expect(screen.getByRole('heading', { name: 'Escolha uma conversa para começar' })).toBeInTheDocument();
  }, 40_000);

  it('opens on the tab of the open conversation, keeping an encoded id whole', async () => {
    await abrirCaixa('/onboarding/app/inbox/c%203');
    expect(screen.getByRole('tab', { name: /^Equipe/ })).toHaveAttribute('aria-selected', 'true');
    expect(await screen.findByRole('heading', { name: 'Padaria Sol', level: 2 })).toBeInTheDocument();
  }, 40_000);

  it('shows the connection prompt while the number is not working and nothing is visible', async () => {
    await lembrarSessao();
    servidor.use(
      http.get(`${API}/whatsapp/connection`, () => HttpResponse.json({ id: 'w-1', status: 'REAUTH_REQUIRED' })),
      ...sessaoComPapel('manager'),
      ...leiturasDaCaixa([]),
    );
    abrir('/onboarding/app/inbox');
    const pedido = await screen.findByRole('region', { name: 'Conexão do WhatsApp Business' }, { timeout: 10_000 });
    expect(pedido).toHaveTextContent('Ação necessária');
    expect(screen.getByRole('button', { name: 'Tentar novamente' })).toBeEnabled();
    expect(screen.queryByRole('list', { name: 'Conversas' })).toBeNull();
  }, 40_000);

  it('keeps the message being written as the inbox crosses its one, two and three column widths', async () => {
    const relatar = observarLarguras();
    const medir = (largura: number) => relatar('caixa-de-entrada', largura);
    try {
      // The customer wrote a minute ago, so the composer takes free text.
      const recente = { ...conversas[0], lastCustomerMessageAt: new Date(Date.now() - 60_000).toISOString() };
      await abrirCaixa('/onboarding/app/inbox/c1', leiturasDaCaixa([recente, conversas[1]]));
      await screen.findByRole('heading', { name: 'Márcia Lopes', level: 2 });
      const campo = await screen.findByRole('textbox', { name: 'Mensagem' });
      await userEvent.type(campo, 'Bom dia, Márcia');

      for (const [largura, comLista] of [
        [700, false],
        [900, true],
        [1300, true],
        [700, false],
      ] as const) {
        medir(largura);
        expect(screen.queryByRole('list', { name: 'Conversas' }) !== null).toBe(comLista);
        expect(screen.getByRole('textbox', { name: 'Mensagem' })).toBe(campo);
        expect(campo).toHaveValue('Bom dia, Márcia');
      }
    } finally {
      vi.unstubAllGlobals();
    }
  }, 40_000);
});
