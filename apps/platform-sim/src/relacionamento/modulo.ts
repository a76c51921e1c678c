// The customer's side of the CRM record that sits on other features' state: files of the file centre
// attached to the customer, and the intelligence tab (memories, the account summary, Zumra's signals).
import { z } from 'zod';
import type { Autenticado } from '../autenticacao/autenticacao.js';
import { clientes, resumoDoCliente } from '../clientes/modulo.js';
import { conhecimento } from '../conhecimento/modulo.js';
import { conversas } from '../conversas/modulo.js';
import { crm } from '../crm/modulo.js';
import { ErroApi } from '../http/erros.js';
import { validar } from '../http/validar.js';
import { modulo, type Contexto } from '../modulo.js';
import type { Mundo } from '../mundo.js';
import { pessoaDe } from '../tempoReal/tempoReal.js';
import { resumoDaConta, sinaisComerciais } from './inteligencia.js';

const id = z.string().min(1).max(80);
const DocumentosDoCliente = z.object({ tipo: z.literal('crm_cliente', 'Só documentos de cliente (crm_cliente).'), refId: id });
const Anexo = DocumentosDoCliente.extend({ arquivoId: id });
const MemoriasDoCliente = z.object({ customerId: id });

const quemNoCrm = ({ conta, empresa, vinculo }: Autenticado) => ({ id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa.id });

/** Intelligence needs the company's module on and `intelligence.view`. */
function naInteligencia(ctx: Contexto, mundo: Mundo) {
  const q = quemNoCrm(ctx.quem());
  const ws = mundo.de(crm).workspace(q);
  if (!ws.enabled || !ws.inteligencia || ws.capacidades.escopo === 'nenhum' || !ws.capacidades.pode['intelligence.view'])
    throw new ErroApi(403, 'Você não tem permissão para ver a inteligência do CRM.', 'SEM_PERMISSAO');
  return q;
}

/** The customer by the customers' own access rules: one out of reach is as absent as a missing one. */
const alcancar = (ctx: Contexto, mundo: Mundo, customerId: string) => () => mundo.de(clientes).um(pessoaDe(ctx.quem()), ctx.quem().empresa.id, customerId);

/** Customers with an open deal the person sees; none without access to deals. */
function comNegocioAberto(mundo: Mundo, ctx: Contexto): Set<string> {
  try {
    const { itens } = mundo.de(crm).pagina(quemNoCrm(ctx.quem()), { status: ['open', 'on_hold'], ordem: 'recente', limite: 100_000 });
    return new Set(itens.map((o) => o.customer.id));
  } catch {
    return new Set();
  }
}

export const relacionamento = modulo({
  nome: 'relacionamento',
  criar: () => null,
  rotas: [
    ['GET', '/crm/documents', (ctx, _e, mundo) => {
      const { refId } = validar(DocumentosDoCliente, Object.fromEntries(ctx.query));
      return mundo.de(crm).documentosDoCliente(quemNoCrm(ctx.quem()), refId, alcancar(ctx, mundo, refId));
    }],
    ['POST', '/crm/documents', (ctx, _e, mundo) => {
      const { refId, arquivoId } = validar(Anexo, ctx.corpo);
      const { conta, empresa } = ctx.quem();
      const arquivo = mundo.de(conhecimento).central.um(empresa.id, conta.id, arquivoId);
      return mundo.de(crm).anexarAoCliente(quemNoCrm(ctx.quem()), refId, { id: arquivo.id, nome: arquivo.nome }, alcancar(ctx, mundo, refId));
    }],
    ['GET', '/crm/intelligence/memories', (ctx, _e, mundo) => {
      naInteligencia(ctx, mundo);
      const { customerId } = validar(MemoriasDoCliente, Object.fromEntries(ctx.query));
      return mundo.de(clientes).memorias(pessoaDe(ctx.quem()), ctx.quem().empresa.id, customerId).map((m) => ({ ...m, source: 'Conversas' }));
    }],
    ['POST', '/crm/intelligence/summary/:id', (ctx, _e, mundo) => {
      naInteligencia(ctx, mundo);
      validar(z.object({}).strict(), ctx.corpo ?? {});
      const cl = mundo.de(clientes);
      const customerId = ctx.params.id!;
      const r = resumoDoCliente(mundo, ctx, cl, customerId);
      const c = cl.um(pessoaDe(ctx.quem()), ctx.quem().empresa.id, customerId);
      const notas = mundo.de(crm).notasDoCliente(ctx.quem().empresa.id, customerId).map((n) => n.body);
      const memorias = cl.memorias(pessoaDe(ctx.quem()), ctx.quem().empresa.id, customerId).map((m) => m.content);
      return resumoDaConta({
        nome: c.name?.trim() || c.phoneNumber || 'Este cliente',
        abertas: r.pipeline.abertas,
        ganhas: r.pipeline.ganhas,
        ultimaConversa: r.ultimaConversa,
        proximaAtividade: r.proximaAtividade,
        saude: r.saude,
        textos: [...notas, ...memorias],
      });
    }],
    ['GET', '/crm/intelligence/suggestions', (ctx, _e, mundo) => {
      naInteligencia(ctx, mundo);
      const { empresa } = ctx.quem();
      const alcancadas = mundo.de(conversas).conversas.alcancaveis(pessoaDe(ctx.quem()), empresa.id).map(({ c }) => ({
        id: c.id,
        customerId: c.cliente.id,
        ultimaDoCliente: c.mensagens.findLast((m) => m.direction === 'INBOUND' && m.messageType === 'texto')?.content ?? null,
      }));
      return sinaisComerciais(alcancadas, comNegocioAberto(mundo, ctx));
    }],
  ],
});
