import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { textoDaValidade, useTempoDoCodigo } from './tempoDoCodigo';

describe('code timers', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('allow a resend only after 60 s and expire the code at its validity', () => {
    const enviadoEm = Date.now();
    const { result } = renderHook(() => useTempoDoCodigo(enviadoEm, 10 * 60_000));
    expect(result.current.esperaReenvio).toBe(60);
    expect(textoDaValidade(result.current.restanteMs)).toBe('Expira em 10:00');
    act(() => vi.advanceTimersByTime(59_000));
    expect(result.current.esperaReenvio).toBe(1);
    expect(textoDaValidade(result.current.restanteMs)).toBe('Expira em 9:01');
    act(() => vi.advanceTimersByTime(1_000));
    expect(result.current.esperaReenvio).toBe(0);
    expect(result.current.expirado).toBe(false);
    act(() => vi.advanceTimersByTime(9 * 60_000));
    expect(result.current.expirado).toBe(true);
    expect(result.current.fracao).toBe(0);
  });
});
