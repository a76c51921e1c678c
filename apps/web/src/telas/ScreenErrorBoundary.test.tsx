import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { ScreenErrorBoundary } from './ScreenErrorBoundary';

describe('screen error boundary', () => {
  it('shows what happened, logs it, and renders the screen again on request or on another path', async () => {
    const erro = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let quebrada = true;
    function Tela() {
      if (quebrada) throw new Error('quebrou');
      return <h1>Clientes</h1>;
    }
    const { rerender } = render(
      <ScreenErrorBoundary caminho="/a">
        <Tela />
      </ScreenErrorBoundary>,
    );
    expect(screen.getByRole('heading', { name: 'Esta tela não abriu' })).toBeInTheDocument();
    expect(erro).toHaveBeenCalledWith('[tela] não foi possível abrir', expect.any(Error), expect.any(String));

    await userEvent.click(screen.getByRole('button', { name: 'Tentar novamente' }));
    expect(screen.getByRole('heading', { name: 'Esta tela não abriu' })).toBeInTheDocument();

    quebrada = false;
    rerender(
      <ScreenErrorBoundary caminho="/b">
        <Tela />
      </ScreenErrorBoundary>,
    );
    expect(screen.getByRole('heading', { name: 'Clientes' })).toBeInTheDocument();
  });
});
