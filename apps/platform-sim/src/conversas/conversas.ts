// The conversation world: what each person may see of it and every change they may make, composed
// over the access kernel.
import { z } from 'zod';
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';
import { Binario } from '../http/respostas.js';
import { talvez } from '../http/validar.js';
import { idDaConversa, texto } from './campos.js';
import { LIMITE_POR_TIPO, NOME_DO_TIPO, TIPOS_EXIBIVEIS, conteudoDaSemente, tipoDaMidia } from './midias.js';
import { ehGestao, mascararTelefone, type Acesso, type Conversa, type Mensagem, type Pessoa } from './modelo.js';
import { Nucleo, iso, type Emissor, type Perfil } from './nucleo.js';
import { etiquetasDaSemente, modelosDaSemente, novaMensagem, politicasDaSemente, respostasDaSemente, type Etiqueta } from './semente.js';
import { Acoes } from './acoes.js';
import { Envios, Idempotencia } from './envios.js';
import { RespostasRapidas } from './respostasRapidas.js';
import { Tavix } from './tavix.js';
import { acharTrecho } from './trecho.js';

const LIMITE_PADRAO = 30;
const LIMITE_MAXIMO = 100;
const EXCLUSAO_DEMORADA_MS = 3_000;
// C0 controls and DEL, built from their code points (a literal class of them reads as a typo to lint).
const CONTROLE = new RegExp(`[${String.fromCharCode(0)}-${String.fromCharCode(0x1f)}${String.fromCharCode(0x7f)}]`, 'g');
const COR = /^#[0-9a-f]{6}$/i;

export const Nota = z.object({ texto: texto('o texto da nota', 4000) });
export const EnvioDeMidia = z.object({
  conversationId: idDaConversa,
  chaveDeEnvio: texto('a chave de envio', 200),
  caption: z.string().catch('').pipe(z.string().trim().max(1024, { error: 'A legenda passa de 1024 caracteres.' })),
});
export const NovaEtiqueta = z.object({
  nome: texto('o nome da etiqueta', 40),
  cor: z
    .string({ error: 'Escolha uma cor válida (#RRGGBB).' })
    .regex(COR, { error: 'Escolha uma cor válida (#RRGGBB).' })
    .transform((cor) => cor.toLowerCase()),
  aplicacao: z.enum(['conversas', 'clientes', 'todas'], { error: 'Aplicação da etiqueta inválida.' }).default('conversas'),
  descricao: talvez.transform((d) => d?.trim().slice(0, 200) || null),
});
export const Etiquetagem = z.object({ etiquetaId: talvez });

function limite(valor: string | null): number {
  if (valor === null) return LIMITE_PADRAO;
  const n = Number(valor);
  if (!Number.isInteger(n) || n < 1) throw invalido('limite deve ser um inteiro positivo.');
  return Math.min(n, LIMITE_MAXIMO);
}

export class Conversas extends Nucleo {
  private readonly etiquetas: Etiqueta[] = etiquetasDaSemente();
  private readonly excluidas = new Set<string>();
  /** Bytes of uploaded media, by message id (the seed's are made on demand). */
  private readonly arquivos = new Map<string, Buffer>();
  /** Media uploads by conversation and `chaveDeEnvio`. */
  private readonly enviosDeMidia = new Idempotencia<{ id: string }>();
  readonly envios: Envios;
  readonly respostas: RespostasRapidas;
  readonly acoes: Acoes;
  readonly tavix: Tavix;
  readonly modelos = modelosDaSemente();

  constructor(conversas: Conversa[], agora: () => number, perfil: (id: string) => Perfil | null, emitir: Emissor, semNumero: (companyId: string) => boolean) {
    super(conversas, politicasDaSemente(), agora, perfil, emitir, semNumero);
    this.envios = new Envios(this, agora);
    this.respostas = new RespostasRapidas(respostasDaSemente(), agora);
    this.acoes = new Acoes(this, this.envios, agora);
    this.tavix = new Tavix(this, agora);
  }

  // ---- reading -------------------------------------------------------------------------------

  item(pessoa: Pessoa, c: Conversa, acesso: Acesso) {
    const mascarado = this.telefoneMascarado(pessoa, c.companyId);
    const telefone = c.cliente.telefone;
    return {
      id: c.id,
      channel: c.channel,
      customerId: c.cliente.id,
      customerName: c.cliente.nome,
      customerPhone: telefone ? (mascarado ? mascararTelefone(telefone) : `+${telefone}`) : null,
      customerPhoneVisibility: !telefone ? 'absent' : mascarado ? 'masked' : 'full',
      customerAvatarUrl: c.cliente.avatarUrl,
      ...this.resumo(c),
      startedAt: iso(c.startedAt),
      ownerUserId: c.ownerUserId,
      acesso,
      simulada: c.simulada,
      intentTags: c.intentTags,
      sentimentTags: c.sentimentTags,
      objections: c.objections,
    };
  }

  listar(pessoa: Pessoa, companyId: string) {
    return this.alcancaveis(pessoa, companyId).map(({ c, acesso }) => this.item(pessoa, c, acesso));
  }

  contarVisiveis(pessoa: Pessoa, companyId: string): number {
    return this.alcancaveis(pessoa, companyId).length;
  }

  mensagem(c: Conversa, m: Mensagem) {
    return {
      id: m.id,
      conversationId: c.id,
      direction: m.direction,
      content: m.content,
      timestamp: iso(m.em),
      status: m.status,
      senderType: m.senderType,
      geradaPorIa: m.geradaPorIa,
      messageType: m.messageType,
      autor: m.autor,
      autorNome: m.autor?.name ?? null,
      mediaKind: m.midia?.kind ?? null,
      mediaStatus: m.midia?.status ?? null,
      mediaMimeType: m.midia?.mimeType ?? null,
      mediaFilename: m.midia?.filename ?? null,
      chaveDeEnvio: m.chaveDeEnvio ?? null,
      origem: m.origem ?? null,
      templateId: m.modelo?.id ?? null,
      formulario: m.formulario ?? null,
    };
  }

  /** Index of the message a cursor names; the end when there is no cursor. */
  private corte(c: Conversa, antesDe: string | null): number {
    if (antesDe === null) return c.mensagens.length;
    const i = c.mensagens.findIndex((m) => m.id === antesDe);
    if (i < 0) throw invalido('Cursor inválido.', 'CURSOR_INVALIDO');
    return i;
  }

  /** The newest page before the cursor, oldest first; `cursor` names its oldest message. */
  mensagens(pessoa: Pessoa, companyId: string, id: string, query: URLSearchParams) {
    const { c } = this.alcancar(pessoa, companyId, id);
    const fim = this.corte(c, query.get('antesDe'));
    const inicio = Math.max(0, fim - limite(query.get('limite')));
    const pagina = c.mensagens.slice(inicio, fim);
    return { items: pagina.map((m) => this.mensagem(c, m)), cursor: pagina[0]?.id ?? null, temMais: inicio > 0 };
  }

  /** Matches in text, captions and file names, newest first, a page at a time. */
  buscar(pessoa: Pessoa, companyId: string, id: string, query: URLSearchParams) {
    const { c } = this.alcancar(pessoa, companyId, id);
    const q = (query.get('q') ?? '').trim();
    if (q.length < 2) throw invalido('Digite ao menos 2 caracteres para buscar.');
    if (q.length > 200) throw invalido('Busca longa demais.');
    const max = limite(query.get('limite'));
    const items = [];
    // One match past the page tells whether there are more.
    for (let i = this.corte(c, query.get('antesDe')) - 1; i >= 0 && items.length <= max; i--) {
      const m = c.mensagens[i]!;
      const achado = acharTrecho(m.content, q) ?? (m.midia?.filename ? acharTrecho(m.midia.filename, q) : null);
      if (achado) items.push({ messageId: m.id, timestamp: iso(m.em), senderType: m.senderType, direction: m.direction, ...achado });
    }
    const temMais = items.length > max;
    if (temMais) items.pop();
    return { items, cursor: items.at(-1)?.messageId ?? null, temMais };
  }

  // ---- changes -------------------------------------------------------------------------------

  marcarLida(pessoa: Pessoa, companyId: string, id: string): void {
    const { c, acesso } = this.alcancar(pessoa, companyId, id);
    // Someone who only consults must not clear the holder's unread count.
    if (acesso.nivel !== 'colaborar' || c.unreadCount === 0) return;
    c.unreadCount = 0;
    this.avisar(c, 'conversation.updated', { motivo: 'lida' });
  }

  concluir(pessoa: Pessoa, companyId: string, id: string): void {
    const c = this.paraColaborar(pessoa, companyId, id);
    if (c.status === 'closed') return;
    c.status = 'closed';
    c.unreadCount = 0;
    c.updatedAt = this.agora();
    this.avisar(c, 'conversation.closed', {});
  }

  reabrir(pessoa: Pessoa, companyId: string, id: string): void {
    const c = this.paraColaborar(pessoa, companyId, id);
    if (c.status !== 'closed') return;
    c.status = 'open';
    c.updatedAt = this.agora();
    this.avisar(c, 'conversation.reopened', {});
  }

  assumir(pessoa: Pessoa, companyId: string, id: string): void {
    const { c } = this.alcancar(pessoa, companyId, id);
    if (c.userId === pessoa.id) return;
    if (c.userId && !ehGestao(pessoa.role)) throw new ErroApi(409, 'Outra pessoa assumiu antes.', 'RESPONSAVEL_MUDOU');
    const antes = this.retrato(c);
    c.userId = pessoa.id;
    c.agenteResponde = false;
    if (c.status === 'pending') c.status = 'open';
    c.updatedAt = this.agora();
    this.avisar(c, 'conversation.updated', { motivo: 'assumida', userId: pessoa.id }, antes);
  }

  /** `c` as `paraColaborar` answered it. */
  anotar(pessoa: Pessoa, c: Conversa, { texto }: z.infer<typeof Nota>) {
    const nota = novaMensagem(this.id('msg'), 'nota', texto, this.agora(), { id: pessoa.id, name: pessoa.name });
    c.mensagens.push(nota);
    c.updatedAt = nota.em;
    this.avisar(c, 'message.sent', { messageId: nota.id });
    return { id: nota.id };
  }

  // ---- media ---------------------------------------------------------------------------------

  midia(pessoa: Pessoa, companyId: string, messageId: string): Binario {
    for (const c of this.porId.values()) {
      if (c.companyId !== companyId || !this.acesso(pessoa, c)) continue;
      const m = c.mensagens.find((x) => x.id === messageId);
      if (!m?.midia) continue;
      if (m.midia.status === 'PENDING') throw new ErroApi(423, 'A mídia ainda está sendo verificada.', 'ARQUIVO_EM_ANALISE', 'code');
      if (m.midia.status === 'UNAVAILABLE') throw new ErroApi(410, 'Mídia indisponível.', 'ARQUIVO_INDISPONIVEL', 'code');
      const exibivel = TIPOS_EXIBIVEIS.test(m.midia.mimeType);
      const dados = this.arquivos.get(m.id) ?? conteudoDaSemente(m.midia);
      return new Binario(exibivel ? m.midia.mimeType : 'application/octet-stream', dados, m.midia.filename, !exibivel);
    }
    throw naoEncontrado('Mídia não encontrada.');
  }

  /** A media message to the customer; a repeated `chaveDeEnvio` answers the first message's id. */
  enviarMidia(pessoa: Pessoa, companyId: string, { conversationId, chaveDeEnvio: chave, caption: legenda }: z.infer<typeof EnvioDeMidia>, arquivo: File | undefined) {
    const c = this.paraColaborar(pessoa, companyId, conversationId);
    return this.enviosDeMidia.executar(`${c.id}:${chave}`, async () => {
      if (!arquivo) throw invalido('Envie o arquivo no campo file.');
      const mimeType = /^[\w.+-]+\/[\w.+-]+$/.test(arquivo.type) ? arquivo.type.toLowerCase() : 'application/octet-stream';
      const kind = tipoDaMidia(mimeType);
      if (arquivo.size > LIMITE_POR_TIPO[kind]) {
        throw new ErroApi(413, `Arquivo excede o limite de ${LIMITE_POR_TIPO[kind] / 1_048_576}MB para ${NOME_DO_TIPO[kind]}.`, 'ARQUIVO_GRANDE_DEMAIS', 'code');
      }
      // Only the last path segment, without control characters: the name is shown and offered as a download name.
      const filename = (arquivo.name.split(/[\\/]/).pop() ?? '').replace(CONTROLE, '').slice(0, 200) || null;
      const { analiseDeMidiaMs, recusarMidia } = this.envios.ajustes;
      const analisar = analiseDeMidiaMs > 0 || recusarMidia;
      const m = novaMensagem(this.id('msg'), 'v', legenda, this.agora(), { id: pessoa.id, name: pessoa.name }, {
        status: 'SENT',
        messageType: 'midia',
        midia: { kind, mimeType, filename, status: analisar ? 'PENDING' : 'STORED' },
        chaveDeEnvio: chave,
      });
      this.arquivos.set(m.id, Buffer.from(await arquivo.arrayBuffer()));
      this.registrarEnviada(c, m);
      if (analisar) {
        // The file check ends later: stored, or refused and never served.
        this.depois(analiseDeMidiaMs, () => {
          m.midia!.status = recusarMidia ? 'UNAVAILABLE' : 'STORED';
          if (recusarMidia) this.arquivos.delete(m.id);
          this.avisar(c, 'conversation.updated', { motivo: 'midia', messageId: m.id, mediaStatus: m.midia!.status });
        });
      }
      return { id: m.id };
    });
  }

  // ---- labels --------------------------------------------------------------------------------

  etiquetasDisponiveis(companyId: string, destino: string | null) {
    return this.etiquetas
      .filter((e) => e.companyId === companyId && !e.arquivada && (destino !== 'conversa' || e.aplicacao !== 'clientes'))
      .map(({ id, nome, cor, aplicacao, descricao }) => ({ id, nome, cor, aplicacao, descricao }));
  }

  criarEtiqueta(companyId: string, { nome, cor, aplicacao, descricao }: z.infer<typeof NovaEtiqueta>) {
    const igual = (e: Etiqueta) => e.companyId === companyId && !e.arquivada && e.nome.toLocaleLowerCase('pt-BR') === nome.toLocaleLowerCase('pt-BR');
    if (this.etiquetas.some(igual)) throw new ErroApi(409, 'Já existe uma etiqueta com este nome.', 'ETIQUETA_DUPLICADA');
    const etiqueta: Etiqueta = { id: this.id('etq'), companyId, nome, cor, aplicacao, descricao, arquivada: false };
    this.etiquetas.push(etiqueta);
    const { companyId: _c, arquivada: _a, ...publica } = etiqueta;
    return publica;
  }

  arquivarEtiqueta(pessoa: Pessoa, companyId: string, id: string): void {
    if (!ehGestao(pessoa.role)) throw new ErroApi(403, 'Só a gestão pode arquivar etiquetas.', 'SEM_PERMISSAO');
    const e = this.etiquetas.find((x) => x.id === id && x.companyId === companyId);
    if (!e) throw naoEncontrado('Etiqueta não encontrada.');
    e.arquivada = true;
  }

  /** `c` as `paraColaborar` answered it. */
  etiquetar(c: Conversa, { etiquetaId }: z.infer<typeof Etiquetagem>): void {
    const e = this.etiquetas.find((x) => x.id === etiquetaId && x.companyId === c.companyId && !x.arquivada);
    if (!e || e.aplicacao === 'clientes') throw invalido('Etiqueta inexistente ou indisponível para conversas.');
    if (c.etiquetaIds.includes(e.id)) return;
    c.etiquetaIds = [...c.etiquetaIds, e.id];
    this.avisar(c, 'conversation.updated', { motivo: 'etiquetas' });
  }

  desetiquetar(pessoa: Pessoa, companyId: string, id: string, etiquetaId: string): void {
    const c = this.paraColaborar(pessoa, companyId, id);
    if (!c.etiquetaIds.includes(etiquetaId)) return;
    c.etiquetaIds = c.etiquetaIds.filter((x) => x !== etiquetaId);
    this.avisar(c, 'conversation.updated', { motivo: 'etiquetas' });
  }

  // ---- bulk deletion -------------------------------------------------------------------------

  private pedidoDeExclusao(pessoa: Pessoa, corpo: Record<string, unknown>): string[] {
    if (corpo.recurso !== 'conversas') throw invalido('Recurso de exclusão desconhecido.');
    if (!ehGestao(pessoa.role)) throw new ErroApi(403, 'Só a gestão pode excluir conversas.', 'SEM_PERMISSAO');
    const ids = corpo.ids;
    if (!Array.isArray(ids) || ids.length === 0 || ids.length > 500 || !ids.every((x) => typeof x === 'string' && x.length <= 200)) {
      throw invalido('Informe de 1 a 500 ids.');
    }
    return [...new Set(ids as string[])];
  }

  /** Why this id cannot be deleted by this person now, or null. */
  private motivoDeBloqueio(pessoa: Pessoa, companyId: string, id: string): string | null {
    const c = this.porId.get(id);
    if (!c || c.companyId !== companyId || !this.acesso(pessoa, c)) return 'Conversa não encontrada ou fora do seu alcance.';
    if (c.excluindo) return 'A exclusão desta conversa já está em andamento.';
    return c.bloqueioDeExclusao;
  }

  previaDeExclusao(pessoa: Pessoa, companyId: string, corpo: Record<string, unknown>) {
    const elegiveis = [];
    const bloqueados = [];
    for (const id of this.pedidoDeExclusao(pessoa, corpo)) {
      const motivo = this.motivoDeBloqueio(pessoa, companyId, id);
      const titulo = this.porId.get(id)?.companyId === companyId ? (this.porId.get(id)!.cliente.nome ?? 'Sem nome') : null;
      if (motivo) bloqueados.push({ id, titulo, motivo });
      else elegiveis.push({ id, titulo });
    }
    return { recurso: 'conversas', elegiveis, bloqueados };
  }

  excluir(pessoa: Pessoa, companyId: string, corpo: Record<string, unknown>) {
    const itens = [];
    let excluidos = 0;
    for (const id of this.pedidoDeExclusao(pessoa, corpo)) {
      if (this.excluidas.has(`${companyId}:${id}`)) {
        itens.push({ recursoId: id, situacao: 'excluido', motivo: 'Já excluída antes.' });
        continue;
      }
      const motivo = this.motivoDeBloqueio(pessoa, companyId, id);
      if (motivo) {
        itens.push({ recursoId: id, situacao: 'bloqueado', motivo });
        continue;
      }
      const c = this.porId.get(id)!;
      if (c.exclusaoDemorada) {
        c.excluindo = true;
        this.depois(EXCLUSAO_DEMORADA_MS, () => this.remover(c));
        itens.push({ recursoId: id, situacao: 'processando', motivo: 'As mídias desta conversa estão sendo arquivadas.' });
        continue;
      }
      this.remover(c);
      excluidos += 1;
      itens.push({ recursoId: id, situacao: 'excluido', motivo: null });
    }
    return { excluidos, itens };
  }

  private remover(c: Conversa): void {
    this.porId.delete(c.id);
    this.excluidas.add(`${c.companyId}:${c.id}`);
    this.avisar(c, 'conversation.updated', { motivo: 'excluida', excluida: true });
  }

  // ---- the customer's side (test hooks) ------------------------------------------------------

  doCliente(id: string, texto: string) {
    const c = this.porId.get(id);
    if (!c) throw naoEncontrado('Conversa não encontrada.');
    const m = novaMensagem(this.id('msg'), 'c', texto, this.agora(), null);
    c.mensagens.push(m);
    c.unreadCount += 1;
    c.lastMessageAt = m.em;
    c.updatedAt = m.em;
    if (c.status === 'closed') c.status = 'pending';
    this.avisar(c, 'message.received', { messageId: m.id });
    return this.mensagem(c, m);
  }

  /** Every message held for the conversation, notes and failed ones included. */
  /** Test hook: the platform reports an outgoing message delivered, read or failed after all. */
  mudarEntrega(id: string, mensagemId: string, status: 'FAILED' | 'DELIVERED' | 'READ') {
    const c = this.porId.get(id);
    const m = c?.mensagens.find((x) => x.id === mensagemId);
    if (!c || !m) throw naoEncontrado('Mensagem não encontrada.');
    if (m.direction !== 'OUTBOUND') throw invalido('Só mensagens enviadas têm situação de entrega.');
    m.status = status;
    this.avisar(c, 'message.status.updated', { messageId: m.id, status });
    return this.mensagem(c, m);
  }

  todasAsMensagens(id: string) {
    const c = this.porId.get(id);
    if (!c) throw naoEncontrado('Conversa não encontrada.');
    return c.mensagens.map((m) => this.mensagem(c, m));
  }

  criar(c: Conversa): Conversa {
    if (this.porId.has(c.id)) throw new ErroApi(409, 'Já existe uma conversa com este id.', 'CONFLITO');
    this.porId.set(c.id, c);
    this.avisar(c, 'conversation.created', {});
    return c;
  }

  /** Ids held by the person, in every company. */
  daPessoa(userId: string): string[] {
    return [...this.porId.values()].filter((c) => c.userId === userId).map((c) => c.id);
  }
}
