// The CRM's state per company: pipelines and deals, who sees and edits what, derived fields from the clock.
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';
import { AURORA, IPE, MOTIVOS, type Atividade, type Etapa, type Item, type Oportunidade, type Pipeline, type Status } from './semente.js';

const DIA = 86_400_000;
export const POR_COLUNA_MAXIMO = 100;

export const CAPACIDADES = [
  'customer.view', 'customer.create', 'customer.edit', 'customer.delete', 'opportunity.view', 'opportunity.create', 'opportunity.edit', 'opportunity.delete',
  'activity.manage', 'portfolio.view_own', 'portfolio.transfer', 'intelligence.view', 'export',
] as const;
const FORA_DO_ESPECIALISTA = new Set(['export', 'opportunity.delete', 'portfolio.transfer', 'customer.delete']);
const GESTAO = new Set(['owner', 'manager', 'platform_admin']);

export interface Quem {
  id: string;
  nome: string;
  role: string;
  companyId: string;
}

export interface Capacidades {
  escopo: string;
  pode: Record<string, boolean>;
}

export interface View {
  id: string;
  companyId: string;
  donoId: string;
  entity: string;
  name: string;
  filter: Record<string, unknown>;
  shared: boolean;
}

export interface FiltroDaPagina {
  status: Status[];
  termo?: string;
  pipelineId?: string;
  ordem: 'recente' | 'valor' | 'fechamento' | 'nome';
  ownerUserId?: string;
  stageId?: string;
  valorMin?: number;
  valorMax?: number;
  semInteracaoDias?: number;
  semAtividade?: boolean;
  origem?: string;
  customerId?: string;
  limite: number;
}

export interface NovaOportunidade {
  customerId: string;
  pipelineId?: string | null;
  stageId?: string | null;
  primaryConversationId?: string | null;
}

export interface CamposDaOportunidade {
  name?: string;
  estimatedValue?: number | null;
  probability?: number | null;
  expectedCloseDate?: string | null;
  description?: string | null;
  source?: string | null;
  ownerUserId?: string | null;
  organizationId?: string | null;
}

export interface ItemNovo {
  productId: string | null;
  description: string | null;
  quantity: number;
  unitPrice: number;
  discount: number;
  billingType: Item['billingType'];
}

export interface NovaAtividade {
  type: string;
  title: string;
  dueAt: string | null;
  channel?: string | null;
  notes?: string | null;
  assigneeId?: string | null;
  customerId?: string | null;
  opportunityId?: string | null;
}

export const PRODUTOS = [
  { id: 'prd-cozinha', name: 'Cozinha planejada em MDF', price: 45_000, billingType: 'one_time' },
  { id: 'prd-dormitorio', name: 'Dormitório planejado', price: 18_000, billingType: 'one_time' },
  { id: 'prd-instalacao', name: 'Instalação', price: 3_900, billingType: 'one_time' },
  { id: 'prd-manutencao', name: 'Plano de manutenção', price: 290, billingType: 'monthly' },
] as const;

export interface Modulos {
  crm: boolean;
  inteligencia: boolean;
  perdas: boolean;
}

export interface Portas {
  agora: () => number;
  /** A customer of the company, from the one customer world. */
  cliente: (id: string) => { id: string; name: string | null; phone: string } | null;
  nomeDaConta: (id: string) => string | null;
  /** An active customer company of the company, for the deal's buyer. */
  empresaCliente: (companyId: string, id: string) => { id: string; tradeName: string; legalName: string } | null;
  /** The company's people, for owners and assignees. */
  pessoas: (companyId: string) => { id: string; name: string }[];
  /** A customer's conversations, newest first. */
  conversasDoCliente: (customerId: string) => { id: string; status: string; lastMessageAt: number | null }[];
  /** The company's customers, for seeding deals. */
  clientesDaEmpresa: (companyId: string) => { id: string; name: string | null; phone: string }[];
  /** "crm.updated" to the company's other people. */
  avisar: (companyId: string, deQuem: string) => void;
}

const proibido = () => new ErroApi(403, 'Você não tem permissão para isso no CRM.', 'SEM_PERMISSAO');
const indisponivel = () => naoEncontrado('Oportunidade não encontrada.');
/** Saved views of people belong to whoever sees customers; those of deals, to whoever sees deals. */
const capacidadeDaView = (entity: string) => (entity === 'customers' ? 'customer.view' : 'opportunity.view');

/** Cents of one item line, half-up, in whole numbers. */
export function totalDaLinha(i: Pick<Item, 'centavos' | 'milesimos' | 'descontoCentesimos'>): number {
  const n = BigInt(i.centavos) * BigInt(i.milesimos) * BigInt(10_000 - i.descontoCentesimos);
  return Number((n + 5_000_000n) / 10_000_000n);
}

const iso = (ms: number | null) => (ms === null ? null : new Date(ms).toISOString());
const reais = (centavos: number | null) => (centavos === null ? null : centavos / 100);

export class Crm {
  private readonly modulos = new Map<string, Modulos>([
    [AURORA, { crm: true, inteligencia: true, perdas: false }],
    [IPE, { crm: false, inteligencia: false, perdas: false }],
  ]);
  private readonly capacidadesDe = new Map<string, Capacidades>();
  readonly porId = new Map<string, Oportunidade>();
  private readonly views: View[] = [];
  /** Internal notes written on a customer rather than on one deal. */
  private readonly notasDeClientes: { id: string; companyId: string; customerId: string; body: string; autorId: string; em: number }[] = [];
  /** Activities on a customer with no deal behind them (the 360 record's "Atividade" and "Reunião"). */
  private readonly atividadesDeClientes: (Atividade & { companyId: string; customerId: string })[] = [];
  /** Files of the file centre attached to a customer; the file itself stays in the centre. */
  private readonly documentosDeClientes: { referenciaId: string; companyId: string; customerId: string; arquivoId: string; nome: string; em: number }[] = [];
  private ordem: number;
  private sequencia = 0;

  constructor(
    readonly pipelines: Pipeline[],
    oportunidades: Oportunidade[],
    private readonly portas: Portas,
  ) {
    for (const o of oportunidades) this.porId.set(o.id, o);
    this.ordem = Math.max(0, ...oportunidades.map((o) => o.ordem));
  }

  definirModulos(companyId: string, m: Partial<Modulos>): Modulos {
    const atual = { ...(this.modulos.get(companyId) ?? { crm: false, inteligencia: false, perdas: false }), ...m };
    this.modulos.set(companyId, atual);
    return atual;
  }

  definirCapacidades(contaId: string, c: Capacidades): void {
    this.capacidadesDe.set(contaId, c);
  }

  capacidades(q: Quem): Capacidades {
    const propria = this.capacidadesDe.get(q.id);
    if (propria) return propria;
    if (GESTAO.has(q.role)) return { escopo: 'tudo', pode: Object.fromEntries(CAPACIDADES.map((c) => [c, true])) };
    if (q.role === 'specialist') return { escopo: 'proprio', pode: Object.fromEntries(CAPACIDADES.map((c) => [c, !FORA_DO_ESPECIALISTA.has(c)])) };
    return { escopo: 'nenhum', pode: Object.fromEntries(CAPACIDADES.map((c) => [c, false])) };
  }

  private exigir(q: Quem, capacidade: string): Capacidades {
    const c = this.capacidades(q);
    if (!this.modulos.get(q.companyId)?.crm || c.escopo === 'nenhum' || !c.pode[capacidade]) throw proibido();
    return c;
  }

  private ve(q: Quem, c: Capacidades, o: Oportunidade): boolean {
    return o.companyId === q.companyId && (c.escopo === 'tudo' || o.ownerId === null || o.ownerId === q.id);
  }

  /** A deal the person may see; another's under own scope is as absent as a missing one. */
  private alcancar(q: Quem, id: string, capacidade = 'opportunity.view'): Oportunidade {
    const c = this.exigir(q, capacidade);
    const o = this.porId.get(id);
    if (!o || !this.ve(q, c, o)) throw indisponivel();
    return o;
  }

  private editavel(q: Quem, id: string, capacidade = 'opportunity.edit'): Oportunidade {
    const o = this.alcancar(q, id);
    this.exigir(q, capacidade);
    return o;
  }

  workspace(q: Quem) {
    const m = this.modulos.get(q.companyId) ?? { crm: false, inteligencia: false, perdas: false };
    return {
      enabled: m.crm,
      pipelines: this.pipelines.filter((p) => p.companyId === q.companyId).map(({ id, name, stages }) => ({ id, name, stages: stages.map(publicaDaEtapa) })),
      capacidades: this.capacidades(q),
      eu: { id: q.id, nome: q.nome, role: q.role },
      configuracoes: { defaultPipelineId: this.pipelines.find((p) => p.companyId === q.companyId)?.id ?? null },
      inteligencia: m.inteligencia,
      perdas: m.perdas,
    };
  }

  private pipeline(q: Quem, id: string): Pipeline {
    const p = this.pipelines.find((x) => x.id === id && x.companyId === q.companyId);
    if (!p) throw naoEncontrado('Pipeline não encontrado.');
    return p;
  }

  private etapa(o: Oportunidade): Etapa | undefined {
    return this.pipelines.find((p) => p.id === o.pipelineId)?.stages.find((e) => e.id === o.stageId);
  }

  /** Each column newest first; a cursor is the order number of the last card given. */
  kanban(q: Quem, pipelineId: string, porColuna: number, cursores: Record<string, string>) {
    const c = this.exigir(q, 'opportunity.view');
    const p = this.pipeline(q, pipelineId);
    const visiveis = [...this.porId.values()].filter((o) => o.pipelineId === p.id && o.status !== 'archived' && this.ve(q, c, o));
    return {
      colunas: p.stages.map((e) => {
        const todos = visiveis.filter((o) => o.stageId === e.id).sort((a, b) => b.ordem - a.ordem);
        const depois = cursores[e.id] === undefined ? Infinity : Number(cursores[e.id]);
        const resto = todos.filter((o) => o.ordem < depois);
        const pagina = resto.slice(0, porColuna);
        return {
          etapa: publicaDaEtapa(e),
          itens: pagina.map((o) => this.resumo(o)),
          total: todos.length,
          valorTotal: reais(todos.reduce((s, o) => s + (o.currency === 'BRL' ? (o.valorCentavos ?? 0) : 0), 0)),
          mediaDias: e.mediaDias,
          proximoCursor: resto.length > pagina.length ? String(pagina[pagina.length - 1]!.ordem) : null,
        };
      }),
    };
  }

  resumo(o: Oportunidade) {
    const agora = this.portas.agora();
    const e = this.etapa(o);
    const p = this.pipelines.find((x) => x.id === o.pipelineId);
    const pendentes = o.atividades.filter((a) => a.status === 'pending').sort((a, b) => (a.dueAt ?? Infinity) - (b.dueAt ?? Infinity));
    const cliente = this.portas.cliente(o.customerId);
    const diasNaEtapa = Math.floor((agora - o.naEtapaDesde) / DIA);
    const probabilidade = o.probability ?? e?.probability ?? 0;
    const fechamentoPassou = o.expectedCloseDate !== null && o.expectedCloseDate < new Date(agora).toISOString().slice(0, 10);
    const aberta = o.status === 'open' || o.status === 'on_hold';
    return {
      id: o.id,
      name: o.name,
      status: o.status,
      pipelineId: o.pipelineId,
      pipeline: { name: p?.name ?? null },
      stageId: o.stageId,
      stage_: { name: e?.name ?? null, slaDays: e?.slaDays ?? null },
      customer: { id: o.customerId, name: cliente?.name ?? null, organizationId: o.organization?.id ?? null },
      organization: o.organization,
      owner: o.ownerId ? { id: o.ownerId, name: this.portas.nomeDaConta(o.ownerId) } : null,
      estimatedValue: reais(o.valorCentavos),
      currency: o.currency,
      probability: probabilidade,
      weightedValue: o.valorCentavos === null ? null : Math.round(o.valorCentavos * probabilidade) / 100,
      expectedCloseDate: o.expectedCloseDate,
      createdAt: iso(o.createdAt),
      wonAt: iso(o.wonAt),
      lostAt: iso(o.lostAt),
      source: o.source,
      description: o.description,
      diasNaEtapa,
      diasSemInteracao: o.ultimaInteracao === null ? null : Math.floor((agora - o.ultimaInteracao) / DIA),
      atrasada: aberta && ((e?.slaDays != null && diasNaEtapa > e.slaDays) || fechamentoPassou),
      atividadeVencida: pendentes.some((a) => a.dueAt !== null && a.dueAt < agora),
      semAtividade: pendentes.length === 0,
      proximaAtividade: pendentes[0] ? { title: pendentes[0].title, dueAt: iso(pendentes[0].dueAt) } : null,
      lostReasonId: o.lostReasonId,
      lostCompetitor: o.lostCompetitor,
      primaryConversationId: o.primaryConversationId,
    };
  }

  detalhe(q: Quem, id: string) {
    const o = this.alcancar(q, id);
    return {
      ...this.resumo(o),
      itensDetalhados: o.itens.map((i) => ({
        id: i.id,
        productId: i.productId,
        product: i.productId ? { name: i.description } : null,
        description: i.description,
        quantity: i.milesimos / 1_000,
        unitPrice: i.centavos / 100,
        discount: i.descontoCentesimos / 100,
        billingType: i.billingType,
        total: totalDaLinha(i) / 100,
      })),
      atividades: o.atividades.map((a) => ({
        id: a.id, type: a.type, title: a.title, status: a.status, dueAt: iso(a.dueAt), completedAt: iso(a.completedAt),
        assignee: a.assigneeId ? { name: this.portas.nomeDaConta(a.assigneeId) } : null, channel: null, notes: null,
      })),
      notas: o.notas.map((n) => ({ id: n.id, body: n.body, createdAt: iso(n.em), autor: { id: n.autorId, name: this.portas.nomeDaConta(n.autorId) } })),
      conversas: this.portas.conversasDoCliente(o.customerId).map((c) => ({ id: c.id, status: c.status, lastMessageAt: iso(c.lastMessageAt) })),
      historico: [...o.historico].reverse().map((h) => ({
        id: h.id, kind: h.kind, fromValue: h.fromValue, toValue: h.toValue, occurredAt: iso(h.em),
        ator: h.atorId ? this.portas.nomeDaConta(h.atorId) : null, metadata: { durationDays: h.durationDays },
      })),
      documentos: o.documentos.map((d) => ({ id: d.referenceId, ...d })),
      motivos: MOTIVOS,
    };
  }

  private registrar(o: Oportunidade, q: Quem, kind: string, fromValue: string | null = null, toValue: string | null = null, durationDays: number | null = null) {
    o.historico.push({ id: `${o.id}-h${++this.sequencia}-${o.historico.length + 1}`, kind, fromValue, toValue, em: this.portas.agora(), atorId: q.id, durationDays });
    this.portas.avisar(o.companyId, q.id);
  }

  private irPara(o: Oportunidade, destino: Etapa) {
    o.stageId = destino.id;
    o.naEtapaDesde = this.portas.agora();
    o.ordem = ++this.ordem;
  }

  mover(q: Quem, id: string, stageId: string) {
    const o = this.editavel(q, id);
    if (o.status !== 'open' && o.status !== 'on_hold') throw invalido('Só oportunidades abertas mudam de etapa.');
    const pipeline = this.pipelines.find((p) => p.id === o.pipelineId)!;
    const destino = pipeline.stages.find((e) => e.id === stageId);
    if (!destino) throw invalido('Etapa fora do pipeline da oportunidade.');
    if (destino.id === o.stageId) return this.resumo(o);
    const anterior = this.etapa(o);
    const dias = Math.floor((this.portas.agora() - o.naEtapaDesde) / DIA);
    this.irPara(o, destino);
    if (destino.kind === 'won') this.fechar(o, 'won');
    if (destino.kind === 'lost') this.fechar(o, 'lost');
    this.registrar(o, q, 'stage_changed', anterior?.name ?? null, destino.name, dias);
    return this.resumo(o);
  }

  private fechar(o: Oportunidade, status: 'won' | 'lost') {
    o.status = status;
    if (status === 'won') o.wonAt = this.portas.agora();
    else o.lostAt = this.portas.agora();
  }

  ganhar(q: Quem, id: string, corpo: { wonReasonId: string | null; registrarVenda: boolean; vendaAdicional: boolean }) {
    const o = this.editavel(q, id);
    if (o.status !== 'open' && o.status !== 'on_hold') throw invalido('Esta oportunidade já está fechada.');
    if (o.vendaRegistrada && corpo.registrarVenda && !corpo.vendaAdicional) {
      throw new ErroApi(409, 'Já existe uma venda registrada para este cliente neste mês. É uma venda adicional?', 'VENDA_JA_REGISTRADA');
    }
    const ganha = this.pipelines.find((p) => p.id === o.pipelineId)!.stages.find((e) => e.kind === 'won');
    if (ganha) this.irPara(o, ganha);
    this.fechar(o, 'won');
    if (corpo.registrarVenda) o.vendaRegistrada = true;
    this.registrar(o, q, 'won');
    return this.resumo(o);
  }

  perder(q: Quem, id: string, corpo: { lostReasonId: string | null; lostCompetitor: string | null }) {
    const o = this.editavel(q, id);
    if (o.status !== 'open' && o.status !== 'on_hold') throw invalido('Esta oportunidade já está fechada.');
    const perdida = this.pipelines.find((p) => p.id === o.pipelineId)!.stages.find((e) => e.kind === 'lost');
    if (perdida) this.irPara(o, perdida);
    this.fechar(o, 'lost');
    o.lostReasonId = corpo.lostReasonId;
    o.lostCompetitor = corpo.lostCompetitor;
    this.registrar(o, q, 'lost');
    return this.resumo(o);
  }

  reabrir(q: Quem, id: string) {
    const o = this.editavel(q, id);
    if (o.status !== 'won' && o.status !== 'lost') throw invalido('Só oportunidades ganhas ou perdidas reabrem.');
    const primeira = this.pipelines.find((p) => p.id === o.pipelineId)!.stages.find((e) => e.kind === 'open')!;
    this.irPara(o, primeira);
    o.status = 'open';
    o.wonAt = o.lostAt = null;
    this.registrar(o, q, 'reopened');
    return this.resumo(o);
  }

  pausar(q: Quem, id: string, status: Status) {
    const o = this.editavel(q, id);
    const permitido = (o.status === 'open' && status === 'on_hold') || (o.status === 'on_hold' && status === 'open');
    if (!permitido) throw invalido('Só oportunidades abertas pausam e só as pausadas retomam.');
    o.status = status;
    this.registrar(o, q, status === 'on_hold' ? 'paused' : 'resumed');
    return this.resumo(o);
  }

  arquivar(q: Quem, id: string, restaurar: boolean) {
    const o = this.editavel(q, id, 'opportunity.delete');
    if (restaurar !== (o.status === 'archived')) throw invalido(restaurar ? 'Esta oportunidade não está arquivada.' : 'Esta oportunidade já está arquivada.');
    o.status = restaurar ? 'open' : 'archived';
    this.registrar(o, q, restaurar ? 'restored' : 'archived');
    return this.resumo(o);
  }

  anotar(q: Quem, opportunityId: string, body: string) {
    const o = this.alcancar(q, opportunityId, 'customer.edit');
    const nota = { id: `nota-${++this.sequencia}`, body, autorId: q.id, em: this.portas.agora() };
    o.notas.unshift(nota);
    this.portas.avisar(o.companyId, q.id);
    return { id: nota.id, body, createdAt: iso(nota.em) };
  }

  /** A note on the customer; `alcancar` throws, by the customers' own access rules, when the person may not reach them. */
  anotarNoCliente(q: Quem, customerId: string, body: string, alcancar: () => unknown) {
    this.exigir(q, 'customer.edit');
    alcancar();
    const nota = { id: `nota-${++this.sequencia}`, companyId: q.companyId, customerId, body, autorId: q.id, em: this.portas.agora() };
    this.notasDeClientes.unshift(nota);
    this.portas.avisar(q.companyId, q.id);
    return { id: nota.id, body, createdAt: iso(nota.em) };
  }

  /**
   * A note taken off its deal or customer: by its author, or by anyone who sees every deal. Someone who
   * cannot reach the deal or customer is told it does not exist.
   */
  apagarNota(q: Quem, id: string, alcancarCliente: (customerId: string) => unknown) {
    const c = this.exigir(q, 'customer.edit');
    const naoHa = () => naoEncontrado('Nota não encontrada.');
    const doNegocio = [...this.porId.values()].find((o) => o.companyId === q.companyId && o.notas.some((n) => n.id === id));
    const doCliente = this.notasDeClientes.find((n) => n.id === id && n.companyId === q.companyId);
    if (doNegocio) {
      if (!this.ve(q, c, doNegocio)) throw naoHa();
    } else if (doCliente) {
      alcancarCliente(doCliente.customerId);
    } else throw naoHa();
    const lista = doNegocio ? doNegocio.notas : this.notasDeClientes;
    const indice = lista.findIndex((n) => n.id === id);
    if (lista[indice]!.autorId !== q.id && c.escopo !== 'tudo') throw proibido();
    lista.splice(indice, 1);
    this.portas.avisar(q.companyId, q.id);
  }

  /**
   * A file taken off a deal or a customer (the file stays in the file centre): a deal's under its edit
   * rule, a customer's by whoever may edit customers and reach this one.
   */
  desanexar(q: Quem, referenceId: string, alcancarCliente: (customerId: string) => unknown) {
    const i = this.documentosDeClientes.findIndex((d) => d.referenciaId === referenceId && d.companyId === q.companyId);
    if (i >= 0) {
      this.exigir(q, 'customer.edit');
      alcancarCliente(this.documentosDeClientes[i]!.customerId);
      this.documentosDeClientes.splice(i, 1);
      this.portas.avisar(q.companyId, q.id);
      return;
    }
    const o = [...this.porId.values()].find((x) => x.companyId === q.companyId && x.documentos.some((d) => d.referenceId === referenceId));
    if (!o) throw naoEncontrado('Documento não encontrado.');
    this.editavel(q, o.id);
    o.documentos = o.documentos.filter((d) => d.referenceId !== referenceId);
    this.portas.avisar(o.companyId, q.id);
  }

  /** The customer's notes, newest first, with their authors' names. */
  notasDoCliente(companyId: string, customerId: string) {
    return this.notasDeClientes
      .filter((n) => n.companyId === companyId && n.customerId === customerId)
      .map((n) => ({ id: n.id, body: n.body, em: n.em, autor: this.portas.nomeDaConta(n.autorId) }));
  }

  /** Activities across the deals the person sees; `todas` or only the pending ones, soonest due first. */
  atividades(q: Quem, f: { filtro: 'todas' | 'pendentes'; customerId?: string; limite: number }) {
    const c = this.exigir(q, 'activity.manage');
    const lista = this.atividadesVisiveis(q, c, f.customerId)
      .filter(({ a }) => f.filtro === 'todas' || a.status === 'pending')
      .sort((x, y) => (x.a.dueAt ?? Infinity) - (y.a.dueAt ?? Infinity));
    return lista.slice(0, f.limite).map(({ a, o }) => ({
      id: a.id, type: a.type, title: a.title, status: a.status, dueAt: iso(a.dueAt), completedAt: iso(a.completedAt),
      assignee: a.assigneeId ? { name: this.portas.nomeDaConta(a.assigneeId) } : null,
      opportunity: o ? { id: o.id, name: o.name } : null,
    }));
  }

  /**
   * The activities of the deals the person sees, and those set on customers directly: every one under
   * scope `tudo`, else the person's own.
   */
  private atividadesVisiveis(q: Quem, c: Capacidades, customerId?: string): { a: Atividade; o: Oportunidade | null }[] {
    const dosNegocios = [...this.porId.values()]
      .filter((o) => this.ve(q, c, o) && o.status !== 'archived' && (!customerId || o.customerId === customerId))
      .flatMap((o) => o.atividades.map((a) => ({ a, o })));
    const dosClientes = this.atividadesDeClientes
      .filter((a) => a.companyId === q.companyId && (!customerId || a.customerId === customerId) && (c.escopo === 'tudo' || a.assigneeId === q.id))
      .map((a) => ({ a, o: null }));
    return [...dosNegocios, ...dosClientes];
  }

  /** What the CRM adds to the customer's timeline: activities done and files attached, as the person sees them. */
  historiaDoCliente(q: Quem, customerId: string) {
    const c = this.capacidades(q);
    if (!this.modulos.get(q.companyId)?.crm || c.escopo === 'nenhum') return [];
    const feitas = this.atividadesVisiveis(q, c, customerId)
      .filter(({ a }) => a.status === 'completed' && a.completedAt !== null)
      .map(({ a, o }) => ({ grupo: 'atividades', tipo: 'atividade', titulo: 'Atividade concluída', detalhe: a.title, quando: a.completedAt!, ref: o ? { entidade: 'opportunity', id: o.id } : null }));
    const anexos = this.documentosDeClientes
      .filter((d) => d.companyId === q.companyId && d.customerId === customerId)
      .map((d) => ({ grupo: 'documentos', tipo: 'documento', titulo: 'Documento anexado', detalhe: d.nome, quando: d.em, ref: null }));
    return [...feitas, ...anexos];
  }

  /** The customer's next pending activity and how many are overdue, as the record's summary reads them. */
  agendaDoCliente(q: Quem, customerId: string) {
    const c = this.capacidades(q);
    if (!this.modulos.get(q.companyId)?.crm || c.escopo === 'nenhum') return { proxima: null, vencidas: 0 };
    const agora = this.portas.agora();
    const pendentes = this.atividadesVisiveis(q, c, customerId)
      .map(({ a }) => a)
      .filter((a) => a.status === 'pending')
      .sort((x, y) => (x.dueAt ?? Infinity) - (y.dueAt ?? Infinity));
    const p = pendentes[0];
    return {
      proxima: p ? { type: p.type, title: p.title, dueAt: iso(p.dueAt), assignee: p.assigneeId ? { name: this.portas.nomeDaConta(p.assigneeId) } : null } : null,
      vencidas: pendentes.filter((a) => a.dueAt !== null && a.dueAt < agora).length,
    };
  }

  concluirAtividade(q: Quem, id: string) {
    const c = this.exigir(q, 'activity.manage');
    const doCliente = this.atividadesDeClientes.find((a) => a.id === id && a.companyId === q.companyId && (c.escopo === 'tudo' || a.assigneeId === q.id));
    if (doCliente) {
      doCliente.status = 'completed';
      doCliente.completedAt = this.portas.agora();
      this.portas.avisar(q.companyId, q.id);
      return { id: doCliente.id, status: doCliente.status };
    }
    for (const o of this.porId.values()) {
      const a = o.atividades.find((x) => x.id === id);
      if (!a) continue;
      this.alcancar(q, o.id);
      a.status = 'completed';
      a.completedAt = this.portas.agora();
      o.ultimaInteracao = a.completedAt;
      this.portas.avisar(o.companyId, q.id);
      return { id: a.id, status: a.status };
    }
    throw naoEncontrado('Atividade não encontrada.');
  }

  score(q: Quem, id: string) {
    const o = this.resumo(this.alcancar(q, id, 'intelligence.view'));
    const fatores: { efeito: number; rotulo: string }[] = [];
    if (o.diasSemInteracao !== null && o.diasSemInteracao >= 14) fatores.push({ efeito: -25, rotulo: 'Sem interação há duas semanas' });
    if (o.atrasada) fatores.push({ efeito: -15, rotulo: 'Parada além do prazo da etapa' });
    if (o.semAtividade) fatores.push({ efeito: -10, rotulo: 'Sem próxima atividade' });
    if (o.source === 'indicacao') fatores.push({ efeito: 10, rotulo: 'Veio por indicação' });
    const score = Math.max(0, Math.min(100, 70 + fatores.reduce((s, f) => s + f.efeito, 0)));
    return {
      score,
      nivel: score >= 70 ? 'saudavel' : score >= 45 ? 'atencao' : 'risco',
      fatores,
      proximaAcao: o.semAtividade ? { titulo: 'Agendar um follow-up', motivo: 'Um negócio sem próxima ação esfria.', tipo: 'follow_up', emDias: 1 } : null,
    };
  }

  /** ";"-separated with a BOM; a cell a spreadsheet would read as a formula is prefixed with "'". */
  exportar(q: Quem, filtro: { status: string | null; pipelineId: string | null; termo: string | null }): Buffer {
    const c = this.exigir(q, 'export');
    const termo = filtro.termo?.trim().toLowerCase() ?? '';
    const linhas = [...this.porId.values()]
      .filter((o) => this.ve(q, c, o))
      .filter((o) => !filtro.status || o.status === filtro.status)
      .filter((o) => !filtro.pipelineId || o.pipelineId === filtro.pipelineId)
      .map((o) => this.resumo(o))
      .filter((o) => !termo || [o.name, o.customer.name, o.organization?.tradeName].some((t) => t?.toLowerCase().includes(termo)))
      .map((o) => [o.name, o.customer.name ?? '', o.stage_.name ?? '', o.status, o.estimatedValue === null ? '' : o.estimatedValue.toFixed(2).replace('.', ','), o.currency, o.owner?.name ?? '']);
    const tabela = [['Oportunidade', 'Cliente', 'Etapa', 'Status', 'Valor', 'Moeda', 'Responsável'], ...linhas];
    return Buffer.from('\uFEFF' + tabela.map((l) => l.map(celula).join(';')).join('\r\n') + '\r\n', 'utf8');
  }

  pagina(q: Quem, f: FiltroDaPagina) {
    const c = this.exigir(q, 'opportunity.view');
    const termo = f.termo?.trim().toLowerCase() ?? '';
    const todos = [...this.porId.values()]
      .filter((o) => this.ve(q, c, o) && f.status.includes(o.status))
      .filter((o) => !f.pipelineId || o.pipelineId === f.pipelineId)
      .filter((o) => !f.stageId || o.stageId === f.stageId)
      .filter((o) => !f.ownerUserId || c.escopo !== 'tudo' || o.ownerId === f.ownerUserId)
      .filter((o) => f.valorMin === undefined || (o.valorCentavos ?? 0) >= Math.round(f.valorMin * 100))
      .filter((o) => f.valorMax === undefined || (o.valorCentavos ?? 0) <= Math.round(f.valorMax * 100))
      .filter((o) => !f.origem || o.source === f.origem)
      .filter((o) => !f.customerId || o.customerId === f.customerId)
      .map((o) => ({ o, r: this.resumo(o) }))
      .filter(({ r }) => f.semInteracaoDias === undefined || r.diasSemInteracao === null || r.diasSemInteracao >= f.semInteracaoDias)
      .filter(({ r }) => !f.semAtividade || r.semAtividade)
      .filter(({ r }) => !termo || [r.name, r.customer.name, r.organization?.tradeName, r.organization?.legalName].some((t) => t?.toLowerCase().includes(termo)));
    const porOrdem: Record<FiltroDaPagina['ordem'], (a: (typeof todos)[number], b: (typeof todos)[number]) => number> = {
      recente: (a, b) => b.o.createdAt - a.o.createdAt || b.o.ordem - a.o.ordem,
      valor: (a, b) => (b.o.valorCentavos ?? -1) - (a.o.valorCentavos ?? -1),
      fechamento: (a, b) => (a.o.expectedCloseDate ?? '9999').localeCompare(b.o.expectedCloseDate ?? '9999'),
      nome: (a, b) => a.o.name.localeCompare(b.o.name, 'pt-BR'),
    };
    todos.sort(porOrdem[f.ordem]);
    return {
      itens: todos.slice(0, f.limite).map(({ r }) => r),
      total: todos.length,
      valorTotal: reais(todos.reduce((s, { o }) => s + (o.currency === 'BRL' ? (o.valorCentavos ?? 0) : 0), 0)),
      proximoCursor: todos.length > f.limite ? String(f.limite) : null,
    };
  }

  private dono(q: Quem, c: Capacidades, ownerUserId: string | null | undefined): string | null {
    if (ownerUserId === undefined) return q.id;
    if (ownerUserId !== null && !this.portas.pessoas(q.companyId).some((p) => p.id === ownerUserId)) throw invalido('Responsável fora da empresa.');
    if (c.escopo !== 'tudo' && ownerUserId !== q.id) throw proibido();
    return ownerUserId;
  }

  private aplicarCampos(q: Quem, c: Capacidades, o: Oportunidade, campos: CamposDaOportunidade) {
    if (campos.name !== undefined) o.name = campos.name;
    if (campos.estimatedValue !== undefined) {
      const antes = o.valorCentavos;
      o.valorCentavos = campos.estimatedValue === null ? null : Math.round(campos.estimatedValue * 100);
      if (antes !== o.valorCentavos) this.registrar(o, q, 'value_changed', reais(antes)?.toFixed(2) ?? null, reais(o.valorCentavos)?.toFixed(2) ?? null);
    }
    if (campos.probability !== undefined) o.probability = campos.probability;
    if (campos.expectedCloseDate !== undefined) o.expectedCloseDate = campos.expectedCloseDate;
    if (campos.description !== undefined) o.description = campos.description;
    if (campos.source !== undefined) o.source = campos.source;
    if (campos.organizationId !== undefined) {
      const empresa = campos.organizationId === null ? null : this.portas.empresaCliente(o.companyId, campos.organizationId);
      if (campos.organizationId !== null && !empresa) throw invalido('Empresa cliente não encontrada.');
      o.organization = empresa;
    }
    if (campos.ownerUserId !== undefined && campos.ownerUserId !== o.ownerId) {
      o.ownerId = this.dono(q, c, campos.ownerUserId);
      this.registrar(o, q, 'owner_changed');
    }
  }

  criar(q: Quem, nova: NovaOportunidade, campos: CamposDaOportunidade) {
    const c = this.exigir(q, 'opportunity.create');
    if (!campos.name?.trim()) throw invalido('Dê um nome à oportunidade.');
    const pipeline = this.pipeline(q, nova.pipelineId ?? this.pipelines.find((p) => p.companyId === q.companyId)!.id);
    const etapa = nova.stageId ? pipeline.stages.find((e) => e.id === nova.stageId && e.kind === 'open') : pipeline.stages.find((e) => e.kind === 'open');
    if (!etapa) throw invalido('Etapa inicial fora do pipeline.');
    const agora = this.portas.agora();
    const o: Oportunidade = {
      id: `op-n${++this.sequencia}`, companyId: q.companyId, name: campos.name.trim(), status: 'open', pipelineId: pipeline.id, stageId: etapa.id,
      customerId: nova.customerId, organization: null, ownerId: this.dono(q, c, campos.ownerUserId), valorCentavos: null, currency: 'BRL',
      probability: null, expectedCloseDate: null, createdAt: agora, wonAt: null, lostAt: null, source: null, description: null, naEtapaDesde: agora,
      ultimaInteracao: null, lostReasonId: null, lostCompetitor: null, primaryConversationId: nova.primaryConversationId ?? null, vendaRegistrada: false,
      ordem: ++this.ordem, itens: [], atividades: [], notas: [], historico: [], documentos: [],
    };
    this.aplicarCampos(q, c, o, { ...campos, ownerUserId: undefined });
    this.porId.set(o.id, o);
    this.registrar(o, q, 'created');
    return this.resumo(o);
  }

  editar(q: Quem, id: string, campos: CamposDaOportunidade) {
    const o = this.editavel(q, id);
    if (campos.name !== undefined && !campos.name.trim()) throw invalido('Dê um nome à oportunidade.');
    this.aplicarCampos(q, this.capacidades(q), o, campos);
    this.portas.avisar(o.companyId, q.id);
    return this.resumo(o);
  }

  salvarItens(q: Quem, id: string, itens: ItemNovo[], recalcularValor: boolean) {
    const o = this.editavel(q, id);
    if (o.status === 'won' || o.status === 'lost') throw invalido('Os itens de uma oportunidade fechada não mudam.');
    o.itens = itens.map((i, n) => ({
      id: `${o.id}-item-${++this.sequencia}-${n}`,
      productId: i.productId,
      description: i.description?.trim() || PRODUTOS.find((p) => p.id === i.productId)?.name || '',
      milesimos: Math.round(i.quantity * 1_000),
      centavos: Math.round(i.unitPrice * 100),
      descontoCentesimos: Math.round(i.discount * 100),
      billingType: i.billingType,
    }));
    if (recalcularValor) o.valorCentavos = o.itens.reduce((s, i) => s + totalDaLinha(i), 0);
    this.portas.avisar(o.companyId, q.id);
    return this.resumo(o);
  }

  /** On a deal, or with no deal on a customer that `alcancarCliente` lets the person reach. */
  criarAtividade(q: Quem, a: NovaAtividade, alcancarCliente: (customerId: string) => unknown = () => { throw invalido('Informe a oportunidade.'); }) {
    this.exigir(q, 'activity.manage');
    const o = a.opportunityId ? this.alcancar(q, a.opportunityId) : null;
    if (!o && !a.customerId) throw invalido('Informe a oportunidade ou o cliente.');
    if (!o) alcancarCliente(a.customerId!);
    if (a.assigneeId && !this.portas.pessoas(q.companyId).some((p) => p.id === a.assigneeId)) throw invalido('Responsável fora da empresa.');
    const nova = {
      id: `atv-${++this.sequencia}`, type: a.type, title: a.title, status: 'pending' as const,
      dueAt: a.dueAt ? Date.parse(a.dueAt) : null, completedAt: null, assigneeId: a.assigneeId ?? q.id,
    };
    if (o) o.atividades.push(nova);
    else this.atividadesDeClientes.push({ ...nova, companyId: q.companyId, customerId: a.customerId! });
    this.portas.avisar(q.companyId, q.id);
    return { ...nova, dueAt: iso(nova.dueAt) };
  }

  /** The files attached to a customer, newest first. */
  documentosDoCliente(q: Quem, customerId: string, alcancarCliente: () => unknown) {
    this.exigir(q, 'customer.view');
    alcancarCliente();
    return this.documentosDeClientes
      .filter((d) => d.companyId === q.companyId && d.customerId === customerId)
      .map((d) => ({ referenciaId: d.referenciaId, id: d.arquivoId, nome: d.nome, anexadoEm: iso(d.em) }));
  }

  /** Attaching the same file again answers the link it already has. */
  anexarAoCliente(q: Quem, customerId: string, arquivo: { id: string; nome: string }, alcancarCliente: () => unknown) {
    this.exigir(q, 'customer.edit');
    alcancarCliente();
    const ja = this.documentosDeClientes.find((d) => d.companyId === q.companyId && d.customerId === customerId && d.arquivoId === arquivo.id);
    const d = ja ?? { referenciaId: `ref-${++this.sequencia}`, companyId: q.companyId, customerId, arquivoId: arquivo.id, nome: arquivo.nome, em: this.portas.agora() };
    if (!ja) {
      this.documentosDeClientes.unshift(d);
      this.portas.avisar(q.companyId, q.id);
    }
    return { referenciaId: d.referenciaId, id: d.arquivoId, nome: d.nome, anexadoEm: iso(d.em) };
  }

  listarViews(q: Quem, entity: string) {
    this.exigir(q, capacidadeDaView(entity));
    return this.views
      .filter((v) => v.companyId === q.companyId && v.entity === entity && (v.shared || v.donoId === q.id))
      .map(({ id, name, filter, shared }) => ({ id, name, filter, shared }));
  }

  salvarView(q: Quem, v: Pick<View, 'entity' | 'name' | 'filter' | 'shared'>) {
    const c = this.exigir(q, capacidadeDaView(v.entity));
    if (v.shared && c.escopo !== 'tudo') throw proibido();
    const view = { ...v, id: `view-${++this.sequencia}`, companyId: q.companyId, donoId: q.id };
    this.views.push(view);
    return { id: view.id, name: view.name, filter: view.filter, shared: view.shared };
  }

  apagarView(q: Quem, id: string) {
    this.views.splice(this.views.indexOf(this.viewEditavel(q, id)), 1);
  }

  renomearView(q: Quem, id: string, name: string) {
    const view = this.viewEditavel(q, id);
    view.name = name;
    return { id: view.id, name: view.name, filter: view.filter, shared: view.shared };
  }

  /** One's own view, or a shared one for whoever sees everything. */
  private viewEditavel(q: Quem, id: string): View {
    const view = this.views.find((v) => v.id === id && v.companyId === q.companyId);
    const c = view && this.exigir(q, capacidadeDaView(view.entity));
    if (!view || !c || (view.donoId !== q.id && !(view.shared && c.escopo === 'tudo'))) throw naoEncontrado('View não encontrada.');
    return view;
  }

  /** What the CRM's people list reads of the settings: who can own a customer and when one counts as idle. */
  configuracoes(q: Quem, especialistas: { id: string; name: string }[], inactivityDays: number) {
    this.exigir(q, 'customer.view');
    return { especialistas, inactivityDays };
  }

  produtos(q: Quem, termo: string) {
    this.exigir(q, 'opportunity.view');
    const t = termo.trim().toLowerCase();
    return PRODUTOS.filter((p) => !t || p.name.toLowerCase().includes(t)).map((p) => ({ ...p }));
  }

  visaoGeral(q: Quem) {
    const c = this.exigir(q, 'opportunity.view');
    const abertas = [...this.porId.values()].filter((o) => this.ve(q, c, o) && (o.status === 'open' || o.status === 'on_hold')).map((o) => this.resumo(o));
    const brl = (lista: typeof abertas) => lista.reduce((s, o) => s + (o.currency === 'BRL' ? (o.estimatedValue ?? 0) : 0), 0);
    const pipeline = this.pipelines.find((p) => p.companyId === q.companyId)!;
    const agora = new Date(this.portas.agora());
    const mes = agora.toISOString().slice(0, 7);
    const ganhasNoMes = [...this.porId.values()].filter((o) => this.ve(q, c, o) && o.status === 'won' && o.wonAt !== null && iso(o.wonAt)!.startsWith(mes));
    return {
      emNegociacao: brl(abertas),
      oportunidadesAbertas: abertas.length,
      clientesAtivos: new Set(abertas.map((o) => o.customer.id)).size,
      followUpsVencidos: abertas.filter((o) => o.atividadeVencida).length,
      emRisco: abertas.filter((o) => o.diasSemInteracao !== null && o.diasSemInteracao >= 14).length,
      prioridades: [
        { chave: 'atrasadas', rotulo: 'Oportunidades atrasadas', quantidade: abertas.filter((o) => o.atrasada).length, href: '/onboarding/app/crm/oportunidades' },
        { chave: 'sem-atividade', rotulo: 'Sem próxima atividade', quantidade: abertas.filter((o) => o.semAtividade).length, href: '/onboarding/app/crm/oportunidades' },
      ].filter((p) => p.quantidade > 0),
      funil: pipeline.stages
        .filter((e) => e.kind === 'open')
        .map((e) => ({ id: e.id, name: e.name, probability: e.probability, quantidade: abertas.filter((o) => o.stageId === e.id).length, valor: brl(abertas.filter((o) => o.stageId === e.id)) })),
      sinais: { novasIntencoes: 3, retomadasMarcadas: 1, objecoesSemResposta: 2, clientesAguardando: 4 },
      previsao: {
        meta: c.escopo === 'tudo' ? 150_000 : null,
        ponderado: abertas.reduce((s, o) => s + (o.currency === 'BRL' ? (o.weightedValue ?? 0) : 0), 0),
        ganhoNoMes: ganhasNoMes.reduce((s, o) => s + (o.currency === 'BRL' ? (o.valorCentavos ?? 0) / 100 : 0), 0),
      },
    };
  }

  recomendacoes(q: Quem) {
    this.exigir(q, 'intelligence.view');
    const c = this.capacidades(q);
    return [...this.porId.values()]
      .filter((o) => this.ve(q, c, o) && o.status === 'open')
      .map((o) => this.resumo(o))
      .filter((o) => o.diasSemInteracao !== null && o.diasSemInteracao >= 14)
      .map((o) => ({ titulo: `Retomar "${o.name}"`, motivo: `Sem interação há ${o.diasSemInteracao} dias.`, href: `/onboarding/app/crm/oportunidades?abrir=${o.id}` }));
  }

  vincularConversa(q: Quem, id: string, conversationId: string | null) {
    const o = this.editavel(q, id);
    if (conversationId !== null && !this.portas.conversasDoCliente(o.customerId).some((c) => c.id === conversationId)) {
      throw invalido('Esta conversa não é do cliente da oportunidade.');
    }
    o.primaryConversationId = conversationId;
    this.portas.avisar(o.companyId, q.id);
    return this.resumo(o);
  }

  /** Test hook: `quantidade` more deals in Aurora's "Vendas", the same for the same call, over every stage or in one. */
  semear(quantidade: number, stageId: string | null) {
    const vendas = this.pipelines.find((p) => p.id === 'pip-vendas')!;
    const etapas = stageId ? vendas.stages.filter((e) => e.id === stageId) : vendas.stages;
    if (etapas.length === 0) throw invalido('Etapa fora de "Vendas".');
    const agora = this.portas.agora();
    const clientes = this.portas.clientesDaEmpresa(AURORA);
    const donos = ['usr-ana-souza', 'usr-bruno-carvalho', 'usr-carla-mendes', null];
    for (let n = 0; n < quantidade; n++) {
      const etapa = etapas[n % etapas.length]!;
      const id = `op-s${++this.sequencia}`;
      const status: Status = etapa.kind === 'won' ? 'won' : etapa.kind === 'lost' ? 'lost' : 'open';
      this.porId.set(id, {
        id, companyId: AURORA, name: `Projeto ${id.slice(3)}`, status, pipelineId: vendas.id, stageId: etapa.id,
        customerId: clientes[n % clientes.length]!.id, organization: null, ownerId: donos[n % donos.length]!,
        valorCentavos: 100_000 + ((n * 7_919) % 9_000_000), currency: 'BRL', probability: null, expectedCloseDate: null,
        createdAt: agora - (n % 40) * DIA, wonAt: status === 'won' ? agora : null, lostAt: status === 'lost' ? agora : null,
        source: 'manual', description: null, naEtapaDesde: agora - (n % 23) * DIA, ultimaInteracao: agora - (n % 19) * DIA,
        lostReasonId: null, lostCompetitor: null, primaryConversationId: null, vendaRegistrada: false, ordem: -this.sequencia,
        itens: [], atividades: [], notas: [], historico: [], documentos: [],
      });
    }
    return { total: this.porId.size };
  }

  /** What end-to-end tests read back of a deal. */
  paraTeste(id: string) {
    const o = this.porId.get(id);
    if (!o) throw indisponivel();
    return {
      id: o.id,
      stageId: o.stageId,
      status: o.status,
      valorCentavos: o.valorCentavos,
      currency: o.currency,
      ownerId: o.ownerId,
      itens: o.itens.map((i) => ({ id: i.id, description: i.description, totalCentavos: totalDaLinha(i) })),
    };
  }
}

const publicaDaEtapa = ({ id, name, kind, probability, slaDays }: Etapa) => ({ id, name, kind, probability, slaDays });

export function celula(valor: string): string {
  const seguro = /^[=+\-@\t\r]/.test(valor) ? `'${valor}` : valor;
  return /[;"\r\n]/.test(seguro) ? `"${seguro.replace(/"/g, '""')}"` : seguro;
}
