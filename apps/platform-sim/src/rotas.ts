// The platform's endpoints as the stand-in answers them.
import type { Autenticacao, Autenticado, Dispositivo, Presenca } from './autenticacao.js';
import { CHAVES_DE_PERMISSAO, type Empresa } from './dados.js';
import { buscar } from './busca.js';
import type { Conversas } from './conversas/conversas.js';
import type { Simulador } from './conversas/simulador.js';
import { ROTAS_DE_CONVERSAS } from './conversas/rotas.js';
import { ROTAS_DE_AVISOS } from './avisos/rotas.js';
import { ROTAS_DO_WHATSAPP } from './whatsapp/rotas.js';
import type { WhatsApp } from './whatsapp/whatsapp.js';
import { ErroApi, invalido, naoEncontrado } from './erros.js';
import type { TempoReal } from './tempoReal.js';

export interface Contexto {
  corpo: Record<string, unknown>;
  /** Files of a multipart body, by field name. */
  arquivos: Map<string, File>;
  params: Record<string, string>;
  query: URLSearchParams;
  dispositivo: Dispositivo;
  /** The page's origin when it is one the platform serves; passkeys are bound to it. */
  origem: string | null;
  /** The signed-in person, from the bearer token; throws the 401 answer when there is none. */
  quem(): Autenticado;
}

export interface TransferenciaDePropriedade {
  id: string;
  companyId: string;
  de: { id: string; nome: string };
  para: { id: string };
  motivo: string | null;
}

export interface Estado {
  auth: Autenticacao;
  revisoes: { acessoAsConversas: number; visibilidade: number };
  transferencias: TransferenciaDePropriedade[];
  conversas: Conversas;
  tempoReal: TempoReal;
  simulador: Simulador;
  whatsapp: WhatsApp;
}

/** A handler answers a JSON value, or undefined for 204. */
export type Tratador = (ctx: Contexto, estado: Estado) => unknown | Promise<unknown>;
/** Per-route body rules: a size limit in bytes, and multipart form data instead of JSON. */
export interface RegrasDoCorpo {
  limite?: number;
  multipart?: boolean;
}
export type Rota = [metodo: string, padrao: string, tratador: Tratador, regras?: RegrasDoCorpo];

const PAPEIS_DE_GESTAO = new Set(['owner', 'manager', 'platform_admin']);
const PRESENCAS_ESCOLHIVEIS: Presenca[] = ['available', 'busy', 'away', 'paused', 'offline'];

function empresaPublica({ ehMatriz: _m, canais: _c, recursos: _r, whatsapp: _w, ...empresa }: Empresa) {
  return empresa;
}

function usuarioCompleto(estado: Estado, quem: Autenticado) {
  return { ...estado.auth.usuario(quem.conta, quem.sessao.companyId), status: quem.conta.status };
}

export const ROTAS: Rota[] = [
  // Sign-in
  ['POST', '/auth/login', ({ corpo }, { auth }) => auth.login(corpo)],
  ['POST', '/auth/verify-otp', ({ corpo, dispositivo }, { auth }) => auth.verificarOtp(corpo, dispositivo)],
  ['POST', '/auth/activate', ({ corpo, dispositivo }, { auth }) => auth.ativar(corpo, dispositivo)],
  ['POST', '/auth/resend-otp', ({ corpo }, { auth }) => auth.reenviarCodigo(corpo)],
  ['POST', '/auth/refresh', ({ corpo }, { auth }) => auth.renovar(corpo)],
  ['POST', '/auth/logout', ({ corpo }, { auth }) => void auth.sair(corpo)],
  ['POST', '/auth/logout-all', (ctx, { auth }) => void auth.encerrarTodas(ctx.quem().conta.id)],
  ['POST', '/auth/switch-company', (ctx, { auth }) => auth.trocarEmpresa(ctx.quem(), ctx.corpo, ctx.dispositivo)],
  [
    'GET',
    '/auth/session',
    (ctx, estado) => ({
      user: { ...usuarioCompleto(estado, ctx.quem()), accountStatus: 'active' },
      access: { accountStatus: 'active', allowed: true, mode: 'full' },
    }),
  ],

  // Recent verification
  ['POST', '/auth/verificacao-recente/codigo', (ctx, { auth }) => auth.pedirVerificacaoRecente(ctx.quem(), ctx.origem)],
  ['POST', '/auth/verificacao-recente', async (ctx, { auth }) => void (await auth.confirmarVerificacaoRecente(ctx.quem(), ctx.corpo))],

  // Recovery, activation link, password change
  ['POST', '/auth/forgot-password', ({ corpo }, { auth }) => void auth.esqueciASenha(corpo)],
  ['POST', '/auth/verify-reset', ({ corpo }, { auth }) => auth.verificarRedefinicao(corpo)],
  ['POST', '/auth/reset-password', async ({ corpo }, { auth }) => void (await auth.redefinirSenha(corpo))],
  ['POST', '/auth/activation/inspect', ({ corpo }, { auth }) => auth.inspecionarConvite(corpo)],
  ['POST', '/auth/activation/complete', ({ corpo, dispositivo }, { auth }) => auth.concluirConvite(corpo, dispositivo)],
  ['POST', '/auth/activation/resend', ({ corpo }, { auth }) => void auth.reenviarConvite(corpo)],
  ['POST', '/auth/change-password', async (ctx, { auth }) => void (await auth.trocarSenha(ctx.quem(), ctx.corpo))],

  // Connected devices
  [
    'GET',
    '/auth/sessions',
    (ctx, { auth }) =>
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
    (ctx, { auth }) => {
      const quem = ctx.quem();
      auth.exigirVerificacaoRecente(quem.sessao);
      auth.revogarSessao(quem, ctx.params.id!);
    },
  ],

  // Passkeys: every change needs a ticket from a passkey assertion or an e-mailed code.
  ['GET', '/auth/passkeys', (ctx, { auth }) => auth.chaves.listar(ctx.quem().conta.id)],
  ['POST', '/auth/passkeys/confirmacao/codigo', (ctx, { auth }) => auth.pedirCodigoDeConfirmacao(ctx.quem())],
  ['POST', '/auth/passkeys/confirmacao', (ctx, { auth }) => auth.confirmarIdentidade(ctx.quem(), ctx.corpo)],
  [
    'POST',
    '/auth/passkeys/confirmacao/opcoes',
    async (ctx, { auth }) => {
      const opcoes = await auth.chaves.opcoesDeAutenticacao({ ...ctx.quem(), origem: ctx.origem });
      if (!opcoes) throw new ErroApi(409, 'Nenhuma chave de acesso cadastrada.', 'SEM_CHAVE_DE_ACESSO');
      return opcoes;
    },
  ],
  [
    'POST',
    '/auth/passkeys/registro/opcoes',
    (ctx, { auth }) => {
      const quem = ctx.quem();
      auth.consumirTicket(quem, ctx.corpo.ticket);
      return auth.chaves.opcoesDeRegistro({ ...quem, origem: ctx.origem });
    },
  ],
  ['POST', '/auth/passkeys/registro', (ctx, { auth }) => auth.chaves.registrar(ctx.quem(), ctx.corpo)],
  ['PATCH', '/auth/passkeys/:id', (ctx, { auth }) => void auth.chaves.renomear(ctx.quem().conta.id, ctx.params.id!, ctx.corpo.apelido)],
  [
    'POST',
    '/auth/passkeys/:id/revogar',
    (ctx, { auth }) => {
      const quem = ctx.quem();
      auth.consumirTicket(quem, ctx.corpo.ticket);
      auth.chaves.revogar(quem.conta.id, ctx.params.id!);
    },
  ],
  [
    'POST',
    '/auth/passkeys/codigos-de-recuperacao',
    (ctx, { auth }) => {
      const quem = ctx.quem();
      auth.consumirTicket(quem, ctx.corpo.ticket);
      return { codigosDeRecuperacao: auth.chaves.gerarCodigos(quem.conta.id) };
    },
  ],

  // Workspace
  ['GET', '/users/me', (ctx, estado) => usuarioCompleto(estado, ctx.quem())],
  [
    'PATCH',
    '/users/me/status',
    (ctx, estado) => {
      const quem = ctx.quem();
      const status = ctx.corpo.status as Presenca;
      if (!PRESENCAS_ESCOLHIVEIS.includes(status)) throw invalido('Status de presença inválido.');
      quem.conta.status = status;
      return usuarioCompleto(estado, quem);
    },
  ],
  ['POST', '/presence/heartbeat', (ctx) => void ctx.quem()],
  ['GET', '/companies/me', (ctx) => empresaPublica(ctx.quem().empresa)],
  [
    'GET',
    '/me/permissions',
    (ctx) => {
      const { conta, vinculo, empresa } = ctx.quem();
      return {
        userId: conta.id,
        companyId: empresa.id,
        role: vinculo.role,
        managerial: PAPEIS_DE_GESTAO.has(vinculo.role),
        sectorId: vinculo.sectorId,
        permissions: Object.fromEntries(CHAVES_DE_PERMISSAO.map((p) => [p, vinculo.permissoes.includes(p)])),
        channelIds: empresa.canais,
      };
    },
  ],
  [
    'GET',
    '/empresas',
    (ctx, { auth }) => {
      const { conta, empresa: atual } = ctx.quem();
      const itens = conta.vinculos.map((v) => {
        const empresa = auth.empresas.get(v.companyId)!;
        return { id: empresa.id, nome: empresa.name, papel: v.role, ehMatriz: empresa.ehMatriz, atual: empresa.id === atual.id, podeEntrar: true };
      });
      // The group is the main company's; other companies the person works for are "external".
      return { empresas: itens.filter((i) => i.ehMatriz || i.atual), externas: itens.filter((i) => !i.ehMatriz && !i.atual) };
    },
  ],
  [
    'GET',
    '/acesso-as-conversas/minha',
    (ctx, { revisoes }) => ({ revisao: revisoes.acessoAsConversas, perfil: ctx.quem().vinculo.role }),
  ],
  ['GET', '/visibilidade/minha', (ctx, { revisoes }) => ({ revisao: revisoes.visibilidade, perfil: ctx.quem().vinculo.role })],
  [
    'GET',
    '/busca',
    (ctx) => ({
      itens: buscar(ctx.quem().empresa.id, ctx.query.get('q') ?? '').map(({ companyId: _c, ...item }) => item),
    }),
  ],
  [
    'GET',
    '/empresa/propriedade',
    (ctx, { transferencias }) => ({ pendente: transferencias.find((t) => t.companyId === ctx.quem().empresa.id) ?? null }),
  ],
  [
    'POST',
    '/empresa/propriedade/transferencias/:id/:acao',
    (ctx, estado) => {
      const quem = ctx.quem();
      const t = estado.transferencias.find((x) => x.id === ctx.params.id && x.companyId === quem.empresa.id);
      if (!t || t.para.id !== quem.conta.id) throw naoEncontrado('Transferência não encontrada.');
      if (ctx.params.acao !== 'aceitar' && ctx.params.acao !== 'recusar') throw naoEncontrado('Ação desconhecida.');
      estado.transferencias = estado.transferencias.filter((x) => x !== t);
      if (ctx.params.acao === 'aceitar') estado.auth.tornarProprietario(quem.conta.id, quem.empresa.id, t.de.id);
    },
  ],

  ...ROTAS_DE_CONVERSAS,
  ...ROTAS_DE_AVISOS,
  ...ROTAS_DO_WHATSAPP,
];
