// Accounts, sign-in flows, sessions and tokens of the stand-in. No HTTP here: every rule answers
// a value or throws an ErroApi, so the rules can be tested with a fake clock.
import { ChavesDeAcesso } from './chavesDeAcesso.js';
import type { Correio } from './correio.js';
import { CONTAS, EMPRESAS, type ContaSemente, type Empresa, type Papel, type Vinculo } from '../dados.js';
import { Desafios } from './desafios.js';
import { z } from 'zod';
import { ErroApi, invalido, muitasTentativas, naoAutenticado } from '../http/erros.js';
import type { Dispositivo } from '../http/rota.js';
import { talvez } from '../http/validar.js';
import { hash, novoId, token } from '../segredos.js';
import { conferirSenha, gerarHash } from './senha.js';

export interface Prazos {
  /** Access-token lifetime; short so that the client's refresh is exercised. */
  acessoMs: number;
  /** Absolute session lifetime with and without remember-me. */
  sessaoLembradaMs: number;
  sessaoMs: number;
  codigoMs: number;
  /** How long a confirmed recent verification covers sensitive actions. */
  verificacaoRecenteMs: number;
  reenvioMs: number;
}

export const PRAZOS_PADRAO: Prazos = {
  acessoMs: 60_000,
  sessaoLembradaMs: 30 * 24 * 3_600_000,
  sessaoMs: 12 * 3_600_000,
  codigoMs: 10 * 60_000,
  verificacaoRecenteMs: 5 * 60_000,
  reenvioMs: 60_000,
};

const TENTATIVAS_DE_SENHA = 5;
const JANELA_DE_SENHA_MS = 15 * 60_000;

type Situacao = 'ativa' | 'provisoria' | 'convidada';
export type Presenca = 'available' | 'busy' | 'away' | 'paused' | 'offline' | 'dnd';

export interface Conta {
  id: string;
  name: string;
  email: string;
  createdAt: string;
  avatarUrl: string | null;
  vinculos: Vinculo[];
  situacao: Situacao;
  hashSenha: string | null;
  provisoriaExpiraEm: number | null;
  planId?: string;
  status: Presenca;
}

export type MotivoDeEncerramento = 'saida' | 'outro-dispositivo' | 'reuso' | 'troca-de-empresa' | 'senha-alterada' | 'revogada' | 'expirada';

export interface Sessao {
  id: string;
  contaId: string;
  companyId: string;
  deviceId: string | null;
  userAgent: string | null;
  ip: string | null;
  lembrar: boolean;
  criadaEm: number;
  ultimoUsoEm: number;
  expiraEm: number;
  verificadaEm: number | null;
  encerrada: MotivoDeEncerramento | null;
}

export interface TokensDeSessao {
  accessToken: string;
  refreshToken: string;
  expiresAt: string;
  user: Usuario;
}

export interface Usuario {
  id: string;
  companyId: string;
  name: string;
  email: string;
  role: Papel;
  avatarUrl: string | null;
  createdAt: string;
}

export interface Autenticado {
  conta: Conta;
  sessao: Sessao;
  empresa: Empresa;
  vinculo: Vinculo;
}

// Request bodies as the routes read them. Fields are typed but lenient: a wrong type reads as absent,
// so the rules below answer (and count failed attempts) exactly as for a missing field.
const sim = z.boolean().optional().catch(undefined);
export const Entrada = z.object({ email: talvez, password: talvez });
export const CodigoDeEntrada = z.object({ challengeId: talvez, code: talvez, rememberMe: sim });
export const Ativacao = z.object({ newPassword: talvez, activationChallenge: talvez, otp: talvez, rememberMe: sim });
export const DoDesafio = z.object({ challengeId: talvez });
export const DaRenovacao = z.object({ refreshToken: talvez });
export const TrocaDeEmpresa = z.object({ companyId: talvez, rememberMe: sim });
/** A passkey assertion (`resposta`), or the e-mailed code of the challenge. */
export const ProvaDeIdentidade = z.object({ challengeId: talvez, codigo: talvez, resposta: z.unknown().optional() });
export const DoEmail = z.object({ email: talvez });
export const CodigoDeRedefinicao = z.object({ email: talvez, code: talvez });
export const Redefinicao = z.object({ resetToken: talvez, newPassword: talvez });
export const TrocaDeSenha = z.object({ currentPassword: talvez, newPassword: talvez });
export const DoConvite = z.object({ token: talvez });
/** A change to passkeys carries the ticket of a confirmed identity. */
export const ComTicket = z.object({ ticket: talvez });
export const ConclusaoDoConvite = z.object({ token: talvez, password: talvez, acceptTerms: sim, name: talvez, rememberMe: sim });

const normalizarEmail = (email: unknown) => (typeof email === 'string' ? email.trim().toLowerCase() : '');

/** "an***@demo.vorlane.com.br": enough for the person to recognise the address. */
export function mascararEmail(email: string): string {
  const [local = '', dominio = ''] = email.split('@');
  return `${local.slice(0, 2)}***@${dominio}`;
}

function texto(valor: unknown, campo: string): string {
  if (typeof valor !== 'string' || valor.length === 0) throw invalido(`O campo ${campo} é obrigatório.`);
  return valor;
}

// Seed passwords are hashed once per process, so a reset between tests stays quick.
const hashesDaSemente = new Map<string, Promise<string>>();
function hashDaSemente(senha: string): Promise<string> {
  if (!hashesDaSemente.has(senha)) hashesDaSemente.set(senha, gerarHash(senha));
  return hashesDaSemente.get(senha)!;
}

export function senhaForte(senha: string): boolean {
  return senha.length >= 8 && /\p{L}/u.test(senha) && /\d/.test(senha);
}

export class Autenticacao {
  readonly contas = new Map<string, Conta>();
  readonly empresas = new Map<string, Empresa>();
    private readonly sessoes = new Map<string, Sessao>();
  private readonly acessos = new Map<string, { sessaoId: string; expiraEm: number }>();
  /** Every refresh token ever issued, so that a used one is recognised as a replay. */
  private readonly refreshes = new Map<string, { sessaoId: string; usado: boolean }>();
  private readonly convites = new Map<string, string>();
  private readonly resets = new Map<string, { contaId: string; expiraEm: number }>();
  private readonly tickets = new Map<string, { sessaoId: string; expiraEm: number }>();
  private readonly falhasDeSenha = new Map<string, number[]>();

  private readonly desafios: Desafios;
  readonly chaves: ChavesDeAcesso;

  private constructor(
    private readonly correio: Correio,
    private readonly agora: () => number,
    readonly prazos: Prazos,
    private readonly origemWeb: string,
  ) {
    this.desafios = new Desafios(correio, agora, prazos.codigoMs);
    this.chaves = new ChavesDeAcesso(agora);
  }

  static async criar(correio: Correio, agora: () => number, prazos: Prazos, origemWeb: string): Promise<Autenticacao> {
    const auth = new Autenticacao(correio, agora, prazos, origemWeb);
    for (const empresa of EMPRESAS) auth.empresas.set(empresa.id, structuredClone(empresa));
    for (const semente of CONTAS) await auth.semear(semente);
    return auth;
  }

  private async semear(s: ContaSemente): Promise<void> {
    const conta: Conta = {
      id: s.id,
      name: s.name,
      email: s.email,
      createdAt: s.createdAt,
      avatarUrl: null,
      vinculos: structuredClone(s.vinculos),
      situacao: s.situacao,
      hashSenha: s.senha ? await hashDaSemente(s.senha) : null,
      provisoriaExpiraEm:
        s.provisoriaVencidaHaDias === undefined ? null : this.agora() - s.provisoriaVencidaHaDias * 86_400_000,
      planId: s.planId,
      status: 'available',
    };
    this.contas.set(conta.id, conta);
    if (conta.situacao === 'convidada') this.convidar(conta);
  }

  contaPorEmail(email: string): Conta | undefined {
    for (const conta of this.contas.values()) if (conta.email === email) return conta;
    return undefined;
  }

  private convidar(conta: Conta): void {
    const valor = token('conv');
    this.convites.set(hash(valor), conta.id);
    const link = `${this.origemWeb}/activate?token=${valor}`;
    this.correio.enviar({
      para: conta.email,
      assunto: 'Seu acesso à Vorlane',
      texto: `Olá, ${conta.name}! Ative sua conta em ${link}`,
      link,
      codigo: valor,
    });
  }

  // --- sign-in ----------------------------------------------------------------------------------

  async login(corpo: z.infer<typeof Entrada>) {
    const email = normalizarEmail(corpo.email);
    const senha = texto(corpo.password, 'password');
    if (!email) throw invalido('Informe seu e-mail.');
    const recentes = (this.falhasDeSenha.get(email) ?? []).filter((t) => t > this.agora() - JANELA_DE_SENHA_MS);
    if (recentes.length >= TENTATIVAS_DE_SENHA) throw muitasTentativas();

    const conta = this.contaPorEmail(email);
    const confere = conta?.hashSenha ? await conferirSenha(senha, conta.hashSenha) : false;
    if (!conta || !confere) {
      this.falhasDeSenha.set(email, [...recentes, this.agora()]);
      throw naoAutenticado('E-mail ou senha inválidos.', 'CREDENCIAIS_INVALIDAS');
    }
    this.falhasDeSenha.delete(email);
    const provisoria = conta.situacao === 'provisoria';
    if (provisoria && (conta.provisoriaExpiraEm ?? 0) <= this.agora()) {
      throw naoAutenticado('Senha provisória expirada.', 'SENHA_PROVISORIA_EXPIRADA');
    }
    const desafio = this.desafios.emitir(conta, provisoria ? 'ativacao' : 'otp');
    return {
      status: provisoria ? 'ACTIVATION_REQUIRED' : 'OTP_REQUIRED',
      factor: 2,
      challengeId: desafio.id,
      next: provisoria ? 'activation' : 'otp',
      message: provisoria
        ? 'Enviamos um código para ativar sua conta.'
        : 'Enviamos um código de segurança para o seu e-mail.',
      otpSentTo: mascararEmail(conta.email),
      expiresInMinutes: Math.round(this.prazos.codigoMs / 60_000),
    };
  }

  verificarOtp(corpo: z.infer<typeof CodigoDeEntrada>, dispositivo: Dispositivo): TokensDeSessao {
    const desafio = this.desafios.conferir(corpo.challengeId, corpo.code, 'otp', () =>
      naoAutenticado('Código inválido ou expirado.', 'CODIGO_INVALIDO'),
    );
    const conta = this.contas.get(desafio.contaId)!;
    return this.abrirSessao(conta, conta.vinculos[0]!.companyId, corpo.rememberMe === true, dispositivo);
  }

  async ativar(corpo: z.infer<typeof Ativacao>, dispositivo: Dispositivo): Promise<TokensDeSessao> {
    const novaSenha = corpo.newPassword ?? '';
    if (novaSenha.length < 8) throw invalido('A senha precisa de pelo menos 8 caracteres.');
    const desafio = this.desafios.conferir(corpo.activationChallenge, corpo.otp, 'ativacao', () =>
      invalido('Código inválido ou expirado. Verifique e tente novamente.', 'CODIGO_INVALIDO'),
    );
    const conta = this.contas.get(desafio.contaId)!;
    conta.hashSenha = await gerarHash(novaSenha);
    conta.situacao = 'ativa';
    conta.provisoriaExpiraEm = null;
    return this.abrirSessao(conta, conta.vinculos[0]!.companyId, corpo.rememberMe === true, dispositivo);
  }

  reenviarCodigo(corpo: z.infer<typeof DoDesafio>) {
    const antigo = this.desafios.obter(corpo.challengeId);
    if (!antigo || (antigo.tipo !== 'otp' && antigo.tipo !== 'ativacao')) {
      throw invalido('Sessão de login expirada. Entre novamente.', 'DESAFIO_INVALIDO');
    }
    if (this.agora() - antigo.enviadoEm < this.prazos.reenvioMs) throw muitasTentativas();
    this.desafios.retirar(antigo.id);
    const novo = this.desafios.emitir(this.contas.get(antigo.contaId)!, antigo.tipo);
    return { challengeId: novo.id, expiresInMinutes: Math.round(this.prazos.codigoMs / 60_000) };
  }

  // --- sessions and tokens ----------------------------------------------------------------------

  usuario(conta: Conta, companyId: string): Usuario {
    const vinculo = conta.vinculos.find((v) => v.companyId === companyId)!;
    return {
      id: conta.id,
      companyId,
      name: conta.name,
      email: conta.email,
      role: vinculo.role,
      avatarUrl: conta.avatarUrl,
      createdAt: conta.createdAt,
    };
  }

  private emitirTokens(sessao: Sessao): TokensDeSessao {
    const acesso = token('va');
    const refresh = token('vr');
    const expiraEm = this.agora() + this.prazos.acessoMs;
    this.acessos.set(hash(acesso), { sessaoId: sessao.id, expiraEm });
    this.refreshes.set(hash(refresh), { sessaoId: sessao.id, usado: false });
    return {
      accessToken: acesso,
      refreshToken: refresh,
      expiresAt: new Date(expiraEm).toISOString(),
      user: this.usuario(this.contas.get(sessao.contaId)!, sessao.companyId),
    };
  }

  /** One live session per account: opening one ends the account's other session. */
  private abrirSessao(conta: Conta, companyId: string, lembrar: boolean, dispositivo: Dispositivo, motivo: MotivoDeEncerramento = 'outro-dispositivo'): TokensDeSessao {
    for (const outra of this.sessoes.values()) {
      if (outra.contaId === conta.id && !outra.encerrada) outra.encerrada = motivo;
    }
    const agora = this.agora();
    const sessao: Sessao = {
      id: novoId('sessao'),
      contaId: conta.id,
      companyId,
      ...dispositivo,
      lembrar,
      criadaEm: agora,
      ultimoUsoEm: agora,
      expiraEm: agora + (lembrar ? this.prazos.sessaoLembradaMs : this.prazos.sessaoMs),
      // The second factor that opened the session is itself a recent verification.
      verificadaEm: agora,
      encerrada: null,
    };
    this.sessoes.set(sessao.id, sessao);
    conta.status = 'available';
    return this.emitirTokens(sessao);
  }

  private recusarSessao(sessao: Sessao): never {
    if (sessao.encerrada === 'outro-dispositivo') {
      throw naoAutenticado('Sua conta foi acessada em outro dispositivo.', 'SESSAO_EM_OUTRO_DISPOSITIVO');
    }
    throw naoAutenticado('Sessão encerrada. Entre novamente.', 'SESSAO_ENCERRADA');
  }

  private viva(sessao: Sessao): boolean {
    if (!sessao.encerrada && sessao.expiraEm <= this.agora()) sessao.encerrada = 'expirada';
    return !sessao.encerrada;
  }

  renovar(corpo: z.infer<typeof DaRenovacao>): TokensDeSessao {
    const registro = typeof corpo.refreshToken === 'string' ? this.refreshes.get(hash(corpo.refreshToken)) : undefined;
    if (!registro) throw naoAutenticado('Sessão inválida. Entre novamente.', 'SESSAO_INVALIDA');
    const sessao = this.sessoes.get(registro.sessaoId)!;
    if (!this.viva(sessao)) this.recusarSessao(sessao);
    if (registro.usado) {
      // A rotated token came back: someone holds a copy. End the whole session.
      sessao.encerrada = 'reuso';
      this.recusarSessao(sessao);
    }
    registro.usado = true;
    sessao.ultimoUsoEm = this.agora();
    return this.emitirTokens(sessao);
  }

  /** Whether the session is still going (not signed out, replaced, revoked or expired). */
  sessaoAtiva(sessao: Sessao): boolean {
    return this.viva(sessao);
  }

  autenticar(autorizacao: string | undefined): Autenticado {
    const valor = autorizacao?.startsWith('Bearer ') ? autorizacao.slice(7).trim() : '';
    if (!valor) throw naoAutenticado('Não autenticado.', 'NAO_AUTENTICADO');
    const acesso = this.acessos.get(hash(valor));
    if (!acesso) throw naoAutenticado('Token de acesso inválido.', 'TOKEN_INVALIDO');
    const sessao = this.sessoes.get(acesso.sessaoId)!;
    if (!this.viva(sessao)) this.recusarSessao(sessao);
    if (acesso.expiraEm <= this.agora()) throw naoAutenticado('Token de acesso expirado.', 'TOKEN_EXPIRADO');
    sessao.ultimoUsoEm = this.agora();
    const conta = this.contas.get(sessao.contaId)!;
    const vinculo = conta.vinculos.find((v) => v.companyId === sessao.companyId)!;
    return { conta, sessao, vinculo, empresa: this.empresas.get(sessao.companyId)! };
  }

  sair(corpo: z.infer<typeof DaRenovacao>): void {
    const registro = typeof corpo.refreshToken === 'string' ? this.refreshes.get(hash(corpo.refreshToken)) : undefined;
    const sessao = registro && this.sessoes.get(registro.sessaoId);
    if (sessao && !registro.usado && this.viva(sessao)) sessao.encerrada = 'saida';
  }

  encerrarTodas(contaId: string, motivo: MotivoDeEncerramento = 'saida'): void {
    for (const sessao of this.sessoes.values()) {
      if (sessao.contaId === contaId && !sessao.encerrada) sessao.encerrada = motivo;
    }
  }

  trocarEmpresa(quem: Autenticado, corpo: z.infer<typeof TrocaDeEmpresa>, dispositivo: Dispositivo): TokensDeSessao {
    const companyId = corpo.companyId ?? '';
    if (!quem.conta.vinculos.some((v) => v.companyId === companyId)) {
      throw new ErroApi(403, 'Você não tem acesso a esta empresa.', 'EMPRESA_SEM_ACESSO');
    }
    return this.abrirSessao(quem.conta, companyId, corpo.rememberMe === true, dispositivo, 'troca-de-empresa');
  }

  sessoesDaConta(contaId: string): Sessao[] {
    return [...this.sessoes.values()].filter((s) => s.contaId === contaId && this.viva(s));
  }

  revogarSessao(quem: Autenticado, id: string): void {
    const sessao = this.sessoes.get(id);
    if (!sessao || sessao.contaId !== quem.conta.id || !this.viva(sessao)) {
      throw new ErroApi(404, 'Sessão não encontrada.', 'NAO_ENCONTRADO');
    }
    sessao.encerrada = 'revogada';
  }

  // --- recent verification ----------------------------------------------------------------------

  exigirVerificacaoRecente(sessao: Sessao): void {
    if (sessao.verificadaEm !== null && this.agora() - sessao.verificadaEm < this.prazos.verificacaoRecenteMs) return;
    throw new ErroApi(403, 'Confirme que é você para continuar.', 'VERIFICACAO_RECENTE_EXIGIDA', 'code');
  }

  /** A passkey when the account has one this page can use, else an e-mailed code. */
  async pedirVerificacaoRecente(quem: Autenticado, origem: string | null) {
    const comChave = await this.chaves.opcoesDeAutenticacao({ ...quem, origem });
    if (comChave) return { metodo: 'passkey', ...comChave };
    const desafio = this.desafios.emitir(quem.conta, 'verificacao-recente', quem.sessao.id);
    return { metodo: 'codigo', challengeId: desafio.id };
  }

  async confirmarVerificacaoRecente(quem: Autenticado, corpo: z.infer<typeof ProvaDeIdentidade>): Promise<void> {
    await this.provarIdentidade(quem, corpo, 'verificacao-recente');
    quem.sessao.verificadaEm = this.agora();
  }

  /** A passkey assertion (`resposta`) or the e-mailed code of a challenge bound to this session. */
  private async provarIdentidade(quem: Autenticado, corpo: z.infer<typeof ProvaDeIdentidade>, tipo: 'verificacao-recente' | 'confirmacao') {
    if (corpo.resposta !== undefined) return this.chaves.conferirAutenticacao(quem, corpo.challengeId, corpo.resposta);
    const erro = () => invalido('Código inválido ou expirado.', 'CODIGO_INVALIDO');
    const desafio = this.desafios.conferir(corpo.challengeId, corpo.codigo, tipo, erro);
    if (desafio.sessaoId !== quem.sessao.id) throw erro();
  }

  /** Test hook: every session must prove itself again before a sensitive action. */
  esquecerVerificacoes(): void {
    for (const sessao of this.sessoes.values()) sessao.verificadaEm = null;
  }

  /** Test hook: every access token in circulation lapses now. */
  expirarAcessos(): void {
    for (const acesso of this.acessos.values()) acesso.expiraEm = Math.min(acesso.expiraEm, this.agora());
  }

  // --- passkey tickets --------------------------------------------------------------------------

  pedirCodigoDeConfirmacao(quem: Autenticado) {
    return { challengeId: this.desafios.emitir(quem.conta, 'confirmacao', quem.sessao.id).id };
  }

  async confirmarIdentidade(quem: Autenticado, corpo: z.infer<typeof ProvaDeIdentidade>) {
    await this.provarIdentidade(quem, corpo, 'confirmacao');
    const ticket = token('tk');
    this.tickets.set(hash(ticket), { sessaoId: quem.sessao.id, expiraEm: this.agora() + 5 * 60_000 });
    return { ticket };
  }

  consumirTicket(quem: Autenticado, { ticket }: z.infer<typeof ComTicket>): void {
    const chave = ticket === undefined ? '' : hash(ticket);
    const registro = this.tickets.get(chave);
    this.tickets.delete(chave);
    if (!registro || registro.sessaoId !== quem.sessao.id || registro.expiraEm <= this.agora()) {
      throw new ErroApi(403, 'Não foi possível confirmar a sua identidade. Tente novamente.', 'TICKET_INVALIDO');
    }
  }

  // --- password recovery and changes ------------------------------------------------------------

  esqueciASenha(corpo: z.infer<typeof DoEmail>): void {
    const conta = this.contaPorEmail(normalizarEmail(corpo.email));
    // Same answer whether the account exists or not.
    if (conta && conta.situacao === 'ativa') this.desafios.emitir(conta, 'redefinicao');
  }

  verificarRedefinicao(corpo: z.infer<typeof CodigoDeRedefinicao>) {
    const conta = this.contaPorEmail(normalizarEmail(corpo.email));
    const erro = () => invalido('Código inválido ou expirado.', 'CODIGO_INVALIDO');
    const desafio = conta && this.desafios.ultimo(conta.id, 'redefinicao');
    if (!desafio) throw erro();
    this.desafios.conferir(desafio.id, corpo.code, 'redefinicao', erro);
    const resetToken = token('rs');
    this.resets.set(hash(resetToken), { contaId: desafio.contaId, expiraEm: this.agora() + this.prazos.codigoMs });
    return { resetToken };
  }

  async redefinirSenha(corpo: z.infer<typeof Redefinicao>): Promise<void> {
    const chave = typeof corpo.resetToken === 'string' ? hash(corpo.resetToken) : '';
    const registro = this.resets.get(chave);
    if (!registro || registro.expiraEm <= this.agora()) {
      throw invalido('Sessão de recuperação expirada. Reinicie o processo.', 'RECUPERACAO_EXPIRADA');
    }
    const novaSenha = corpo.newPassword ?? '';
    if (!senhaForte(novaSenha)) throw invalido('A senha precisa de pelo menos 8 caracteres, com uma letra e um número.');
    this.resets.delete(chave);
    const conta = this.contas.get(registro.contaId)!;
    conta.hashSenha = await gerarHash(novaSenha);
    this.encerrarTodas(conta.id, 'senha-alterada');
  }

  async trocarSenha(quem: Autenticado, corpo: z.infer<typeof TrocaDeSenha>): Promise<void> {
    this.exigirVerificacaoRecente(quem.sessao);
    const atual = corpo.currentPassword ?? '';
    if (!quem.conta.hashSenha || !(await conferirSenha(atual, quem.conta.hashSenha))) {
      throw new ErroApi(400, 'A senha atual não confere.', 'SENHA_ATUAL_INCORRETA');
    }
    const novaSenha = corpo.newPassword ?? '';
    if (!senhaForte(novaSenha)) throw invalido('A senha precisa de pelo menos 8 caracteres, com uma letra e um número.');
    quem.conta.hashSenha = await gerarHash(novaSenha);
    this.encerrarTodas(quem.conta.id, 'senha-alterada');
  }

  // --- activation link --------------------------------------------------------------------------

  private convite(valor: unknown): Conta {
    const contaId = typeof valor === 'string' ? this.convites.get(hash(valor)) : undefined;
    const conta = contaId ? this.contas.get(contaId) : undefined;
    if (!conta || conta.situacao !== 'convidada') throw naoAutenticado('Link de ativação inválido ou expirado.', 'CONVITE_INVALIDO');
    return conta;
  }

  inspecionarConvite(corpo: z.infer<typeof DoConvite>) {
    const conta = this.convite(corpo.token);
    const empresa = this.empresas.get(conta.vinculos[0]!.companyId)!;
    return { name: conta.name, email: conta.email, companyName: empresa.name, planId: conta.planId };
  }

  async concluirConvite(corpo: z.infer<typeof ConclusaoDoConvite>, dispositivo: Dispositivo): Promise<TokensDeSessao> {
    const conta = this.convite(corpo.token);
    const senha = corpo.password ?? '';
    if (senha.length < 8) throw invalido('A senha precisa de pelo menos 8 caracteres.');
    if (corpo.acceptTerms !== true) throw invalido('É preciso aceitar os termos de uso.');
    if (corpo.name?.trim()) conta.name = corpo.name.trim();
    conta.hashSenha = await gerarHash(senha);
    conta.situacao = 'ativa';
    for (const [chave, id] of this.convites) if (id === conta.id) this.convites.delete(chave);
    return this.abrirSessao(conta, conta.vinculos[0]!.companyId, corpo.rememberMe === true, dispositivo);
  }

  reenviarConvite(corpo: z.infer<typeof DoEmail>): void {
    const conta = this.contaPorEmail(normalizarEmail(corpo.email));
    if (conta && conta.situacao === 'convidada') this.convidar(conta);
  }

  /** An accepted ownership transfer: the receiver becomes the owner, the previous owner a manager. */
  tornarProprietario(contaId: string, companyId: string, anteriorId: string): void {
    const vinculo = (id: string) => this.contas.get(id)?.vinculos.find((v) => v.companyId === companyId);
    const anterior = vinculo(anteriorId);
    if (anterior) anterior.role = 'manager';
    vinculo(contaId)!.role = 'owner';
  }
}
