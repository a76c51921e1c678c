// What the stand-in's own tests use to talk to a real server: start it, sign in, read the stream.
import { PRAZOS_PADRAO } from './autenticacao/autenticacao.js';
import { SENHA_DEMO } from './dados.js';
import { semFalhas } from './http/falhas.js';
import { iniciar, ORIGENS_PADRAO, type Opcoes } from './servidor.js';

export type Servidor = Awaited<ReturnType<typeof iniciar>>;

export function subir(opcoes: Partial<Opcoes> = {}): Promise<Servidor> {
  return iniciar({
    porta: 0,
    ganchosDeTeste: true,
    prazos: PRAZOS_PADRAO,
    origens: ORIGENS_PADRAO,
    origemWeb: 'http://127.0.0.1:4173',
    falhasIniciais: semFalhas(),
    destacarCodigos: false,
    registrar: () => {},
    ...opcoes,
  });
}

export interface Sessao {
  accessToken: string;
  refreshToken: string;
}

export class Cliente {
  constructor(readonly servidor: Servidor) {}

  url(caminho: string) {
    return `http://127.0.0.1:${this.servidor.porta}${caminho}`;
  }

  async pedir(caminho: string, { metodo = 'GET', corpo, sessao }: { metodo?: string; corpo?: unknown; sessao?: Sessao } = {}) {
    const headers: Record<string, string> = {};
    if (sessao) headers.Authorization = `Bearer ${sessao.accessToken}`;
    if (corpo !== undefined) headers['Content-Type'] = 'application/json';
    const resposta = await fetch(this.url(caminho), { method: metodo, headers, body: corpo === undefined ? undefined : JSON.stringify(corpo) });
    const texto = await resposta.text();
    return { status: resposta.status, corpo: texto ? JSON.parse(texto) : undefined, headers: resposta.headers };
  }

  /** Password, then the e-mailed code read through the test hook. */
  async entrar(email: string, companyId?: string): Promise<Sessao> {
    const { corpo: desafio } = await this.pedir('/auth/login', { metodo: 'POST', corpo: { email, password: SENHA_DEMO } });
    const { corpo: email_ } = await this.pedir(`/__test/emails/ultimo?para=${encodeURIComponent(email)}`);
    const { corpo: sessao } = await this.pedir('/auth/verify-otp', { metodo: 'POST', corpo: { challengeId: desafio.challengeId, code: email_.codigo } });
    if (!companyId) return sessao;
    return (await this.pedir('/auth/switch-company', { metodo: 'POST', corpo: { companyId }, sessao })).corpo;
  }

  /** Connects the company's WhatsApp number as its management would; a never-connected company has no conversations. */
  async conectarWhatsApp(email: string): Promise<void> {
    const corpo = { code: 'ok', wabaId: 'waba-teste', phoneNumberId: 'pn-teste' };
    const { status } = await this.pedir('/whatsapp/connection/embedded-signup', { metodo: 'POST', corpo, sessao: await this.entrar(email) });
    if (status !== 200) throw new Error(`a conexão do WhatsApp respondeu ${status}`);
  }

  async fluxo(sessao: Sessao): Promise<LeitorDeFluxo> {
    const resposta = await fetch(this.url('/realtime/stream'), { headers: { Authorization: `Bearer ${sessao.accessToken}`, Accept: 'text/event-stream' } });
    return new LeitorDeFluxo(resposta);
  }
}

export interface Evento {
  name: string;
  data: Record<string, unknown> & { _evento: { eventId: string } };
}

/** Reads a server-sent-events body as it arrives: raw text, comments and parsed events. */
export class LeitorDeFluxo {
  texto = '';
  terminou = false;
  private avisar: () => void = () => {};
  private readonly leitura: Promise<void>;

  constructor(readonly resposta: Response) {
    const leitor = resposta.body!.getReader();
    const decodificador = new TextDecoder();
    this.leitura = (async () => {
      try {
        for (;;) {
          const { value, done } = await leitor.read();
          if (done) break;
          this.texto += decodificador.decode(value, { stream: true });
          this.avisar();
        }
      } catch {
        // the connection was cut: same as the end for these tests
      }
      this.terminou = true;
      this.avisar();
    })();
  }

  get eventos(): Evento[] {
    return this.texto
      .split('\n\n')
      .filter((bloco) => bloco.startsWith('data: '))
      .flatMap((bloco) => {
        try {
          return [JSON.parse(bloco.slice(6)) as Evento];
        } catch {
          return [];
        }
      });
  }

  /** Resolves once the condition holds on what was read; rejects if the stream ends first. */
  async esperar<T>(condicao: (l: LeitorDeFluxo) => T | undefined | false): Promise<T> {
    for (;;) {
      const valor = condicao(this);
      if (valor) return valor;
      if (this.terminou) throw new Error(`o fluxo terminou antes; lido: ${JSON.stringify(this.texto)}`);
      await new Promise<void>((r) => (this.avisar = r));
    }
  }

  evento(name: string, conversationId?: string) {
    return this.esperar((l) => l.eventos.find((e) => e.name === name && (!conversationId || e.data.conversationId === conversationId)));
  }

  async fim(): Promise<void> {
    await this.leitura;
  }

  cancelar() {
    void this.resposta.body?.cancel().catch(() => {});
  }
}
