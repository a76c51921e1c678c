// The CRM: pipelines, the board, deals and their writes, the export; hooks for the end-to-end tests.
import { z } from 'zod';
import type { Autenticado } from '../autenticacao/autenticacao.js';
import { DIAS_SEM_INTERACAO } from '../clientes/clientes.js';
import { clientes } from '../clientes/modulo.js';
import { conversas as moduloDeConversas } from '../conversas/modulo.js';
import { invalido } from '../http/erros.js';
import { Binario } from '../http/respostas.js';
import { validar } from '../http/validar.js';
import { modulo } from '../modulo.js';
import type { Mundo } from '../mundo.js';
import { pessoaDe } from '../tempoReal/tempoReal.js';
import { CAPACIDADES, Crm, POR_COLUNA_MAXIMO, type Quem } from './crm.js';
import { oportunidadesDaSemente, pipelinesDaSemente } from './semente.js';

const quem = ({ conta, empresa, vinculo }: Autenticado): Quem => ({ id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa.id });

const texto = z.string().trim().max(200).nullish().transform((v) => v || null);
const esquemaDoQuadro = z.object({
  porColuna: z.number().int().min(1).max(POR_COLUNA_MAXIMO).default(25),
  colunaCursor: z.record(z.string(), z.string().max(40)).default({}),
});
const esquemaDoMovimento = z.object({ stageId: z.string().min(1).max(80) });
const esquemaDoGanho = z.object({ wonReasonId: texto, registrarVenda: z.boolean().default(true), vendaAdicional: z.boolean().default(false) });
const esquemaDaPerda = z.object({ lostReasonId: texto, lostCompetitor: texto, lostNotes: z.string().max(4000).nullish() });
const STATUS = ['open', 'on_hold', 'won', 'lost', 'archived'] as const;
const valor = z.number().min(0).max(1e12).nullish();
const esquemaDosCampos = z.object({
  name: z.string().trim().min(1, 'Dê um nome à oportunidade.').max(200).optional(),
  estimatedValue: valor,
  probability: z.number().min(0).max(1).nullish(),
  expectedCloseDate: z.string().regex(/^\d{4}-\d{2}-\d{2}$/, 'Data de fechamento inválida.').nullish(),
  description: z.string().max(8000).nullish(),
  source: z.string().max(40).nullish(),
  ownerUserId: z.string().max(80).nullish(),
  organizationId: z.string().max(80).nullish(),
});
const esquemaDaEdicao = z.union([z.object({ status: z.enum(['open', 'on_hold']) }).strict(), esquemaDosCampos.strict()]);
const esquemaDaCriacao = esquemaDosCampos.extend({
  customerId: z.string().min(1, 'Escolha o cliente.'),
  pipelineId: z.string().nullish(),
  stageId: z.string().nullish(),
  primaryConversationId: z.string().nullish(),
  zumraMovementId: z.string().nullish(),
});
const esquemaDaPagina = z.object({
  status: z.array(z.enum(STATUS)).min(1).default(['open']),
  termo: z.string().max(200).optional(),
  pipelineId: z.string().optional(),
  ordem: z.enum(['recente', 'valor', 'fechamento', 'nome']).default('recente'),
  ownerUserId: z.string().optional(),
  stageId: z.string().optional(),
  valorMin: z.number().min(0).optional(),
  valorMax: z.number().min(0).optional(),
  semInteracaoDias: z.number().int().min(0).optional(),
  semAtividade: z.boolean().optional(),
  origem: z.string().optional(),
  customerId: z.string().optional(),
  limite: z.number().int().min(1).max(200).default(60),
});
const esquemaDosItens = z.object({
  itens: z
    .array(
      z
        .object({
          productId: z.string().nullish().transform((v) => v ?? null),
          description: z.string().max(500).nullish().transform((v) => v ?? null),
          quantity: z.number().min(0.001, 'Quantidade mínima: 0,001.').max(1e9),
          unitPrice: z.number().min(0, 'O preço não pode ser negativo.').max(1e12),
          discount: z.number().min(0).max(100, 'O desconto vai de 0 a 100%.').default(0),
          billingType: z.enum(['one_time', 'monthly', 'quarterly', 'yearly']).default('one_time'),
        })
        .refine((i) => i.productId || i.description?.trim(), 'Descreva o item ou escolha um produto.'),
    )
    .max(200),
  recalcularValor: z.boolean().default(true),
});
const esquemaDaAtividade = z.object({
  type: z.enum(['follow_up', 'call', 'whatsapp', 'email', 'meeting', 'task', 'demo', 'proposal', 'visit', 'other']),
  title: z.string().trim().min(1, 'Dê um título à atividade.').max(200),
  dueAt: z.iso.datetime({ offset: true }).nullish().transform((v) => v ?? null),
  channel: z.string().max(40).nullish(),
  notes: z.string().max(4000).nullish(),
  assigneeId: z.string().nullish(),
  customerId: z.string().nullish(),
  opportunityId: z.string().nullish(),
  conversationId: z.string().nullish(),
  origin: z.enum(['manual', 'tavix']).default('manual'),
  criarCompromisso: z.boolean().optional(),
});
const esquemaDaView = z.object({
  entity: z.enum(['opportunities', 'customers']),
  name: z.string().trim().min(1, 'Dê um nome à view.').max(80),
  filter: z.record(z.string(), z.unknown()).default({}),
  shared: z.boolean().default(false),
});

const esquemaDoArquivo = z.object({ restaurar: z.boolean().default(false) });
const corpoDaNota = z.string().trim().min(1, 'Escreva a nota.').max(4000);
const esquemaDaNota = z.union([
  z.object({ body: corpoDaNota, opportunityId: z.string().min(1) }),
  z.object({ body: corpoDaNota, customerId: z.string().min(1) }),
]);
const esquemaDasAtividades = z.object({
  filtro: z.enum(['todas', 'pendentes']).default('pendentes'),
  customerId: z.string().min(1).optional(),
  limite: z.coerce.number().int().min(1).max(200).default(100),
});
const esquemaDosModulos = z.object({ empresa: z.string(), crm: z.boolean().optional(), inteligencia: z.boolean().optional(), perdas: z.boolean().optional() });
const esquemaDasCapacidades = z.object({
  email: z.string(),
  escopo: z.string().min(1),
  pode: z.partialRecord(z.enum(CAPACIDADES), z.boolean()).default({}),
});

function pessoasDaEmpresa(mundo: Mundo, companyId: string) {
  return [...mundo.sessoes.contas.values()].filter((c) => c.vinculos.some((v) => v.companyId === companyId)).map((c) => ({ id: c.id, name: c.name }));
}

function clientesDaEmpresa(mundo: Mundo, companyId: string) {
  const vistos = new Map<string, { id: string; name: string | null; phone: string }>();
  for (const c of mundo.de(moduloDeConversas).conversas.porId.values()) {
    if (c.companyId === companyId) vistos.set(c.cliente.id, { id: c.cliente.id, name: c.cliente.nome, phone: c.cliente.telefone });
  }
  return [...vistos.values()];
}

export const crm = modulo<Crm>({
  nome: 'crm',
  criar: (mundo) => {
    const conversas = () => mundo.de(moduloDeConversas).conversas;
    return new Crm(pipelinesDaSemente(), oportunidadesDaSemente(mundo.agora()), {
      agora: mundo.agora,
      cliente: (id) => {
        for (const c of conversas().porId.values()) if (c.cliente.id === id) return { id, name: c.cliente.nome, phone: c.cliente.telefone };
        return null;
      },
      nomeDaConta: (id) => mundo.sessoes.contas.get(id)?.name ?? null,
      empresaCliente: (companyId, id) => {
        const o = mundo.de(clientes).organizacoes.find((x) => x.id === id && x.companyId === companyId && !x.archivedAt);
        return o ? { id: o.id, tradeName: o.tradeName ?? o.legalName, legalName: o.legalName } : null;
      },
      pessoas: (companyId) => pessoasDaEmpresa(mundo, companyId),
      clientesDaEmpresa: (companyId) => clientesDaEmpresa(mundo, companyId),
      conversasDoCliente: (customerId) =>
        [...conversas().porId.values()]
          .filter((c) => c.cliente.id === customerId)
          .sort((a, b) => (b.lastMessageAt ?? 0) - (a.lastMessageAt ?? 0))
          .map((c) => ({ id: c.id, status: c.status, lastMessageAt: c.lastMessageAt })),
      avisar: (companyId, deQuem) => void mundo.tempoReal.publicar(companyId, 'crm.updated', {}, (p) => p.id !== deQuem),
    });
  },
  rotas: [
    ['GET', '/crm/workspace', (c, crm) => crm.workspace(quem(c.quem()))],
    ['POST', '/crm/pipelines/:id/kanban', (c, crm) => {
      const { porColuna, colunaCursor } = validar(esquemaDoQuadro, c.corpo);
      return crm.kanban(quem(c.quem()), c.params.id!, porColuna, colunaCursor);
    }],
    ['GET', '/crm/opportunities/export.csv', (c, crm) => {
      const filtro = { status: c.query.get('status'), pipelineId: c.query.get('pipelineId'), termo: c.query.get('termo') };
      return new Binario('text/csv; charset=utf-8', crm.exportar(quem(c.quem()), filtro), 'oportunidades.csv', true);
    }],
    ['GET', '/crm/opportunities/:id', (c, crm) => crm.detalhe(quem(c.quem()), c.params.id!)],
    ['POST', '/crm/opportunities/pagina', (c, crm) => crm.pagina(quem(c.quem()), validar(esquemaDaPagina, c.corpo))],
    ['POST', '/crm/opportunities', (c, crm, mundo) => {
      const { customerId, pipelineId, stageId, primaryConversationId, zumraMovementId: _z, ...campos } = validar(esquemaDaCriacao, c.corpo);
      // A customer of the one customer world that this person can reach.
      try {
        mundo.de(clientes).um(pessoaDe(c.quem()), c.quem().empresa.id, customerId);
      } catch {
        throw invalido('Escolha o cliente.');
      }
      return crm.criar(quem(c.quem()), { customerId, pipelineId, stageId, primaryConversationId }, campos);
    }],
    ['PATCH', '/crm/opportunities/:id', (c, crm) => {
      const corpo = validar(esquemaDaEdicao, c.corpo);
      return 'status' in corpo ? crm.pausar(quem(c.quem()), c.params.id!, corpo.status) : crm.editar(quem(c.quem()), c.params.id!, corpo);
    }],
    ['PUT', '/crm/opportunities/:id/items', (c, crm) => {
      const { itens, recalcularValor } = validar(esquemaDosItens, c.corpo);
      return crm.salvarItens(quem(c.quem()), c.params.id!, itens, recalcularValor);
    }],
    ['PUT', '/crm/opportunities/:id/conversation', (c, crm) =>
      crm.vincularConversa(quem(c.quem()), c.params.id!, validar(z.object({ conversationId: z.string().min(1).nullable() }), c.corpo).conversationId)],
    ['POST', '/crm/activities', (c, crm, mundo) =>
      crm.criarAtividade(quem(c.quem()), validar(esquemaDaAtividade, c.corpo), (customerId) => mundo.de(clientes).um(pessoaDe(c.quem()), c.quem().empresa.id, customerId))],
    ['GET', '/crm/views', (c, crm) => crm.listarViews(quem(c.quem()), c.query.get('entity') ?? 'opportunities')],
    ['POST', '/crm/views', (c, crm) => crm.salvarView(quem(c.quem()), validar(esquemaDaView, c.corpo))],
    ['DELETE', '/crm/views/:id', (c, crm) => crm.apagarView(quem(c.quem()), c.params.id!)],
    ['PATCH', '/crm/views/:id', (c, crm) => crm.renomearView(quem(c.quem()), c.params.id!, validar(esquemaDaView.pick({ name: true }), c.corpo).name)],
    ['GET', '/crm/settings', (c, crm, mundo) => crm.configuracoes(quem(c.quem()), pessoasDaEmpresa(mundo, c.quem().empresa.id), DIAS_SEM_INTERACAO)],
    ['GET', '/crm/products', (c, crm) => crm.produtos(quem(c.quem()), c.query.get('termo') ?? '')],
    ['GET', '/crm/overview', (c, crm) => crm.visaoGeral(quem(c.quem()))],
    ['GET', '/crm/overview/recomendacoes', (c, crm) => crm.recomendacoes(quem(c.quem()))],
    // The company's people, as the CRM's dialogs choose owners and assignees.
    ['GET', '/users', (c, _crm, mundo) => pessoasDaEmpresa(mundo, c.quem().empresa.id)],
    ['POST', '/crm/opportunities/:id/stage', (c, crm) => crm.mover(quem(c.quem()), c.params.id!, validar(esquemaDoMovimento, c.corpo).stageId)],
    ['POST', '/crm/opportunities/:id/win', (c, crm) => crm.ganhar(quem(c.quem()), c.params.id!, validar(esquemaDoGanho, c.corpo))],
    ['POST', '/crm/opportunities/:id/lose', (c, crm) => crm.perder(quem(c.quem()), c.params.id!, validar(esquemaDaPerda, c.corpo))],
    ['POST', '/crm/opportunities/:id/reopen', (c, crm) => crm.reabrir(quem(c.quem()), c.params.id!)],
    ['POST', '/crm/opportunities/:id/archive', (c, crm) => crm.arquivar(quem(c.quem()), c.params.id!, validar(esquemaDoArquivo, c.corpo).restaurar)],
    ['POST', '/crm/notes', (c, crm, mundo) => {
      const nota = validar(esquemaDaNota, c.corpo);
      if ('opportunityId' in nota) return crm.anotar(quem(c.quem()), nota.opportunityId, nota.body);
      return crm.anotarNoCliente(quem(c.quem()), nota.customerId, nota.body, () => mundo.de(clientes).um(pessoaDe(c.quem()), c.quem().empresa.id, nota.customerId));
    }],
    ['DELETE', '/crm/documents/:referenceId', (c, crm, mundo) =>
      crm.desanexar(quem(c.quem()), c.params.referenceId!, (customerId) => mundo.de(clientes).um(pessoaDe(c.quem()), c.quem().empresa.id, customerId))],
    ['DELETE', '/crm/notes/:id', (c, crm, mundo) =>
      crm.apagarNota(quem(c.quem()), c.params.id!, (customerId) => mundo.de(clientes).um(pessoaDe(c.quem()), c.quem().empresa.id, customerId))],
    ['GET', '/crm/activities', (c, crm) =>
      crm.atividades(quem(c.quem()), validar(esquemaDasAtividades, Object.fromEntries(c.query)))],
    ['POST', '/crm/activities/:id/complete', (c, crm) => crm.concluirAtividade(quem(c.quem()), c.params.id!)],
    ['GET', '/crm/intelligence/scores/:id', (c, crm) => crm.score(quem(c.quem()), c.params.id!)],
  ],
  ganchos: [
    ['GET', '/__test/crm/oportunidades/:id', (c, crm) => crm.paraTeste(c.params.id!)],
    ['POST', '/__test/crm/oportunidades', (c, crm) => {
      const { quantidade, stageId } = validar(z.object({ quantidade: z.number().int().min(1).max(20_000), stageId: z.string().nullish() }), c.corpo);
      return crm.semear(quantidade, stageId ?? null);
    }],
    ['POST', '/__test/crm/modulos', (c, crm, mundo) => {
      const { empresa, ...m } = validar(esquemaDosModulos, c.corpo);
      if (!mundo.sessoes.empresas.has(empresa)) throw invalido('Empresa desconhecida.');
      return crm.definirModulos(empresa, m);
    }],
    ['POST', '/__test/crm/capacidades', (c, crm, mundo) => {
      const { email, escopo, pode } = validar(esquemaDasCapacidades, c.corpo);
      const conta = mundo.sessoes.contaPorEmail(email);
      if (!conta) throw invalido('"email" deve ser o de uma conta.');
      crm.definirCapacidades(conta.id, { escopo, pode: Object.fromEntries(CAPACIDADES.map((k) => [k, pode[k] === true])) });
      return crm.capacidades({ id: conta.id, nome: conta.name, role: '', companyId: '' });
    }],
  ],
});
