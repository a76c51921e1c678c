import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { Dialogo, RodapeDeConfirmacao } from './Dialogo';

function Exemplo() {
  const [aberto, setAberto] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setAberto(true)}>
        Abrir
      </button>
      {aberto && (
        <Dialogo titulo="Confirme" aoCancelar={() => setAberto(false)} rodape={<button type="button">Confirmar</button>}>
          <input aria-label="Código" />
        </Dialogo>
      )}
    </>
  );
}

describe('dialog', () => {
  it('hides the page behind, keeps focus inside, closes on Escape and gives focus back', async () => {
    const u = userEvent.setup();
    render(<Exemplo />);
    await u.click(screen.getByRole('button', { name: 'Abrir' }));
    expect(screen.getByRole('dialog', { name: 'Confirme' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Abrir' })).toBeNull(); // the page behind is hidden from assistive technology
    expect(screen.getByLabelText('Código')).toHaveFocus();
    await u.tab();
    expect(screen.getByRole('button', { name: 'Confirmar' })).toHaveFocus();
    await u.tab();
    expect(screen.getByLabelText('Código')).toHaveFocus();
    await u.tab({ shift: true });
    expect(screen.getByRole('button', { name: 'Confirmar' })).toHaveFocus();
    await u.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();
    // The library gives focus back on the next frame, once the dialog has left.
    await waitFor(() => expect(screen.getByRole('button', { name: 'Abrir' })).toHaveFocus());
  });
});

describe('confirm footer', () => {
  it('cancels and confirms, and while the action runs neither answers and the button says so', async () => {
    const u = userEvent.setup();
    const cancelar = vi.fn();
    const confirmar = vi.fn();
    const { rerender } = render(<RodapeDeConfirmacao rotulo="Transferir" rotuloOcupado="Transferindo…" aoCancelar={cancelar} aoConfirmar={confirmar} />);
    await u.click(screen.getByRole('button', { name: 'Cancelar' }));
    await u.click(screen.getByRole('button', { name: 'Transferir' }));
    expect([cancelar.mock.calls.length, confirmar.mock.calls.length]).toEqual([1, 1]);

    rerender(<RodapeDeConfirmacao rotulo="Transferir" rotuloOcupado="Transferindo…" ocupado aoCancelar={cancelar} aoConfirmar={confirmar} />);
    expect(screen.getByRole('button', { name: 'Transferindo…' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Cancelar' })).toBeDisabled();
  });
});
