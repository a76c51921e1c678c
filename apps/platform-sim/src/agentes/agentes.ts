// The companies' AI agents: records in each company's manual order, switching with the guaranteed-mode
// rules, executions and bulk deletion.
import { achadosAoSalvar, lerFluxo } from '@vorlane/fluxo';
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';

/** An answer the agent produced. */
export interface Execucao {
  id: string;
  createdAt: string;
  channel: string;
  status: string;
  latencyMs: number | null;
  totalTokens: number | null;
  conversationId: string | null;
}

export interface Dependencia {
  quantidade: number;
  rotulo: string;
}

export interface RegistroDoAgente {
  empresa: string;
  /** WhatsApp numbers the agent serves. */
  numeros: string[];
  execucoes: Execucao[];
  dependencias: Dependencia[];
  /** Why it cannot be deleted now, or null. */
  bloqueio: string | null;
  /** The record as the platform answers it, unknown fields included. */
  campos: Record<string, unknown> & { id: string; status: string };
}

// Fields the platform keeps for itself: a body cannot set them.
const SO_LEITURA = ['id', 'status', 'createdAt', 'updatedAt', '_count', 'whatsappConnection', 'confirmarModoGarantido'];

export const CONFIRMACAO = 'CONFIRMACAO_DO_MODO_GARANTIDO';
const pedirConfirmacao = () =>
  new ErroApi(409, 'Confirme que o agente vai responder exatamente conforme o fluxo antes de ativá-lo no modo garantido.', CONFIRMACAO, 'code');

const modo = (campos: Record<string, unknown>) => (campos.modoDoFluxo === 'garantido' ? 'garantido' : 'roteiro');

/** A flow that fails the guaranteed-mode check never goes live: 422 with its first finding. */
function conferirModoGarantido(flow: unknown): void {
  const [primeiro] = achadosAoSalvar(flow, 'garantido');
  if (primeiro) throw invalido(primeiro.texto, 'FLUXO_INVALIDO_NO_MODO_GARANTIDO');
}

export interface Dependencias {
  agora: () => number;
  /** Whether the company's WhatsApp connection is up now. */
  conectada: (empresa: string) => boolean;
  novoId: () => string;
}

export class Agentes {
  /** Every record in the manual order; each company sees its own, in this order. */
  private registros: RegistroDoAgente[] = [];

  constructor(private readonly d: Dependencias) {}

  semear(r: RegistroDoAgente): string {
    if (this.registros.some((x) => x.campos.id === r.campos.id)) throw invalido('Já existe um agente com esse id.');
    this.registros.push(r);
    return r.campos.id;
  }

  daEmpresa(empresa: string): RegistroDoAgente[] {
    return this.registros.filter((r) => r.empresa === empresa);
  }

  private doAgente(empresa: string, id: string): RegistroDoAgente {
    const r = this.registros.find((x) => x.campos.id === id);
    // Another company's agent does not exist for this one.
    if (!r || r.empresa !== empresa) throw naoEncontrado('Agente não encontrado.');
    return r;
  }

  publico(r: RegistroDoAgente): Record<string, unknown> {
    const conectado = r.numeros.length > 0 && this.d.conectada(r.empresa);
    return {
      ...r.campos,
      _count: { executionTraces: r.execucoes.length },
      whatsappConnection: { status: conectado ? 'connected' : 'disconnected' },
    };
  }

  listar(empresa: string) {
    return this.daEmpresa(empresa).map((r) => this.publico(r));
  }

  um(empresa: string, id: string) {
    return this.publico(this.doAgente(empresa, id));
  }

  criar(empresa: string, corpo: Record<string, unknown>) {
    const agora = new Date(this.d.agora()).toISOString();
    const campos = Object.fromEntries(Object.entries(corpo).filter(([k, v]) => !SO_LEITURA.includes(k) && v !== null && v !== ''));
    const r: RegistroDoAgente = {
      empresa,
      numeros: [],
      execucoes: [],
      dependencias: [],
      bloqueio: null,
      campos: { ...campos, flow: lerFluxo(campos.flow), id: this.d.novoId(), status: 'draft', createdAt: agora, updatedAt: agora },
    };
    this.registros.push(r);
    return this.publico(r);
  }

  atualizar(empresa: string, id: string, corpo: Record<string, unknown>) {
    const r = this.doAgente(empresa, id);
    const mudancas = Object.entries(corpo).filter(([k]) => !SO_LEITURA.includes(k));
    const depois: Record<string, unknown> = { ...r.campos };
    // null and "" clear a field: the person emptied it.
    for (const [k, v] of mudancas) {
      if (v === null || v === '') delete depois[k];
      else depois[k] = k === 'flow' ? lerFluxo(v) : v;
    }
    if (depois.flow === undefined) depois.flow = lerFluxo(undefined);
    const mudaFluxo = mudancas.some(([k]) => k === 'flow') && JSON.stringify(depois.flow) !== JSON.stringify(r.campos.flow);
    const passaAoGarantido = modo(depois) === 'garantido' && modo(r.campos) !== 'garantido';
    if (r.campos.status === 'active' && modo(depois) === 'garantido' && (mudaFluxo || passaAoGarantido)) {
      if (corpo.confirmarModoGarantido !== true) throw pedirConfirmacao();
      conferirModoGarantido(depois.flow);
    }
    r.campos = { ...depois, id: r.campos.id, status: r.campos.status, updatedAt: new Date(this.d.agora()).toISOString() } as RegistroDoAgente['campos'];
    return this.publico(r);
  }

  excluir(empresa: string, id: string): void {
    const r = this.doAgente(empresa, id);
    this.registros = this.registros.filter((x) => x !== r);
  }

  /** The company's agents in the given order; ids it leaves out follow in their old order. */
  reordenar(empresa: string, ids: readonly string[]) {
    const meus = this.daEmpresa(empresa);
    const desconhecido = ids.find((id) => !meus.some((r) => r.campos.id === id));
    if (desconhecido !== undefined) throw invalido(`Agente desconhecido na ordem: ${desconhecido}.`);
    if (new Set(ids).size !== ids.length) throw invalido('Um agente aparece mais de uma vez na ordem.');
    const nova = [...ids.map((id) => meus.find((r) => r.campos.id === id)!), ...meus.filter((r) => !ids.includes(r.campos.id))];
    // The company's places in the whole list are kept; only who sits in them changes.
    let i = 0;
    this.registros = this.registros.map((r) => (r.empresa === empresa ? nova[i++]! : r));
    return this.listar(empresa);
  }

  ativar(empresa: string, id: string, confirmado: boolean) {
    const r = this.doAgente(empresa, id);
    if (r.campos.status !== 'active' && modo(r.campos) === 'garantido') {
      if (!confirmado) throw pedirConfirmacao();
      conferirModoGarantido(r.campos.flow);
    }
    return this.mudarStatus(r, 'active');
  }

  desativar(empresa: string, id: string) {
    return this.mudarStatus(this.doAgente(empresa, id), 'paused');
  }

  private mudarStatus(r: RegistroDoAgente, status: 'active' | 'paused') {
    if (r.campos.status !== status) r.campos = { ...r.campos, status, updatedAt: new Date(this.d.agora()).toISOString() };
    return this.publico(r);
  }

  execucoes(empresa: string, id: string, conversationId: string | null) {
    const r = this.doAgente(empresa, id);
    return r.execucoes
      .filter((x) => conversationId === null || x.conversationId === conversationId)
      .toSorted((a, b) => Date.parse(b.createdAt) - Date.parse(a.createdAt))
      .map(({ conversationId: _c, ...x }) => x);
  }

  acrescentarExecucoes(empresa: string, id: string, itens: Execucao[]): number {
    const r = this.doAgente(empresa, id);
    r.execucoes.push(...itens);
    return r.execucoes.length;
  }

  /** Why this id cannot be deleted now: unknown for the company, or its block. */
  private motivo(empresa: string, id: string): { r: RegistroDoAgente | null; motivo: string | null } {
    const r = this.registros.find((x) => x.campos.id === id && x.empresa === empresa) ?? null;
    if (!r) return { r, motivo: 'Agente não encontrado.' };
    return { r, motivo: r.bloqueio };
  }

  previaDeExclusao(empresa: string, ids: readonly string[]) {
    const itens = ids.map((id) => {
      const { r, motivo } = this.motivo(empresa, id);
      return { id, rotulo: typeof r?.campos.name === 'string' ? r.campos.name : null, elegivel: motivo === null, dependencias: r?.dependencias ?? [], motivo };
    });
    const elegiveis = itens.filter((i) => i.elegivel).length;
    return {
      recurso: 'agentes',
      aviso: 'Cada agente excluído deixa de atender na hora, e o fluxo e a configuração dele não podem ser recuperados.',
      elegiveis,
      bloqueados: itens.length - elegiveis,
      itens,
    };
  }

  excluirEmMassa(empresa: string, ids: readonly string[]) {
    const itens = ids.map((id, n) => {
      const { r, motivo } = this.motivo(empresa, id);
      const rotulo = typeof r?.campos.name === 'string' ? r.campos.name : null;
      if (!r || motivo) return { id: `item-${n + 1}`, recursoId: id, rotulo, situacao: 'bloqueado', motivo };
      this.registros = this.registros.filter((x) => x !== r);
      return { id: `item-${n + 1}`, recursoId: id, rotulo, situacao: 'excluido', motivo: null };
    });
    const conta = (s: string) => itens.filter((i) => i.situacao === s).length;
    return { excluidos: conta('excluido'), bloqueados: conta('bloqueado'), falhos: 0, cancelados: 0, itens };
  }
}
