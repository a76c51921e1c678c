// The playground: test conversations in which a person plays the customer of one of the company's agents.
import { performance } from 'node:perf_hooks';
import { z } from 'zod';
import { agentes } from '../agentes/modulo.js';
import { recuperar } from '../conhecimento/bases.js';
import { conhecimento } from '../conhecimento/modulo.js';
import { setoresDaEmpresa } from '../fluxos/modulo.js';
import { naoEncontrado } from '../http/erros.js';
import { validar } from '../http/validar.js';
import { modulo, type Contexto } from '../modulo.js';
import type { Mundo } from '../mundo.js';
import { novoId } from '../segredos.js';
import { MODELO, blocosDoPrompt, responder, retomarEspera, type Agente, type ConversaDeTeste, type Mensagem, type Resposta } from './motor.js';

const MensagemDoTeste = z.object({ content: z.string().trim().min(1, 'Escreva a mensagem.').max(4096, 'A mensagem deve ter no máximo 4096 caracteres.') });

interface Estado {
  conversas: Map<string, ConversaDeTeste>;
}

function agenteDe(ctx: Contexto, mundo: Mundo): Agente & { id: string } {
  const { empresa } = ctx.quem();
  const id = ctx.params.id!;
  // 404 for another company's agent.
  const campos = mundo.de(agentes).um(empresa.id, id) as Record<string, unknown>;
  return { id, campos, nomeDaEmpresa: empresa.name, setores: setoresDaEmpresa(mundo, empresa.id) };
}

function conversaDe(ctx: Contexto, estado: Estado, agenteId: string): ConversaDeTeste {
  const c = estado.conversas.get(ctx.params.conversationId!);
  if (!c || c.agenteId !== agenteId || c.empresa !== ctx.quem().empresa.id) throw naoEncontrado('Conversa de teste não encontrada.');
  return c;
}

const trechos = (mundo: Mundo, agenteId: string) => mundo.de(conhecimento).documentos.trechosProntos(agenteId);

function acrescentar(mundo: Mundo, c: ConversaDeTeste, novas: Resposta['novas']): Mensagem[] {
  const createdAt = new Date(mundo.agora()).toISOString();
  const feitas = novas.map((n) => ({ ...n, id: novoId('pgm'), createdAt }));
  c.mensagens.push(...feitas);
  return feitas;
}

export const playground = modulo({
  nome: 'playground',
  criar: (): Estado => ({ conversas: new Map() }),
  rotas: [
    [
      'POST',
      '/agents/:id/conversations',
      (ctx, estado, mundo) => {
        const agente = agenteDe(ctx, mundo);
        const primeiraConversa = ![...estado.conversas.values()].some((c) => c.agenteId === agente.id);
        const c: ConversaDeTeste = {
          id: novoId('pgc'),
          empresa: ctx.quem().empresa.id,
          agenteId: agente.id,
          primeiraConversa,
          mensagens: [],
          rodadas: [],
          estado: null,
          identificada: false,
        };
        estado.conversas.set(c.id, c);
        return { id: c.id };
      },
    ],
    [
      'GET',
      '/agents/:id/conversations/:conversationId/messages',
      (ctx, estado, mundo) => {
        const agente = agenteDe(ctx, mundo);
        const c = conversaDe(ctx, estado, agente.id);
        acrescentar(mundo, c, retomarEspera(agente, c, new Date(mundo.agora())));
        return { items: c.mensagens };
      },
    ],
    [
      'POST',
      '/agents/:id/conversations/:conversationId/messages',
      (ctx, estado, mundo) => {
        const agente = agenteDe(ctx, mundo);
        const c = conversaDe(ctx, estado, agente.id);
        const { content } = validar(MensagemDoTeste, ctx.corpo);
        const inicio = performance.now();
        acrescentar(mundo, c, [{ senderType: 'user', messageType: 'texto', content }]);
        const disponiveis = trechos(mundo, agente.id);
        const resposta = responder(agente, c, content, new Date(mundo.agora()), (m) =>
          recuperar(m, disponiveis.map((t, i) => ({ fonteId: `${t.documentoId}:${i}`, titulo: t.nome, baseNome: '', revisao: 1, trecho: t.trecho }))).map((p) => ({
            id: p.fonteId,
            documento: p.titulo,
            trecho: p.trecho,
          })),
        );
        const feitas = acrescentar(mundo, c, resposta.novas);
        const assistantMessage = feitas.findLast((m) => m.senderType === 'agent') ?? feitas.at(-1) ?? null;
        // The trace as the inspector reads it; nothing here counts tokens or costs.
        const traco = {
          id: novoId('exe'),
          createdAt: new Date(mundo.agora()).toISOString(),
          channel: 'playground',
          status: 'success',
          latencyMs: Math.ceil(performance.now() - inicio),
          totalTokens: null,
          conversationId: c.id,
          model: MODELO,
          inputTokens: null,
          outputTokens: null,
          ragChunksUsed: resposta.ragContext.length,
          usedMemoryIds: [],
          estimatedCostUsd: null,
          promptBlocks: blocosDoPrompt(agente, disponiveis.length > 0),
          errorCode: null,
          errorMessage: null,
        };
        mundo.de(agentes).acrescentarExecucoes(c.empresa, agente.id, [traco]);
        const { novas: _n, ...resto } = resposta;
        return { assistantMessage, ...resto };
      },
    ],
    [
      'GET',
      '/agents/:id/prompt-preview',
      (ctx, _estado, mundo) => {
        const agente = agenteDe(ctx, mundo);
        return { blocks: blocosDoPrompt(agente, trechos(mundo, agente.id).length > 0), usedMemoryIds: [], memoriesConsidered: 0 };
      },
    ],
    [
      'GET',
      '/observability/copilot/metrics',
      (ctx) => {
        ctx.quem();
        // Nothing here analyses a conversation: every figure is zero, the averages unknown.
        return {
          detections: { total: 0, objections: 0, opportunities: 0, lossRisk: 0, signals: 0 },
          recommendations: { generated: 0, insufficientKnowledge: 0 },
          actions: { inserted: 0, ignored: 0, feedbackPositive: 0, feedbackNegative: 0 },
          interventionRate: 0,
          latency: { avgLlmMs: null },
          cost: { avgPerAnalysisUsd: null, totalUsd: null },
          errors: 0,
        };
      },
    ],
  ],
  ganchos: [
    [
      'GET',
      '/__test/playground/conversas/:id',
      (ctx, estado) => {
        const c = estado.conversas.get(ctx.params.id!);
        if (!c) throw naoEncontrado('Conversa de teste não encontrada.');
        return { id: c.id, agenteId: c.agenteId, primeiraConversa: c.primeiraConversa, estado: c.estado, mensagens: c.mensagens, rodadas: c.rodadas };
      },
    ],
  ],
});
