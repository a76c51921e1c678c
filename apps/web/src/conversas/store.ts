// The page's conversation store: the list and the open conversation's messages live in the query
// cache (so invalidating ["conversations"] reaches them); this class reloads, patches and guards them.
import type { QueryClient } from '@tanstack/react-query';
import type { SessionStore } from '../sessao/store';
import type { CorrenteDeTempoReal } from '../tempo-real/corrente';
import type { EventoDoTempoReal } from '../tempo-real/leitor';
import {
  chavesDeConversas,
  consultasDeConversas,
  instante,
  lerResumo,
  mapearLista,
  mapearMensagem,
  type Conversa,
  type Etiqueta,
  type FonteDoArmazem,
  type JanelaDeMensagens,
  type Mensagem,
  type RequisicoesDeConversas,
  type StatusDeEntrega,
} from './api';
import { comMarcas, esquecerNaoLida, marcarNaoLida } from './naoLidas';
import { Recarga, RecargaDescartada } from './recarga';
import { VisaoDaLista } from './visao';

export const MAXIMO_DE_AVISOS = 20;
const ORDEM_DE_ENTREGA: StatusDeEntrega[] = ['sending', 'sent', 'delivered', 'read', 'failed'];
const adiante = (de: StatusDeEntrega, para: StatusDeEntrega) => ORDEM_DE_ENTREGA.indexOf(para) > ORDEM_DE_ENTREGA.indexOf(de);

export type OrigemDoAviso = 'retomada' | 'espera' | 'compartilhamento' | 'transferencia' | 'carteira' | 'crm';
export interface AvisoDeAtencao {
  chave: string;
  conversationId: string | null;
  titulo: string;
  regra: string | null;
  texto: string | null;
  at: string | null;
  origem: OrigemDoAviso;
  papel: string | null;
  href: string;
}

export const caminhoDaConversaNaTela = (id: string) => `/onboarding/app/inbox/${encodeURIComponent(id)}`;

/** Only paths inside this app are followed; anything else falls back to the given path. */
export function destinoSeguro(href: unknown, padrao: string): string {
  return typeof href === 'string' && href.startsWith('/') && !href.startsWith('//') && !href.startsWith('/\\') ? href : padrao;
}

const texto = (v: unknown): string | null => (typeof v === 'string' && v !== '' ? v : null);

export class ArmazemDeConversas implements FonteDoArmazem {
  private readonly recargaDaLista: Recarga<Conversa[]>;
  private readonly recargasDeMensagens = new Map<string, Recarga<JanelaDeMensagens>>();
  private readonly anterioresEmCurso = new Map<string, Promise<void>>();
  /** Receipts that arrived before the message they are about (by message id). */
  private readonly statusGuardados = new Map<string, StatusDeEntrega>();
  private avisos: readonly AvisoDeAtencao[] = [];
  private readonly ouvintesDeAvisos = new Set<() => void>();
  private pessoa: string | null = null;
  private desligar: (() => void)[] = [];
  // Keys that carry their data's type, so every read and write of the cache is typed by them.
  private readonly chaveDaLista = consultasDeConversas.lista(this).queryKey;
  private readonly chaveDasEtiquetas = consultasDeConversas.etiquetas(this).queryKey;
  private readonly chaveDasMensagens = (id: string) => consultasDeConversas.mensagens(this, id).queryKey;
  /** The conversation whose messages were loaded last. */
  aberta: string | null = null;
  readonly visao = new VisaoDaLista();

  constructor(
    private readonly consultas: QueryClient,
    private readonly pedidos: RequisicoesDeConversas,
    private readonly corrente: CorrenteDeTempoReal,
  ) {
    this.recargaDaLista = new Recarga(
      async () => mapearLista(await this.pedidos.lista(), this.lista()),
      (lista) => this.escreverLista((atual) => manterMensagensMaisNovas(lista, atual)),
    );
  }

  /** Starts for the signed-in person; leaving "autenticado" or another person resets everything. */
  iniciar(pessoaId: string, sessao: SessionStore): () => void {
    if (this.pessoa !== null) this.reiniciar();
    this.pessoa = pessoaId;
    const conferir = () => {
      const { status, user } = sessao.getState();
      if (status !== 'autenticado' || user?.id !== pessoaId) this.reiniciar();
    };
    this.desligar = [
      sessao.subscribe(conferir),
      this.corrente.assinar({ aoEvento: (e) => this.aoEvento(e), aoConectar: () => this.aoConectar() }),
    ];
    // Shares the fetch the list's screens start for the same key.
    void this.consultas.fetchQuery(consultasDeConversas.lista(this)).catch(() => undefined);
    void this.recarregarEtiquetas();
    return () => this.reiniciar();
  }

  /** Empties every copy and leaves the stream; the stream itself resets with the session. */
  reiniciar(): void {
    this.desligar.forEach((f) => f());
    this.desligar = [];
    this.pessoa = null;
    this.recargaDaLista.esquecer();
    this.recargasDeMensagens.forEach((r) => r.esquecer());
    this.recargasDeMensagens.clear();
    this.anterioresEmCurso.clear();
    this.statusGuardados.clear();
    this.aberta = null;
    this.visao.reiniciar();
    this.consultas.removeQueries({ queryKey: chavesDeConversas.todas });
    this.mudarAvisos([]);
  }

  get pessoaAtual(): string | null {
    return this.pessoa;
  }

  lista(): Conversa[] {
    return this.consultas.getQueryData(this.chaveDaLista) ?? [];
  }

  conversa(id: string): Conversa | undefined {
    return this.lista().find((c) => c.id === id);
  }

  /** Failures keep the previous copy; the next event or reconnection tries again. */
  recarregarLista(): Promise<Conversa[]> {
    return this.recargaDaLista.pedir().catch(() => this.lista());
  }

  /**
   * For the query's own fetches (invalidation): answers what the store wrote, so the query never
   * replaces it; failures reach the query, which keeps its data.
   */
  buscarLista(): Promise<Conversa[]> {
    return this.recargaDaLista.pedir().then(() => this.lista(), (erro) => {
      if (erro instanceof RecargaDescartada) return this.lista();
      throw erro;
    });
  }

  async recarregarEtiquetas(): Promise<void> {
    try {
      const etiquetas = await this.pedidos.etiquetas();
      if (this.pessoa) this.consultas.setQueryData(this.chaveDasEtiquetas, etiquetas);
    } catch {
      // keeps the previous labels
    }
  }

  etiquetas(): Etiqueta[] {
    return this.consultas.getQueryData(this.chaveDasEtiquetas) ?? [];
  }

  /** For the labels' query: the labels held after a reload (a failed one keeps them). */
  async buscarEtiquetas(): Promise<Etiqueta[]> {
    await this.recarregarEtiquetas();
    return this.etiquetas();
  }

  // Messages

  mensagens(id: string): JanelaDeMensagens | undefined {
    return this.consultas.getQueryData(this.chaveDasMensagens(id));
  }

  private recargaDe(id: string): Recarga<JanelaDeMensagens> {
    let r = this.recargasDeMensagens.get(id);
    if (!r) {
      r = new Recarga(
        async () => {
          const pagina = await this.pedidos.mensagens(id);
          return { itens: pagina.items.map(mapearMensagem), cursor: pagina.cursor ?? null, temMais: pagina.temMais ?? false };
        },
        (pagina) =>
          this.consultas.setQueryData(this.chaveDasMensagens(id), (atual) => mesclarMensagens(atual, pagina)),
      );
      this.recargasDeMensagens.set(id, r);
    }
    return r;
  }

  /** Loads (or reloads) the latest page of a conversation and makes it the open one. */
  buscarMensagens(id: string): Promise<JanelaDeMensagens> {
    this.aberta = id;
    return this.recargaDe(id)
      .pedir()
      .then(() => this.mensagens(id) ?? { itens: [], cursor: null, temMais: false })
      .catch((erro) => {
        const atual = this.mensagens(id);
        if (atual) return atual;
        throw erro;
      });
  }

  private recarregarAberta() {
    if (this.aberta) void this.recargaDe(this.aberta).pedir().catch(() => undefined);
  }

  /** One older page at a time per conversation; a second call waits for the same one. */
  carregarAnteriores(id: string): Promise<void> {
    const emCurso = this.anterioresEmCurso.get(id);
    if (emCurso) return emCurso;
    const janela = this.mensagens(id);
    if (!janela?.temMais || !janela.cursor) return Promise.resolve();
    const cursor = janela.cursor;
    const pessoa = this.pessoa;
    const promessa = this.pedidos
      .mensagens(id, cursor)
      .then((pagina) => {
        if (pessoa !== this.pessoa) return;
        this.consultas.setQueryData(this.chaveDasMensagens(id), (atual) => {
          const conhecidas = new Set(atual?.itens.map((m) => m.id));
          const antigas = pagina.items.map(mapearMensagem).filter((m) => !conhecidas.has(m.id));
          return { itens: [...antigas, ...(atual?.itens ?? [])], cursor: pagina.cursor ?? null, temMais: pagina.temMais ?? false };
        });
      })
      .catch(() => undefined)
      .finally(() => this.anterioresEmCurso.delete(id));
    this.anterioresEmCurso.set(id, promessa);
    return promessa;
  }

  /**
   * Pages back until the message is held (to jump to a quoted or found one); true when found. Bounded
   * by the pages loaded, and it stops when a page brings nothing new (a failed load).
   */
  async carregarAteMensagem(id: string, mensagemId: string, maximoDePaginas = 200): Promise<boolean> {
    for (let paginas = 0; ; paginas++) {
      const janela = this.mensagens(id);
      if (janela?.itens.some((m) => m.id === mensagemId)) return true;
      if (!janela?.temMais || paginas >= maximoDePaginas) return false;
      await this.carregarAnteriores(id);
      if (this.mensagens(id)?.cursor === janela.cursor && !this.anterioresEmCurso.has(id)) return false;
    }
  }

  carregandoAnteriores(id: string): boolean {
    return this.anterioresEmCurso.has(id);
  }

  /** Status of an outbound message, only ever forward; a receipt for an id not held yet is kept for it. */
  aplicarStatus(conversationId: string, messageId: string, status: string): void {
    const novo = status.toLowerCase() as StatusDeEntrega;
    if (!ORDEM_DE_ENTREGA.includes(novo)) return;
    const janela = this.mensagens(conversationId);
    if (!janela?.itens.some((m) => m.id === messageId)) {
      // Only while a send from here awaits its id could the receipt be ours.
      if (!janela?.itens.some((m) => m.pendente && m.deliveryStatus === 'sending')) return;
      const guardado = this.statusGuardados.get(messageId);
      if (!guardado || adiante(guardado, novo)) this.statusGuardados.set(messageId, novo);
      return;
    }
    this.consultas.setQueryData(this.chaveDasMensagens(conversationId), (atual) =>
      atual && {
        ...atual,
        itens: atual.itens.map((m) => (m.id === messageId && adiante(m.deliveryStatus, novo) ? { ...m, deliveryStatus: novo } : m)),
      },
    );
  }

  /** A message sent from here, shown at once under its send key until the platform settles it. */
  acrescentarEnviada(conversationId: string, m: Mensagem): void {
    this.consultas.setQueryData(this.chaveDasMensagens(conversationId), (atual) => ({
      // A repeat under the same key (a second click) keeps one bubble.
      itens: [...(atual?.itens ?? []).filter((x) => !(x.pendente && x.chaveDeEnvio === m.chaveDeEnvio)), m],
      cursor: atual?.cursor ?? null,
      temMais: atual?.temMais ?? false,
    }));
  }

  /** A send from here the platform refused before storing anything: its bubble goes. */
  descartarEnviada(conversationId: string, chave: string): void {
    this.consultas.setQueryData(this.chaveDasMensagens(conversationId), (atual) =>
      atual && { ...atual, itens: atual.itens.filter((m) => !(m.pendente && m.chaveDeEnvio === chave)) },
    );
  }

  /**
   * Settles a message sent from here: the platform's id (then "sent", or a receipt that came first),
   * or "failed"/"sending" for a retry. Nothing happens when a reload already brought the stored copy.
   */
  acertarEnvio(conversationId: string, chave: string, resultado: { id: string } | 'failed' | 'sending'): void {
    this.consultas.setQueryData(this.chaveDasMensagens(conversationId), (atual) => {
      if (!atual) return atual;
      const jaGuardada = typeof resultado === 'object' && atual.itens.some((m) => m.id === resultado.id && !m.pendente);
      const itens = atual.itens.flatMap((m) => {
        if (!m.pendente || m.chaveDeEnvio !== chave) return [m];
        if (jaGuardada) return [];
        if (typeof resultado === 'string') return [{ ...m, deliveryStatus: resultado }];
        const recibo = this.statusGuardados.get(resultado.id);
        this.statusGuardados.delete(resultado.id);
        const status: StatusDeEntrega = recibo && adiante('sent', recibo) ? recibo : 'sent';
        return [{ ...m, id: resultado.id, deliveryStatus: adiante(m.deliveryStatus, status) ? status : m.deliveryStatus }];
      });
      return { ...atual, itens };
    });
  }

  // Writes, only for conversations in the store

  private exigir(id: string): void {
    if (!this.conversa(id)) throw new Error('Esta conversa não está mais disponível para você.');
  }

  async marcarLida(id: string): Promise<void> {
    if (!this.conversa(id)) return;
    this.alterarConversa(id, (c) => ({ ...c, unreadCount: 0 }));
    await this.pedidos.marcarLida(id).catch(() => undefined);
  }

  async concluir(id: string): Promise<void> {
    this.exigir(id);
    await this.pedidos.concluir(id);
    await this.recarregarLista();
  }

  async reabrir(id: string): Promise<void> {
    this.exigir(id);
    await this.pedidos.reabrir(id);
    await this.recarregarLista();
  }

  async adicionarNota(id: string, textoDaNota: string): Promise<void> {
    this.exigir(id);
    await this.pedidos.nota(id, textoDaNota);
    this.recarregarAberta();
    await this.recarregarLista();
  }

  // Tag changes show at once; a refusal reloads what the platform holds and reaches the caller.

  async aplicarEtiqueta(id: string, etiquetaId: string): Promise<void> {
    this.exigir(id);
    this.alterarConversa(id, (c) => (c.labelIds.includes(etiquetaId) ? c : { ...c, labelIds: [...c.labelIds, etiquetaId] }));
    await this.pedidos.aplicarEtiqueta(id, etiquetaId).catch(this.desfazerCom(() => this.recarregarLista()));
  }

  async removerEtiqueta(id: string, etiquetaId: string): Promise<void> {
    this.exigir(id);
    this.alterarConversa(id, (c) => ({ ...c, labelIds: c.labelIds.filter((l) => l !== etiquetaId) }));
    await this.pedidos.removerEtiqueta(id, etiquetaId).catch(this.desfazerCom(() => this.recarregarLista()));
  }

  /** A new label, applied to the conversation it was made for when the platform answers its id. */
  async criarEtiqueta(nome: string, cor: string, conversationId?: string): Promise<void> {
    const { id } = await this.pedidos.criarEtiqueta(nome, cor);
    await this.recarregarEtiquetas();
    if (id && conversationId) await this.aplicarEtiqueta(conversationId, id);
  }

  async arquivarEtiqueta(etiquetaId: string): Promise<void> {
    this.consultas.setQueryData(this.chaveDasEtiquetas, (e) => e?.filter((l) => l.id !== etiquetaId));
    await this.pedidos.arquivarEtiqueta(etiquetaId).catch(this.desfazerCom(() => this.recarregarEtiquetas()));
  }

  private desfazerCom(recarregar: () => Promise<unknown>) {
    return async (erro: unknown): Promise<never> => {
      await recarregar();
      throw erro;
    };
  }

  /** Mirrors a pin locally (the platform does not keep it). */
  fixar(id: string, pinned: boolean): void {
    this.alterarConversa(id, (c) => ({ ...c, pinned }));
  }

  /** "Marcar como não lida": kept on this device until a new message or an opening. */
  marcarNaoLida(c: Conversa): void {
    if (!this.pessoa) return;
    marcarNaoLida(this.pessoa, c);
    this.escreverLista((lista) => lista);
  }

  esquecerNaoLida(id: string): void {
    if (this.pessoa) esquecerNaoLida(this.pessoa, id);
  }

  /** A send from this page moves its row to the top with the sent text, before the platform says so. */
  mostrarEnvio(id: string, previa: string): void {
    this.alterarConversa(id, (c) => ({ ...c, status: 'in_progress', lastMessagePreview: previa, lastMessageAt: Date.now() }));
  }

  /** Everything of the conversations reloads (after a send that brings no copy of its own). */
  marcarObsoletas(): void {
    void this.consultas.invalidateQueries({ queryKey: chavesDeConversas.todas });
  }

  private alterarConversa(id: string, mudar: (c: Conversa) => Conversa) {
    this.escreverLista((lista) => lista?.map((c) => (c.id === id ? mudar(c) : c)));
  }

  /** The one writer of the list's copy; the person's unread marks ride on every write. */
  private escreverLista(mudar: (atual: Conversa[] | undefined) => Conversa[] | undefined) {
    this.consultas.setQueryData(this.chaveDaLista, (atual) => {
      const nova = mudar(atual);
      return nova && this.pessoa ? comMarcas(this.pessoa, nova) : nova;
    });
  }

  // Attention notices

  avisosDeAtencao = (): readonly AvisoDeAtencao[] => this.avisos;

  assinarAvisos = (ouvinte: () => void): (() => void) => {
    this.ouvintesDeAvisos.add(ouvinte);
    return () => void this.ouvintesDeAvisos.delete(ouvinte);
  };

  private mudarAvisos(avisos: readonly AvisoDeAtencao[]) {
    if (avisos === this.avisos || (avisos.length === 0 && this.avisos.length === 0)) return;
    this.avisos = avisos;
    this.ouvintesDeAvisos.forEach((f) => f());
  }

  private avisar(evento: EventoDoTempoReal, origem: OrigemDoAviso, tituloPadrao: string, hrefPadrao?: string) {
    const d = evento.data;
    const conversationId = texto(d.conversationId);
    const at = texto(d.at);
    // Without `at` the key still has to tell two notices apart.
    const marca = at ?? evento.eventId ?? String(Date.now());
    const chave = `${origem}:${conversationId ?? ''}:${marca}`;
    if (this.avisos.some((a) => a.chave === chave)) return;
    const padrao = hrefPadrao ?? (conversationId ? caminhoDaConversaNaTela(conversationId) : '/onboarding/app/inbox');
    const aviso: AvisoDeAtencao = {
      chave,
      conversationId,
      titulo: texto(d.titulo) ?? tituloPadrao,
      regra: texto(d.regra),
      texto: texto(d.descricao) ?? texto(d.texto),
      at,
      origem,
      papel: texto(d.papel),
      href: destinoSeguro(d.href, padrao),
    };
    this.mudarAvisos([aviso, ...this.avisos].slice(0, MAXIMO_DE_AVISOS));
  }

  // Events

  /**
   * Patches the row from an event's summary: the list answer is 5,000 rows on a big company, so only
   * an event that cannot be applied here (unknown conversation, no readable summary, a new holder,
   * whose change may move this person's access) reloads it.
   */
  private aplicarResumo(id: string | null, bruto: unknown): boolean {
    const resumo = lerResumo(bruto);
    const atual = id ? this.conversa(id) : undefined;
    if (!id || !resumo || !atual) return false;
    if (resumo.responsavel !== undefined && resumo.responsavel?.id !== atual.responsavel?.id) return false;
    // An older event delivered late must not move the row back.
    this.alterarConversa(id, (c) => (resumo.lastMessageAt < c.lastMessageAt ? c : { ...c, ...resumo }));
    return true;
  }

  private aoConectar() {
    void this.recarregarLista();
    this.recarregarAberta();
    void this.recarregarEtiquetas();
  }

  private aoEvento(evento: EventoDoTempoReal) {
    const d = evento.data;
    const conversa = texto(d.conversationId);
    const ehAberta = conversa !== null && conversa === this.aberta;
    switch (evento.name) {
      case 'message.received':
      case 'message.sent':
        if (ehAberta) this.recarregarAberta();
        if (!this.aplicarResumo(conversa, d.conversa)) void this.recarregarLista();
        return;
      case 'conversation.updated':
        if (ehAberta) this.recarregarAberta();
        if (conversa && d.motivo === 'transferida') void this.consultas.invalidateQueries({ queryKey: chavesDeConversas.transferencias(conversa) });
        // A share changes who reaches it and how, and a deletion removes it: those the list answers.
        if (d.motivo === 'compartilhamento' || d.excluida === true || !this.aplicarResumo(conversa, d.conversa)) void this.recarregarLista();
        return;
      case 'inteligencia.atualizada':
        if (d.modulo === 'handoff' || d.modulo === 'chatbot') {
          if (ehAberta) this.recarregarAberta();
          void this.recarregarLista();
        }
        return;
      case 'conversation.created':
      case 'conversation.closed':
      case 'conversation.reopened':
        void this.recarregarLista();
        return;
      case 'message.status.updated':
        if (conversa && typeof d.messageId === 'string' && typeof d.status === 'string') this.aplicarStatus(conversa, d.messageId, d.status);
        return;
      case 'retomada.aviso':
        this.avisar(evento, 'retomada', 'Aguardando o cliente');
        return;
      case 'espera.aviso':
        this.avisar(evento, 'espera', 'Cliente aguardando');
        void this.recarregarLista();
        return;
      case 'aviso.interno':
        this.avisar(evento, d.origem === 'transferencia' ? 'transferencia' : 'compartilhamento', 'Você recebeu acesso a uma conversa');
        void this.recarregarLista();
        return;
      case 'carteira.aviso': {
        const carteira = texto(d.carteiraId);
        this.avisar(evento, 'carteira', 'Uma carteira foi compartilhada com você', carteira ? `/onboarding/app/carteiras/${encodeURIComponent(carteira)}` : '/onboarding/app/carteiras');
        return;
      }
      case 'crm.aviso':
        this.avisar(evento, 'crm', 'Aviso do CRM', '/onboarding/app/crm');
        return;
    }
  }
}

/**
 * A list answer applied over the held copy: a row patched by a message event newer than the answer
 * (the request left before the message) keeps the event's preview, time, unread count and state.
 */
export function manterMensagensMaisNovas(nova: Conversa[], atual: Conversa[] | undefined): Conversa[] {
  if (!atual?.length) return nova;
  const porId = new Map(atual.map((c) => [c.id, c]));
  return nova.map((c) => {
    const antes = porId.get(c.id);
    if (!antes || antes.lastMessageAt <= c.lastMessageAt) return c;
    const { lastMessagePreview, lastMessageAt, unreadCount, status } = antes;
    return { ...c, lastMessagePreview, lastMessageAt, unreadCount, status };
  });
}

/**
 * A reload of the latest page merged into what is held: the page's messages replace their copies,
 * older pages stay, and messages sent from here that the page does not have yet stay pending.
 */
export function mesclarMensagens(atual: JanelaDeMensagens | undefined, pagina: JanelaDeMensagens): JanelaDeMensagens {
  if (!atual) return pagina;
  const daPagina = new Set(pagina.itens.map((m) => m.id));
  const chavesDeEnvioDaPagina = new Set(pagina.itens.map((m) => m.chaveDeEnvio).filter(Boolean));
  const maisAntigaDaPagina = instante(pagina.itens[0]?.timestamp);
  const antigas: Mensagem[] = [];
  const pendentes: Mensagem[] = [];
  for (const m of atual.itens) {
    if (daPagina.has(m.id)) continue;
    if (m.pendente) {
      if (!m.chaveDeEnvio || !chavesDeEnvioDaPagina.has(m.chaveDeEnvio)) pendentes.push(m);
    } else if (maisAntigaDaPagina && instante(m.timestamp) <= maisAntigaDaPagina) {
      // Held above the latest page: messages share instants, so one of its oldest's instant is older too.
      antigas.push(m);
    }
  }
  // Older pages already loaded keep their own cursor.
  const temAntigas = antigas.length > 0;
  return {
    itens: [...antigas, ...pagina.itens, ...pendentes],
    cursor: temAntigas ? atual.cursor : pagina.cursor,
    temMais: temAntigas ? atual.temMais : pagina.temMais,
  };
}
