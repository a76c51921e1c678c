import { act, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { ToastHost } from './ToastHost';
import { mostrarToast } from './toasts';

describe('toasts', () => {
  it('sit in one labelled region, are read politely without nested live regions, and close on request', async () => {
    render(<ToastHost />);
    act(() => {
      mostrarToast({ tom: 'erro', titulo: 'Não foi possível alterar a presença.' });
      mostrarToast({ tom: 'sucesso', titulo: 'Senha alterada.', texto: 'Entre novamente para continuar.' });
    });
    const regiao = screen.getByRole('region', { name: 'Avisos' });
    const anuncios = within(regiao).getAllByRole('status');
    expect(anuncios.map((a) => a.textContent)).toEqual(
      expect.arrayContaining(['Não foi possível alterar a presença.', 'Senha alterada.Entre novamente para continuar.']),
    );
    for (const a of anuncios) expect(a.parentElement?.closest('[aria-live], [role="status"], [role="alert"]')).toBeNull();
    expect(within(regiao).queryByRole('alert')).toBeNull();

    const [primeiro] = within(regiao).getAllByRole('button', { name: 'Fechar notificação' });
    await userEvent.click(primeiro!);
    expect(within(regiao).getAllByRole('status')).toHaveLength(1);
  });

  it('an action runs once and closes its toast', async () => {
    render(<ToastHost />);
    let vezes = 0;
    act(() => void mostrarToast({ tom: 'sucesso', titulo: 'Etapa atualizada: Contrato.', acao: { rotulo: 'Desfazer', executar: () => vezes++ } }));
    const regiao = screen.getByRole('region', { name: 'Avisos' });
    await userEvent.click(within(regiao).getByRole('button', { name: 'Desfazer' }));
    expect(vezes).toBe(1);
    expect(within(regiao).queryByText('Etapa atualizada: Contrato.')).toBeNull();
  });
});
