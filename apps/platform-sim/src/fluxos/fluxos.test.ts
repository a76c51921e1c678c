import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { validarFluxo } from '@vorlane/fluxo';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';
import { AVISO_DA_MONTAGEM } from './modulo.js';

const mundo = mundoDeTeste();
const respostas = {
  segmento: 'academias',
  oQueFaz: 'Academia de bairro com musculação e aulas coletivas',
  duvidas: [{ pergunta: 'Qual o valor da mensalidade?', resposta: 'A mensalidade é R$ 99,00.' }],
  transferirQuando: ['pedido'],
  destino: { tipo: 'setor', id: 'set-aurora-vendas', nome: 'Vendas' },
  inicio: '06:00',
  fim: '22:00',
  dias: 'de segunda-feira a sábado',
};

describe('the flow editor’s stand-in endpoints', () => {
  it('lists each company its own sectors, people, agents and approved messages, and only to whom may see them', async () => {
    const { status, corpo } = await mundo.pedir('ana.souza', 'GET', '/agents/destinos-do-fluxo');
    assert.equal(status, 200);
    assert.deepEqual(corpo.setores.map((s: { nome: string }) => s.nome).sort(), ['Pós-venda', 'Vendas']);
    const carla = corpo.pessoas.find((p: { nome: string }) => p.nome === 'Carla Mendes');
    assert.equal(carla.detalhe, 'Vendas');
    assert.ok(corpo.agentes.some((a: { id: string }) => a.id === 'agt-aurora-lia'));
    assert.ok(!corpo.agentes.some((a: { id: string }) => a.id === 'agt-ipe-comercial'));
    // Only approved templates can be sent by a flow.
    assert.deepEqual(corpo.mensagensAprovadas.map((m: { nome: string }) => m.nome).sort(), ['boas_vindas', 'orcamento_pronto', 'retomada_atendimento', 'somente_botoes']);
    assert.deepEqual(corpo.formularios, []);

    const ipe = await mundo.pedir('igor.almeida', 'GET', '/agents/destinos-do-fluxo');
    assert.deepEqual(ipe.corpo.setores.map((s: { nome: string }) => s.nome).sort(), ['Comercial', 'Logística']);
    assert.deepEqual(ipe.corpo.agentes.map((a: { id: string }) => a.id), ['agt-ipe-comercial']);

    // Carla holds both permissions; Diego neither.
    assert.equal((await mundo.pedir('carla.mendes', 'GET', '/agents/destinos-do-fluxo')).status, 200);
    const diego = await mundo.pedir('diego.lima', 'GET', '/agents/destinos-do-fluxo');
    assert.equal(diego.status, 403);
    assert.equal((await mundo.api.pedir('/agents/destinos-do-fluxo')).status, 401);
  });

  it('builds the assistant’s flow locally, says no AI took part and charges nothing', async () => {
    const { status, corpo } = await mundo.pedir('ana.souza', 'POST', '/agents/assistente-de-fluxo', { respostas, usarIa: true });
    assert.equal(status, 200);
    assert.deepEqual([corpo.aviso, corpo.creditosConsumidos], [AVISO_DA_MONTAGEM, 0]);
    assert.deepEqual(validarFluxo(corpo.flow), []);
    const textos = JSON.stringify(corpo.flow);
    assert.ok(textos.includes('Qual o valor da mensalidade?') && textos.includes('A mensalidade é R$ 99,00.'));
    assert.ok(corpo.flow.nodes.some((n: { type: string; data: { setor?: string } }) => n.type === 'transferir_setor' && n.data.setor === 'set-aurora-vendas'));
  });

  it('refuses answers the build cannot use, with the assistant’s own sentence', async () => {
    for (const [corpo, status, mensagem] of [
      [{ respostas: { ...respostas, oQueFaz: '  ' } }, 422, 'Descreva o que a sua empresa faz.'],
      [{ respostas: { ...respostas, duvidas: [{ pergunta: 'Só a pergunta', resposta: '' }] } }, 422, 'Escreva ao menos uma dúvida comum dos clientes e a resposta dela.'],
      [{ respostas: 'texto' }, 422, undefined],
    ] as const) {
      const r = await mundo.pedir('ana.souza', 'POST', '/agents/assistente-de-fluxo', corpo);
      assert.equal(r.status, status);
      if (mensagem) assert.equal(r.corpo.message, mensagem);
    }
  });
});
