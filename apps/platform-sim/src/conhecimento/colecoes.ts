// The company's library collections, as a consumer (an agent) sees them: the active ones a page at a time,
// and each agent's choice with a revision that rises per save, so a stale save is refused.
import { ErroApi, invalido } from '../http/erros.js';

export interface Colecao {
  id: string;
  empresa: string;
  nome: string;
  visibilidade: 'empresa' | 'pessoal';
  /** The person a personal collection belongs to. */
  dono: string | null;
  status: 'ativa' | 'arquivada';
}

export type Modo = 'priorizar' | 'somente';

interface Consumo {
  modo: Modo;
  colecoes: string[];
  revisao: number;
}

export const TAMANHO_DA_PAGINA = 20;

export class Colecoes {
  private readonly colecoes: Colecao[] = [];
  private readonly consumos = new Map<string, Consumo>();

  acrescentar(c: Colecao): void {
    this.colecoes.push(c);
  }

  /** The active collections a person can see: the company's and their own personal ones. */
  ativas(empresa: string, pessoa: string, cursor: string | null) {
    const visiveis = this.colecoes.filter((c) => c.empresa === empresa && c.status === 'ativa' && (c.visibilidade === 'empresa' || c.dono === pessoa));
    const inicio = cursor === null ? 0 : Math.max(0, visiveis.findIndex((c) => c.id === cursor) + 1);
    const pagina = visiveis.slice(inicio, inicio + TAMANHO_DA_PAGINA);
    const proximo = inicio + TAMANHO_DA_PAGINA < visiveis.length ? pagina.at(-1)!.id : null;
    return { itens: pagina.map(({ id, nome, visibilidade }) => ({ id, nome, visibilidade })), proximoCursor: proximo };
  }

  private consumo(agente: string): Consumo {
    return this.consumos.get(agente) ?? { modo: 'priorizar', colecoes: [], revisao: 0 };
  }

  doAgente(agente: string) {
    const c = this.consumo(agente);
    return { tipo: 'agente', id: agente, modo: c.modo, colecoes: c.colecoes.map((id) => ({ id })), revisao: c.revisao };
  }

  /** An agent is shared by the whole company: only company collections, active or already chosen, are accepted. */
  salvar(empresa: string, agente: string, pedido: { modo: Modo; colecaoIds: string[]; revisao: number }) {
    const atual = this.consumo(agente);
    if (pedido.revisao !== atual.revisao) throw new ErroApi(409, 'Outra pessoa alterou esta configuração.', 'REVISAO_DESATUALIZADA');
    const ids = [...new Set(pedido.colecaoIds)];
    for (const id of ids) {
      const c = this.colecoes.find((x) => x.id === id && x.empresa === empresa);
      if (!c) throw invalido('Coleção não encontrada.');
      if (c.visibilidade !== 'empresa') throw invalido('Um consumidor compartilhado só usa coleções da empresa.');
      if (c.status !== 'ativa' && !atual.colecoes.includes(id)) throw invalido('Coleção arquivada.');
    }
    this.consumos.set(agente, { modo: pedido.modo, colecoes: ids, revisao: atual.revisao + 1 });
    return { configurado: ids.length > 0, modo: pedido.modo };
  }

  /** Test hook: another person saved the same choice. */
  outraPessoaSalvou(agente: string): number {
    const c = this.consumo(agente);
    this.consumos.set(agente, { ...c, revisao: c.revisao + 1 });
    return c.revisao + 1;
  }
}

export function colecoesDaSemente(): Colecao[] {
  const aurora = (id: string, nome: string, extra: Partial<Colecao> = {}): Colecao => ({
    id,
    empresa: 'emp-aurora-moveis',
    nome,
    visibilidade: 'empresa',
    dono: null,
    status: 'ativa',
    ...extra,
  });
  return [
    aurora('col-aurora-catalogo', 'Catálogo 2027'),
    aurora('col-aurora-trocas', 'Política de trocas e garantia'),
    aurora('col-aurora-montagem', 'Guia de montagem'),
    aurora('col-aurora-ana', 'Anotações da Ana', { visibilidade: 'pessoal', dono: 'usr-ana-souza' }),
    aurora('col-aurora-antiga', 'Campanha de 2025', { status: 'arquivada' }),
  ];
}
