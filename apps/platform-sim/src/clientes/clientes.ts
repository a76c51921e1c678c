// The company's customers: the people of the conversations and those added by hand, with their details,
// tags and custom data. A conversation's customer is the same record here, never a copy.
import { z } from 'zod';
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';
import type { Conversas } from '../conversas/conversas.js';
import { ehGestao, mascararTelefone, type Conversa, type Pessoa } from '../conversas/modelo.js';
import { organizacoesDaSemente } from './organizacoes.js';
import { camposDaSemente, clientesSemConversa, type Campo, type ClienteSemConversa, type ValorGuardado } from './semente.js';
import { digitosDoTelefone, normalizarTelefone } from './telefone.js';

const D = 86_400_000;
const proibido = () => new ErroApi(403, 'Você não tem permissão para isso no CRM.', 'SEM_PERMISSAO');
type Temperatura = 'hot' | 'warm' | 'cold';

/** Name, phone and picture: for a conversation's customer the conversation's own object (its phone in digits). */
interface Base {
  nome: string | null;
  telefone: string;
  avatarUrl: string | null;
}

interface Registro {
  id: string;
  companyId: string;
  base: Base;
  daConversa: boolean;
  createdAt: number;
  isVip: boolean;
  crmStatus: 'lead' | 'active' | 'inactive' | 'archived';
  leadTemperature: Temperatura | null;
  metadata: Record<string, unknown>;
  etiquetas: string[];
  dados: Map<string, ValorGuardado>;
  /** The commercial owner; a conversation's customer without one follows whoever holds the conversation. */
  ownerUserId: string | null;
  /** What the AI kept about the person; outside text, shown as text. */
  memorias: { conteudo: string; em: number }[];
  /** The CRM changes made to the customer, for its timeline. */
  historico: { titulo: string; para: string; em: number }[];
}

const textoOpcional = z.string().trim().max(500).nullish();
export const CamposDoContato = z.object({
  name: z.string().trim().max(120).nullish(),
  phoneNumber: z.string().max(40).nullish(),
  email: z.union([z.literal(''), z.email('E-mail inválido.')]).nullish(),
  landline: z.string().max(40).nullish(),
  gender: z.enum(['Masculino', 'Feminino', 'Outro', 'Prefiro não informar', '']).nullish(),
  avatarUrl: z.string().max(400_000).nullish(),
  address: textoOpcional,
  complement: textoOpcional,
  city: textoOpcional,
  state: z.string().trim().max(2).nullish(),
  zip: z.string().trim().max(9).nullish(),
  country: z.string().trim().max(2).nullish(),
  notes: z.string().max(4000).nullish(),
  blocked: z.boolean().optional(),
  isVip: z.boolean().optional(),
});
export type CamposDoContato = z.infer<typeof CamposDoContato>;

const OPERADORES = ['igual', 'contem', 'maior', 'menor', 'entre', 'qualquer_uma', 'preenchido', 'nao_preenchido'] as const;
export const FiltroDaPagina = z.object({
  termo: z.string().trim().max(200).optional(),
  canal: z.string().max(20).optional(),
  temperatura: z.enum(['hot', 'warm', 'cold']).optional(),
  campos: z.array(z.object({ chave: z.string().max(80), operador: z.enum(OPERADORES), valor: z.unknown().optional() })).max(10).default([]),
  etiquetas: z.array(z.string().max(80)).max(50).default([]),
  etiquetasModo: z.enum(['qualquer', 'todas', 'sem']).default('qualquer'),
  ordem: z.enum(['recente', 'nome']).default('recente'),
  cursor: z.string().regex(/^\d+$/).optional(),
  limite: z.number().int().min(1).max(200).default(40),
});
type Filtro = z.infer<typeof FiltroDaPagina>;

export const VISOES = ['todos', 'pessoas', 'empresas', 'sem_responsavel', 'sem_interacao', 'vip', 'em_risco', 'arquivados'] as const;
export const FiltroDoCrm = z.object({
  visao: z.enum(VISOES).default('todos'),
  termo: z.string().trim().max(200).optional(),
  ownerUserId: z.string().max(80).optional(),
  crmStatus: z.enum(['lead', 'active', 'inactive', 'archived']).optional(),
  limite: z.number().int().min(1).max(200).default(40),
});
/** Days without contact after which a customer is "sem interação". */
export const DIAS_SEM_INTERACAO = 30;
/** What the 360 record changes on the CRM side; an archived customer's status stays as it is. */
export const AtualizacaoNoCrm = z
  .object({
    organizationId: z.string().min(1).max(80).nullable().optional(),
    email: z.string().trim().max(200).email('E-mail inválido.').nullable().optional(),
    crmStatus: z.enum(['lead', 'active', 'inactive']).optional(),
    isVip: z.boolean().optional(),
    ownerUserId: z.string().min(1).max(80).optional(),
  })
  .strict();

/** One of the customer's deals as the CRM lets the person see it (values in reais). */
export interface NegocioDoCliente {
  id: string;
  name: string;
  status: string;
  etapa: string | null;
  estimatedValue: number | null;
  createdAt: string | null;
}

export const GRUPOS_DA_LINHA = ['todos', 'conversas', 'crm', 'atividades', 'documentos', 'automacao', 'ia', 'sistema'] as const;

export interface DoCrm {
  /** Open deals per customer: how many and their value in reais. */
  abertas: Map<string, { quantidade: number; valor: number }>;
  nomeDaConta: (id: string) => string | null;
}
export const GravacaoDeDados = z.object({
  campos: z.array(z.object({ chave: z.string().max(80), valor: z.unknown(), revisao: z.number().int().optional() })).max(100),
});

const METADADOS = ['email', 'landline', 'gender', 'avatarUrl', 'address', 'complement', 'city', 'state', 'zip', 'country', 'notes', 'blocked'] as const;
const semAcento = (t: string) => t.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
const iso = (ms: number | null) => (ms === null ? null : new Date(ms).toISOString());

/** "1.200,50" and "1200.5" alike; NaN for anything else. */
export function numeroPtBr(v: unknown): number {
  if (typeof v === 'number') return v;
  if (typeof v !== 'string' || !v.trim()) return NaN;
  const t = v.trim();
  return Number(t.includes(',') ? t.replace(/\./g, '').replace(',', '.') : t);
}
/** "2027-03-15" or "15/03/2027" as the comparable "2027-03-15"; null otherwise. */
export function dataPtBr(v: unknown): string | null {
  if (typeof v !== 'string') return null;
  const br = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(v.trim());
  if (br) return `${br[3]}-${br[2]}-${br[1]}`;
  return /^\d{4}-\d{2}-\d{2}$/.test(v.trim()) ? v.trim() : null;
}

const vazio = (v: unknown) => v === null || v === undefined || v === '' || (Array.isArray(v) && v.length === 0);

/** Whether a stored value meets one condition of the field filter. */
export function atende(campo: Campo, guardado: unknown, operador: (typeof OPERADORES)[number], pedido: unknown): boolean {
  if (operador === 'preenchido') return !vazio(guardado);
  if (operador === 'nao_preenchido') return vazio(guardado);
  if (vazio(guardado)) return false;
  const comparar = (a: unknown): number | string | null => {
    if (campo.tipo === 'data') return dataPtBr(a);
    const n = numeroPtBr(a);
    return Number.isNaN(n) ? null : n;
  };
  switch (operador) {
    case 'igual':
      if (campo.tipo === 'numero' || campo.tipo === 'monetario' || campo.tipo === 'data') return comparar(guardado) !== null && comparar(guardado) === comparar(pedido);
      if (campo.tipo === 'sim_nao') return guardado === (pedido === true || pedido === 'true' || pedido === 'sim');
      return semAcento(String(guardado)) === semAcento(String(pedido ?? ''));
    case 'contem':
      return semAcento(String(guardado)).includes(semAcento(String(pedido ?? '')));
    case 'maior':
    case 'menor': {
      const [a, b] = [comparar(guardado), comparar(pedido)];
      if (a === null || b === null) return false;
      return operador === 'maior' ? a > b : a < b;
    }
    case 'entre': {
      if (!Array.isArray(pedido) || pedido.length !== 2) return false;
      const [a, de, ate] = [comparar(guardado), comparar(pedido[0]), comparar(pedido[1])];
      return a !== null && de !== null && ate !== null && a >= de && a <= ate;
    }
    case 'qualquer_uma': {
      const escolhidas = Array.isArray(pedido) ? pedido : [pedido];
      const tem = Array.isArray(guardado) ? guardado : [guardado];
      return tem.some((x) => escolhidas.includes(x));
    }
  }
}

export interface Etiqueta {
  id: string;
  nome: string;
  cor: string;
  aplicacao: string;
}

/** A timeline entry the CRM keeps (an activity done, a file attached). */
export interface EntradaDoCrm {
  grupo: string;
  tipo: string;
  titulo: string;
  detalhe: string | null;
  quando: number;
  ref: { entidade: string; id: string } | null;
}

/** The customer's pending activities as the CRM gives them to the summary. */
export interface AgendaDoCliente {
  proxima: { type: string; title: string; dueAt: string | null; assignee: { name: string | null } | null } | null;
  vencidas: number;
}

export class Clientes {
  private readonly registros = new Map<string, Registro>();
  private readonly campos = camposDaSemente();
  /** Written by the customer companies' module; every read goes through here. */
  readonly organizacoes = organizacoesDaSemente();
  /** Tags seen at least once, so a tag archived later still has its name. */
  private readonly etiquetasVistas = new Map<string, Etiqueta>();
  private proximo = 1;

  constructor(
    private readonly conversas: Conversas,
    private readonly agora: () => number,
    extras: ClienteSemConversa[] = [],
  ) {
    const inicio = agora();
    this.sincronizar();
    for (const s of [...clientesSemConversa(), ...extras]) {
      const r = this.novo(s.id, 'emp-aurora-moveis', { nome: s.nome, telefone: s.telefone, avatarUrl: null }, false, inicio - s.diasAtras * D);
      Object.assign(r, { metadata: { ...s.metadata }, isVip: s.isVip ?? false, leadTemperature: s.leadTemperature ?? null, etiquetas: s.etiquetas ?? [] });
      r.ownerUserId = s.ownerUserId ?? null;
      r.memorias = (s.memorias ?? []).map((conteudo, i) => ({ conteudo, em: inicio - (i + 2) * D }));
      for (const [chave, valor] of Object.entries(s.dados ?? {})) r.dados.set(chave, { valor, revisao: 1, atualizadoEm: inicio - D, origem: chave === 'resumo_ia' ? 'ia' : 'manual', autorNome: 'Ana Souza' });
      this.registros.set(s.id, r);
    }
    for (const companyId of new Set([...this.registros.values()].map((r) => r.companyId))) this.etiquetasAtivas(companyId);
  }

  private novo(id: string, companyId: string, base: Base, daConversa: boolean, createdAt: number): Registro {
    return { id, companyId, base, daConversa, createdAt, isVip: false, crmStatus: 'lead', leadTemperature: null, metadata: {}, etiquetas: [], dados: new Map(), memorias: [], ownerUserId: null, historico: [] };
  }

  // ---- reading -------------------------------------------------------------------------------

  /** Whoever wrote in since (a new conversation, the simulator, a test) is a customer from then on. */
  private sincronizar() {
    for (const c of this.conversas.porId.values()) {
      if (!this.registros.has(c.cliente.id)) this.registros.set(c.cliente.id, this.novo(c.cliente.id, c.companyId, c.cliente, true, c.startedAt));
    }
  }

  /** Each customer's conversations, newest first, read once for a whole list. */
  private porCliente(): Map<string, Conversa[]> {
    const mapa = new Map<string, Conversa[]>();
    for (const c of this.conversas.porId.values()) mapa.set(c.cliente.id, [...(mapa.get(c.cliente.id) ?? []), c]);
    for (const lista of mapa.values()) lista.sort((a, b) => b.updatedAt - a.updatedAt);
    return mapa;
  }

  private conversasDe(r: Registro, indice?: Map<string, Conversa[]>): Conversa[] {
    if (!r.daConversa) return [];
    return (indice ?? this.porCliente()).get(r.id) ?? [];
  }

  private telefoneGuardado(r: Registro): string {
    return r.daConversa && r.base.telefone ? `+${r.base.telefone}` : r.base.telefone;
  }

  /** The customers the person sees: management all of them; others those of the conversations they reach and those without any. */
  private visiveis(pessoa: Pessoa, companyId: string): Registro[] {
    this.sincronizar();
    const daEmpresa = [...this.registros.values()].filter((r) => r.companyId === companyId);
    if (ehGestao(pessoa.role)) return daEmpresa;
    const alcancados = new Set(this.conversas.alcancaveis(pessoa, companyId).map(({ c }) => c.cliente.id));
    const comConversa = new Set([...this.conversas.porId.values()].map((c) => c.cliente.id));
    return daEmpresa.filter((r) => alcancados.has(r.id) || !comConversa.has(r.id));
  }

  private alcancar(pessoa: Pessoa, companyId: string, id: string): Registro {
    // Whoever wrote in a moment ago is reachable at once, before any list was read.
    const r = this.visiveis(pessoa, companyId).find((x) => x.id === id);
    if (!r) throw naoEncontrado('Cliente não encontrado.');
    return r;
  }

  private etiquetasAtivas(companyId: string): Etiqueta[] {
    const ativas = this.conversas.etiquetasDisponiveis(companyId, 'cliente').filter((e) => e.aplicacao !== 'conversas');
    for (const e of ativas) this.etiquetasVistas.set(e.id, e);
    return ativas;
  }

  private etiquetasDe(r: Registro) {
    const ativas = new Set(this.etiquetasAtivas(r.companyId).map((e) => e.id));
    return r.etiquetas.flatMap((id) => {
      const e = this.etiquetasVistas.get(id);
      return e ? [{ etiqueta: { id: e.id, nome: e.nome, cor: e.cor, arquivada: !ativas.has(id) } }] : [];
    });
  }

  private ultimoContato(r: Registro, conversas: Conversa[]): number | null {
    const ultimas = conversas.map((c) => c.lastMessageAt ?? c.updatedAt);
    return ultimas.length ? Math.max(...ultimas) : null;
  }

  private publico(r: Registro, pessoa: Pessoa, indice?: Map<string, Conversa[]>) {
    const conversas = this.conversasDe(r, indice);
    const mascarado = this.conversas.telefoneMascarado(pessoa, r.companyId);
    const telefone = this.telefoneGuardado(r);
    const esconder = (t: unknown) => (typeof t === 'string' && t ? mascararTelefone(digitosDoTelefone(t)) : t);
    const metadata: Record<string, unknown> = { ...r.metadata, avatarUrl: r.base.avatarUrl ?? r.metadata.avatarUrl ?? null };
    if (mascarado) metadata.landline = esconder(metadata.landline);
    const temperatura = conversas[0]?.leadTemperature ?? r.leadTemperature;
    return {
      id: r.id,
      name: r.base.nome,
      phoneNumber: mascarado && telefone ? mascararTelefone(digitosDoTelefone(telefone)) : telefone || null,
      phoneVisibility: mascarado && telefone ? 'masked' : 'full',
      leadTemperature: temperatura,
      channels: [...new Set(conversas.map((c) => c.channel))],
      lastInteractionAt: iso(this.ultimoContato(r, conversas)),
      createdAt: iso(r.createdAt),
      isVip: r.isVip,
      crmStatus: r.crmStatus,
      metadata,
      conversations: conversas.map((c) => {
        const m = [...c.mensagens].reverse().find((x) => x.messageType !== 'nota_interna');
        return {
          id: c.id,
          channel: c.channel,
          status: c.status,
          updatedAt: iso(c.updatedAt),
          messages: m ? [{ content: m.content, createdAt: iso(m.em), senderType: m.senderType === 'seller' ? 'agent' : m.senderType, messageType: m.midia?.kind ?? 'text' }] : [],
        };
      }),
      etiquetas: this.etiquetasDe(r),
      // What the CRM's customer search reads.
      phone: mascarado ? null : telefone || null,
      organization: null,
    };
  }

  todos(pessoa: Pessoa, companyId: string) {
    const indice = this.porCliente();
    return this.visiveis(pessoa, companyId).map((r) => this.publico(r, pessoa, indice));
  }

  um(pessoa: Pessoa, companyId: string, id: string) {
    return this.publico(this.alcancar(pessoa, companyId, id), pessoa);
  }

  pagina(pessoa: Pessoa, companyId: string, f: Filtro) {
    const base = this.visiveis(pessoa, companyId);
    const mascarado = this.conversas.telefoneMascarado(pessoa, companyId);
    const termo = semAcento(f.termo ?? '');
    const digitos = (f.termo ?? '').replace(/\D/g, '');
    const campos = f.campos.map((c) => ({ ...c, campo: this.campos.find((x) => x.companyId === companyId && x.chave === c.chave) }));
    const indice = this.porCliente();
    const comConversas = base.map((r) => ({ r, conversas: this.conversasDe(r, indice) }));
    const achados = comConversas.filter(({ r, conversas }) => {
      const canais = new Set(conversas.map((c) => c.channel as string));
      const temperatura = conversas[0]?.leadTemperature ?? r.leadTemperature;
      if (termo && !semAcento(r.base.nome ?? '').includes(termo) && !(!mascarado && digitos.length >= 2 && digitosDoTelefone(this.telefoneGuardado(r)).includes(digitos))) return false;
      if (f.canal !== undefined && (f.canal === '' ? canais.size > 0 : !canais.has(f.canal))) return false;
      if (f.temperatura && temperatura !== f.temperatura) return false;
      for (const c of campos) if (!c.campo || !atende(c.campo, r.dados.get(c.chave)?.valor ?? null, c.operador, c.valor)) return false;
      if (f.etiquetas.length) {
        const tem = (id: string) => r.etiquetas.includes(id);
        if (f.etiquetasModo === 'qualquer' && !f.etiquetas.some(tem)) return false;
        if (f.etiquetasModo === 'todas' && !f.etiquetas.every(tem)) return false;
        if (f.etiquetasModo === 'sem' && f.etiquetas.some(tem)) return false;
      }
      return true;
    });
    const nome = (r: Registro) => r.base.nome ?? this.telefoneGuardado(r);
    if (f.ordem === 'nome') achados.sort((a, b) => nome(a.r).localeCompare(nome(b.r), 'pt-BR') || a.r.id.localeCompare(b.r.id));
    else achados.sort((a, b) => (this.ultimoContato(b.r, b.conversas) ?? b.r.createdAt) - (this.ultimoContato(a.r, a.conversas) ?? a.r.createdAt) || a.r.id.localeCompare(b.r.id));
    const inicio = Number(f.cursor ?? 0);
    const fim = inicio + f.limite;
    const contagem = new Map<Temperatura | null, number>();
    for (const { r, conversas } of comConversas) {
      const t = conversas[0]?.leadTemperature ?? r.leadTemperature;
      contagem.set(t, (contagem.get(t) ?? 0) + 1);
    }
    return {
      itens: achados.slice(inicio, fim).map(({ r }) => this.publico(r, pessoa, indice)),
      total: achados.length,
      totalSemFiltro: base.length,
      facetas: {
        canais: [...new Set(comConversas.flatMap(({ conversas }) => (conversas.length ? conversas.map((c) => c.channel as string) : [''])))].sort().map((canal) => ({ canal })),
        temperaturas: (['hot', 'warm', 'cold', null] as const).filter((t) => contagem.has(t)).map((t) => ({ temperatura: t, quantidade: contagem.get(t)! })),
      },
      proximoCursor: fim < achados.length ? String(fim) : null,
    };
  }

  /** The CRM's list of people: one view of eight, each view's count, the first page only. */
  paginaDoCrm(pessoa: Pessoa, companyId: string, f: z.infer<typeof FiltroDoCrm>, crm: DoCrm) {
    const base = this.visiveis(pessoa, companyId);
    const indice = this.porCliente();
    const agora = this.agora();
    const mascarado = this.conversas.telefoneMascarado(pessoa, companyId);
    const dono = (r: Registro) => r.ownerUserId ?? this.conversasDe(r, indice)[0]?.userId ?? null;
    const ultimo = (r: Registro) => this.ultimoContato(r, this.conversasDe(r, indice));
    const semInteracao = (r: Registro) => {
      const u = ultimo(r);
      return u === null || agora - u > DIAS_SEM_INTERACAO * D;
    };
    const temperatura = (r: Registro) => this.conversasDe(r, indice)[0]?.leadTemperature ?? r.leadTemperature;
    const empresaDe = (r: Registro) => this.organizacoes.find((o) => o.companyId === companyId && !o.archivedAt && o.contatos.some((c) => c.customerId === r.id)) ?? null;
    const naVisao: Record<(typeof VISOES)[number], (r: Registro) => boolean> = {
      todos: (r) => r.crmStatus !== 'archived',
      pessoas: (r) => r.crmStatus !== 'archived' && !empresaDe(r),
      empresas: (r) => r.crmStatus !== 'archived' && !!empresaDe(r),
      sem_responsavel: (r) => r.crmStatus !== 'archived' && !dono(r),
      sem_interacao: (r) => r.crmStatus !== 'archived' && semInteracao(r),
      vip: (r) => r.crmStatus !== 'archived' && r.isVip,
      em_risco: (r) => r.crmStatus !== 'archived' && (temperatura(r) === 'hot' || temperatura(r) === 'warm') && (ultimo(r) === null || agora - ultimo(r)! > 7 * D),
      arquivados: (r) => r.crmStatus === 'archived',
    };
    const termo = semAcento(f.termo ?? '');
    const digitos = (f.termo ?? '').replace(/\D/g, '');
    const filtrados = base.filter(
      (r) =>
        (!termo || semAcento(r.base.nome ?? '').includes(termo) || semAcento(String(r.metadata.email ?? '')).includes(termo) || (!mascarado && digitos.length >= 2 && digitosDoTelefone(this.telefoneGuardado(r)).includes(digitos))) &&
        (!f.ownerUserId || dono(r) === f.ownerUserId) &&
        (!f.crmStatus || r.crmStatus === f.crmStatus),
    );
    const achados = filtrados.filter(naVisao[f.visao]).sort((a, b) => (ultimo(b) ?? b.createdAt) - (ultimo(a) ?? a.createdAt) || a.id.localeCompare(b.id));
    return {
      itens: achados.slice(0, f.limite).map((r) => {
        const d = dono(r);
        const abertas = crm.abertas.get(r.id);
        const empresa = empresaDe(r);
        return {
          ...this.publico(r, pessoa, indice),
          crm: {
            organizacao: empresa ? { id: empresa.id, nome: empresa.tradeName ?? empresa.legalName } : null,
            responsavel: d ? { id: d, nome: crm.nomeDaConta(d) } : null,
            proximaAtividade: null,
            oportunidadesAbertas: abertas?.quantidade ?? 0,
            valorEmPipeline: abertas ? abertas.valor : null,
          },
        };
      }),
      total: achados.length,
      totalSemFiltro: base.filter(naVisao.todos).length,
      contagens: Object.fromEntries(VISOES.map((v) => [v, filtrados.filter(naVisao[v]).length])),
      proximoCursor: achados.length > f.limite ? String(f.limite) : null,
    };
  }

  /** The company's customer companies, searched by legal or trade name, CNPJ (with or without its marks) or domain. */
  listarOrganizacoes(companyId: string, termo: string, limite: number, crm: DoCrm) {
    const t = semAcento(termo.trim());
    const cnpj = termo.toUpperCase().replace(/[^0-9A-Z]/g, '');
    const achadas = this.organizacoes.filter(
      (o) =>
        o.companyId === companyId &&
        !o.archivedAt &&
        (!t || [o.legalName, o.tradeName, o.domain].some((x) => x && semAcento(x).includes(t)) || (cnpj.length >= 2 && !!o.cnpj?.includes(cnpj))),
    );
    return {
      itens: achadas.slice(0, limite).map(({ companyId: _c, contatos, ownerUserId, archivedAt, ...o }) => {
        const deals = contatos.map((c) => crm.abertas.get(c.customerId)).filter((d) => d !== undefined);
        return {
          ...o,
          archivedAt: archivedAt === null ? null : iso(archivedAt),
          owner: ownerUserId ? { name: crm.nomeDaConta(ownerUserId) } : null,
          contatos: contatos.length,
          oportunidadesAbertas: deals.reduce((n, d) => n + d.quantidade, 0),
          valorEmPipeline: deals.length ? deals.reduce((n, d) => n + d.valor, 0) : null,
        };
      }),
      total: achadas.length,
    };
  }

  /** One customer company with its buying committee; `oportunidades` are the CRM's deals that name it. */
  organizacao(pessoa: Pessoa, companyId: string, id: string, crm: DoCrm, oportunidades: unknown[]) {
    const o = this.organizacoes.find((x) => x.id === id && x.companyId === companyId);
    if (!o) throw naoEncontrado('Empresa cliente não encontrada.');
    const visiveis = new Set(this.visiveis(pessoa, companyId).map((r) => r.id));
    const { companyId: _c, ownerUserId, archivedAt, contatos, ...campos } = o;
    return {
      ...campos,
      archivedAt: archivedAt === null ? null : iso(archivedAt),
      owner: ownerUserId ? { name: crm.nomeDaConta(ownerUserId) } : null,
      contatos: contatos.filter((c) => visiveis.has(c.customerId)).map((c) => ({ ...c, customer: { name: this.registros.get(c.customerId)?.base.nome ?? null } })),
      opportunities: oportunidades,
    };
  }

  private empresaDoCliente(r: Registro) {
    return this.organizacoes.find((o) => o.companyId === r.companyId && !o.archivedAt && o.contatos.some((c) => c.customerId === r.id)) ?? null;
  }

  /** The commercial owner: the record's own, else whoever holds the newest conversation. */
  private donoDe(r: Registro): string | null {
    return r.ownerUserId ?? this.conversasDe(r)[0]?.userId ?? null;
  }

  /** The CRM side of one customer: owner, company and role, deals, health and the latest conversation. */
  resumoDoCrm(pessoa: Pessoa, companyId: string, id: string, nomeDaConta: (id: string) => string | null, negocios: NegocioDoCliente[], agenda: AgendaDoCliente) {
    const r = this.alcancar(pessoa, companyId, id);
    const conversas = this.conversasDe(r);
    const org = this.empresaDoCliente(r);
    const contato = org?.contatos.find((c) => c.customerId === r.id) ?? null;
    const dono = this.donoDe(r);
    const abertas = negocios.filter((n) => n.status === 'open' || n.status === 'on_hold');
    const ganhas = negocios.filter((n) => n.status === 'won');
    const soma = (l: NegocioDoCliente[]) => l.reduce((t, n) => t + (n.estimatedValue ?? 0), 0);
    const ultimo = this.ultimoContato(r, conversas);
    const fatores = [
      ...(ultimo === null || this.agora() - ultimo > DIAS_SEM_INTERACAO * D ? [{ rotulo: 'Sem interação nos últimos 30 dias', efeito: -20 }] : [{ rotulo: 'Conversa recente', efeito: 10 }]),
      ...(abertas.length ? [{ rotulo: 'Oportunidade em andamento', efeito: 15 }] : []),
      agenda.vencidas > 0
        ? { rotulo: agenda.vencidas === 1 ? 'Uma atividade vencida' : `${agenda.vencidas} atividades vencidas`, efeito: -15 }
        : agenda.proxima
          ? { rotulo: 'Próxima atividade agendada', efeito: 5 }
          : { rotulo: 'Sem próxima atividade agendada', efeito: -10 },
      ...(r.isVip ? [{ rotulo: 'Cliente VIP', efeito: 5 }] : []),
    ];
    const score = Math.max(0, Math.min(100, 60 + fatores.reduce((t, f) => t + f.efeito, 0)));
    return {
      origem: conversas[0]?.channel ?? null,
      ultimaConversa: conversas[0] ? { id: conversas[0].id, status: conversas[0].status, lastMessageAt: iso(conversas[0].lastMessageAt ?? conversas[0].updatedAt) } : null,
      saude: { score, nivel: score >= 70 ? 'saudavel' : score >= 40 ? 'atencao' : 'risco', fatores },
      cliente: {
        crmStatus: r.crmStatus,
        organizationId: org?.id ?? null,
        organization: org ? { id: org.id, tradeName: org.tradeName, legalName: org.legalName } : null,
        email: typeof r.metadata.email === 'string' ? r.metadata.email : null,
        ownerUserId: dono,
        owner: dono ? { name: nomeDaConta(dono) } : null,
      },
      papel: contato ? { jobTitle: contato.jobTitle, buyingRole: contato.buyingRole } : null,
      pipeline: {
        abertas: abertas.map((n) => ({ id: n.id, name: n.name, pipelineStage: { name: n.etapa }, estimatedValue: n.estimatedValue })),
        ganhas: ganhas.length,
        valorGanho: soma(ganhas),
        valorEmPipeline: soma(abertas),
      },
      vendasRegistradas: { quantidade: 0, totalCentavos: 0 },
      proximaAtividade: agenda.proxima,
      produtos: [],
    };
  }

  /**
   * The CRM update. Moving the owner needs `portfolio.transfer`, except that one who may edit customers
   * takes an unowned customer for themself; the other fields need `customer.edit`.
   */
  atualizarNoCrm(pessoa: Pessoa, companyId: string, id: string, campos: z.infer<typeof AtualizacaoNoCrm>, pode: Record<string, boolean>, ehDaEmpresa: (contaId: string) => boolean) {
    const r = this.alcancar(pessoa, companyId, id);
    const { ownerUserId, organizationId, email, crmStatus, isVip } = campos;
    if (ownerUserId !== undefined) {
      const assumir = pode['customer.edit'] === true && this.donoDe(r) === null && ownerUserId === pessoa.id;
      if (!pode['portfolio.transfer'] && !assumir) throw proibido();
      if (!ehDaEmpresa(ownerUserId)) throw invalido('Escolha o novo responsável.');
    }
    const resto = [organizationId, email, crmStatus, isVip].some((v) => v !== undefined);
    if (resto && !pode['customer.edit']) throw proibido();
    if (crmStatus !== undefined && r.crmStatus === 'archived') throw invalido('Cliente arquivado: a situação não muda por aqui.');
    if (organizationId) {
      const destino = this.organizacoes.find((o) => o.id === organizationId && o.companyId === companyId && !o.archivedAt);
      if (!destino) throw invalido('Empresa cliente não encontrada.');
    }
    const em = this.agora();
    if (ownerUserId !== undefined && ownerUserId !== this.donoDe(r)) r.historico.push({ titulo: ownerUserId === pessoa.id && this.donoDe(r) === null ? 'Cliente assumido' : 'Cliente transferido', para: ownerUserId, em });
    if (ownerUserId !== undefined) r.ownerUserId = ownerUserId;
    if (email !== undefined) r.metadata.email = email;
    if (crmStatus !== undefined) r.crmStatus = crmStatus;
    if (isVip !== undefined) r.isVip = isVip;
    if (organizationId !== undefined) {
      const atual = this.empresaDoCliente(r);
      if (atual?.id !== organizationId) {
        const contato = atual?.contatos.find((c) => c.customerId === r.id);
        for (const o of this.organizacoes) o.contatos = o.contatos.filter((c) => c.customerId !== r.id);
        const destino = this.organizacoes.find((o) => o.id === organizationId);
        destino?.contatos.push(contato ?? { customerId: r.id, jobTitle: null, department: null, buyingRole: 'other', influence: 3, isDecisionMaker: false });
      }
    }
    return this.publico(r, pessoa);
  }

  /** The customer's history, newest first: conversations, deals and CRM changes, by group. */
  linhaDoTempoDoCrm(pessoa: Pessoa, companyId: string, id: string, filtro: (typeof GRUPOS_DA_LINHA)[number], negocios: NegocioDoCliente[], nomeDaConta: (id: string) => string | null, notas: { body: string; em: number; autor: string | null }[] = [], doCrm: EntradaDoCrm[] = []) {
    const r = this.alcancar(pessoa, companyId, id);
    const entradas = [
      ...this.conversasDe(r).map((c) => ({
        grupo: 'conversas', tipo: 'conversa', titulo: c.status === 'open' ? 'Conversa aberta' : 'Conversa encerrada', detalhe: c.channel, quando: c.startedAt, ref: { entidade: 'conversation', id: c.id },
      })),
      ...negocios.map((n) => ({
        grupo: 'crm', tipo: 'oportunidade', titulo: n.name, detalhe: n.etapa, quando: n.createdAt ? Date.parse(n.createdAt) : r.createdAt, ref: { entidade: 'opportunity', id: n.id },
      })),
      ...r.historico.map((h) => ({ grupo: 'crm', tipo: 'cliente', titulo: h.titulo, detalhe: nomeDaConta(h.para), quando: h.em, ref: null })),
      ...notas.map((n) => ({ grupo: 'crm', tipo: 'nota', titulo: n.autor ? `Nota interna · ${n.autor}` : 'Nota interna', detalhe: n.body, quando: n.em, ref: null })),
      ...doCrm,
      { grupo: 'sistema', tipo: 'cadastro', titulo: 'Cliente cadastrado', detalhe: null, quando: r.createdAt, ref: null },
    ];
    return entradas
      .filter((e) => filtro === 'todos' || e.grupo === filtro)
      .sort((a, b) => b.quando - a.quando)
      .map((e) => ({ ...e, quando: iso(e.quando) }));
  }

  // ---- writing -------------------------------------------------------------------------------

  /** The stored phone of a write, refusing what cannot be a number and a number another customer has. */
  private telefoneNovo(companyId: string, texto: string | null | undefined, exceto: string | null): string | null {
    this.sincronizar();
    const t = normalizarTelefone(texto);
    if (t === 'invalido') throw invalido('Telefone inválido.');
    if (t) {
      const outro = [...this.registros.values()].find((r) => r.companyId === companyId && r.id !== exceto && digitosDoTelefone(this.telefoneGuardado(r)) === t.slice(1));
      if (outro) throw new ErroApi(409, `Já existe um contato com este celular: ${outro.base.nome ?? t}.`, 'TELEFONE_DUPLICADO');
    }
    return t;
  }

  criar(pessoa: Pessoa, companyId: string, campos: CamposDoContato) {
    if (this.conversas.telefoneMascarado(pessoa, companyId)) throw new ErroApi(403, 'Telefone protegido para o seu perfil.', 'TELEFONE_PROTEGIDO');
    const telefone = this.telefoneNovo(companyId, campos.phoneNumber, null);
    if (!telefone) throw invalido('Celular é obrigatório.');
    const id = `cli-novo-${this.proximo++}`;
    const r = this.novo(id, companyId, { nome: null, telefone, avatarUrl: null }, false, this.agora());
    this.registros.set(id, r);
    this.aplicar(r, campos);
    return this.publico(r, pessoa);
  }

  atualizar(pessoa: Pessoa, companyId: string, id: string, campos: CamposDoContato) {
    const r = this.alcancar(pessoa, companyId, id);
    const mexeNoTelefone = campos.phoneNumber !== undefined || campos.landline !== undefined;
    if (mexeNoTelefone && this.conversas.telefoneMascarado(pessoa, companyId)) throw new ErroApi(403, 'Telefone protegido para o seu perfil.', 'TELEFONE_PROTEGIDO');
    if (campos.phoneNumber !== undefined) {
      const telefone = this.telefoneNovo(companyId, campos.phoneNumber, id);
      if (!telefone) throw invalido('Celular é obrigatório.');
      r.base.telefone = r.daConversa ? telefone.slice(1) : telefone;
    }
    this.aplicar(r, campos);
    return this.publico(r, pessoa);
  }

  private aplicar(r: Registro, { name, phoneNumber: _p, isVip, avatarUrl, landline, ...resto }: CamposDoContato) {
    if (name !== undefined) r.base.nome = name?.trim() || null;
    if (isVip !== undefined) r.isVip = isVip;
    if (avatarUrl !== undefined) {
      if (avatarUrl && !/^(https:|data:image\/(jpeg|png|webp);base64,)/.test(avatarUrl)) throw invalido('Foto inválida.');
      r.base.avatarUrl = avatarUrl || null;
    }
    if (landline !== undefined) {
      const fixo = normalizarTelefone(landline);
      if (fixo === 'invalido') throw invalido('Telefone fixo inválido.');
      r.metadata.landline = fixo;
    }
    for (const k of METADADOS) {
      const v = (resto as Record<string, unknown>)[k];
      if (v !== undefined) r.metadata[k] = v === '' ? null : v;
    }
  }

  excluir(pessoa: Pessoa, companyId: string, id: string): void {
    const r = this.alcancar(pessoa, companyId, id);
    if (this.conversasDe(r).length) throw new ErroApi(409, 'Este contato tem conversas; exclua-as antes.', 'CLIENTE_COM_CONVERSAS');
    this.registros.delete(id);
  }

  // ---- custom data ---------------------------------------------------------------------------

  camposAtivos(companyId: string) {
    return this.campos.filter((c) => c.companyId === companyId).map(({ companyId: _c, podeEditar: _p, ...c }) => c);
  }

  ficha(pessoa: Pessoa, companyId: string, id: string) {
    const r = this.alcancar(pessoa, companyId, id);
    return {
      campos: this.campos
        .filter((c) => c.companyId === companyId)
        .map((c) => {
          const v = r.dados.get(c.chave);
          return {
            campoId: c.id, chave: c.chave, rotulo: c.rotulo, tipo: c.tipo, opcoes: c.opcoes, podeEditar: c.podeEditar,
            valor: v?.valor ?? null,
            texto: v ? this.texto(c, v.valor) : null,
            revisao: v?.revisao ?? null,
            atualizadoEm: v ? iso(v.atualizadoEm) : null,
            origem: v?.origem ?? null,
            autorNome: v?.autorNome ?? null,
          };
        }),
    };
  }

  private texto(c: Campo, v: unknown): string | null {
    if (vazio(v)) return null;
    if (c.tipo === 'sim_nao') return v ? 'Sim' : 'Não';
    if (c.tipo === 'selecao_unica' || c.tipo === 'selecao_multipla') return (Array.isArray(v) ? v : [v]).map((id) => c.opcoes.find((o) => o.id === id)?.rotulo ?? String(id)).join(', ');
    return String(v);
  }

  /** Each value is written only over the revision it was read at; a stale one is refused with its reason. */
  gravarDados(pessoa: Pessoa, companyId: string, id: string, { campos }: z.infer<typeof GravacaoDeDados>, autorNome = pessoa.name) {
    const r = this.alcancar(pessoa, companyId, id);
    const gravados: string[] = [];
    const recusados: { chave: string; motivo: string }[] = [];
    for (const { chave, valor, revisao } of campos) {
      const campo = this.campos.find((c) => c.companyId === companyId && c.chave === chave);
      const atual = r.dados.get(chave);
      if (!campo) recusados.push({ chave, motivo: 'Campo desconhecido.' });
      else if (!campo.podeEditar) recusados.push({ chave, motivo: 'Este campo não pode ser editado.' });
      else if ((atual?.revisao ?? undefined) !== revisao) recusados.push({ chave, motivo: 'Outra pessoa alterou este campo. Recarregue para ver o valor atual.' });
      else if (!this.valorValido(campo, valor)) recusados.push({ chave, motivo: 'Valor inválido para este campo.' });
      else {
        r.dados.set(chave, { valor: vazio(valor) ? null : valor, revisao: (atual?.revisao ?? 0) + 1, atualizadoEm: this.agora(), origem: 'manual', autorNome });
        gravados.push(chave);
      }
    }
    return { gravados, recusados };
  }

  private valorValido(c: Campo, v: unknown): boolean {
    if (vazio(v)) return true;
    const ativa = (x: unknown) => c.opcoes.some((o) => o.id === x && o.ativa);
    switch (c.tipo) {
      case 'sim_nao': return typeof v === 'boolean';
      case 'numero': case 'monetario': return !Number.isNaN(numeroPtBr(v));
      case 'data': return dataPtBr(v) !== null;
      case 'selecao_unica': return ativa(v);
      case 'selecao_multipla': return Array.isArray(v) && v.every(ativa);
      case 'email': return typeof v === 'string' && z.email().safeParse(v).success;
      case 'url': return typeof v === 'string' && /^https?:\/\//.test(v);
      default: return typeof v === 'string' && v.length <= 4000;
    }
  }

  // ---- tags ----------------------------------------------------------------------------------

  etiquetas(pessoa: Pessoa, companyId: string, id: string) {
    return this.etiquetasDe(this.alcancar(pessoa, companyId, id));
  }

  etiquetar(pessoa: Pessoa, companyId: string, id: string, etiquetaId: string) {
    const r = this.alcancar(pessoa, companyId, id);
    if (!this.etiquetasAtivas(companyId).some((e) => e.id === etiquetaId)) throw invalido('Etiqueta inexistente ou indisponível para clientes.');
    if (!r.etiquetas.includes(etiquetaId)) r.etiquetas = [...r.etiquetas, etiquetaId];
    return this.etiquetasDe(r);
  }

  desetiquetar(pessoa: Pessoa, companyId: string, id: string, etiquetaId: string): void {
    const r = this.alcancar(pessoa, companyId, id);
    r.etiquetas = r.etiquetas.filter((x) => x !== etiquetaId);
  }

  // ---- the record's side reads ---------------------------------------------------------------

  conversasDoCliente(pessoa: Pessoa, companyId: string, id: string) {
    const r = this.alcancar(pessoa, companyId, id);
    const alcancadas = new Set(this.conversas.alcancaveis(pessoa, companyId).map(({ c }) => c.id));
    return this.conversasDe(r).filter((c) => alcancadas.has(c.id)).map((c) => ({ id: c.id, channel: c.channel, status: c.status, updatedAt: iso(c.updatedAt) }));
  }

  contexto(pessoa: Pessoa, companyId: string, id: string) {
    return {
      proximaAtividade: null,
      atividadesVencidas: 0,
      conversas: { fonte: 'Conversas', itens: this.conversasDoCliente(pessoa, companyId, id).slice(0, 3) },
    };
  }

  memorias(pessoa: Pessoa, companyId: string, id: string) {
    const r = this.alcancar(pessoa, companyId, id);
    return r.memorias.map((m, i) => ({ id: `${id}-mem-${i + 1}`, content: m.conteudo, createdAt: iso(m.em) }));
  }

  linhaDoTempo(pessoa: Pessoa, companyId: string, id: string) {
    const r = this.alcancar(pessoa, companyId, id);
    const itens = [{ id: `${id}-criado`, type: 'customer', title: 'Contato cadastrado', occurredAt: iso(r.createdAt), value: null }];
    for (const c of this.conversasDe(r)) itens.push({ id: `${c.id}-inicio`, type: 'conversation', title: 'Conversa iniciada', occurredAt: iso(c.startedAt), value: null });
    return itens.sort((a, b) => (b.occurredAt ?? '').localeCompare(a.occurredAt ?? ''));
  }

  // ---- imports -------------------------------------------------------------------------------

  /** The company's customers by the digits of their stored phone: read once per batch, not once per row. */
  idsPorTelefone(companyId: string): Map<string, string> {
    this.sincronizar();
    const ids = new Map<string, string>();
    for (const r of this.registros.values()) if (r.companyId === companyId) ids.set(digitosDoTelefone(this.telefoneGuardado(r)), r.id);
    return ids;
  }

  /** An imported customer's owner; `soSemDono` leaves one who already has an owner as they are. */
  darDono(pessoa: Pessoa, companyId: string, id: string, userId: string, soSemDono: boolean): void {
    const r = this.alcancar(pessoa, companyId, id);
    const atual = this.donoDe(r);
    if (atual === userId || (soSemDono && atual !== null)) return;
    r.historico.push({ titulo: 'Cliente transferido', para: userId, em: this.agora() });
    r.ownerUserId = userId;
  }

  // ---- hooks ---------------------------------------------------------------------------------

  paraTeste(id: string) {
    this.sincronizar();
    const r = this.registros.get(id);
    if (!r) throw naoEncontrado('Cliente não encontrado.');
    return {
      id: r.id, companyId: r.companyId, name: r.base.nome, phoneNumber: this.telefoneGuardado(r), metadata: r.metadata, isVip: r.isVip, etiquetas: r.etiquetas,
      dados: Object.fromEntries(r.dados),
    };
  }

  porTelefone(digitos: string) {
    this.sincronizar();
    return [...this.registros.values()].filter((r) => digitosDoTelefone(this.telefoneGuardado(r)) === digitos).map((r) => this.paraTeste(r.id));
  }

  /** A colleague's write: the value moves on a revision, so the client's copy becomes stale. */
  gravarComoColega(id: string, chave: string, valor: unknown) {
    const r = this.registros.get(id);
    if (!r) throw naoEncontrado('Cliente não encontrado.');
    const atual = r.dados.get(chave);
    r.dados.set(chave, { valor, revisao: (atual?.revisao ?? 0) + 1, atualizadoEm: this.agora(), origem: 'manual', autorNome: 'Bruno Carvalho' });
    return { revisao: r.dados.get(chave)!.revisao };
  }
}
