import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { AgentFlow } from '@vorlane/fluxo';
import { criarJogadorDoModoGarantido, type ConversaDoAgente } from './modoGarantido.js';

const etapa = (id: string, type: string, data: Record<string, unknown> = {}) => ({ id, type, position: { x: 0, y: 0 }, data });
const flow: AgentFlow = {
  nodes: [
    etapa('inicio', 'inicio_canal'),
    etapa('menu', 'pedir_escolher', { pergunta: 'Com o que podemos ajudar?', opcoes: ['Comprar', 'Suporte'] }),
    etapa('espera', 'aguardar_intervalo', { quantidade: 10, unidade: 'minutos' }),
    etapa('oi', 'enviar_mensagem', { mensagem: 'Ainda está por aí?' }),
    etapa('suporte', 'transferir_setor', { setor: 'sup', setorNome: 'Suporte' }),
  ],
  edges: [
    { id: 'a', source: 'inicio', target: 'menu' },
    { id: 'b', source: 'menu', target: 'espera', sourceHandle: 'opcao:Comprar' },
    { id: 'c', source: 'menu', target: 'suporte', sourceHandle: 'opcao:Suporte' },
    { id: 'd', source: 'espera', target: 'oi' },
  ],
};
const conversa = (id: string): ConversaDoAgente => ({ id, canal: 'whatsapp', contato: '+5581999990000', primeiraConversa: true });
const agora = new Date('2026-12-15T15:00:00Z');
const depois = (minutos: number) => new Date(agora.getTime() + minutos * 60_000);

describe('guaranteed-mode player of the stand-in', () => {
  it('keeps each conversation at its step: question, answer, hand-over, then silence', () => {
    const jogador = criarJogadorDoModoGarantido({ fusoHorario: 'America/Sao_Paulo', setores: [{ id: 'sup', nome: 'Suporte técnico' }] });
    const agente = { flow };
    assert.equal(jogador.receber(agente, conversa('c1'), 'Olá', agora).parada, 'aguardando_resposta');
    const resposta = jogador.receber(agente, conversa('c1'), '2', agora);
    assert.deepEqual(resposta.acoes, [{ tipo: 'transferir_setor', etapaId: 'suporte', setorId: 'sup', setorNome: 'Suporte técnico' }]);
    assert.equal(jogador.receber(agente, conversa('c1'), 'alô?', agora).parada, 'inativo');
    assert.equal(jogador.receber(agente, conversa('c2'), 'Olá', agora).parada, 'aguardando_resposta');
  });

  it('a wait ends on the timer and the flow goes on from it', () => {
    const jogador = criarJogadorDoModoGarantido({ fusoHorario: 'America/Sao_Paulo', setores: [] });
    const agente = { flow, foraDoRoteiro: 'pessoa' as const };
    jogador.receber(agente, conversa('c1'), 'Olá', agora);
    assert.equal(jogador.receber(agente, conversa('c1'), 'comprar', agora).parada, 'em_espera');
    assert.deepEqual(jogador.esperasVencidas(depois(9)), []);
    assert.deepEqual(jogador.esperasVencidas(depois(10)), ['c1']);
    const retomada = jogador.acionar(agente, conversa('c1'), depois(10));
    assert.deepEqual(retomada.acoes, [{ tipo: 'enviar', etapaId: 'oi', texto: 'Ainda está por aí?' }]);
    assert.equal(retomada.parada, 'fim_do_caminho');
    assert.deepEqual(jogador.esperasVencidas(depois(60)), []);
  });
});
