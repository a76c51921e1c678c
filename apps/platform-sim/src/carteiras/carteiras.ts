// Customer portfolios per company: who may add to which, and adding many customers at once, each on its
// own. A portfolio only groups customers; nothing of theirs is copied.
import { z } from 'zod';
import type { Clientes } from '../clientes/clientes.js';
import type { Pessoa } from '../conversas/modelo.js';
import type { Capacidades } from '../crm/crm.js';
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';

export interface Carteira {
  id: string;
  companyId: string;
  nome: string;
  donoId: string;
  clienteIds: string[];
  /** Most customers it takes; null for no limit. */
  limite: number | null;
  ativa: boolean;
  /** Accounts besides the owner that may add customers. */
  editores: string[];
}

/** Who asks, with their company and CRM capabilities. */
export interface Quem {
  pessoa: Pessoa;
  companyId: string;
  capacidades: Capacidades;
}

const ids = z.array(z.string().min(1).max(200)).max(500, 'Selecione até 500 clientes.');
export const BuscaDeCarteiras = z.object({
  q: z.string().trim().max(200).default(''),
  cursor: z.string().regex(/^\d{1,6}$/, 'Cursor inválido.').optional(),
  limit: z.coerce.number().int().min(1).max(50).default(20),
});
export const Adicao = z.object({ customerIds: ids.min(1, 'Selecione de 1 a 500 clientes.'), origem: z.enum(['clientes']).default('clientes') });
export const NovaCarteira = z.object({ nome: z.string().trim().min(1, 'Dê um nome à carteira.').max(80, 'Use até 80 caracteres no nome.'), customerIds: ids.default([]) });

const semPermissao = () => new ErroApi(403, 'Você não tem permissão para usar carteiras de clientes.', 'SEM_PERMISSAO');
const semAcesso = () => new ErroApi(403, 'Você não pode adicionar clientes a esta carteira.', 'SEM_PERMISSAO');
const comparavel = (t: string) => t.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();

export class Carteiras {
  private sequencia = 0;

  constructor(
    private readonly lista: Carteira[],
    private readonly clientes: Clientes,
    private readonly nomeDaConta: (id: string) => string | null,
  ) {}

  /** Having a portfolio at all needs `portfolio.view_own`. */
  private exigir(q: Quem) {
    if (q.capacidades.escopo === 'nenhum' || !q.capacidades.pode['portfolio.view_own']) throw semPermissao();
  }

  /** Management adds to any active portfolio of the company; others to their own and to those shared for editing. */
  private podeAdicionar(q: Quem, c: Carteira) {
    return c.ativa && c.companyId === q.companyId && (c.donoId === q.pessoa.id || c.editores.includes(q.pessoa.id) || q.capacidades.escopo === 'tudo');
  }

  /** The active portfolios holding the customer that the person reaches; none without `portfolio.view_own`. */
  doCliente(q: Quem, customerId: string) {
    if (q.capacidades.escopo === 'nenhum' || !q.capacidades.pode['portfolio.view_own']) return [];
    return this.lista
      .filter((c) => c.clienteIds.includes(customerId) && this.podeAdicionar(q, c))
      .sort((a, b) => a.nome.localeCompare(b.nome, 'pt-BR'))
      .map((c) => ({ id: c.id, nome: c.nome }));
  }

  private publica(q: Quem, c: Carteira) {
    const minha = c.donoId === q.pessoa.id;
    return { id: c.id, nome: c.nome, minha, dono: { nome: this.nomeDaConta(c.donoId) }, totalClientes: c.clienteIds.length, ativa: c.ativa };
  }

  ondePossoAdicionar(q: Quem, { q: termo, cursor, limit }: z.infer<typeof BuscaDeCarteiras>) {
    this.exigir(q);
    const busca = comparavel(termo);
    const achadas = this.lista
      .filter((c) => this.podeAdicionar(q, c) && comparavel(c.nome).includes(busca))
      .sort((a, b) => Number(b.donoId === q.pessoa.id) - Number(a.donoId === q.pessoa.id) || a.nome.localeCompare(b.nome, 'pt-BR'));
    const inicio = Number(cursor ?? 0);
    const fim = inicio + limit;
    return { itens: achadas.slice(inicio, fim).map((c) => this.publica(q, c)), total: achadas.length, proximoCursor: fim < achadas.length ? String(fim) : null };
  }

  /** One the person may add to; another company's is as absent as a missing one. */
  private paraAdicionar(q: Quem, id: string): Carteira {
    this.exigir(q);
    const c = this.lista.find((x) => x.id === id && x.companyId === q.companyId);
    if (!c) throw naoEncontrado('Carteira não encontrada.');
    if (!c.ativa) throw invalido('Esta carteira está arquivada; escolha uma ativa.', 'CARTEIRA_ARQUIVADA');
    if (!this.podeAdicionar(q, c)) throw semAcesso();
    return c;
  }

  um(q: Quem, id: string) {
    const c = this.paraAdicionar(q, id);
    return { ...this.publica(q, c), limite: c.limite, clientes: c.clienteIds };
  }

  /** Each customer on its own: one already in is counted, never added twice, so a repeat is safe. */
  adicionar(q: Quem, id: string, customerIds: readonly string[]) {
    return this.incluir(q, this.paraAdicionar(q, id), customerIds);
  }

  private incluir(q: Quem, c: Carteira, customerIds: readonly string[]) {
    const r = { adicionados: 0, jaIncluidos: 0, semVaga: 0, falhas: [] as { customerId: string; motivo: string }[] };
    for (const customerId of new Set(customerIds)) {
      let cliente;
      try {
        cliente = this.clientes.um(q.pessoa, q.companyId, customerId);
      } catch (e) {
        r.falhas.push({ customerId, motivo: e instanceof ErroApi ? e.message : 'falha' });
        continue;
      }
      if (c.clienteIds.includes(customerId)) r.jaIncluidos++;
      else if (cliente.metadata.blocked === true) r.falhas.push({ customerId, motivo: 'Contato bloqueado.' });
      else if (c.limite !== null && c.clienteIds.length >= c.limite) r.semVaga++;
      else {
        c.clienteIds.push(customerId);
        r.adicionados++;
      }
    }
    return r;
  }

  /** A new portfolio of the person's own, with the customers chosen (those out of reach left out). */
  criar(q: Quem, { nome, customerIds }: z.infer<typeof NovaCarteira>) {
    this.exigir(q);
    const c: Carteira = { id: `cart-nova-${++this.sequencia}`, companyId: q.companyId, nome, donoId: q.pessoa.id, clienteIds: [], limite: null, ativa: true, editores: [] };
    this.lista.push(c);
    const adicao = this.incluir(q, c, customerIds);
    return { ...this.publica(q, c), adicao };
  }

  paraTeste(id: string) {
    const c = this.lista.find((x) => x.id === id);
    if (!c) throw naoEncontrado('Carteira não encontrada.');
    return c;
  }
}
