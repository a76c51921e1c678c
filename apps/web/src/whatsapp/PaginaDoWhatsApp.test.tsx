import { act, screen, waitFor } from '@testing-library/react';
import { http, HttpResponse } from 'msw';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { API, usarServidor } from '../testes/servidor';
import { montarComSessao } from './apoio-de-teste';
import PaginaDoWhatsApp from './PaginaDoWhatsApp';
import { DEMORA_CONECTANDO_MS } from './use-conectando';

usarServidor();

afterEach(() => vi.useRealTimers());

describe('the WhatsApp page', { timeout: 20_000 }, () => {
  it('a record stuck on CONNECTING shows progress, then offers to start again after two minutes', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true, toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval'] });
    await montarComSessao(<PaginaDoWhatsApp />, http.get(`${API}/whatsapp/connection`, () => HttpResponse.json({ id: 'w-1', status: 'CONNECTING' })));
    await screen.findByRole('heading', { name: 'Sem nome conectado' });
    expect(screen.queryByRole('button', { name: 'Tentar novamente' })).toBeNull();

    await act(() => vi.advanceTimersByTimeAsync(DEMORA_CONECTANDO_MS - 1_000));
    expect(screen.queryByRole('button', { name: 'Tentar novamente' })).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(1_000));
    await waitFor(() => expect(screen.getByRole('button', { name: 'Tentar novamente' })).toBeEnabled());
  });
});
