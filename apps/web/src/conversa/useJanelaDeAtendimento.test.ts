import { act, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Conversa } from '../conversas/api';
import type { ArmazemDeConversas } from '../conversas/store';
import { JANELA_DE_ATENDIMENTO_MS } from './janela24h';
import { useJanelaDeAtendimento } from './useJanelaDeAtendimento';

afterEach(() => vi.useRealTimers());

describe('the 24-hour window on screen', () => {
  it('open at 23 h 59 min, closed by itself one minute later with no new message', () => {
    vi.useFakeTimers({ now: Date.parse('2026-12-15T12:00:00Z') });
    const conversa = { id: 'conv-2', ultimaDoCliente: Date.now() - JANELA_DE_ATENDIMENTO_MS + 60_000 } as Conversa;
    const armazem = { carregarAnteriores: vi.fn() } as unknown as ArmazemDeConversas;
    const { result } = renderHook(() => useJanelaDeAtendimento(conversa, { itens: [], cursor: null, temMais: false }, armazem));
    expect(result.current.aberta).toBe(true);
    act(() => void vi.advanceTimersByTime(59_999));
    expect(result.current.aberta).toBe(true);
    act(() => void vi.advanceTimersByTime(1));
    expect(result.current.aberta).toBe(false);
  });

  it('without the platform instant and no customer message loaded, older pages are loaded before deciding', async () => {
    const conversa = { id: 'conv-9', ultimaDoCliente: undefined } as Conversa;
    const carregarAnteriores = vi.fn(async () => undefined);
    const armazem = { carregarAnteriores } as unknown as ArmazemDeConversas;
    const { result } = renderHook(() => useJanelaDeAtendimento(conversa, { itens: [], cursor: 'c', temMais: true }, armazem));
    expect(result.current.aberta).toBe(null);
    // Bounded: after five pages with nothing from the customer, the window counts as closed.
    await vi.waitFor(() => expect(result.current.aberta).toBe(false));
    expect(carregarAnteriores).toHaveBeenCalledTimes(5);
  });
});
