// Sign-in, sessions, recent verification, recovery, passkeys: the routes over the world's sessions.
import {
  Ativacao,
  CodigoDeEntrada,
  CodigoDeRedefinicao,
  ComTicket,
  ConclusaoDoConvite,
  DaRenovacao,
  DoConvite,
  DoDesafio,
  DoEmail,
  Entrada,
  ProvaDeIdentidade,
  Redefinicao,
  TrocaDeEmpresa,
  TrocaDeSenha,
  type Autenticacao,
  type Autenticado,
} from './autenticacao.js';
import { NovoApelido, RegistroDeChave } from './chavesDeAcesso.js';
import { ErroApi, invalido } from '../http/erros.js';
import { validar } from '../http/validar.js';
import { modulo } from '../modulo.js';

/** The person as GET /users/me answers it. */
export function usuarioCompleto(auth: Autenticacao, quem: Autenticado) {
  return { ...auth.usuario(quem.conta, quem.sessao.companyId), status: quem.conta.status };
}

const para = (query: URLSearchParams) => {
  const valor = query.get('para');
  if (!valor) throw invalido('Informe ?para=<e-mail>.');
  return valor;
};

export const autenticacao = modulo({
  nome: 'autenticacao',
  criar: (mundo) => mundo.sessoes,
  rotas: [
    // Sign-in
    ['POST', '/auth/login', ({ corpo }, auth) => auth.login(validar(Entrada, corpo))],
    ['POST', '/auth/verify-otp', ({ corpo, dispositivo }, auth) => auth.verificarOtp(validar(CodigoDeEntrada, corpo), dispositivo)],
    ['POST', '/auth/activate', ({ corpo, dispositivo }, auth) => auth.ativar(validar(Ativacao, corpo), dispositivo)],
    ['POST', '/auth/resend-otp', ({ corpo }, auth) => auth.reenviarCodigo(validar(DoDesafio, corpo))],
    ['POST', '/auth/refresh', ({ corpo }, auth) => auth.renovar(validar(DaRenovacao, corpo))],
    ['POST', '/auth/logout', ({ corpo }, auth) => void auth.sair(validar(DaRenovacao, corpo))],
    ['POST', '/auth/logout-all', (ctx, auth) => void auth.encerrarTodas(ctx.quem().conta.id)],
    ['POST', '/auth/switch-company', (ctx, auth) => auth.trocarEmpresa(ctx.quem(), validar(TrocaDeEmpresa, ctx.corpo), ctx.dispositivo)],
    [
      'GET',
      '/auth/session',
      (ctx, auth) => ({
        user: { ...usuarioCompleto(auth, ctx.quem()), accountStatus: 'active' },
        access: { accountStatus: 'active', allowed: true, mode: 'full' },
      }),
    ],

    // Recent verification
    ['POST', '/auth/verificacao-recente/codigo', (ctx, auth) => auth.pedirVerificacaoRecente(ctx.quem(), ctx.origem)],
    ['POST', '/auth/verificacao-recente', async (ctx, auth) => void (await auth.confirmarVerificacaoRecente(ctx.quem(), validar(ProvaDeIdentidade, ctx.corpo)))],

    // Recovery, activation link, password change
    ['POST', '/auth/forgot-password', ({ corpo }, auth) => void auth.esqueciASenha(validar(DoEmail, corpo))],
    ['POST', '/auth/verify-reset', ({ corpo }, auth) => auth.verificarRedefinicao(validar(CodigoDeRedefinicao, corpo))],
    ['POST', '/auth/reset-password', async ({ corpo }, auth) => void (await auth.redefinirSenha(validar(Redefinicao, corpo)))],
    ['POST', '/auth/activation/inspect', ({ corpo }, auth) => auth.inspecionarConvite(validar(DoConvite, corpo))],
    ['POST', '/auth/activation/complete', ({ corpo, dispositivo }, auth) => auth.concluirConvite(validar(ConclusaoDoConvite, corpo), dispositivo)],
    ['POST', '/auth/activation/resend', ({ corpo }, auth) => void auth.reenviarConvite(validar(DoEmail, corpo))],
    ['POST', '/auth/change-password', async (ctx, auth) => void (await auth.trocarSenha(ctx.quem(), validar(TrocaDeSenha, ctx.corpo)))],

    // Connected devices
    [
      'GET',
      '/auth/sessions',
      (ctx, auth) =>
        auth.sessoesDaConta(ctx.quem().conta.id).map((s) => ({
          id: s.id,
          deviceId: s.deviceId,
          userAgent: s.userAgent,
          ip: s.ip,
          lastUsedAt: new Date(s.ultimoUsoEm).toISOString(),
          createdAt: new Date(s.criadaEm).toISOString(),
        })),
    ],
    [
      'DELETE',
      '/auth/sessions/:id',
      (ctx, auth) => {
        const quem = ctx.quem();
        auth.exigirVerificacaoRecente(quem.sessao);
        auth.revogarSessao(quem, ctx.params.id!);
      },
    ],

    // Passkeys: every change needs a ticket from a passkey assertion or an e-mailed code.
    ['GET', '/auth/passkeys', (ctx, auth) => auth.chaves.listar(ctx.quem().conta.id)],
    ['POST', '/auth/passkeys/confirmacao/codigo', (ctx, auth) => auth.pedirCodigoDeConfirmacao(ctx.quem())],
    ['POST', '/auth/passkeys/confirmacao', (ctx, auth) => auth.confirmarIdentidade(ctx.quem(), validar(ProvaDeIdentidade, ctx.corpo))],
    [
      'POST',
      '/auth/passkeys/confirmacao/opcoes',
      async (ctx, auth) => {
        const opcoes = await auth.chaves.opcoesDeAutenticacao({ ...ctx.quem(), origem: ctx.origem });
        if (!opcoes) throw new ErroApi(409, 'Nenhuma chave de acesso cadastrada.', 'SEM_CHAVE_DE_ACESSO');
        return opcoes;
      },
    ],
    [
      'POST',
      '/auth/passkeys/registro/opcoes',
      (ctx, auth) => {
        const quem = ctx.quem();
        auth.consumirTicket(quem, validar(ComTicket, ctx.corpo));
        return auth.chaves.opcoesDeRegistro({ ...quem, origem: ctx.origem });
      },
    ],
    ['POST', '/auth/passkeys/registro', (ctx, auth) => auth.chaves.registrar(ctx.quem(), validar(RegistroDeChave, ctx.corpo))],
    ['PATCH', '/auth/passkeys/:id', (ctx, auth) => void auth.chaves.renomear(ctx.quem().conta.id, ctx.params.id!, validar(NovoApelido, ctx.corpo).apelido)],
    [
      'POST',
      '/auth/passkeys/:id/revogar',
      (ctx, auth) => {
        const quem = ctx.quem();
        auth.consumirTicket(quem, validar(ComTicket, ctx.corpo));
        auth.chaves.revogar(quem.conta.id, ctx.params.id!);
      },
    ],
    [
      'POST',
      '/auth/passkeys/codigos-de-recuperacao',
      (ctx, auth) => {
        const quem = ctx.quem();
        auth.consumirTicket(quem, validar(ComTicket, ctx.corpo));
        return { codigosDeRecuperacao: auth.chaves.gerarCodigos(quem.conta.id) };
      },
    ],
  ],
  ganchos: [
    ['GET', '/__test/emails', ({ query }, _auth, mundo) => mundo.correio.doDestinatario(para(query))],
    [
      'GET',
      '/__test/emails/ultimo',
      ({ query }, _auth, mundo) => {
        const email = mundo.correio.doDestinatario(para(query)).at(-1);
        if (!email) throw new ErroApi(404, 'Nenhum e-mail para este endereço.', 'NAO_ENCONTRADO');
        return email;
      },
    ],
    ['POST', '/__test/acessos/expirar', (_ctx, auth) => void auth.expirarAcessos()],
    ['POST', '/__test/verificacoes/esquecer', (_ctx, auth) => void auth.esquecerVerificacoes()],
  ],
});
