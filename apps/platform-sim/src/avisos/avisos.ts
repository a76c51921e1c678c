// Agenda, platform notifications, banners, system pop-ups and communication topics, per person.
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';
import { agendaDaSemente, bannersDaSemente, CANAIS, notificacoesDaSemente, popupsDaSemente, type Canal, type PopupDoSistema } from './semente.js';

type Preferencias = Record<'features' | 'updates' | 'fixes' | 'announcements', boolean>;

/** A whole number from the query within bounds, the default when absent, 422 otherwise. */
function inteiro(query: URLSearchParams, nome: string, padrao: number, min: number, max: number): number {
  const texto = query.get(nome);
  if (texto === null || texto === '') return padrao;
  const n = Number(texto);
  if (!Number.isInteger(n) || n < min || n > max) throw invalido(`"${nome}" deve ser um número inteiro de ${min} a ${max}.`);
  return n;
}

export class Avisos {
  private readonly agenda;
  private readonly notificacoes;
  private readonly banners = bannersDaSemente();
  private readonly popups: PopupDoSistema[];
  /** Notification ids read, by person. */
  private readonly lidas = new Map<string, Set<string>>();
  /** Pop-up keys ("id:updatedAt") dismissed, by person. */
  private readonly dispensados = new Map<string, Set<string>>();
  private readonly preferencias = new Map<string, Preferencias>();
  /** Test switch: saving communication topics fails. */
  falharPreferencias = false;

  constructor(private readonly agora: () => number) {
    const ancora = agora();
    this.agenda = agendaDaSemente(ancora);
    this.notificacoes = notificacoesDaSemente(ancora);
    this.popups = popupsDaSemente(ancora);
  }

  proximosEventos(query: URLSearchParams) {
    const limite = inteiro(query, 'limit', 20, 1, 100);
    return [...this.agenda].sort((a, b) => a.startAt.localeCompare(b.startAt)).slice(0, limite);
  }

  private lidasDe(contaId: string): Set<string> {
    let lidas = this.lidas.get(contaId);
    if (!lidas) this.lidas.set(contaId, (lidas = new Set()));
    return lidas;
  }

  /** Newest first; `unreadCount` counts the unread ones under the same channel filter. */
  pagina(contaId: string, query: URLSearchParams) {
    const page = inteiro(query, 'page', 1, 1, 10_000);
    const pageSize = inteiro(query, 'pageSize', 15, 1, 50);
    const canal = query.get('channel');
    if (canal !== null && !CANAIS.includes(canal as Canal)) throw invalido(`"channel" deve ser um de ${CANAIS.join(', ')}.`);
    const lidas = this.lidasDe(contaId);
    const todas = this.notificacoes
      .filter((n) => canal === null || n.channels.includes(canal as Canal))
      .sort((a, b) => b.publishedAt.localeCompare(a.publishedAt))
      .map((n) => ({ ...n, read: lidas.has(n.id) }));
    return {
      items: todas.slice((page - 1) * pageSize, page * pageSize),
      page,
      pageSize,
      total: todas.length,
      totalPages: Math.max(1, Math.ceil(todas.length / pageSize)),
      unreadCount: todas.filter((n) => !n.read).length,
    };
  }

  marcarLida(contaId: string, id: string): void {
    if (!this.notificacoes.some((n) => n.id === id)) throw naoEncontrado('Notificação não encontrada.');
    this.lidasDe(contaId).add(id);
  }

  marcarTodas(contaId: string): void {
    const lidas = this.lidasDe(contaId);
    for (const n of this.notificacoes) lidas.add(n.id);
  }

  listarBanners() {
    return this.banners;
  }

  private chave = (p: PopupDoSistema) => `${p.id}:${p.updatedAt}`;

  popupsAtivos(contaId: string) {
    const dispensados = this.dispensados.get(contaId);
    return this.popups.filter((p) => !dispensados?.has(this.chave(p)));
  }

  private popup(id: string): PopupDoSistema {
    const p = this.popups.find((x) => x.id === id);
    if (!p) throw naoEncontrado('Aviso do sistema não encontrado.');
    return p;
  }

  dispensar(contaId: string, id: string): void {
    const chave = this.chave(this.popup(id));
    let dispensados = this.dispensados.get(contaId);
    if (!dispensados) this.dispensados.set(contaId, (dispensados = new Set()));
    dispensados.add(chave);
  }

  /** Test hook: a changed pop-up gets a later `updatedAt`, so whoever dismissed it sees it again. */
  editarPopup(id: string, edicao: { titulo?: string; mensagem?: string }): PopupDoSistema {
    const p = this.popup(id);
    if (edicao.titulo !== undefined) p.title = edicao.titulo;
    if (edicao.mensagem !== undefined) p.message = edicao.mensagem;
    // Two edits within the same millisecond must still be told apart.
    p.updatedAt = new Date(Math.max(this.agora(), Date.parse(p.updatedAt) + 1)).toISOString();
    return p;
  }

  preferenciasDe(contaId: string): Preferencias {
    return this.preferencias.get(contaId) ?? { features: true, updates: true, fixes: true, announcements: true };
  }

  salvarPreferencias(contaId: string, novas: Preferencias): Preferencias {
    if (this.falharPreferencias) throw new ErroApi(503, 'Serviço temporariamente indisponível.', 'INDISPONIVEL');
    this.preferencias.set(contaId, novas);
    return novas;
  }

}
