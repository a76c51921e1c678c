import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { ContextoDaAplicacao } from '../aplicacao/contexto';
import { lerConfiguracao } from '../aplicacao/config';
import { API, servidor, usarServidor } from '../testes/servidor';
import { RecentVerificationDialog } from './RecentVerificationDialog';
import { Sessao } from '../sessao/sessao';
import { z } from 'zod';

usarServidor();

async function montar() {
  const sessao = new Sessao(API);
  await sessao.tokens.persistSession('acesso-0', 'refresh-0', false);
  render(
    <ContextoDaAplicacao.Provider value={{ config: lerConfiguracao({ API_URL: API }), sessao, consultas: criarQueryClient() }}>
      <RecentVerificationDialog />
    </ContextoDaAplicacao.Provider>,
  );
  return sessao;
}

describe('recent verification', () => {
  it('one dialog serves every request that needs it; a confirmed code repeats each of them once', async () => {
    const confirmacoes: unknown[] = [];
    let liberado = false;
    let pedidosDeCodigo = 0;
    servidor.use(
      http.delete(`${API}/chaves/:id`, ({ params }) =>
        liberado ? HttpResponse.json({ apagada: params.id }) : HttpResponse.json({ code: 'VERIFICACAO_RECENTE_EXIGIDA' }, { status: 403 }),
      ),
      http.post(`${API}/auth/verificacao-recente/codigo`, () => {
        pedidosDeCodigo++;
        return HttpResponse.json({ metodo: 'codigo', challengeId: 'vr-1' });
      }),
      http.post(`${API}/auth/verificacao-recente`, async ({ request }) => {
        const corpo = (await request.json()) as { codigo: string };
        confirmacoes.push(corpo);
        if (corpo.codigo !== '654321') return HttpResponse.json({ message: 'inválido' }, { status: 400 });
        liberado = true;
        return HttpResponse.json({ ok: true });
      }),
    );
    const sessao = await montar();
    const pedidos = [sessao.api.delete('/chaves/a', z.unknown()), sessao.api.delete('/chaves/b', z.unknown())];

    expect(await screen.findByRole('dialog', { name: 'Confirme que é você' })).toBeInTheDocument();
    expect(
      await screen.findByText('Esta ação é sensível. Enviamos um código de seis dígitos para o seu e-mail; digite-o abaixo para continuar.'),
    ).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Confirmar' })).toBeDisabled();

    await userEvent.click(screen.getByLabelText('Dígito 1'));
    await userEvent.paste('111111');
    expect(await screen.findByText('Código inválido ou expirado. Confira o código enviado ao seu e-mail.')).toBeInTheDocument();

    await userEvent.click(screen.getByLabelText('Dígito 1'));
    await userEvent.paste('654321');
    await expect(Promise.all(pedidos)).resolves.toEqual([{ apagada: 'a' }, { apagada: 'b' }]);
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(confirmacoes).toEqual([
      { challengeId: 'vr-1', codigo: '111111' },
      { challengeId: 'vr-1', codigo: '654321' },
    ]);
    expect(pedidosDeCodigo).toBe(1);
  });

  it('Escape cancels and the failed request is passed on', async () => {
    servidor.use(
      http.post(`${API}/perfil/senha`, () => HttpResponse.json({ code: 'VERIFICACAO_RECENTE_EXIGIDA' }, { status: 403 })),
      http.post(`${API}/auth/verificacao-recente/codigo`, () => new HttpResponse(null, { status: 503 })),
    );
    const sessao = await montar();
    const pedido = sessao.api.post('/perfil/senha', { nova: 'x' }, z.unknown()).catch((e: unknown) => e);
    expect(
      await screen.findByText('Não foi possível enviar o código agora. Aguarde alguns instantes e tente novamente.'),
    ).toBeInTheDocument();
    await userEvent.keyboard('{Escape}');
    expect(await pedido).toMatchObject({ status: 403 });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('asked for a passkey where WebAuthn is missing, it says so and cannot confirm', async () => {
    servidor.use(
      http.post(`${API}/perfil/senha`, () => HttpResponse.json({ code: 'VERIFICACAO_RECENTE_EXIGIDA' }, { status: 403 })),
      http.post(`${API}/auth/verificacao-recente/codigo`, () =>
        HttpResponse.json({ metodo: 'passkey', challengeId: 'vr-2', opcoes: { challenge: 'AAAA' } }),
      ),
    );
    const sessao = await montar();
    void sessao.api.post('/perfil/senha', { nova: 'x' }, z.unknown()).catch(() => undefined);
    expect(await screen.findByText('Esta ação é sensível. Confirme com a sua chave de acesso para continuar.')).toBeInTheDocument();
    expect(screen.getByText('Este navegador não oferece suporte a chaves de acesso.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Confirmar' })).toBeDisabled();
    await userEvent.click(screen.getByRole('button', { name: 'Cancelar' }));
  });
});
