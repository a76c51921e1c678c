import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { criarQueryClient } from '../../api/consultas';
import { esquemaDaLista, mapearConversa } from '../../conversas/api';
import { Sessao } from '../../sessao/sessao';
import { comAplicacao } from '../../testes/aplicacao';
import { API, servidor, usarServidor } from '../../testes/servidor';
import { DialogoDeCliente } from './DialogoDeCliente';

usarServidor();

const conversa = mapearConversa(
  esquemaDaLista.parse([{ id: 'conv-7', channel: 'whatsapp', customerName: 'Eduardo Prado', customerPhone: '+5511987654321', customerPhoneVisibility: 'full' }])[0]!,
)!;

// Rendering with the app's providers is slow on a busy shared machine.
describe('adding the contact to the clients', { timeout: 20_000 }, () => {
  it('a phone the platform now hides for this person turns the form into the protected-phone notice', async () => {
    servidor.use(
      http.post(`${API}/clientes`, () =>
        HttpResponse.json({ message: 'Telefone protegido para o seu perfil.', statusCode: 403, codigo: 'TELEFONE_PROTEGIDO' }, { status: 403 }),
      ),
    );
    render(<DialogoDeCliente conversa={conversa} aoFechar={() => undefined} />, { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) });
    await userEvent.click(screen.getByRole('button', { name: 'Adicionar aos clientes' }));

    const aviso = await screen.findByRole('alert');
    expect(aviso).toHaveTextContent('Telefone protegido para o seu perfil.');
    expect(aviso).toHaveTextContent('O cadastro pelo número é feito por quem vê o telefone completo. O atendimento por aqui continua normal.');
    expect(screen.queryByRole('button', { name: 'Adicionar aos clientes' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Fechar' })).toBeEnabled();
  });

  it('another 403 keeps the form and shows the platform sentence', async () => {
    servidor.use(http.post(`${API}/clientes`, () => HttpResponse.json({ message: 'Sem permissão para cadastrar clientes.', statusCode: 403 }, { status: 403 })));
    render(<DialogoDeCliente conversa={conversa} aoFechar={() => undefined} />, { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) });
    await userEvent.click(screen.getByRole('button', { name: 'Adicionar aos clientes' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Sem permissão para cadastrar clientes.');
    expect(screen.getByRole('textbox', { name: 'Nome do cliente' })).toHaveValue('Eduardo Prado');
  });
});
