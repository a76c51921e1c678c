// Loss analysis and recovery: the module's routes over the CRM's deals, and the hooks that drive its clock and
// stand in for a colleague.
import { z } from 'zod';
import type { Autenticado } from '../autenticacao/autenticacao.js';
import { conversas as moduloDeConversas } from '../conversas/modulo.js';
import { crm as moduloDoCrm } from '../crm/modulo.js';
import { AURORA, IPE } from '../crm/semente.js';
import { ErroApi } from '../http/erros.js';
import type { Contexto } from '../modulo.js';
import { validar } from '../http/validar.js';
import { modulo } from '../modulo.js';
import type { Mundo } from '../mundo.js';
import { MOTIVOS, NATUREZAS, Perdas, TRANSICOES, type Filtro, type Quem, type StatusDaAnalise, type StatusDoPlano } from './perdas.js';
import { semear, semearEmEscala } from './semente.js';

const quemNoCrm = ({ conta, empresa, vinculo }: Autenticado) => ({ id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa.id });

/** The signed-in person, once the CRM and this module are on for the company and the person sees deals. */
function quem(ctx: Contexto, mundo: Mundo): Quem {
  const a = ctx.quem();
  const crm = mundo.de(moduloDoCrm);
  const q = quemNoCrm(a);
  const ws = crm.workspace(q);
  const { escopo, pode } = crm.capacidades(q);
  if (!ws.enabled || !ws.perdas || escopo === 'nenhum' || !pode['opportunity.view']) throw new ErroApi(403, 'Você não tem permissão para isso na Análise de perdas.', 'SEM_PERMISSAO');
  return { id: q.id, nome: q.nome, companyId: q.companyId, escopo, pode };
}

const ESTADOS = Object.keys(TRANSICOES) as [StatusDoPlano, ...StatusDoPlano[]];
const ANALISES = ['sem_analise', 'pendente', 'analisando', 'concluida', 'evidencia_insuficiente', 'erro', 'orcamento_indisponivel', 'obsoleta'] as const;
const opcional = (max: number) => z.string().trim().max(max).nullish().transform((v) => v || null);
const versao = z.number().int().min(0);
const prazo = z.iso.datetime({ offset: true }).nullish().transform((v) => v ?? null);

const esquemaDaPerda = z.object({
  lostReasonId: z.string().max(80).nullish(),
  naoIdentificado: z.boolean().default(false),
  lostNotes: opcional(1000),
  lostCompetitor: opcional(200),
  condicaoDeRetomada: opcional(500),
  conversationId: z.string().max(80).nullish(),
}).refine((p) => p.naoIdentificado || p.lostReasonId, { message: 'Escolha o motivo ou marque "Não identificado".' });
const esquemaDaRevisao = z.object({
  decisao: z.enum(['confirmar', 'corrigir', 'rejeitar', 'reanalisar']),
  justificativa: z.string().max(2000).default(''),
  motivoPrimario: z.string().max(40).nullish(),
  revisaoEsperada: versao,
});
const esquemaDoContexto = z.object({
  texto: z.string().trim().min(3, 'Descreva o que aconteceu (mínimo de 3 caracteres).').max(2000),
  natureza: z.enum(NATUREZAS),
  revisaoEsperada: versao,
});
const esquemaDoPlano = z.object({ condicao: z.string().trim().min(3, 'Descreva a condição (mínimo de 3 caracteres).').max(500), acaoPreparatoria: opcional(500), prazo });
const esquemaDaEdicao = z.object({
  versaoEsperada: versao,
  rascunho: z.string().max(2000).optional(),
  condicao: z.string().trim().min(3).max(500).optional(),
  acaoPreparatoria: opcional(500).optional(),
  prazo: prazo.optional(),
});
const esquemaDaTransicao = z.object({ para: z.enum(ESTADOS), versaoEsperada: versao, nota: opcional(500) });

function filtroDe(ctx: Contexto): Filtro {
  const f: Filtro = {};
  for (const k of ['de', 'ate', 'moeda', 'motivo', 'revisao', 'retomada', 'ownerUserId', 'termo'] as const) {
    const v = ctx.query.get(k);
    if (v) f[k] = v.slice(0, 200);
  }
  return f;
}

const inteiro = (v: string | null, padrao: number, max: number) => {
  const n = Number(v);
  return Number.isInteger(n) && n >= 1 ? Math.min(n, max) : padrao;
};

/** One page of cases; the size is the platform's. */
const LIMITE = 20;

export const perdas = modulo<Perdas>({
  nome: 'perdas',
  criar: (mundo) => {
    const crm = mundo.de(moduloDoCrm);
    const conversas = () => mundo.de(moduloDeConversas).conversas;
    crm.definirModulos(AURORA, { perdas: true });
    const p = new Perdas({
      agora: mundo.agora,
      negocio: (id) => {
        const o = crm.porId.get(id);
        return o
          ? { id: o.id, companyId: o.companyId, nome: o.name, status: o.status, valor: o.valorCentavos === null ? null : o.valorCentavos / 100, moeda: o.currency,
              ownerId: o.ownerId, customerId: o.customerId, lostReasonId: o.lostReasonId, primaryConversationId: o.primaryConversationId }
          : null;
      },
      nomeDoCliente: (customerId) => {
        for (const c of conversas().porId.values()) if (c.cliente.id === customerId) return c.cliente.nome;
        return null;
      },
      nomeDaConta: (id) => mundo.sessoes.contas.get(id)?.name ?? null,
      mensagens: (id) =>
        (conversas().porId.get(id)?.mensagens ?? [])
          .filter((m) => m.messageType === 'texto')
          .map((m) => ({ id: m.id, cliente: m.direction === 'INBOUND', texto: m.content, em: m.em })),
      clienteDaConversa: (id) => conversas().porId.get(id)?.cliente.id ?? null,
      criarAtividade: (q, opportunityId, title, notes) =>
        crm.criarAtividade({ id: q.id, nome: q.nome, role: '', companyId: q.companyId }, { type: 'follow_up', title, dueAt: null, notes, opportunityId }).id,
    });
    p.config.set(AURORA, { ia: true, retomada: true });
    p.config.set(IPE, { ia: false, retomada: false });
    semear(p, mundo.agora());
    semearEmEscala(p, mundo.opcoes.perdasExtras ?? 0, mundo.agora());
    return p;
  },
  encerrar: (p) => p.encerrar(),
  rotas: [
    ['GET', '/analise-de-perdas/config', (ctx, p, mundo) => {
      const a = ctx.quem();
      const crm = mundo.de(moduloDoCrm);
      const q = quemNoCrm(a);
      const ws = crm.workspace(q);
      const cfg = p.config.get(q.companyId) ?? { ia: false, retomada: false };
      return {
        enabled: ws.enabled && ws.perdas, ia: cfg.ia, retomada: cfg.retomada, capacidades: { escopo: crm.capacidades(q).escopo },
        motivos: MOTIVOS, naturezasDaFonte: NATUREZAS,
      };
    }],
    ['GET', '/analise-de-perdas/resumo', (ctx, p, mundo) => p.resumo(quem(ctx, mundo), filtroDe(ctx))],
    ['GET', '/analise-de-perdas/casos', (ctx, p, mundo) => {
      const todos = p.filtrar(quem(ctx, mundo), filtroDe(ctx));
      const limite = inteiro(ctx.query.get('limite'), LIMITE, LIMITE);
      const paginas = Math.max(1, Math.ceil(todos.length / limite));
      const pagina = Math.min(inteiro(ctx.query.get('pagina'), 1, 100_000), paginas);
      return { itens: todos.slice((pagina - 1) * limite, pagina * limite).map((c) => p.linha(c)), total: todos.length, pagina, limite };
    }],
    ['GET', '/analise-de-perdas/casos/:id', (ctx, p, mundo) => p.detalhe(quem(ctx, mundo), ctx.params.id!)],
    ['GET', '/analise-de-perdas/casos/:id/evidencias', (ctx, p, mundo) => p.evidencias(quem(ctx, mundo), ctx.params.id!)],
    ['POST', '/analise-de-perdas/casos/:id/analisar', (ctx, p, mundo) => p.analisar(quem(ctx, mundo), ctx.params.id!)],
    ['POST', '/analise-de-perdas/casos/:id/revisoes', (ctx, p, mundo) => {
      const q = quem(ctx, mundo);
      p.caso(q, ctx.params.id!);
      return p.revisar(q, ctx.params.id!, validar(esquemaDaRevisao, ctx.corpo));
    }],
    ['POST', '/analise-de-perdas/casos/:id/contestacoes', (ctx, p, mundo) => {
      const q = quem(ctx, mundo);
      p.caso(q, ctx.params.id!);
      return p.contextualizar(q, ctx.params.id!, validar(esquemaDoContexto, ctx.corpo));
    }],
    ['POST', '/analise-de-perdas/casos/:id/planos', (ctx, p, mundo) => {
      const q = quem(ctx, mundo);
      p.caso(q, ctx.params.id!);
      return p.criarPlano(q, ctx.params.id!, validar(esquemaDoPlano, ctx.corpo));
    }],
    ['GET', '/analise-de-perdas/planos', (ctx, p, mundo) => p.listarPlanos(quem(ctx, mundo), ctx.query.get('status'))],
    ['PATCH', '/analise-de-perdas/planos/:id', (ctx, p, mundo) => p.editarPlano(quem(ctx, mundo), ctx.params.id!, validar(esquemaDaEdicao, ctx.corpo))],
    ['POST', '/analise-de-perdas/planos/:id/transicao', (ctx, p, mundo) => p.transicao(quem(ctx, mundo), ctx.params.id!, validar(esquemaDaTransicao, ctx.corpo))],
    ['POST', '/analise-de-perdas/planos/:id/atividades', (ctx, p, mundo) =>
      p.criarAtividade(quem(ctx, mundo), ctx.params.id!, validar(z.object({ versaoEsperada: versao }), ctx.corpo).versaoEsperada)],
    ['GET', '/analise-de-perdas/melhoria', (ctx, p, mundo) => p.melhoria(quem(ctx, mundo), filtroDe(ctx))],
    ['GET', '/analise-de-perdas/visao-geral', (ctx, p, mundo) => p.visaoGeral(quem(ctx, mundo))],
    ['GET', '/analise-de-perdas/oportunidades/:id', (ctx, p, mundo) => p.daOportunidade(quem(ctx, mundo), ctx.params.id!)],
    ['GET', '/analise-de-perdas/conversas/:id', (ctx, p, mundo) => p.daConversa(quem(ctx, mundo), ctx.params.id!)],
    ['POST', '/analise-de-perdas/oportunidades/:id/perder', (ctx, p, mundo) => {
      quem(ctx, mundo);
      const crm = mundo.de(moduloDoCrm);
      const detalhe = crm.detalhe(quemNoCrm(ctx.quem()), ctx.params.id!); // 404 for a deal the person does not see
      const corpo = validar(esquemaDaPerda, ctx.corpo);
      if (corpo.conversationId && !detalhe.conversas.some((c) => c.id === corpo.conversationId)) throw new ErroApi(422, 'Esta conversa não é do cliente da oportunidade.', 'DADOS_INVALIDOS');
      crm.perder(quemNoCrm(ctx.quem()), ctx.params.id!, { lostReasonId: corpo.naoIdentificado ? null : (corpo.lostReasonId ?? null), lostCompetitor: corpo.lostCompetitor });
      const caso = p.abrir(ctx.params.id!, { comentario: corpo.lostNotes, condicaoDeRetomada: corpo.condicaoDeRetomada, conversationId: corpo.conversationId ?? null, naoIdentificado: corpo.naoIdentificado });
      return { casoId: caso.id };
    }],
  ],
  ganchos: [
    ['POST', '/__test/perdas/ritmo', (ctx, p) => void p.retomarRitmo(validar(z.object({ automatico: z.boolean() }), ctx.corpo).automatico)],
    ['POST', '/__test/perdas/casos/:id/analise', (ctx, p) => {
      const c = p.casos.get(ctx.params.id!);
      if (!c) throw new ErroApi(404, 'Caso não encontrado.', 'NAO_ENCONTRADO');
      p.definirAnalise(c, validar(z.object({ status: z.enum(ANALISES) }), ctx.corpo).status as StatusDaAnalise);
      return { analise: c.analise };
    }],
    ['POST', '/__test/perdas/casos/:id/revisao', (ctx, p, mundo) => {
      const c = p.casos.get(ctx.params.id!);
      if (!c) throw new ErroApi(404, 'Caso não encontrado.', 'NAO_ENCONTRADO');
      c.revisaoAtual++;
      c.revisao = 'revisada';
      c.revisoes.push({ tipo: 'revisao', decisao: 'confirmar', revisao: c.revisaoAtual, autor: { nome: 'Colega da gestão' }, em: mundo.agora(), naturezaDaFonte: null, correcoes: null, texto: '' });
      return { revisaoAtual: c.revisaoAtual };
    }],
    ['POST', '/__test/perdas/planos/:id/versao', (ctx, p) => {
      const plano = p.planos.get(ctx.params.id!);
      if (!plano) throw new ErroApi(404, 'Plano não encontrado.', 'NAO_ENCONTRADO');
      return { versao: ++plano.versao };
    }],
    ['GET', '/__test/perdas/casos', (_ctx, p) => [...p.casos.values()].map((c) => ({ id: c.id, oportunidadeId: c.oportunidadeId, analise: c.analise, valor: c.valor, moeda: c.moeda, responsavel: c.responsavel, revisaoAtual: c.revisaoAtual }))],
  ],
});
