// Outgoing WhatsApp messages: text and templates, repeat-safe by `chaveDeEnvio`, the 24-hour window,
// and the delivery receipts that follow (with switches that make them misbehave on purpose).
import { z } from 'zod';
import { ErroApi, invalido } from '../http/erros.js';
import { talvez } from '../http/validar.js';
import { idDaConversa, texto } from './campos.js';
import { ultimaDoCliente, type Conversa, type Formulario, type Mensagem, type Pessoa } from './modelo.js';
import { modeloUsavel, preencherModelo, type Modelo } from './modelos.js';
import type { Nucleo } from './nucleo.js';
import { novaMensagem } from './semente.js';

export const JANELA_MS = 86_400_000;

/** How sends and their receipts behave; changed by the test hook `POST /__test/envios`. */
export interface Ajustes {
  /** Time the platform takes to hand a message to Meta (a second send with the same key waits for it). */
  processamentoMs: number;
  entregaMs: number;
  leituraMs: number;
  /** Receipts: "read" first, then "delivered". */
  foraDeOrdem: boolean;
  /** Every receipt twice, the same event id. */
  duplicar: boolean;
  /** `message.sent` and the receipts go out, and only later the POST's answer. */
  eventoAntesDaResposta: boolean;
  /** The next N sends fail (502, nothing stored). */
  falharEnvios: number;
  /** The next template send fails with this Meta error (see ERROS_DA_META). */
  erroDeModelo: number | null;
  /** Uploaded media stays PENDING this long (0: stored at once). */
  analiseDeMidiaMs: number;
  /** Uploaded media is refused by the file check (UNAVAILABLE). */
  recusarMidia: boolean;
}

export const ajustesPadrao = (): Ajustes => ({
  processamentoMs: 0,
  entregaMs: 1_500,
  leituraMs: 4_000,
  foraDeOrdem: false,
  duplicar: false,
  eventoAntesDaResposta: false,
  falharEnvios: 0,
  erroDeModelo: null,
  analiseDeMidiaMs: 0,
  recusarMidia: false,
});

/** Meta's errors as the platform passes them on: its code and wording, the HTTP status it answers. */
export const ERROS_DA_META: Record<number, [status: number, mensagem: string]> = {
  131047: [422, 'Re-engagement message: more than 24 hours have passed since the recipient last replied to the sender number.'],
  131026: [422, 'Message undeliverable: the recipient is not a WhatsApp user or has not accepted the new Terms of Service.'],
  131056: [429, 'Pair rate limit hit: too many messages sent from this phone number to the same phone number in a short period.'],
  132000: [422, 'Number of parameters does not match the expected number of params.'],
  132001: [422, 'Template does not exist: the template name does not exist in the translation.'],
  132015: [422, 'Template is paused due to low quality, so it cannot be sent in a template message.'],
  132018: [422, 'There was an issue with the parameters in your template: parameters cannot have new-line/tab characters or more than 4 consecutive spaces.'],
  131000: [502, 'Something went wrong: the message failed to send due to an unknown error.'],
};

export function erroDaMeta(code: number): ErroApi {
  const [status, mensagem] = ERROS_DA_META[code] ?? ERROS_DA_META[131000]!;
  return new ErroApi(status, `(#${code}) ${mensagem}`, String(code), 'code');
}

const valorInvalido = (campo: string) => ({ error: `Valor inválido para ${campo}.` });
const tempo = (campo: string) => z.int(valorInvalido(campo)).min(0, valorInvalido(campo)).max(600_000, valorInvalido(campo)).optional();
const chave = (campo: string) => z.boolean(valorInvalido(campo)).optional();

/** A change to the send switches: any of them, nothing else. */
export const MudancaDosAjustes = z.strictObject(
  {
    processamentoMs: tempo('processamentoMs'),
    entregaMs: tempo('entregaMs'),
    leituraMs: tempo('leituraMs'),
    foraDeOrdem: chave('foraDeOrdem'),
    duplicar: chave('duplicar'),
    eventoAntesDaResposta: chave('eventoAntesDaResposta'),
    falharEnvios: tempo('falharEnvios'),
    erroDeModelo: z.number(valorInvalido('erroDeModelo')).refine((n) => n in ERROS_DA_META, valorInvalido('erroDeModelo')).nullable().optional(),
    analiseDeMidiaMs: tempo('analiseDeMidiaMs'),
    recusarMidia: chave('recusarMidia'),
  },
  { error: (problema) => (problema.code === 'unrecognized_keys' ? `Ajuste desconhecido: ${problema.keys[0]}.` : undefined) },
) satisfies z.ZodType<Partial<Ajustes>>;

export const janelaAberta = (c: Conversa, agora: number) => {
  const ultima = ultimaDoCliente(c);
  return ultima !== null && agora - ultima < JANELA_MS;
};

/**
 * One outcome per key: a stored outcome answers again, a send in flight shares its outcome,
 * a failed one forgets the key so the next attempt really tries again.
 */
export class Idempotencia<T> {
  private readonly porChave = new Map<string, Promise<T>>();

  executar(chave: string, enviar: () => Promise<T>): Promise<T> {
    const anterior = this.porChave.get(chave);
    if (anterior) return anterior;
    const promessa = enviar();
    this.porChave.set(chave, promessa);
    promessa.catch(() => this.porChave.delete(chave));
    return promessa;
  }
}

const esperar = (ms: number) => new Promise<void>((r) => setTimeout(r, ms));

/** Every send names its conversation and a key that makes a repeat answer the first message. */
const envio = { conversationId: idDaConversa, chaveDeEnvio: texto('a chave de envio', 200) };
const MENSAGEM = 'Digite a mensagem.';
export const EnvioDeTexto = z.object({
  ...envio,
  text: z.string({ error: MENSAGEM }).trim().min(1, { error: MENSAGEM }).max(4096, { error: 'A mensagem passa de 4096 caracteres.' }),
  origem: z.enum(['human', 'ai_suggestion', 'ai_edited'] satisfies NonNullable<Mensagem['origem']>[], { error: 'Origem da mensagem inválida.' }).default('human'),
});
const VARIAVEIS = 'variables deve ser uma lista de textos.';
export const EnvioDeModelo = z.object({ ...envio, templateId: talvez, variables: z.array(z.string({ error: VARIAVEIS }), { error: VARIAVEIS }).default([]) });
export const EnvioDeFormulario = z.object({ ...envio, formularioId: talvez });

export class Envios {
  ajustes = ajustesPadrao();
  readonly idempotencia = new Idempotencia<{ id: string }>();

  constructor(
    private readonly conversas: Nucleo,
    private readonly agora: () => number,
  ) {}

  ajustar(mudanca: Partial<Ajustes>): Ajustes {
    this.ajustes = { ...this.ajustes, ...mudanca };
    return this.ajustes;
  }


  /** Free text: only inside the 24-hour window. */
  texto(pessoa: Pessoa, companyId: string, { conversationId, chaveDeEnvio: chave, text: texto, origem }: z.infer<typeof EnvioDeTexto>) {
    const c = this.conversas.paraColaborar(pessoa, companyId, conversationId);
    return this.idempotencia.executar(`${c.id}:${chave}`, () =>
      this.entregar(c, () => {
        if (!janelaAberta(c, this.agora())) throw erroDaMeta(131047);
        return novaMensagem(this.conversas.id('msg'), 'v', texto, this.agora(), { id: pessoa.id, name: pessoa.name }, { status: 'SENT', chaveDeEnvio: chave, origem });
      }),
    );
  }

  /** An approved template: allowed whatever the window. */
  modelo(pessoa: Pessoa, companyId: string, { conversationId, chaveDeEnvio: chave, templateId, variables: variaveis }: z.infer<typeof EnvioDeModelo>, modelos: Modelo[]) {
    const c = this.conversas.paraColaborar(pessoa, companyId, conversationId);
    return this.idempotencia.executar(`${c.id}:${chave}`, () =>
      this.entregar(c, () => {
        const modelo = modelos.find((m) => m.id === templateId && m.companyId === companyId);
        if (!modelo) throw erroDaMeta(132001);
        if (!modeloUsavel(modelo)) throw erroDaMeta(132015);
        const erro = this.ajustes.erroDeModelo;
        if (erro !== null) {
          this.ajustes.erroDeModelo = null;
          throw erroDaMeta(erro);
        }
        const texto = preencherModelo(modelo, variaveis);
        return novaMensagem(this.conversas.id('msg'), 'v', texto, this.agora(), { id: pessoa.id, name: pessoa.name }, {
          status: 'SENT',
          chaveDeEnvio: chave,
          modelo: { id: modelo.id, nome: modelo.name },
        });
      }),
    );
  }

  /** A published form as an interactive message: a session message, so only inside the window. */
  formulario(pessoa: Pessoa, companyId: string, { conversationId, chaveDeEnvio: chave, formularioId }: z.infer<typeof EnvioDeFormulario>, formularios: Formulario[]) {
    const c = this.conversas.paraColaborar(pessoa, companyId, conversationId);
    const f = formularios.find((x) => x.id === formularioId && x.companyId === companyId);
    if (!f) throw invalido('Formulário inexistente ou não publicado.');
    return this.idempotencia.executar(`${c.id}:${chave}`, () =>
      this.entregar(c, () => {
        if (!janelaAberta(c, this.agora())) throw erroDaMeta(131047);
        return novaMensagem(this.conversas.id('msg'), 'v', f.texto, this.agora(), { id: pessoa.id, name: pessoa.name }, {
          status: 'SENT',
          messageType: 'formulario',
          chaveDeEnvio: chave,
          formulario: { id: f.id, titulo: f.titulo, botao: f.botao },
        });
      }),
    );
  }

  /** Hands the message over: stores it once, then the receipts follow. */
  private async entregar(c: Conversa, montar: () => Mensagem): Promise<{ id: string }> {
    const a = this.ajustes;
    if (a.processamentoMs > 0) await esperar(a.processamentoMs);
    if (a.falharEnvios > 0) {
      a.falharEnvios -= 1;
      throw erroDaMeta(131000);
    }
    if (!this.conversas.porId.has(c.id)) throw new ErroApi(404, 'Conversa não encontrada.', 'NAO_ENCONTRADO');
    const m = montar();
    this.conversas.registrarEnviada(c, m);
    this.recibos(c, m, a);
    if (a.eventoAntesDaResposta) await esperar(Math.max(300, a.entregaMs + 100));
    return { id: m.id };
  }

  /** sent → delivered → read, as Meta reports them; the stored status only moves forward. */
  private recibos(c: Conversa, m: Mensagem, a: Ajustes): void {
    const ordem = ['SENT', 'DELIVERED', 'READ'];
    const aplicar = (status: 'DELIVERED' | 'READ') => {
      // A message that failed is never delivered after all.
      if (m.status === 'FAILED') return;
      if (ordem.indexOf(status) > ordem.indexOf(m.status)) m.status = status;
      const eventId = `rec-${m.id}-${status}`;
      for (let i = 0; i < (a.duplicar ? 2 : 1); i++) {
        this.conversas.avisar(c, 'message.status.updated', { messageId: m.id, status, _evento: { eventId } });
      }
    };
    const [primeiro, segundo]: ['DELIVERED' | 'READ', 'DELIVERED' | 'READ'] = a.foraDeOrdem ? ['READ', 'DELIVERED'] : ['DELIVERED', 'READ'];
    this.conversas.depois(a.entregaMs, () => aplicar(primeiro));
    this.conversas.depois(Math.max(a.leituraMs, a.entregaMs), () => aplicar(segundo));
  }
}
