import { screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { abrir } from '../testes/aplicacao';
import { usarServidor } from '../testes/servidor';

usarServidor();

describe('the address complaint on the sign-in screen', () => {
  it.each([
    ['a mistyped address', 'marina@padaria', 'E-mail inválido', '.', 'com.br'],
    ['an empty field', '', 'Informe seu e-mail', 'marina@', 'padaria.com.br'],
  ])('after %s it stays while the address is wrong and goes once it is valid', async (_caso, primeiro, queixa, aindaErrado, resto) => {
    abrir('/entrar');
    await screen.findByRole('heading', { name: 'Que bom te ver de novo.' });
    const pessoa = userEvent.setup();
    const campo = screen.getByLabelText('E-mail');
    if (primeiro) await pessoa.type(campo, primeiro);
    await pessoa.click(screen.getByRole('button', { name: 'Entrar' }));
    expect(screen.getByText(queixa)).toBeInTheDocument();

    await pessoa.type(campo, aindaErrado);
    expect(screen.getByText(queixa)).toBeInTheDocument();
    await pessoa.type(campo, resto);
    expect(screen.queryByText(queixa)).toBeNull();
    // The password's own complaint waits for the next submit.
    expect(screen.getByText('Informe sua senha')).toBeInTheDocument();
  });
});
