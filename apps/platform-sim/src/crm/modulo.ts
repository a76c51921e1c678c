// The CRM: pipelines, the board, deals and their writes, the export; hooks for the end-to-end tests.
import { z } from 'zod';
import type { Autenticado } from '../autenticacao.js';
import { conversas as moduloDeConversas } from '../conversas/modulo.js';
import { invalido } from '../http/erros.js';
import { Binario } from '../http/respostas.js';
import { validar } from '../http/validar.js';
import { modulo } from '../modulo.js';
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
const esquemaDaPausa = z.object({ status: z.enum(['open', 'on_hold']) });
const esquemaDoArquivo = z.object({ restaurar: z.boolean().default(false) });
const esquemaDaNota = z.object({ body: z.string().trim().min(1, 'Escreva a nota.').max(4000), opportunityId: z.string().min(1) });
const esquemaDosModulos = z.object({ empresa: z.string(), crm: z.boolean().optional(), inteligencia: z.boolean().optional(), perdas: z.boolean().optional() });
const esquemaDasCapacidades = z.object({
  email: z.string(),
  escopo: z.string().min(1),
  pode: z.partialRecord(z.enum(CAPACIDADES), z.boolean()).default({}),
});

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
    ['PATCH', '/crm/opportunities/:id', (c, crm) => crm.pausar(quem(c.quem()), c.params.id!, validar(esquemaDaPausa, c.corpo).status)],
    ['POST', '/crm/opportunities/:id/stage', (c, crm) => crm.mover(quem(c.quem()), c.params.id!, validar(esquemaDoMovimento, c.corpo).stageId)],
    ['POST', '/crm/opportunities/:id/win', (c, crm) => crm.ganhar(quem(c.quem()), c.params.id!, validar(esquemaDoGanho, c.corpo))],
    ['POST', '/crm/opportunities/:id/lose', (c, crm) => crm.perder(quem(c.quem()), c.params.id!, validar(esquemaDaPerda, c.corpo))],
    ['POST', '/crm/opportunities/:id/reopen', (c, crm) => crm.reabrir(quem(c.quem()), c.params.id!)],
    ['POST', '/crm/opportunities/:id/archive', (c, crm) => crm.arquivar(quem(c.quem()), c.params.id!, validar(esquemaDoArquivo, c.corpo).restaurar)],
    ['POST', '/crm/notes', (c, crm) => {
      const { opportunityId, body } = validar(esquemaDaNota, c.corpo);
      return crm.anotar(quem(c.quem()), opportunityId, body);
    }],
    ['POST', '/crm/activities/:id/complete', (c, crm) => crm.concluirAtividade(quem(c.quem()), c.params.id!)],
    ['GET', '/crm/intelligence/scores/:id', (c, crm) => crm.score(quem(c.quem()), c.params.id!)],
  ],
  ganchos: [
    ['GET', '/__test/crm/oportunidades/:id', (c, crm) => crm.paraTeste(c.params.id!)],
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
