import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { INTERVALO_DAS_RECARGAS_MS, RecargaAgrupada } from './atualizacoes';

describe('reloads on crm.updated', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('a burst of events makes one reload a second later', () => {
    const recarregar = vi.fn();
    const r = new RecargaAgrupada(recarregar, () => false);
    for (let i = 0; i < 20; i++) r.pedir();
    vi.advanceTimersByTime(INTERVALO_DAS_RECARGAS_MS - 1);
    expect(recarregar).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(recarregar).toHaveBeenCalledTimes(1);
    r.pedir();
    vi.advanceTimersByTime(INTERVALO_DAS_RECARGAS_MS);
    expect(recarregar).toHaveBeenCalledTimes(2);
  });

  it('waits while a drag or a move is going on, then reloads once', () => {
    const recarregar = vi.fn();
    let ocupado = true;
    const r = new RecargaAgrupada(recarregar, () => ocupado);
    r.pedir();
    vi.advanceTimersByTime(5 * INTERVALO_DAS_RECARGAS_MS);
    expect(recarregar).not.toHaveBeenCalled();
    ocupado = false;
    vi.advanceTimersByTime(INTERVALO_DAS_RECARGAS_MS);
    expect(recarregar).toHaveBeenCalledTimes(1);
  });

  it('stopped, it reloads nothing', () => {
    const recarregar = vi.fn();
    const r = new RecargaAgrupada(recarregar, () => false);
    r.pedir();
    r.parar();
    vi.advanceTimersByTime(10 * INTERVALO_DAS_RECARGAS_MS);
    expect(recarregar).not.toHaveBeenCalled();
  });
});
