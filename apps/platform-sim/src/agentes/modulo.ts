// The AI agents: their routes, the bulk deletion of every resource that offers it, and their test hooks.
import { z } from 'zod';
import { previaDaExclusao, excluirEmMassa as excluirClientes, PedidoDeExclusaoDeClientes } from '../clientes/emMassa.js';
import { clientes } from '../clientes/modulo.js';
import { conversas } from '../conversas/modulo.js';
import { empresaDoGancho } from '../ganchos.js';
import { invalido } from '../http/erros.js';
import { validar } from '../http/validar.js';
import { modulo, type Contexto } from '../modulo.js';
import type { Mundo } from '../mundo.js';
import { novoId } from '../segredos.js';
import { pessoaDe } from '../tempoReal/tempoReal.js';
import { Agentes, type Execucao } from './agentes.js';
import { agentesDaSemente, execucoesDeExemplo } from './semente.js';

const MB = 1024 * 1024;

const nome = z.string().trim().min(1, 'Dê um nome ao agente.').max(120, 'O nome deve ter no máximo 120 caracteres.');
const AUTOMACOES_PERSONALIZADAS = 10;
const inteiroEntre = (min: number, max: number, texto: string) => z.number(texto).int(texto).min(min, texto).max(max, texto).nullish();
// The limits the wizard keeps are held here too: a body past them is refused, never stored. null clears a field.
const entrega = {
  replyWaitSeconds: inteiroEntre(0, 600, 'A espera antes de responder vai de 0 a 600 segundos.'),
  maxResponses: inteiroEntre(1, 999, 'O limite de respostas vai de 1 a 999.'),
  temperature: z.number('A variação vai de 0 a 1.').min(0, 'A variação vai de 0 a 1.').max(1, 'A variação vai de 0 a 1.').nullish(),
  messageLength: z.enum(['curtas', 'medias', 'longas'], 'Tamanho das mensagens desconhecido.').nullish(),
  agentTier: z.enum(['standard', 'expert'], 'Tipo de agente desconhecido.').nullish(),
  respondOnTransfer: z.boolean().nullish(),
  rules: z
    .array(z.looseObject({ required: z.boolean().optional(), objective: z.string().nullish() }))
    .refine((r) => r.filter((a) => !a.required).length <= AUTOMACOES_PERSONALIZADAS, `Um agente tem no máximo ${AUTOMACOES_PERSONALIZADAS} automações personalizadas.`)
    .nullish(),
};
const CorpoDaCriacao = z.looseObject({ name: nome, ...entrega });
const CorpoDaAtualizacao = z.looseObject({ name: nome.optional(), confirmarModoGarantido: z.boolean().optional(), ...entrega });
const CorpoDaOrdem = z.object({ orderedIds: z.array(z.string().max(200)).max(5_000) });
const CorpoDaAtivacao = z.object({ confirmarModoGarantido: z.boolean().optional() });
const PedidoDeExclusao = z.object({
  recurso: z.string(),
  ids: z.array(z.string().max(200)).min(1, 'Informe de 1 a 500 ids.').max(500, 'Informe de 1 a 500 ids.'),
});

const SementeDoGancho = z.looseObject({
  empresa: empresaDoGancho,
  id: z.string().min(1).max(200).optional(),
  name: z.string().default('Agente de teste'),
  status: z.enum(['draft', 'active', 'paused']).default('draft'),
  createdAt: z.iso.datetime().optional(),
  updatedAt: z.iso.datetime().optional(),
  numeros: z.array(z.string()).default([]),
  execucoes: z.number().int().min(0).max(100_000).default(0),
  dependencias: z.array(z.object({ quantidade: z.number().int().min(0), rotulo: z.string() })).default([]),
  bloqueio: z.string().nullable().default(null),
});
const ExecucoesDoGancho = z.union([
  z.object({ quantidade: z.number().int().min(1).max(100_000) }),
  z.object({
    itens: z.array(
      z.object({
        createdAt: z.iso.datetime().optional(),
        channel: z.string().default('whatsapp'),
        status: z.string().default('success'),
        latencyMs: z.number().nullable().default(null),
        totalTokens: z.number().nullable().default(null),
        conversationId: z.string().nullable().default(null),
      }),
    ).max(100_000),
  }),
]);

const empresaDe = (ctx: Contexto) => ctx.quem().empresa.id;

/** Bulk deletion answers every resource here; each resource keeps its own rules and answer shape. */
function exclusao(ctx: Contexto, estado: Agentes, mundo: Mundo, etapa: 'previa' | 'excluir') {
  const quem = ctx.quem();
  if (ctx.corpo.recurso === 'conversas') {
    const c = mundo.de(conversas).conversas;
    return etapa === 'previa' ? c.previaDeExclusao(pessoaDe(quem), quem.empresa.id, ctx.corpo) : c.excluir(pessoaDe(quem), quem.empresa.id, ctx.corpo);
  }
  if (ctx.corpo.recurso === 'clientes') {
    const { ids } = validar(PedidoDeExclusaoDeClientes, ctx.corpo);
    const cl = mundo.de(clientes);
    return etapa === 'previa' ? previaDaExclusao(cl, pessoaDe(quem), quem.empresa.id, ids) : excluirClientes(cl, pessoaDe(quem), quem.empresa.id, ids);
  }
  const { recurso, ids } = validar(PedidoDeExclusao, ctx.corpo);
  if (recurso !== 'agentes') throw invalido('Recurso de exclusão desconhecido.');
  const unicos = [...new Set(ids)];
  return etapa === 'previa' ? estado.previaDeExclusao(quem.empresa.id, unicos) : estado.excluirEmMassa(quem.empresa.id, unicos);
}

export const agentes = modulo({
  nome: 'agentes',
  criar: (mundo) => {
    const estado = new Agentes({
      agora: mundo.agora,
      conectada: (empresa) => mundo.sessoes.empresas.get(empresa)?.whatsapp?.connected === true,
      novoId: () => novoId('agt'),
    });
    for (const r of agentesDaSemente(mundo.agora())) estado.semear(r);
    return estado;
  },
  rotas: [
    ['GET', '/agents', (ctx, a) => a.listar(empresaDe(ctx))],
    ['POST', '/agents', (ctx, a) => a.criar(empresaDe(ctx), validar(CorpoDaCriacao, ctx.corpo)), { limite: 2 * MB }],
    ['PATCH', '/agents/reorder', (ctx, a) => a.reordenar(empresaDe(ctx), validar(CorpoDaOrdem, ctx.corpo).orderedIds)],
    ['GET', '/agents/:id', (ctx, a) => a.um(empresaDe(ctx), ctx.params.id!)],
    ['PATCH', '/agents/:id', (ctx, a) => a.atualizar(empresaDe(ctx), ctx.params.id!, validar(CorpoDaAtualizacao, ctx.corpo)), { limite: 2 * MB }],
    ['DELETE', '/agents/:id', (ctx, a) => a.excluir(empresaDe(ctx), ctx.params.id!)],
    [
      'PATCH',
      '/agents/:id/activate',
      (ctx, a) => a.ativar(empresaDe(ctx), ctx.params.id!, validar(CorpoDaAtivacao, ctx.corpo).confirmarModoGarantido === true),
    ],
    ['PATCH', '/agents/:id/deactivate', (ctx, a) => a.desativar(empresaDe(ctx), ctx.params.id!)],
    ['GET', '/agents/:id/executions', (ctx, a) => a.execucoes(empresaDe(ctx), ctx.params.id!, ctx.query.get('conversationId'))],
    ['POST', '/exclusoes/previa', (ctx, a, mundo) => exclusao(ctx, a, mundo, 'previa')],
    ['POST', '/exclusoes', (ctx, a, mundo) => exclusao(ctx, a, mundo, 'excluir')],
  ],
  ganchos: [
    [
      'POST',
      '/__test/agentes',
      ({ corpo }, a, mundo) => {
        const { empresa, numeros, execucoes, dependencias, bloqueio, id, createdAt, updatedAt, ...campos } = validar(SementeDoGancho, corpo);
        if (!mundo.sessoes.empresas.has(empresa)) throw invalido('Empresa desconhecida.');
        const agora = new Date(mundo.agora()).toISOString();
        const agente = id ?? novoId('agt');
        return {
          id: a.semear({
            empresa,
            numeros,
            dependencias,
            bloqueio,
            execucoes: execucoesDeExemplo(agente, execucoes, mundo.agora(), null),
            campos: { flow: { nodes: [], edges: [] }, ...campos, id: agente, createdAt: createdAt ?? agora, updatedAt: updatedAt ?? agora },
          }),
        };
      },
      { limite: 8 * MB },
    ],
    [
      'GET',
      '/__test/agentes',
      ({ query }, a) => a.daEmpresa(validar(empresaDoGancho, query.get('empresa') ?? undefined)).map((r) => a.publico(r)),
    ],
    [
      'POST',
      '/__test/agentes/:id/execucoes',
      ({ corpo, params }, a, mundo) => {
        const pedido = validar(ExecucoesDoGancho, corpo);
        const empresa = validar(empresaDoGancho, corpo.empresa);
        const agora = mundo.agora();
        const itens: Execucao[] =
          'quantidade' in pedido
            ? execucoesDeExemplo(`${params.id}-${agora}`, pedido.quantidade, agora, null)
            : pedido.itens.map((x, i) => ({ ...x, id: novoId('exe'), createdAt: x.createdAt ?? new Date(agora - i * 1_000).toISOString() }));
        return { total: a.acrescentarExecucoes(empresa, params.id!, itens) };
      },
      { limite: 8 * MB },
    ],
  ],
});
