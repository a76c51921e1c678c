// The access kernel of the conversation world: the conversations by id, who reaches each one (and with
// which level), the portrait of who reached it before a change, the notices of a change, ids and clock.
// Actions, sends, the assistant and transfers build on this, never on the facade that composes them.
import { ErroApi, naoEncontrado } from '../http/erros.js';
import { novoId } from '../segredos.js';
import { SETORES } from './semente.js';
import { acessoDe, ultimaDoCliente, type Acesso, type Conversa, type Mensagem, type Pessoa, type Politicas } from './modelo.js';

/** Someone may see an event when they reach the conversation before or after the change. */
export type Alcance = (pessoa: Pessoa) => boolean;
export type Emissor = (companyId: string, name: string, data: Record<string, unknown>, alcance: Alcance) => void;

export interface Perfil {
  name: string;
  avatarUrl: string | null;
}

export const iso = (ms: number | null) => (ms === null ? null : new Date(ms).toISOString());

const previa = (m: Mensagem) => m.content || (m.midia ? `📎 ${m.midia.filename ?? 'Arquivo'}` : '');
const ultimaVisivel = (c: Conversa) => {
  for (let i = c.mensagens.length - 1; i >= 0; i--) {
    const m = c.mensagens[i]!;
    if (m.messageType !== 'nota_interna') return m;
  }
  return null;
};

export class Nucleo {
  readonly porId = new Map<string, Conversa>();
  private readonly temporizadores = new Set<NodeJS.Timeout>();
  private sequencia = 0;

  constructor(
    conversas: Conversa[],
    private readonly politicas: Map<string, Politicas>,
    protected readonly agora: () => number,
    protected readonly perfil: (id: string) => Perfil | null,
    private readonly emitir: Emissor,
    /** A company whose number was never connected has no WhatsApp conversations yet. */
    private readonly semNumero: (companyId: string) => boolean,
  ) {
    for (const c of conversas) this.porId.set(c.id, c);
  }

  agoraMs(): number {
    return this.agora();
  }

  /** Runs later, unless the world is reset first. */
  depois(ms: number, fazer: () => void): void {
    const t = setTimeout(() => {
      this.temporizadores.delete(t);
      fazer();
    }, ms);
    this.temporizadores.add(t);
  }

  encerrar(): void {
    for (const t of this.temporizadores) clearTimeout(t);
    this.temporizadores.clear();
  }

  /** Who reached the conversation before a change: held, owned, shared and sector, frozen. */
  retrato(c: Conversa): Conversa {
    return { ...c, compartilhamentos: [...c.compartilhamentos] };
  }

  id(prefixo: string) {
    this.sequencia += 1;
    return `${prefixo}-${this.sequencia}-${novoId('x').slice(2, 8)}`;
  }

  avisar(c: Conversa, name: string, data: Record<string, unknown>, antes: Conversa = c): void {
    // A message or a change carries the row as it now is, so a client can patch it without reloading the list.
    const comResumo = name === 'message.received' || name === 'message.sent' || name === 'conversation.updated' ? { ...data, conversa: this.resumo(c) } : data;
    this.emitir(c.companyId, name, { conversationId: c.id, ...comResumo }, (p) => this.acesso(p, antes) !== null || this.acesso(p, c) !== null);
  }

  /** An attention notice for the one person a change reaches (a transfer to them, a share with them). */
  avisarPessoa(c: Conversa, pessoaId: string, origem: 'transferencia' | 'compartilhamento', titulo: string): void {
    const at = iso(this.agora());
    this.emitir(c.companyId, 'aviso.interno', { conversationId: c.id, origem, titulo, at }, (p) => p.id === pessoaId);
  }

  /** The list fields that are the same for everyone who reaches the conversation (access is each one's own). */
  protected resumo(c: Conversa) {
    const ultima = ultimaVisivel(c);
    const responsavel = c.userId ? this.perfil(c.userId) : null;
    return {
      lastMessagePreview: ultima ? previa(ultima) : null,
      lastMessageAt: iso(c.lastMessageAt),
      lastCustomerMessageAt: iso(ultimaDoCliente(c)),
      updatedAt: iso(c.updatedAt),
      unreadCount: c.unreadCount,
      status: c.status,
      leadTemperature: c.leadTemperature,
      etiquetaIds: c.etiquetaIds,
      userId: c.userId,
      userName: responsavel?.name ?? null,
      userAvatarUrl: responsavel?.avatarUrl ?? null,
      sectorId: c.sectorId,
      sectorName: c.sectorId ? (SETORES[c.sectorId] ?? null) : null,
      agenteResponde: c.agenteResponde,
      agentId: c.agente?.id ?? null,
      agentName: c.agente?.name ?? null,
      agentAvatarVariant: c.agente?.avatarVariant ?? null,
    };
  }

  /** An outgoing message the platform accepted. */
  registrarEnviada(c: Conversa, m: Mensagem): void {
    c.mensagens.push(m);
    c.lastMessageAt = m.em;
    c.updatedAt = m.em;
    if (c.status === 'pending') c.status = 'open';
    this.avisar(c, 'message.sent', { messageId: m.id });
  }

  /** The conversation and the person's access, or 404 alike for absent and out of reach. */
  alcancar(pessoa: Pessoa, companyId: string, id: string): { c: Conversa; acesso: Acesso } {
    const c = this.porId.get(id);
    const acesso = c && c.companyId === companyId ? this.acesso(pessoa, c) : null;
    if (!c || !acesso) throw naoEncontrado('Conversa não encontrada.');
    return { c, acesso };
  }

  /** Every conversation of the company the person reaches, with their access. */
  alcancaveis(pessoa: Pessoa, companyId: string): { c: Conversa; acesso: Acesso }[] {
    const alcancadas = [];
    for (const c of this.porId.values()) {
      if (c.companyId !== companyId) continue;
      const acesso = this.acesso(pessoa, c);
      if (acesso) alcancadas.push({ c, acesso });
    }
    return alcancadas;
  }

  paraColaborar(pessoa: Pessoa, companyId: string, id: string): Conversa {
    const { c, acesso } = this.alcancar(pessoa, companyId, id);
    if (acesso.nivel !== 'colaborar') throw new ErroApi(403, 'Você só consulta esta conversa.', 'SOMENTE_CONSULTA');
    return c;
  }

  private politica(companyId: string): Politicas {
    return this.politicas.get(companyId) ?? { especialistaVeSetor: false, especialistaVeFila: false, telefoneMascaradoPara: [] };
  }

  protected acesso(pessoa: Pessoa, c: Conversa): Acesso | null {
    if (c.channel === 'whatsapp' && this.semNumero(c.companyId)) return null;
    return acessoDe(pessoa, c, this.politica(c.companyId));
  }

  telefoneMascarado(pessoa: Pessoa, companyId: string) {
    return this.politica(companyId).telefoneMascaradoPara.includes(pessoa.role);
  }

  /** Test hook: a company changes its policies (the caller bumps the revision the watchers poll). */
  mudarPoliticas(companyId: string, mudanca: Partial<Politicas>): Politicas {
    const atual = { ...this.politica(companyId), ...mudanca };
    this.politicas.set(companyId, atual);
    return atual;
  }
}
