import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { idDoDispositivo } from '../sessao/dispositivo';
import { abrir, lembrarSessao, sessaoComPapel } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';

usarServidor();

function contaComSessoes(pedidos: string[]) {
  const aqui = idDoDispositivo();
  return [
    http.get(`${API}/auth/passkeys`, () => HttpResponse.json({ passkeys: [], codigosDisponiveis: 1, politica: { aviso: null } })),
    http.get(`${API}/auth/sessions`, () =>
      HttpResponse.json([
        { id: 's-1', deviceId: aqui, userAgent: 'Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0', ip: '10.0.0.2', lastUsedAt: new Date().toISOString(), createdAt: '2026-12-01T00:00:00Z' },
        { id: 's-2', deviceId: 'outro', userAgent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) Safari/604.1', lastUsedAt: new Date(Date.now() - 5 * 60_000).toISOString(), createdAt: '2026-12-01T00:00:00Z' },
      ]),
    ),
    http.delete(`${API}/auth/sessions/:id`, ({ params }) => (pedidos.push(`DELETE ${params.id}`), new HttpResponse(null, { status: 204 }))),
    http.post(`${API}/auth/passkeys/confirmacao/codigo`, () => (pedidos.push('codigo'), HttpResponse.json({ challengeId: 'cf-1' }))),
    http.post(`${API}/auth/passkeys/confirmacao`, async ({ request }) => {
      const corpo = (await request.json()) as { codigo: string };
      pedidos.push(`confirmacao ${corpo.codigo}`);
      return corpo.codigo === '246810' ? HttpResponse.json({ ticket: 't-1' }) : HttpResponse.json({ message: 'Código inválido.' }, { status: 422 });
    }),
    http.post(`${API}/auth/passkeys/codigos-de-recuperacao`, async ({ request }) => {
      pedidos.push(`codigos ${((await request.json()) as { ticket: string }).ticket}`);
      return HttpResponse.json({ codigosDeRecuperacao: ['AAAA-1111', 'BBBB-2222'] });
    }),
    http.post(`${API}/auth/change-password`, async ({ request }) => (pedidos.push(`senha ${JSON.stringify(await request.json())}`), new HttpResponse(null, { status: 204 }))),
    http.post(`${API}/auth/logout`, () => (pedidos.push('logout'), new HttpResponse(null, { status: 204 }))),
  ];
}

describe('account security panel', () => {
  it('without WebAuthn disables passkeys, and takes the e-mailed-code road to new recovery codes', async () => {
    await lembrarSessao();
    const pedidos: string[] = [];
    servidor.use(...contaComSessoes(pedidos), ...sessaoComPapel('manager'));
    abrir('/onboarding/app/perfil');
    expect(await screen.findByText('Este navegador não oferece suporte a chaves de acesso.', {}, { timeout: 10_000 })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Cadastrar chave de acesso' })).toBeDisabled();
    expect(await screen.findByText(/Você tem 1 código disponível\./)).toBeInTheDocument();

    await userEvent.click(screen.getByRole('button', { name: 'Gerar novos códigos de recuperação' }));
    expect(await screen.findByText('Para confirmar que é você, enviamos um código de seis dígitos para o seu e-mail.')).toBeInTheDocument();
    await userEvent.click(screen.getAllByLabelText('Dígito 1').at(-1)!);
    await userEvent.paste('246810');
    expect(await screen.findByText('AAAA-1111')).toBeInTheDocument();
    expect(pedidos).toEqual(['codigo', 'confirmacao 246810', 'codigos t-1']);
    await userEvent.click(screen.getByRole('button', { name: 'Já guardei os códigos' }));
    expect(screen.queryByText('AAAA-1111')).toBeNull();
  }, 20_000);

  it('marks this device, ends another one, and changing the password signs out here too', async () => {
    await lembrarSessao();
    const pedidos: string[] = [];
    servidor.use(...contaComSessoes(pedidos), ...sessaoComPapel('manager'));
    abrir('/onboarding/app/perfil');
    const lista = await screen.findByRole('region', { name: 'Dispositivos conectados' }, { timeout: 10_000 });
    const itens = await within(lista).findAllByRole('listitem');
    expect(itens[0]).toHaveTextContent('Chrome · Linux este dispositivo');
    expect(itens[0]).toHaveTextContent('10.0.0.2 · agora mesmo');
    expect(within(itens[0]!).queryByRole('button', { name: 'Encerrar' })).toBeNull();
    expect(itens[1]).toHaveTextContent('Safari · iPhone/iPad');
    expect(itens[1]).toHaveTextContent('endereço desconhecido · há 5 min');
    await userEvent.click(within(itens[1]!).getByRole('button', { name: 'Encerrar' }));
    await waitFor(() => expect(pedidos).toContain('DELETE s-2'));
    expect(within(lista).getByRole('button', { name: 'Encerrar todas' })).toBeInTheDocument();

    const trocar = screen.getByRole('button', { name: 'Trocar senha e sair' });
    await userEvent.type(screen.getByLabelText('Senha atual'), 'Antiga#2026');
    await userEvent.type(screen.getByLabelText('Nova senha'), 'semnumero');
    expect(screen.getByText('Pelo menos 8 caracteres, com uma letra e um número.')).toHaveClass('erro-do-campo');
    await userEvent.clear(screen.getByLabelText('Nova senha'));
    await userEvent.type(screen.getByLabelText('Nova senha'), 'Nova#2027');
    await userEvent.type(screen.getByLabelText('Confirmar a nova senha'), 'Nova#2027');
    await userEvent.click(trocar);
    await waitFor(() => expect(window.location.pathname).toBe('/entrar'));
    expect(pedidos.slice(-2)).toEqual(['senha {"currentPassword":"Antiga#2026","newPassword":"Nova#2027"}', 'logout']);
  }, 20_000);
});
