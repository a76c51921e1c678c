import assert from 'node:assert/strict';
import { beforeEach, describe, it } from 'node:test';
import { Autenticacao, PRAZOS_PADRAO, type TokensDeSessao } from './autenticacao.js';
import type { Dispositivo } from '../http/rota.js';
import { Correio } from './correio.js';
import { SENHA_DEMO, SENHA_PROVISORIA } from '../dados.js';
import type { ErroApi } from '../http/erros.js';

const ANA = 'ana.souza@demo.vorlane.com.br';
const NOTEBOOK: Dispositivo = { deviceId: 'notebook', userAgent: 'Chrome', ip: '127.0.0.1' };
const CELULAR: Dispositivo = { deviceId: 'celular', userAgent: 'Safari', ip: '127.0.0.2' };

let agora: number;
let correio: Correio;
let auth: Autenticacao;

beforeEach(async () => {
  agora = Date.parse('2026-12-15T12:00:00Z');
  correio = new Correio(() => {}, false, () => agora);
  auth = await Autenticacao.criar(correio, () => agora, PRAZOS_PADRAO, 'http://127.0.0.1:4173');
});

const ultimoCodigo = (email: string) => correio.doDestinatario(email).at(-1)!.codigo!;

/** Throws unless `fn` fails with this HTTP status and machine code. */
async function recusa(fn: () => unknown, status: number, codigo?: string) {
  await assert.rejects(
    async () => fn(),
    (erro: ErroApi) => {
      assert.equal(erro.status, status);
      if (codigo) assert.equal(erro.codigo, codigo);
      return true;
    },
  );
}

async function entrar(email = ANA, dispositivo = NOTEBOOK, rememberMe = true): Promise<TokensDeSessao> {
  const desafio = await auth.login({ email, password: SENHA_DEMO });
  return auth.verificarOtp({ challengeId: desafio.challengeId, code: ultimoCodigo(email), rememberMe }, dispositivo);
}

describe('sign-in with password and e-mailed code', () => {
  it('asks for the code and opens a session in the first company only after it', async () => {
    const desafio = await auth.login({ email: ` ${ANA.toUpperCase()} `, password: SENHA_DEMO });
    assert.equal(desafio.status, 'OTP_REQUIRED');
    assert.equal(desafio.otpSentTo, 'an***@demo.vorlane.com.br');
    const tokens = auth.verificarOtp({ challengeId: desafio.challengeId, code: ultimoCodigo(ANA) }, NOTEBOOK);
    assert.equal(auth.autenticar(`Bearer ${tokens.accessToken}`).empresa.id, tokens.user.companyId);
    assert.equal(tokens.user.role, 'owner');
  });

  it('refuses wrong passwords the same way for known and unknown e-mails, then throttles', async () => {
    for (const email of [ANA, 'ninguem@demo.vorlane.com.br']) {
      await recusa(() => auth.login({ email, password: 'errada-123' }), 401, 'CREDENCIAIS_INVALIDAS');
    }
    for (let i = 0; i < 4; i++) await recusa(() => auth.login({ email: ANA, password: 'errada-123' }), 401);
    await recusa(() => auth.login({ email: ANA, password: SENHA_DEMO }), 429);
  });

  it('a code works once, not after expiry, and not after five wrong tries', async () => {
    const usado = await auth.login({ email: ANA, password: SENHA_DEMO });
    const codigo = ultimoCodigo(ANA);
    auth.verificarOtp({ challengeId: usado.challengeId, code: codigo }, NOTEBOOK);
    await recusa(() => auth.verificarOtp({ challengeId: usado.challengeId, code: codigo }, NOTEBOOK), 401, 'CODIGO_INVALIDO');

    const vencido = await auth.login({ email: ANA, password: SENHA_DEMO });
    agora += PRAZOS_PADRAO.codigoMs;
    await recusa(() => auth.verificarOtp({ challengeId: vencido.challengeId, code: ultimoCodigo(ANA) }, NOTEBOOK), 401);

    const tentado = await auth.login({ email: ANA, password: SENHA_DEMO });
    const certo = ultimoCodigo(ANA);
    const errado = certo === '000000' ? '111111' : '000000';
    for (let i = 0; i < 5; i++) await recusa(() => auth.verificarOtp({ challengeId: tentado.challengeId, code: errado }, NOTEBOOK), 401);
    await recusa(() => auth.verificarOtp({ challengeId: tentado.challengeId, code: certo }, NOTEBOOK), 429);
  });

  it('resending waits a minute and retires the previous code', async () => {
    const primeiro = await auth.login({ email: ANA, password: SENHA_DEMO });
    const codigoAntigo = ultimoCodigo(ANA);
    await recusa(() => auth.reenviarCodigo({ challengeId: primeiro.challengeId }), 429);
    agora += PRAZOS_PADRAO.reenvioMs;
    const novo = auth.reenviarCodigo({ challengeId: primeiro.challengeId });
    await recusa(() => auth.verificarOtp({ challengeId: primeiro.challengeId, code: codigoAntigo }, NOTEBOOK), 401);
    assert.ok(auth.verificarOtp({ challengeId: novo.challengeId, code: ultimoCodigo(ANA) }, NOTEBOOK).accessToken);
  });

  it('provisional passwords lead to activation, or to the lapsed-password answer', async () => {
    const gabriel = 'gabriel.martins@demo.vorlane.com.br';
    const desafio = await auth.login({ email: gabriel, password: SENHA_PROVISORIA });
    assert.equal(desafio.status, 'ACTIVATION_REQUIRED');
    const otp = ultimoCodigo(gabriel);
    await recusa(() => auth.ativar({ activationChallenge: desafio.challengeId, otp, newPassword: 'curta' }, NOTEBOOK), 422);
    await auth.ativar({ activationChallenge: desafio.challengeId, otp, newPassword: 'NovaSenha2027' }, NOTEBOOK);
    await recusa(() => auth.login({ email: gabriel, password: SENHA_PROVISORIA }), 401);
    assert.equal((await auth.login({ email: gabriel, password: 'NovaSenha2027' })).status, 'OTP_REQUIRED');

    await assert.rejects(
      () => auth.login({ email: 'kleber.nunes@demo.vorlane.com.br', password: SENHA_PROVISORIA }),
      /provisória expirada/,
    );
  });
});

describe('activation link', () => {
  it('the e-mailed link opens the form once; completing it signs the person in', async () => {
    const helena = 'helena.costa@demo.vorlane.com.br';
    const link = correio.doDestinatario(helena).at(-1)!.codigo!;
    assert.deepEqual(auth.inspecionarConvite({ token: link }), {
      name: 'Helena Costa',
      email: helena,
      companyName: 'Aurora Móveis Planejados',
      planId: 'profissional',
    });
    await recusa(() => auth.concluirConvite({ token: link, password: 'SenhaNova2027', acceptTerms: false }, NOTEBOOK), 422);
    const tokens = await auth.concluirConvite({ token: link, password: 'SenhaNova2027', acceptTerms: true, name: 'Helena C. Costa' }, NOTEBOOK);
    assert.equal(tokens.user.name, 'Helena C. Costa');
    await recusa(() => auth.inspecionarConvite({ token: link }), 401, 'CONVITE_INVALIDO');
    assert.equal((await auth.login({ email: helena, password: 'SenhaNova2027' })).status, 'OTP_REQUIRED');
  });
});

describe('refresh-token rotation', () => {
  it('a refresh token works once; the new pair replaces it', async () => {
    const primeiros = await entrar();
    const segundos = auth.renovar({ refreshToken: primeiros.refreshToken });
    assert.notEqual(segundos.refreshToken, primeiros.refreshToken);
    assert.ok(auth.autenticar(`Bearer ${segundos.accessToken}`));
    assert.ok(auth.renovar({ refreshToken: segundos.refreshToken }).accessToken);
  });

  it('a replayed refresh token ends the whole session, including the newest tokens', async () => {
    const primeiros = await entrar();
    const segundos = auth.renovar({ refreshToken: primeiros.refreshToken });
    await recusa(() => auth.renovar({ refreshToken: primeiros.refreshToken }), 401, 'SESSAO_ENCERRADA');
    await recusa(() => auth.renovar({ refreshToken: segundos.refreshToken }), 401, 'SESSAO_ENCERRADA');
    await recusa(() => auth.autenticar(`Bearer ${segundos.accessToken}`), 401, 'SESSAO_ENCERRADA');
  });

  it('access tokens lapse after their lifetime while the refresh token keeps the session', async () => {
    const tokens = await entrar();
    agora += PRAZOS_PADRAO.acessoMs;
    await recusa(() => auth.autenticar(`Bearer ${tokens.accessToken}`), 401, 'TOKEN_EXPIRADO');
    const novos = auth.renovar({ refreshToken: tokens.refreshToken });
    assert.ok(auth.autenticar(`Bearer ${novos.accessToken}`));
  });

  it('a session without remember-me ends sooner than a remembered one', async () => {
    const curta = await entrar('bruno.carvalho@demo.vorlane.com.br', NOTEBOOK, false);
    const longa = await entrar(ANA, NOTEBOOK, true);
    agora += PRAZOS_PADRAO.sessaoMs;
    await recusa(() => auth.renovar({ refreshToken: curta.refreshToken }), 401);
    assert.ok(auth.renovar({ refreshToken: longa.refreshToken }));
  });

  it('unknown or missing tokens are refused without touching sessions', async () => {
    const tokens = await entrar();
    for (const refreshToken of [undefined, '', 'vr_inventado', tokens.accessToken]) {
      await recusa(() => auth.renovar({ refreshToken }), 401, 'SESSAO_INVALIDA');
    }
    assert.ok(auth.renovar({ refreshToken: tokens.refreshToken }));
  });
});

describe('one live session per account', () => {
  it('signing in on another device ends the first with the other-device code', async () => {
    const notebook = await entrar(ANA, NOTEBOOK);
    const celular = await entrar(ANA, CELULAR);
    await recusa(() => auth.renovar({ refreshToken: notebook.refreshToken }), 401, 'SESSAO_EM_OUTRO_DISPOSITIVO');
    await recusa(() => auth.autenticar(`Bearer ${notebook.accessToken}`), 401, 'SESSAO_EM_OUTRO_DISPOSITIVO');
    const vivas = auth.sessoesDaConta('usr-ana-souza');
    assert.deepEqual(vivas.map((s) => s.deviceId), ['celular']);
    assert.ok(auth.renovar({ refreshToken: celular.refreshToken }));
  });

  it("another person's sign-in leaves the session alone", async () => {
    const ana = await entrar(ANA);
    await entrar('carla.mendes@demo.vorlane.com.br', CELULAR);
    assert.ok(auth.renovar({ refreshToken: ana.refreshToken }));
  });

  it('switching company replaces the session without the other-device notice', async () => {
    const aurora = await entrar();
    const quem = auth.autenticar(`Bearer ${aurora.accessToken}`);
    await recusa(() => auth.trocarEmpresa(quem, { companyId: 'emp-inexistente' }, NOTEBOOK), 403);
    const ipe = auth.trocarEmpresa(quem, { companyId: 'emp-ipe-alimentos', rememberMe: true }, NOTEBOOK);
    assert.deepEqual([ipe.user.companyId, ipe.user.role], ['emp-ipe-alimentos', 'manager']);
    assert.equal(auth.autenticar(`Bearer ${ipe.accessToken}`).empresa.id, 'emp-ipe-alimentos');
    await recusa(() => auth.renovar({ refreshToken: aurora.refreshToken }), 401, 'SESSAO_ENCERRADA');
  });

  it('logging out ends the session; a password reset ends it too', async () => {
    const tokens = await entrar();
    auth.sair({ refreshToken: tokens.refreshToken });
    await recusa(() => auth.renovar({ refreshToken: tokens.refreshToken }), 401, 'SESSAO_ENCERRADA');

    const outra = await entrar();
    auth.esqueciASenha({ email: ANA });
    const { resetToken } = auth.verificarRedefinicao({ email: ANA, code: ultimoCodigo(ANA) });
    await auth.redefinirSenha({ resetToken, newPassword: 'OutraSenha99' });
    await recusa(() => auth.renovar({ refreshToken: outra.refreshToken }), 401, 'SESSAO_ENCERRADA');
    await recusa(() => auth.redefinirSenha({ resetToken, newPassword: 'OutraSenha99' }), 422);
  });
});

describe('recent verification', () => {
  it('a sensitive action needs a fresh code once the sign-in is older than the window', async () => {
    const tokens = await entrar();
    agora += PRAZOS_PADRAO.verificacaoRecenteMs;
    const quem = () => auth.autenticar(`Bearer ${auth.renovar({ refreshToken: tokens.refreshToken }).accessToken}`);
    const sessao = quem();
    await recusa(() => auth.trocarSenha(sessao, { currentPassword: SENHA_DEMO, newPassword: 'NovaSenha2027' }), 403, 'VERIFICACAO_RECENTE_EXIGIDA');
    const pedido = await auth.pedirVerificacaoRecente(sessao, 'http://localhost:4173');
    assert.equal(pedido.metodo, 'codigo');
    await auth.confirmarVerificacaoRecente(sessao, { challengeId: pedido.challengeId, codigo: ultimoCodigo(ANA) });
    await auth.trocarSenha(sessao, { currentPassword: SENHA_DEMO, newPassword: 'NovaSenha2027' });
    assert.equal(auth.sessoesDaConta('usr-ana-souza').length, 0);
  });
});
