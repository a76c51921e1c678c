// Customers: the list's pages, the contact writes, custom data with revisions, the customer's tags and
// the record's side reads; hooks that show what is stored and write as a colleague would.
import { z } from 'zod';
import type { Autenticado } from '../autenticacao/autenticacao.js';
import type { Carteiras } from '../carteiras/carteiras.js';
import { conversas } from '../conversas/modulo.js';
import type { Crm } from '../crm/crm.js';
import type { ChaveDeModulo, Mundo } from '../mundo.js';
import { validar } from '../http/validar.js';
import { modulo, type Contexto } from '../modulo.js';
import { pessoaDe } from '../tempoReal/tempoReal.js';
import { clientesDeEscala } from './escala.js';
import { AtualizacaoNoCrm, CamposDoContato, Clientes, FiltroDaPagina, FiltroDoCrm, GravacaoDeDados, GRUPOS_DA_LINHA, type NegocioDoCliente } from './clientes.js';
import { ErroApi } from '../http/erros.js';

const eu = (ctx: Contexto) => {
  const quem = ctx.quem();
  return [pessoaDe(quem), quem.empresa.id] as const;
};
/**
 * The CRM's state by its name alone: the CRM module reads the customers through this one, so importing
 * it back would tie the two modules in a cycle. It is made by the CRM's own module, never here.
 */
const crm: ChaveDeModulo<Crm> = {
  nome: 'crm',
  criar: () => {
    throw new Error('o estado do CRM é feito pelo módulo do CRM');
  },
};

/** The portfolios' state by name, for the same reason: their module reads the customers through this one. */
const carteiras: ChaveDeModulo<Carteiras> = {
  nome: 'carteiras',
  criar: () => {
    throw new Error('o estado das carteiras é feito pelo módulo das carteiras');
  },
};

/** The portfolios holding the customer that the person reaches, by the CRM's rules for the role. */
function carteirasDe(mundo: Mundo, quem: Autenticado, customerId: string) {
  const { conta, vinculo, empresa } = quem;
  const capacidades = mundo.de(crm).capacidades({ id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa.id });
  return mundo.de(carteiras).doCliente({ pessoa: pessoaDe(quem), companyId: empresa.id, capacidades }, customerId);
}

/** The customer's open deals as the CRM lets the person see them (none without CRM access). */
function oportunidadesDe(mundo: Mundo, { conta, vinculo, empresa }: Autenticado, customerId: string) {
  try {
    const { itens } = mundo.de(crm).pagina({ id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa.id }, {
      status: ['open', 'on_hold'], ordem: 'recente', limite: 200,
    });
    return itens
      .filter((o) => o.customer.id === customerId)
      .map((o) => ({ id: o.id, name: o.name, estimatedValue: o.estimatedValue, stage: o.stage_.name, aiRead: null, confidence: o.probability }));
  } catch {
    return [];
  }
}

/** Every deal of the customer the person may see, any status. */
function negociosDe(mundo: Mundo, { conta, vinculo, empresa }: Autenticado, customerId: string): NegocioDoCliente[] {
  try {
    const { itens } = mundo.de(crm).pagina({ id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa.id }, {
      status: ['open', 'on_hold', 'won', 'lost'], ordem: 'recente', limite: 100_000,
    });
    return itens
      .filter((o) => o.customer.id === customerId)
      .map((o) => ({ id: o.id, name: o.name, status: o.status, etapa: o.stage_.name, estimatedValue: o.estimatedValue, createdAt: o.createdAt }));
  } catch {
    return []; // without `opportunity.view` the person sees no deals
  }
}

/** The person's CRM capabilities; without the CRM or with scope `nenhum` the CRM calls answer 403. */
function capacidadesNoCrm(mundo: Mundo, { conta, vinculo, empresa }: Autenticado) {
  const q = { id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa.id };
  const { enabled, capacidades } = mundo.de(crm).workspace(q);
  if (!enabled || capacidades.escopo === 'nenhum') throw new ErroApi(403, 'Você não tem permissão para isso no CRM.', 'SEM_PERMISSAO');
  return capacidades;
}

/** Open deals per customer, for the CRM's list of people. */
function abertasPorCliente(mundo: Mundo, quem: Autenticado) {
  const abertas = new Map<string, { quantidade: number; valor: number }>();
  try {
    const { conta, vinculo, empresa } = quem;
    const { itens } = mundo.de(crm).pagina({ id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa.id }, { status: ['open', 'on_hold'], ordem: 'recente', limite: 100_000 });
    for (const o of itens) {
      const atual = abertas.get(o.customer.id) ?? { quantidade: 0, valor: 0 };
      abertas.set(o.customer.id, { quantidade: atual.quantidade + 1, valor: atual.valor + (o.estimatedValue ?? 0) });
    }
  } catch {
    // Without CRM access the person sees no deals.
  }
  return abertas;
}

/** The CRM summary of one customer the person reaches; the account summary reads it too. */
export function resumoDoCliente(mundo: Mundo, c: Contexto, cl: Clientes, id: string) {
  capacidadesNoCrm(mundo, c.quem());
  const [pessoa, empresa] = eu(c);
  cl.um(pessoa, empresa, id);
  const { conta, vinculo } = c.quem();
  const agenda = mundo.de(crm).agendaDoCliente({ id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa }, id);
  return cl.resumoDoCrm(pessoa, empresa, id, (contaId) => mundo.sessoes.contas.get(contaId)?.name ?? null, negociosDe(mundo, c.quem(), id), agenda);
}

const FiltroDaLinha = z.object({ filtro: z.enum(GRUPOS_DA_LINHA).default('todos') });
const BuscaDeOrganizacoes = z.object({ termo: z.string().max(200).default(''), limite: z.coerce.number().int().min(1).max(200).default(60) });
const Etiquetagem = z.object({ etiquetaId: z.string().min(1, 'Escolha a etiqueta.').max(80) });
const EscritaDoColega = z.object({ chave: z.string().min(1), valor: z.unknown() });

export const clientes = modulo<Clientes>({
  nome: 'clientes',
  criar: (mundo) => new Clientes(mundo.de(conversas).conversas, mundo.agora, clientesDeEscala(mundo.opcoes.clientesExtras ?? 0)),
  rotas: [
    ['GET', '/customers', (c, cl) => cl.todos(...eu(c))],
    ['POST', '/customers/pagina', (c, cl) => cl.pagina(...eu(c), validar(FiltroDaPagina, c.corpo))],
    ['POST', '/customers', (c, cl) => cl.criar(...eu(c), validar(CamposDoContato, c.corpo)), { limite: 512 * 1024 }],
    ['GET', '/customers/:id', (c, cl) => cl.um(...eu(c), c.params.id!)],
    ['PATCH', '/customers/:id', (c, cl) => {
      const [pessoa, empresa] = eu(c);
      cl.um(pessoa, empresa, c.params.id!); // 404 before reading the body
      return cl.atualizar(pessoa, empresa, c.params.id!, validar(CamposDoContato, c.corpo));
    }, { limite: 512 * 1024 }],
    ['DELETE', '/customers/:id', (c, cl) => cl.excluir(...eu(c), c.params.id!)],
    ['GET', '/customers/:id/conversations', (c, cl) => cl.conversasDoCliente(...eu(c), c.params.id!)],
    ['GET', '/customers/:id/timeline', (c, cl) => cl.linhaDoTempo(...eu(c), c.params.id!)],
    ['GET', '/customers/:id/memories', (c, cl) => cl.memorias(...eu(c), c.params.id!)],
    ['GET', '/customers/:id/opportunities', (c, cl, mundo) => {
      cl.um(...eu(c), c.params.id!);
      return oportunidadesDe(mundo, c.quem(), c.params.id!);
    }],
    ['GET', '/dados-do-cliente/campos', (c, cl) => ({ campos: cl.camposAtivos(eu(c)[1]) })],
    ['GET', '/dados-do-cliente/clientes/:id', (c, cl) => cl.ficha(...eu(c), c.params.id!)],
    ['PUT', '/dados-do-cliente/clientes/:id', (c, cl) => {
      const [pessoa, empresa] = eu(c);
      cl.ficha(pessoa, empresa, c.params.id!);
      return cl.gravarDados(pessoa, empresa, c.params.id!, validar(GravacaoDeDados, c.corpo));
    }],
    ['GET', '/etiquetas/clientes/:id', (c, cl) => cl.etiquetas(...eu(c), c.params.id!)],
    ['POST', '/etiquetas/clientes/:id', (c, cl) => {
      const [pessoa, empresa] = eu(c);
      cl.etiquetas(pessoa, empresa, c.params.id!);
      return cl.etiquetar(pessoa, empresa, c.params.id!, validar(Etiquetagem, c.corpo).etiquetaId);
    }],
    ['DELETE', '/etiquetas/clientes/:id/:etiquetaId', (c, cl) => cl.desetiquetar(...eu(c), c.params.id!, c.params.etiquetaId!)],
    ['POST', '/crm/customers/pagina', (c, cl, mundo) =>
      cl.paginaDoCrm(...eu(c), validar(FiltroDoCrm, c.corpo), { abertas: abertasPorCliente(mundo, c.quem()), nomeDaConta: (id) => mundo.sessoes.contas.get(id)?.name ?? null }),
    ],
    ['GET', '/crm/customers/:id/resumo', (c, cl, mundo) => resumoDoCliente(mundo, c, cl, c.params.id!)],
    ['GET', '/crm/customers/:id/timeline', (c, cl, mundo) => {
      capacidadesNoCrm(mundo, c.quem());
      const [pessoa, empresa] = eu(c);
      const { filtro } = validar(FiltroDaLinha, Object.fromEntries(c.query));
      cl.um(pessoa, empresa, c.params.id!);
      const notas = mundo.de(crm).notasDoCliente(empresa, c.params.id!);
      const { conta, vinculo } = c.quem();
      const doCrm = mundo.de(crm).historiaDoCliente({ id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa }, c.params.id!);
      return cl.linhaDoTempoDoCrm(pessoa, empresa, c.params.id!, filtro, negociosDe(mundo, c.quem(), c.params.id!), (id) => mundo.sessoes.contas.get(id)?.name ?? null, notas, doCrm);
    }],
    ['PATCH', '/crm/customers/:id', (c, cl, mundo) => {
      const { pode } = capacidadesNoCrm(mundo, c.quem());
      const [pessoa, empresa] = eu(c);
      cl.um(pessoa, empresa, c.params.id!); // 404 before reading the body
      const daEmpresa = (id: string) => mundo.sessoes.contas.get(id)?.vinculos.some((v) => v.companyId === empresa) === true;
      const atualizado = cl.atualizarNoCrm(pessoa, empresa, c.params.id!, validar(AtualizacaoNoCrm, c.corpo), pode, daEmpresa);
      void mundo.tempoReal.publicar(empresa, 'crm.updated', {}, (p) => p.id !== pessoa.id);
      return atualizado;
    }],
    ['GET', '/crm/organizations', (c, cl, mundo) => {
      capacidadesNoCrm(mundo, c.quem());
      const { termo, limite } = validar(BuscaDeOrganizacoes, Object.fromEntries(c.query));
      return cl.listarOrganizacoes(c.quem().empresa.id, termo, limite, { abertas: abertasPorCliente(mundo, c.quem()), nomeDaConta: (id) => mundo.sessoes.contas.get(id)?.name ?? null });
    }],
    ['GET', '/crm/organizations/:id', (c, cl, mundo) => {
      capacidadesNoCrm(mundo, c.quem());
      const { conta, vinculo, empresa } = c.quem();
      let oportunidades: unknown[] = [];
      try {
        const { itens } = mundo.de(crm).pagina({ id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa.id }, {
          status: ['open', 'on_hold', 'won', 'lost'], ordem: 'recente', limite: 200,
        });
        oportunidades = itens
          .filter((o) => o.organization?.id === c.params.id)
          .map((o) => ({ id: o.id, name: o.name, status: o.status, pipelineStage: { name: o.stage_.name }, estimatedValue: o.estimatedValue, updatedAt: o.createdAt }));
      } catch {
        // Without CRM access the person sees no deals.
      }
      const doCrm = { abertas: new Map(), nomeDaConta: (id: string) => mundo.sessoes.contas.get(id)?.name ?? null };
      return cl.organizacao(pessoaDe(c.quem()), empresa.id, c.params.id!, doCrm, oportunidades);
    }],
    ['GET', '/busca/contexto/cliente/:id', (c, cl, mundo) => {
      const contexto = cl.contexto(...eu(c), c.params.id!);
      const oportunidades = oportunidadesDe(mundo, c.quem(), c.params.id!).map((o) => ({ id: o.id, nome: o.name, etapa: o.stage, valor: o.estimatedValue }));
      return { ...contexto, oportunidades: { fonte: 'CRM', itens: oportunidades }, carteiras: { fonte: 'carteiras que você alcança', itens: carteirasDe(mundo, c.quem(), c.params.id!) } };
    }],
  ],
  ganchos: [
    ['GET', '/__test/clientes', (c, cl) => cl.porTelefone((c.query.get('telefone') ?? '').replace(/\D/g, ''))],
    ['GET', '/__test/clientes/:id', (c, cl) => cl.paraTeste(c.params.id!)],
    ['POST', '/__test/clientes/:id/dados', (c, cl) => {
      const { chave, valor } = validar(EscritaDoColega, c.corpo);
      return cl.gravarComoColega(c.params.id!, chave, valor);
    }],
  ],
});
