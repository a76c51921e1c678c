import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';
import { MODELO, RESPOSTA_SEM_TRECHO, SUGESTAO_SEM_IA } from './motor.js';

const mundo = mundoDeTeste();
const ana = (metodo: string, caminho: string, corpo?: unknown) => mundo.pedir('ana.souza', metodo, caminho, corpo);

const no = (id: string, type: string, data: Record<string, unknown>) => ({ id, type, position: { x: 0, y: 0 }, data });
const liga = (source: string, target: string, sourceHandle?: string) => ({ id: `${source}-${target}`, source, target, ...(sourceHandle ? { sourceHandle } : {}) });

// Start → greeting → a question with two options, each to its own message; the second waits and writes again.
const FLUXO = {
  nodes: [
    no('inicio', 'inicio_canal', { canais: ['whatsapp'] }),
    no('oi', 'enviar_mensagem', { mensagem: 'Olá! Que bom falar com você.' }),
    no('menu', 'pedir_escolher', { pergunta: 'Sobre o que você quer falar?', opcoes: ['Prazo de entrega', 'Formas de pagamento'] }),
    no('prazo', 'enviar_mensagem', { mensagem: 'A entrega leva 30 dias.' }),
    no('pagamento', 'enviar_mensagem', { mensagem: 'Aceitamos Pix e cartão.' }),
    no('espera', 'aguardar_intervalo', { quantidade: 5, unidade: 'minutos' }),
    no('depois', 'enviar_mensagem', { mensagem: 'Posso ajudar com mais alguma coisa?' }),
  ],
  edges: [
    liga('inicio', 'oi'),
    liga('oi', 'menu'),
    liga('menu', 'prazo', 'opcao:Prazo de entrega'),
    liga('menu', 'pagamento', 'opcao:Formas de pagamento'),
    liga('pagamento', 'espera'),
    liga('espera', 'depois'),
  ],
};

async function agente(campos: Record<string, unknown>) {
  const { corpo } = await mundo.gancho('/agentes', { name: 'Teste', companyName: 'Aurora Móveis', ...campos });
  const { corpo: conversa } = await ana('POST', `/agents/${corpo.id}/conversations`);
  const enviar = async (content: string) => {
    const r = await ana('POST', `/agents/${corpo.id}/conversations/${conversa.id}/messages`, { content });
    assert.equal(r.status, 200, JSON.stringify(r.corpo));
    return r.corpo;
  };
  const mensagens = async () => (await ana('GET', `/agents/${corpo.id}/conversations/${conversa.id}/messages`)).corpo.items as { id: string; senderType: string; messageType: string; content: string }[];
  return { id: corpo.id as string, conversa: conversa.id as string, enviar, mensagens };
}

describe('the playground of the stand-in', () => {
  it('plays a guaranteed agent through the interpreter: the identified first message, the numbered step, the chosen branch', async () => {
    const a = await agente({ modoDoFluxo: 'garantido', flow: FLUXO });
    const ola = await a.enviar('Olá');
    assert.deepEqual([ola.fluxoComEtapas, ola.modoGarantido, ola.etapaAtual, ola.recusasDoFluxo], [true, true, { numero: 3, nome: 'Fazer uma pergunta com opções', etapaId: 'menu' }, []]);
    const [cliente, primeira, pergunta] = await a.mensagens();
    assert.deepEqual([cliente, primeira].map((m) => [m!.senderType, m!.content]), [['user', 'Olá'], ['agent', 'Olá! Sou o assistente virtual da Aurora Móveis. Que bom falar com você.']]);
    // The answer is the agent's last line: the question with its options.
    assert.equal(ola.assistantMessage.id, pergunta!.id);
    assert.ok(pergunta!.content.startsWith('Sobre o que você quer falar?') && pergunta!.content.includes('2. Formas de pagamento'), pergunta!.content);
    const dois = await a.enviar('2');
    assert.equal(dois.assistantMessage.content, 'Aceitamos Pix e cartão.');

    const { corpo: gancho } = await mundo.gancho(`/playground/conversas/${a.conversa}`);
    assert.deepEqual(gancho.rodadas.map((r: { mensagem: string; parada: string }) => [r.mensagem, r.parada]), [['Olá', 'aguardando_resposta'], ['2', 'em_espera']]);
    assert.deepEqual(gancho.rodadas[0].contexto, { fusoHorario: 'America/Sao_Paulo', canal: 'whatsapp', primeiraConversa: true, chaveDeDistribuicao: a.conversa, foraDoRoteiro: 'tavix', setores: ['set-aurora-vendas', 'set-aurora-pos-venda'] });

    // The wait ends on the stand-in's clock and the next read lets the message out, with no send.
    assert.ok(!(await a.mensagens()).some((m) => m.content === 'Posso ajudar com mais alguma coisa?'));
    await mundo.gancho('/relogio', { avancarMs: 6 * 60_000 });
    mundo.sessoes.clear();
    assert.equal((await a.mensagens()).at(-1)!.content, 'Posso ajudar com mais alguma coisa?');
  });

  it('recognises an option written as its label, and hands over at the third off-script reply with the local note, never a made-up answer', async () => {
    const a = await agente({ modoDoFluxo: 'garantido', flow: FLUXO });
    await a.enviar('Olá');
    assert.equal((await a.enviar('opção 2)')).assistantMessage.content, 'Aceitamos Pix e cartão.');

    const b = await agente({ modoDoFluxo: 'garantido', flow: FLUXO });
    await b.enviar('Olá');
    for (const texto of ['Qual a cor do céu?', 'Vocês vendem carros?']) {
      const r = await b.enviar(texto);
      assert.equal(r.etapaAtual.etapaId, 'menu');
    }
    const terceira = await b.enviar('Me conta uma piada');
    assert.equal(terceira.etapaAtual, null);
    assert.deepEqual(terceira.recusasDoFluxo, []);
    const linhas = await b.mensagens();
    assert.equal(linhas.filter((m) => m.messageType === 'nota_interna' && m.content === SUGESTAO_SEM_IA).length, 2);
    assert.match(linhas.at(-1)!.content, /^Conversa transferida para a equipe: /);
    // The agent's second test conversation is no longer the customer's first.
    const { corpo: segunda } = await ana('POST', `/agents/${b.id}/conversations`);
    const primeiras = await Promise.all([b.conversa, segunda.id].map(async (id) => (await mundo.gancho(`/playground/conversas/${id}`)).corpo.primeiraConversa));
    assert.deepEqual(primeiras, [true, false]);
  });

  it('answers a script agent with the passage its documents retrieve, or says none matched; traces and preview are real and costless', async () => {
    const a = await agente({ modoDoFluxo: 'roteiro', flow: FLUXO });
    const sessao = await mundo.como('ana.souza');
    const form = new FormData();
    form.append('file', new Blob(['Prazo de entrega: os móveis planejados são entregues em até 30 dias úteis após a medição.']), 'prazo.md');
    const envio = await fetch(mundo.api.url(`/agents/${a.id}/documents`), { method: 'POST', headers: { Authorization: `Bearer ${sessao.accessToken}` }, body: form });
    assert.equal(envio.status, 200);
    await mundo.gancho('/documentos/processar', {});

    const r = await a.enviar('Qual é o prazo de entrega?');
    assert.equal(r.assistantMessage.content, 'Simulador local (sem IA). Trecho de “prazo.md”: Prazo de entrega: os móveis planejados são entregues em até 30 dias úteis após a medição.');
    assert.deepEqual([r.ragContext.length, r.ragContext[0].documentName, r.modoGarantido, r.fluxoComEtapas], [1, 'prazo.md', false, true]);
    // The shadow interpreter still tells the step.
    assert.equal(r.etapaAtual.etapaId, 'menu');
    assert.equal((await a.enviar('Vocês abrem no domingo?')).assistantMessage.content, RESPOSTA_SEM_TRECHO);

    const { corpo: tracos } = await ana('GET', `/agents/${a.id}/executions?conversationId=${a.conversa}`);
    assert.equal(tracos.length, 2);
    const primeiro = tracos.find((t: { ragChunksUsed: number }) => t.ragChunksUsed === 1);
    assert.deepEqual([primeiro.model, primeiro.status, primeiro.totalTokens, primeiro.inputTokens, primeiro.estimatedCostUsd, typeof primeiro.latencyMs], [MODELO, 'success', null, null, null, 'number']);
    assert.ok(primeiro.promptBlocks.includes('Documentos do agente (RAG)'));
    assert.equal((await ana('GET', `/agents/${a.id}`)).corpo._count.executionTraces, 2);
    const { corpo: previa } = await ana('GET', `/agents/${a.id}/prompt-preview`);
    assert.deepEqual([previa.blocks, previa.memoriesConsidered], [primeiro.promptBlocks, 0]);
    const { corpo: metricas } = await ana('GET', `/observability/copilot/metrics?agentId=${a.id}&conversationId=${a.conversa}`);
    assert.deepEqual([metricas.detections.total, metricas.recommendations.generated], [0, 0]);
  });

  it('keeps each conversation to its agent and company', async () => {
    const a = await agente({ flow: FLUXO });
    const outro = await agente({});
    for (const [quem, caminho] of [
      ['ana.souza', `/agents/${outro.id}/conversations/${a.conversa}/messages`],
      ['igor.almeida', `/agents/${a.id}/conversations/${a.conversa}/messages`],
      ['igor.almeida', `/agents/${a.id}/prompt-preview`],
    ] as const) {
      assert.equal((await mundo.pedir(quem, 'GET', caminho)).status, 404, `${quem} ${caminho}`);
    }
    assert.equal((await ana('POST', `/agents/${a.id}/conversations/${a.conversa}/messages`, { content: '   ' })).status, 422);
    assert.equal((await mundo.api.pedir(`/agents/${a.id}/conversations`, { metodo: 'POST' })).status, 401);
  });
});
