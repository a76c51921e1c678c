import type { ComponentType } from 'react';
import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { preguicoso } from './preguicoso';

function telaQueDemora() {
  let pronta: () => void = () => undefined;
  const Tela = preguicoso(
    () => new Promise<{ default: ComponentType }>((r) => (pronta = () => r({ default: () => <h1>Clientes</h1> }))),
  );
  return { Tela, pronta: () => pronta() };
}

describe('lazy screens', () => {
  beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] }));
  afterEach(() => vi.useRealTimers());

  it('a bundle ready within 150 ms never shows the loading screen', async () => {
    const { Tela, pronta } = telaQueDemora();
    render(<Tela />);
    await act(() => vi.advanceTimersByTimeAsync(150));
    expect(screen.queryByText('Preparando seu ambiente')).toBeNull();
    await act(async () => pronta());
    expect(screen.getByRole('heading', { name: 'Clientes' })).toBeInTheDocument();
    expect(screen.queryByText('Preparando seu ambiente')).toBeNull();
  });

  it('a bundle that takes 2 s shows the preparing screen after 220 ms until it is ready', async () => {
    const { Tela, pronta } = telaQueDemora();
    render(<Tela />);
    await act(() => vi.advanceTimersByTimeAsync(219));
    expect(screen.queryByText('Preparando seu ambiente')).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(screen.getByText('Preparando seu ambiente')).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(1_780));
    await act(async () => pronta());
    await act(() => vi.advanceTimersByTimeAsync(500));
    expect(screen.getByRole('heading', { name: 'Clientes' })).toBeInTheDocument();
    expect(screen.queryByText('Preparando seu ambiente')).toBeNull();
  });
});
