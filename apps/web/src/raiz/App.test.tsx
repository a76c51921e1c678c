import { screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { instalarPonteFalsa } from '../desktop/ponteFalsa';
import { abrir, lembrarSessao, sessaoComPapel } from '../testes/aplicacao';
import { API, empresa, leiturasDoWorkspace, permissoes, servidor, sessaoValida, tokens, usarServidor, usuario } from '../testes/servidor';

usarServidor();


describe('signing in', () => {
  it('an anonymous visit lands on the sign-in screen and, after password and e-mailed code, on the inbox', async () => {
    const pedidos: unknown[] = [];
    servidor.use(
      http.post(`${API}/auth/login`, async ({ request }) => {
        pedidos.push(await request.json());
        return HttpResponse.json({
          status: 'OTP_REQUIRED',
          factor: 2,
          challengeId: 'ch-1',
          next: 'otp',
          message: 'Código enviado',
          otpSentTo: 'm***@padaria.com.br',
          expiresInMinutes: 10,
        });
      }),
      http.post(`${API}/auth/verify-otp`, async ({ request }) => {
        pedidos.push(await request.json());
        return HttpResponse.json(tokens(1));
      }),
      ...sessaoValida,
      ...leiturasDoWorkspace(),
    );
    abrir('/onboarding/app/clientes');
    expect(await screen.findByRole('heading', { name: 'Que bom te ver de novo.' })).toBeInTheDocument();
    const usuarioDeTeste = userEvent.setup();
    expect(window.location.pathname).toBe('/entrar');
    expect(window.history.state?.usr).toEqual({ de: '/onboarding/app/clientes' });

    await usuarioDeTeste.click(screen.getByRole('button', { name: 'Entrar' }));
    expect(screen.getByText('Informe seu e-mail')).toBeInTheDocument();
    expect(screen.getByText('Informe sua senha')).toBeInTheDocument();

    await usuarioDeTeste.type(screen.getByLabelText('E-mail'), 'marina@padaria.com.br');
    await usuarioDeTeste.type(screen.getByLabelText('Senha'), 'segredo-forte');
    await usuarioDeTeste.click(screen.getByRole('button', { name: 'Entrar' }));
    expect(await screen.findByRole('heading', { name: 'Verificação em duas etapas' })).toBeInTheDocument();
    expect(screen.getByText(/m\*\*\*@padaria\.com\.br/)).toBeInTheDocument();
    expect(screen.getByRole('button', { name: /Reenviar em \d+s/ })).toBeDisabled();

    await usuarioDeTeste.click(screen.getByLabelText('Dígito 1'));
    await usuarioDeTeste.paste('12 34 56');
    await waitFor(() => expect(window.location.pathname).toBe('/onboarding/app/inbox'));
    expect(await screen.findByRole('heading', { name: 'Atendimento', level: 1 })).toBeInTheDocument();
    expect(pedidos).toEqual([
      { email: 'marina@padaria.com.br', password: 'segredo-forte', rememberMe: true },
      { challengeId: 'ch-1', code: '123456', rememberMe: true },
    ]);
    expect(localStorage.getItem('vorlane_remember')).toBe('1');
  }, 20_000);

  it('shows the other-device notice once, not again after a reload', async () => {
    sessionStorage.setItem('vorlane_aviso_de_saida', 'Sua sessão foi encerrada porque sua conta foi acessada em outro dispositivo.');
    const { tela } = abrir('/entrar');
    expect(await screen.findByRole('alert')).toHaveTextContent('Sua sessão foi encerrada porque sua conta foi acessada em outro dispositivo.');
    tela.unmount();
    abrir('/entrar');
    await screen.findByRole('heading', { name: 'Que bom te ver de novo.' });
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

describe('where a signed-in person starts', () => {
  it.each([
    ['platform_admin', '/', '/choose'],
    ['manager', '/', '/onboarding/app/inbox'],
    ['manager', '/choose', '/onboarding/app/inbox'],
    ['owner', '/entrar', '/onboarding/app/inbox'],
    ['platform_admin', '/onboarding/app/nada-aqui', '/onboarding/app/nada-aqui'],
  ])('a %s opening %s lands on %s', async (role, caminho, destino) => {
    await lembrarSessao();
    servidor.use(...sessaoComPapel(role));
    abrir(caminho);
    await waitFor(() => expect(window.location.pathname).toBe(destino));
    await screen.findAllByRole('heading');
  });

  it('the area chooser takes key 2 once, and ignores keys typed in a text field', async () => {
    await lembrarSessao();
    servidor.use(...sessaoComPapel('platform_admin'));
    abrir('/choose');
    await screen.findByRole('heading', { name: 'Escolha seu ambiente.' });
    const campo = document.body.appendChild(document.createElement('input'));
    campo.focus();
    await userEvent.keyboard('1');
    expect(window.location.pathname).toBe('/choose');
    campo.remove();
    await userEvent.keyboard('2');
    await waitFor(() => expect(window.location.pathname).toBe('/onboarding/app/inbox'));
  });
});

describe('losing the session', () => {
  it('a request that fails again after the refresh clears the session and lands on "/entrar"', async () => {
    await lembrarSessao();
    let refreshes = 0;
    servidor.use(
      http.post(`${API}/auth/refresh`, () => {
        refreshes++;
        return HttpResponse.json(tokens(refreshes));
      }),
      http.get(`${API}/auth/session`, () => HttpResponse.json({ user: { ...usuario, role: 'platform_admin' }, access: { accountStatus: 'active' } })),
      http.get(`${API}/companies/me`, () => HttpResponse.json(empresa)),
      http.get(`${API}/me/permissions`, () => HttpResponse.json(permissoes)),
      http.get(`${API}/users/me`, () => HttpResponse.json({ message: 'expirado' }, { status: 401 })),
    );
    const { sessao } = abrir('/admin/empresas');
    await waitFor(() => expect(window.location.pathname).toBe('/entrar'));
    expect(sessao.store.getState().status).toBe('anonimo');
    expect(sessao.tokens.getAccessToken()).toBeNull();
    expect(localStorage.getItem('vorlane_remember')).toBeNull();
    expect(refreshes).toBe(2); // the restore's own, then the one /users/me asked for
  });

  it('an unreachable platform ends on the unavailable screen, and "Tentar novamente" recovers', async () => {
    await lembrarSessao();
    let fora = true;
    servidor.use(
      http.post(`${API}/auth/refresh`, () => (fora ? HttpResponse.error() : HttpResponse.json(tokens(1)))),
      ...sessaoValida,
      ...leiturasDoWorkspace(),
    );
    abrir('/onboarding/app/inbox');
    expect(await screen.findByRole('heading', { name: 'Parece que houve um problema.' }, { timeout: 9_000 })).toBeInTheDocument();
    fora = false;
    await userEvent.click(screen.getByRole('button', { name: 'Tentar novamente' }));
    expect(await screen.findByRole('heading', { name: 'Atendimento', level: 1 })).toBeInTheDocument();
  }, 15_000);
});

describe('signing out', () => {
  it('tells the platform, forgets the tokens and the cached reads, and returns to the sign-in screen', async () => {
    await lembrarSessao();
    const saidas: unknown[] = [];
    servidor.use(
      ...sessaoComPapel('manager'),
      http.post(`${API}/auth/logout`, async ({ request }) => {
        saidas.push(await request.json());
        return new HttpResponse(null, { status: 204 });
      }),
    );
    const { sessao, consultas } = abrir('/onboarding/app/inbox');
    await screen.findByRole('heading', { name: 'Atendimento', level: 1 });
    consultas.setQueryData(['conversations'], []);
    await userEvent.click(screen.getByRole('button', { name: /^Conta de / }));
    await userEvent.click(screen.getByRole('button', { name: 'Sair da conta' }));
    await waitFor(() => expect(window.location.pathname).toBe('/entrar'));
    expect(saidas).toEqual([{ refreshToken: 'refresh-1' }]);
    expect(consultas.getQueryCache().getAll()).toHaveLength(0);
    expect(sessao.tokens.getAccessToken()).toBeNull();
    expect(sessionStorage.getItem('vorlane_refresh_token')).toBeNull();
    expect(localStorage.getItem('vorlane_remember')).toBeNull();
  });
});

describe('modules outside the desktop client', () => {
  it('say so and link to the same path of the web platform', async () => {
    await lembrarSessao();
    servidor.use(...sessaoComPapel('manager'));
    abrir('/onboarding/app/marketing?aba=campanhas');
    const link = await screen.findByRole('link', { name: 'Abrir na plataforma web' });
    expect(link).toHaveAttribute('href', 'https://app.vorlane.test/onboarding/app/marketing?aba=campanhas');
    expect(link).toHaveAttribute('target', '_blank');
  }, 15_000);
});

describe('inside the desktop shell', () => {
  it('marks WhatsApp and conversation reads stale when the connection window goes away', async () => {
    await lembrarSessao();
    const ponte = instalarPonteFalsa({ secure_session_get: () => 'refresh-0' });
    servidor.use(...sessaoComPapel('manager'));
    const { consultas } = abrir('/onboarding/app/whatsapp');
    await screen.findByRole('heading', { name: 'WhatsApp Business' });
    for (const chave of [['whatsapp', 'contas'], ['conversations'], ['customers']]) consultas.setQueryData(chave, { ok: true });
    ponte.emitir('vorlane://conexao-whatsapp', {});
    const velhas = consultas
      .getQueryCache()
      .getAll()
      .filter((q) => q.state.isInvalidated)
      .map((q) => q.queryKey[0]);
    expect([...new Set(velhas)].sort()).toEqual(['conversations', 'whatsapp']);
  });
});
