// The client of the stand-in's test hooks (served under /__test/ with --test-hooks) and a sign-in
// straight against its API. Plain fetch, so the Chromium suite and the desktop suite share it.
import { ANA, type Conta } from './contas';

export interface Requisicao {
  metodo: string;
  caminho: string;
  instante: number;
  status: number | null;
}

export interface Email {
  codigo?: string;
  link?: string;
  [campo: string]: unknown;
}

export interface Tokens {
  accessToken: string;
  refreshToken: string;
}

export interface OpcoesDeEntrada {
  /** "Manter conectado neste dispositivo": the refresh token outlives the tab. */
  lembrar?: boolean;
  /** The x-device-id the session is opened for (the web client keeps its own in localStorage). */
  dispositivo?: string;
}

type Metodo = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

export class Simulador {
  constructor(readonly url: string) {}

  /** Any request to the stand-in; answers its JSON (null for an empty answer), throws on a status ≥ 300. */
  async pedir<T = unknown>(metodo: Metodo, caminho: string, corpo?: unknown, cabecalhos: Record<string, string> = {}): Promise<T> {
    const r = await fetch(`${this.url}${caminho}`, {
      method: metodo,
      headers: { ...(corpo === undefined ? {} : { 'Content-Type': 'application/json' }), ...cabecalhos },
      body: corpo === undefined ? undefined : JSON.stringify(corpo),
    });
    const texto = await r.text();
    if (r.status >= 300) throw new Error(`${metodo} ${caminho}: ${r.status} ${texto.slice(0, 300)}`);
    return (texto ? JSON.parse(texto) : null) as T;
  }

  /** A test hook by its path, e.g. gancho('/__test/conversas/conv-7/cliente', { texto }). POST unless told. */
  gancho<T = unknown>(caminho: string, corpo: unknown = {}, metodo: Metodo = 'POST'): Promise<T> {
    return this.pedir<T>(metodo, caminho, metodo === 'GET' || metodo === 'DELETE' ? undefined : corpo);
  }

  /** Back to the seed: accounts, sessions, conversations, e-mails, clock, faults, the request log. */
  reiniciar() {
    return this.pedir('POST', '/__test/reiniciar');
  }

  /** Turns fault switches on (`{ erro5xx: { vezes, prefixo } }`, …); see the stand-in's README. */
  falhas(mudanca: Record<string, unknown>) {
    return this.pedir('POST', '/__test/falhas', mudanca);
  }

  semFalhas() {
    return this.pedir('DELETE', '/__test/falhas');
  }

  /** Every e-mail sent to someone, oldest first. */
  emails(email: string) {
    return this.pedir<Email[]>('GET', `/__test/emails?para=${encodeURIComponent(email)}`);
  }

  /** The last e-mail to someone, with its code or link. */
  ultimoEmail(email: string) {
    return this.pedir<Email>('GET', `/__test/emails/ultimo?para=${encodeURIComponent(email)}`);
  }

  async ultimoCodigo(email: string): Promise<string> {
    const { codigo } = await this.ultimoEmail(email);
    if (!codigo) throw new Error(`o último e-mail para ${email} não tem código`);
    return codigo;
  }

  /** API requests seen by the stand-in, without CORS preflights (the browser caches those). */
  async requisicoes(prefixo: string): Promise<Requisicao[]> {
    return (await this.todasAsRequisicoes(prefixo)).filter((r) => r.metodo !== 'OPTIONS');
  }

  private todasAsRequisicoes(prefixo: string) {
    return this.pedir<Requisicao[]>('GET', `/__test/requisicoes?prefixo=${encodeURIComponent(prefixo)}`);
  }

  /** The client's attempts at one path that failed at the stand-in (5xx or dropped). Preflights
   *  count: a dropped preflight is the whole attempt. Chromium resends by itself, once, a request
   *  whose reused connection closed without an answer, so failures under 400 ms apart are one attempt. */
  async tentativasFalhasEm(caminho: string): Promise<Requisicao[]> {
    const todas = await this.todasAsRequisicoes(caminho);
    const falhas = todas.filter((r) => r.caminho === caminho && (r.status === null || r.status >= 500));
    return falhas.filter((r, i) => i === 0 || r.instante - falhas[i - 1]!.instante >= 400);
  }

  /** Answer statuses of the requests to one path, in order. */
  async status(caminho: string): Promise<(number | null)[]> {
    return (await this.requisicoes(caminho)).filter((r) => r.caminho === caminho).map((r) => r.status);
  }

  esquecerRequisicoes() {
    return this.pedir('DELETE', '/__test/requisicoes');
  }

  /** A pending ownership transfer in the giver's company. */
  transferirPropriedade(de: string, para: string, motivo?: string) {
    return this.pedir('POST', '/__test/propriedade/transferencia', { de, para, motivo });
  }

  /** Every session must prove itself again before a sensitive action. */
  esquecerVerificacoes() {
    return this.pedir('POST', '/__test/verificacoes/esquecer');
  }

  expirarAcessos() {
    return this.pedir('POST', '/__test/acessos/expirar');
  }

  /** How many real-time streams are open now. */
  async streamsAbertos(): Promise<number> {
    return (await this.pedir<{ abertos: number }>('GET', '/__test/tempo-real')).abertos;
  }

  /** A customer writes in a conversation, as the channel would deliver it. */
  clienteEscreve(conversa: string, texto: string) {
    return this.pedir('POST', `/__test/conversas/${encodeURIComponent(conversa)}/cliente`, { texto });
  }

  /** Every message the stand-in holds for a conversation. */
  mensagens<T = { content: string }>(conversa: string) {
    return this.pedir<T[]>('GET', `/__test/conversas/${encodeURIComponent(conversa)}/mensagens`);
  }

  /** Signs in straight against the API: password, then the e-mailed code. One live session per
   *  account, so this ends the account's session anywhere else. */
  async entrarPelaApi(conta: Conta = ANA, { lembrar = true, dispositivo }: OpcoesDeEntrada = {}): Promise<Tokens> {
    const cabecalhos: Record<string, string> = dispositivo ? { 'x-device-id': dispositivo } : {};
    const { challengeId } = await this.pedir<{ challengeId: string }>(
      'POST', '/auth/login', { email: conta.email, password: conta.senha, rememberMe: lembrar }, cabecalhos);
    const code = await this.ultimoCodigo(conta.email);
    return this.pedir<Tokens>('POST', '/auth/verify-otp', { challengeId, code, rememberMe: lembrar }, cabecalhos);
  }

  /** The same account signs in from another device, which ends its session here. */
  async entrarEmOutroDispositivo(conta: Conta = ANA): Promise<void> {
    await this.entrarPelaApi(conta, { dispositivo: 'outro-dispositivo' });
  }
}
