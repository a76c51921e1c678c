// The company's WhatsApp Business number: the connection's state machine, signup sessions, the Meta
// payment overview with its reminder, and the one-time hand-off addresses of the desktop client.
import { z } from 'zod';
import type { Autenticado } from '../autenticacao/autenticacao.js';
import { SEM_CONEXAO, type ConexaoWhatsApp, type Empresa } from '../dados.js';
import { ErroApi, naoEncontrado } from '../http/erros.js';
import { hash, novoId, token } from '../segredos.js';
import { contasDePagamento, LINKS_DA_META, type ContaDePagamento } from './semente.js';

export type Modo = ConexaoWhatsApp['mode'];

const CONCLUSAO = '"concluirEmMs" deve ser um número >= 0 ou null.';
/** Test hook: how the company's connection and payment accounts behave from now on. */
export const AjustesDoWhatsApp = z.object({
  falharSync: z.boolean().optional(),
  /** The signup in progress completes by itself this long from now; null: never. */
  concluirEmMs: z.number({ error: CONCLUSAO }).min(0, { error: CONCLUSAO }).nullable().optional(),
  concluirAgora: z.boolean().optional(),
  status: z.literal('DEGRADED').optional(),
  /** The payment account the next three fields change. */
  wabaId: z.string().optional(),
  aviso: z.string().optional(),
  modalidade: z.enum(['direta', 'parceiro', 'desconhecida']).optional(),
  metodoCadastrado: z.boolean().optional(),
});
export type AjustesDoWhatsApp = z.infer<typeof AjustesDoWhatsApp>;
const GESTAO = new Set(['owner', 'manager', 'platform_admin']);
const FINANCEIRO = new Set(['owner', 'platform_admin']);

export const VIDA_DA_PASSAGEM_MS = 2 * 60_000;
const VIDA_DA_SESSAO_MS = 30 * 60_000;
const VIDA_DO_LEMBRETE_MS = 30 * 60_000;
const ADIAMENTO_MS = 24 * 60 * 60_000;


/** The fake authorisation code names its outcome: "falha…", "reautorizar…" or "pendente…"; anything else connects. */
export function desfechoDoCodigo(code: string): Pick<ConexaoWhatsApp, 'status' | 'errorMessage'> {
  if (code.startsWith('falha')) return { status: 'ERROR', errorMessage: 'Invalid OAuth access token - cannot parse access token' };
  if (code.startsWith('reautorizar')) return { status: 'REAUTH_REQUIRED', errorMessage: 'Missing permission whatsapp_business_management' };
  if (code.startsWith('pendente')) return { status: 'CONNECTING', errorMessage: null };
  return { status: 'ACTIVE', errorMessage: null };
}

interface SessaoDeCadastro {
  sessaoId: string;
  companyId: string;
  mode: Modo;
  expiraEm: number;
}

export interface Passagem {
  contaId: string;
  companyId: string;
  expiraEm: number;
}

interface PorEmpresa {
  pagamento: ContaDePagamento[];
  lembrete: { instancia: string | null; reservadoEm: number; elegivelEm: number | null };
  /** A pending completion turns ACTIVE at this instant (hook); null: it waits for a hook. */
  concluiEm: number | null;
  falharSync: boolean;
}

/** A required text field of a request, trimmed; the platform's one message for missing, blank or too long. */
const texto = (campo: string, max = 500) =>
  z
    .string({ error: `Informe "${campo}".` })
    .max(max, { error: `Informe "${campo}".` })
    .trim()
    .min(1, { error: `Informe "${campo}".` });

export const InicioDoCadastro = z.object({ mode: z.enum(['CLOUD_API', 'COEXISTENCE'], { error: '"mode" deve ser CLOUD_API ou COEXISTENCE.' }) });
export const ConclusaoDoCadastro = z.object({
  code: texto('code'),
  wabaId: texto('wabaId', 100),
  phoneNumberId: texto('phoneNumberId', 100),
  /** The signup session's; without one the number joins as a new one. */
  state: z.unknown().optional(),
});
export const VerificacaoDoPagamento = z.object({ wabaId: texto('wabaId', 100) });
export const InstanciaDoLembrete = z.object({ instancia: z.unknown().optional() });
export const PedidoDePassagem = z.object({ destino: z.literal('conectar-whatsapp', { error: '"destino" deve ser "conectar-whatsapp".' }) });

export class WhatsApp {
  private readonly sessoes = new Map<string, SessaoDeCadastro>();
  private readonly passagens = new Map<string, Passagem>();
  /** The hand-off page's own one-time step, posted back by its buttons. */
  private readonly etapas = new Map<string, Passagem>();
  private readonly empresas = new Map<string, PorEmpresa>();

  constructor(
    private readonly agora: () => number,
    private readonly empresaPorId: (id: string) => Empresa | undefined,
    /** The HTTPS web origin serving "/passagem"; null when the stand-in runs without it. */
    readonly origemDaPassagem: () => string | null,
  ) {}

  private de(companyId: string): PorEmpresa {
    let e = this.empresas.get(companyId);
    if (!e) this.empresas.set(companyId, (e = { pagamento: contasDePagamento(companyId), lembrete: { instancia: null, reservadoEm: 0, elegivelEm: null }, concluiEm: null, falharSync: false }));
    return e;
  }

  private empresa(companyId: string): Empresa {
    const empresa = this.empresaPorId(companyId);
    if (!empresa) throw naoEncontrado('Empresa não encontrada.');
    return empresa;
  }

  /** The record as GET answers it: null only when a test removed it; a pending completion that is due is applied. */
  conexao(companyId: string): ConexaoWhatsApp | null {
    const empresa = this.empresa(companyId);
    const { concluiEm } = this.de(companyId);
    if (empresa.whatsapp?.status === 'CONNECTING' && concluiEm !== null && concluiEm <= this.agora()) this.concluir(companyId);
    return empresa.whatsapp;
  }

  /** The platform answers such a company a record without id; its conversations arrive with the number. */
  nuncaConectado(companyId: string): boolean {
    const registro = this.empresaPorId(companyId)?.whatsapp;
    return registro != null && !registro.id;
  }

  lista(companyId: string): ConexaoWhatsApp[] {
    const c = this.conexao(companyId);
    return c?.id ? [c] : [];
  }

  private gravar(companyId: string, mudanca: Partial<ConexaoWhatsApp>): ConexaoWhatsApp {
    const empresa = this.empresa(companyId);
    empresa.whatsapp = { ...(empresa.whatsapp ?? SEM_CONEXAO), ...mudanca };
    return empresa.whatsapp;
  }

  private exigirGestao(quem: Autenticado): string {
    if (!GESTAO.has(quem.vinculo.role)) throw new ErroApi(403, 'Apenas a gestão da empresa pode alterar a conexão do WhatsApp.', 'SEM_PERMISSAO');
    return quem.empresa.id;
  }

  abrirSessao(quem: Autenticado, { mode }: z.infer<typeof InicioDoCadastro>): { state: string } {
    const companyId = this.exigirGestao(quem);
    const state = token('wss');
    this.sessoes.set(hash(state), { sessaoId: quem.sessao.id, companyId, mode, expiraEm: this.agora() + VIDA_DA_SESSAO_MS });
    return { state };
  }

  /** A given `state` must be this session's, unused and fresh; without one the number joins as a new one. */
  concluirCadastro(quem: Autenticado, { code, wabaId, phoneNumberId, state }: z.infer<typeof ConclusaoDoCadastro>): ConexaoWhatsApp {
    const companyId = this.exigirGestao(quem);
    let mode: Modo = 'CLOUD_API';
    if (state !== undefined && state !== null) {
      const chave = typeof state === 'string' ? hash(state) : '';
      const sessao = this.sessoes.get(chave);
      this.sessoes.delete(chave);
      if (!sessao || sessao.sessaoId !== quem.sessao.id || sessao.companyId !== companyId || sessao.expiraEm <= this.agora()) {
        throw new ErroApi(409, 'Sessão de conexão inválida ou já usada. Comece a conexão de novo.', 'STATE_INVALIDO');
      }
      mode = sessao.mode;
    }
    return this.aplicarCodigo(companyId, code, mode, { wabaId, phoneNumberId });
  }

  aplicarCodigo(companyId: string, code: string, mode: Modo, ids: { wabaId: string; phoneNumberId: string }): ConexaoWhatsApp {
    const desfecho = desfechoDoCodigo(code);
    const empresa = this.empresa(companyId);
    const agora = new Date(this.agora()).toISOString();
    const numero = empresa.whatsapp?.phoneNumber ?? NUMEROS_NOVOS[companyId] ?? '+55 11 3000-0000';
    const base: Partial<ConexaoWhatsApp> = { id: empresa.whatsapp?.id ?? `wa-${companyId}`, mode, ...ids, displayName: empresa.name, phoneNumber: numero, ...desfecho };
    if (desfecho.status === 'ACTIVE') return this.gravar(companyId, { ...base, connected: true, health: 'healthy', connectedAt: agora, lastSyncedAt: agora });
    return this.gravar(companyId, { ...base, connected: false, health: desfecho.status === 'CONNECTING' ? 'unknown' : 'down' });
  }

  private concluir(companyId: string): ConexaoWhatsApp {
    this.de(companyId).concluiEm = null;
    const agora = new Date(this.agora()).toISOString();
    return this.gravar(companyId, { status: 'ACTIVE', connected: true, health: 'healthy', connectedAt: agora, lastSyncedAt: agora, errorMessage: null });
  }

  cancelar(quem: Autenticado): ConexaoWhatsApp {
    const companyId = this.exigirGestao(quem);
    const atual = this.conexao(companyId);
    if (atual?.status === 'CONNECTING') return this.gravar(companyId, { status: 'DISCONNECTED', connected: false });
    return atual ?? SEM_CONEXAO;
  }

  sincronizar(quem: Autenticado): ConexaoWhatsApp & { syncState: string } {
    const companyId = this.exigirGestao(quem);
    const atual = this.conexao(companyId);
    if (!atual?.connected) throw new ErroApi(409, 'O WhatsApp não está conectado.', 'NAO_CONECTADO');
    const estado = this.de(companyId);
    if (estado.falharSync) return { ...this.gravar(companyId, { errorMessage: 'Meta recusou a leitura do número (phone number not registered).' }), syncState: 'SYNC_ERROR' };
    return { ...this.gravar(companyId, { lastSyncedAt: new Date(this.agora()).toISOString(), errorMessage: null }), syncState: 'SYNCED' };
  }

  desconectar(quem: Autenticado): ConexaoWhatsApp {
    const companyId = this.exigirGestao(quem);
    this.de(companyId).lembrete.instancia = null;
    if (!this.conexao(companyId)?.id) return this.conexao(companyId) ?? SEM_CONEXAO;
    return this.gravar(companyId, { status: 'DISCONNECTED', connected: false, health: 'unknown', errorMessage: null });
  }

  // Meta payment

  visaoDoPagamento(quem: Autenticado) {
    const companyId = quem.empresa.id;
    const estado = this.de(companyId);
    const conectado = Boolean(this.conexao(companyId)?.connected);
    const wabas = conectado ? estado.pagamento.map(({ metodoCadastrado: _m, ...w }) => w) : [];
    const { lembrete } = estado;
    if (lembrete.instancia && lembrete.reservadoEm + VIDA_DO_LEMBRETE_MS <= this.agora()) lembrete.instancia = null;
    return {
      wabas,
      acessoFinanceiro: FINANCEIRO.has(quem.vinculo.role),
      links: LINKS_DA_META,
      lembrete: {
        pendente: wabas.some((w) => w.aviso === 'orientar'),
        instanciaAberta: lembrete.instancia,
        elegivelEm: lembrete.elegivelEm === null ? null : new Date(lembrete.elegivelEm).toISOString(),
      },
    };
  }

  verificarPagamento(quem: Autenticado, { wabaId }: z.infer<typeof VerificacaoDoPagamento>) {
    const conta = this.de(quem.empresa.id).pagamento.find((w) => w.wabaId === wabaId);
    if (!conta || !this.conexao(quem.empresa.id)?.connected) throw naoEncontrado('Conta do WhatsApp não encontrada.');
    if (!conta.podeVerificar) throw new ErroApi(409, 'Esta conta não pode ser verificada agora.', 'VERIFICACAO_INDISPONIVEL');
    conta.verificadoEm = new Date(this.agora()).toISOString();
    if (conta.metodoCadastrado) conta.aviso = 'consulta';
    return this.visaoDoPagamento(quem);
  }

  /** One open reminder per company across every client: the check and the claim happen in one step. */
  reservarLembrete(quem: Autenticado): { instancia: string | null } {
    const visao = this.visaoDoPagamento(quem);
    const { lembrete } = this.de(quem.empresa.id);
    const cedo = lembrete.elegivelEm !== null && lembrete.elegivelEm > this.agora();
    if (!visao.lembrete.pendente || lembrete.instancia || cedo) return { instancia: null };
    lembrete.instancia = novoId('lembrete');
    lembrete.reservadoEm = this.agora();
    return { instancia: lembrete.instancia };
  }

  lembreteExibido(quem: Autenticado, { instancia }: z.infer<typeof InstanciaDoLembrete>): void {
    if (this.de(quem.empresa.id).lembrete.instancia !== instancia) throw naoEncontrado('Aviso não encontrado.');
  }

  adiarLembrete(quem: Autenticado, { instancia }: z.infer<typeof InstanciaDoLembrete>): void {
    const { lembrete } = this.de(quem.empresa.id);
    if (!lembrete.instancia || lembrete.instancia !== instancia) throw naoEncontrado('Aviso não encontrado.');
    lembrete.instancia = null;
    lembrete.elegivelEm = this.agora() + ADIAMENTO_MS;
  }

  // Desktop hand-off

  /** A one-time address on the web origin; only the token's hash is kept. */
  passagem(quem: Autenticado): { url: string } {
    this.exigirGestao(quem);
    const origem = this.origemDaPassagem();
    if (!origem) throw new ErroApi(503, 'A página de conexão não está disponível nesta instância.', 'PASSAGEM_INDISPONIVEL');
    const t = token('psg');
    this.passagens.set(hash(t), { contaId: quem.conta.id, companyId: quem.empresa.id, expiraEm: this.agora() + VIDA_DA_PASSAGEM_MS });
    return { url: `${origem}/passagem?${new URLSearchParams({ destino: 'conectar-whatsapp', token: t })}` };
  }

  /** Consumes a hand-off token: the first use within its life wins, every other use is refused. */
  usarPassagem(t: string): Passagem | null {
    const chave = hash(t);
    const p = this.passagens.get(chave);
    this.passagens.delete(chave);
    return p && p.expiraEm > this.agora() ? p : null;
  }

  abrirEtapa(p: Passagem): string {
    const etapa = token('etp');
    this.etapas.set(hash(etapa), { ...p, expiraEm: this.agora() + VIDA_DA_SESSAO_MS });
    return etapa;
  }

  usarEtapa(etapa: string): Passagem | null {
    const chave = hash(etapa);
    const p = this.etapas.get(chave);
    this.etapas.delete(chave);
    return p && p.expiraEm > this.agora() ? p : null;
  }

  // Test hooks

  ajustar(companyId: string, ajustes: AjustesDoWhatsApp) {
    const estado = this.de(companyId);
    if (ajustes.falharSync !== undefined) estado.falharSync = ajustes.falharSync;
    if (ajustes.concluirEmMs !== undefined) estado.concluiEm = ajustes.concluirEmMs === null ? null : this.agora() + ajustes.concluirEmMs;
    if (ajustes.concluirAgora && this.conexao(companyId)?.status === 'CONNECTING') this.concluir(companyId);
    if (ajustes.status === 'DEGRADED') this.gravar(companyId, { status: 'DEGRADED', connected: true, health: 'degraded' });
    if (ajustes.wabaId !== undefined) {
      const conta = estado.pagamento.find((w) => w.wabaId === ajustes.wabaId);
      if (!conta) throw naoEncontrado('Conta de pagamento não encontrada.');
      if (ajustes.aviso !== undefined) conta.aviso = ajustes.aviso;
      if (ajustes.modalidade !== undefined) conta.modalidade = ajustes.modalidade;
      if (ajustes.metodoCadastrado !== undefined) conta.metodoCadastrado = ajustes.metodoCadastrado;
    }
    return { conexao: this.conexao(companyId), pagamento: estado.pagamento, lembrete: estado.lembrete };
  }
}

const NUMEROS_NOVOS: Record<string, string> = { 'emp-ipe-alimentos': '+55 31 3555-0100' };
