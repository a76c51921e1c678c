import { screen } from '@testing-library/react';
import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { abrir, lembrarSessao, sessaoComPapel } from '../testes/aplicacao';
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
});
