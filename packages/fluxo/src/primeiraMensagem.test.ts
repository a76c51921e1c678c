import { describe, expect, it } from 'vitest';
import { apresentacao, previaDaPrimeiraMensagem, primeiraMensagemDoFluxo } from './primeiraMensagem.js';
import type { AgentFlow } from './tipos.js';

const SOU = 'Sou o assistente virtual da Padaria Sol.';

describe('the first message of a guaranteed-mode agent', () => {
  it('is the first send of a new conversation that says "Olá", even past an hours check', () => {
    const fluxo: AgentFlow = {
      nodes: [
        { id: 'i', type: 'inicio_canal', position: { x: 0, y: 0 }, data: {} },
        { id: 'p', type: 'pedir_escolher', position: { x: 0, y: 0 }, data: { pergunta: 'Posso ajudar?', opcoes: ['Sim'] } },
      ],
      edges: [{ id: 'l', source: 'i', target: 'p' }],
    };
    expect(primeiraMensagemDoFluxo(fluxo, '2026-12-15T15:00:00Z')).toBe(
      'Posso ajudar?\n\n1. Sim\n\nResponda com o número ou com o texto da opção desejada.',
    );
    expect(primeiraMensagemDoFluxo({ nodes: [{ id: 'm', type: 'inicio_manual' }], edges: [] })).toBeNull();
    expect(primeiraMensagemDoFluxo(undefined)).toBeNull();
  });

  it.each<[string | null | undefined, string | null | undefined, string]>([
    ['Padaria Sol', undefined, SOU],
    ['', null, 'Sou o assistente virtual desta empresa.'],
    ['Padaria Sol', 'ASSISTENTE VIRTUAL', SOU],
    ['Padaria Sol', 'Lia', 'Sou Lia, assistente virtual da Padaria Sol.'],
  ])('introduction with company %j and label %j', (empresa, rotulo, texto) => {
    expect(apresentacao(empresa, rotulo)).toBe(texto);
  });

  it.each<[string | null, string, boolean]>([
    [null, `Olá! ${SOU}`, false],
    ['Oi! Tudo bem? Qual é o seu pedido?', `Oi! ${SOU} Tudo bem? Qual é o seu pedido?`, false],
    ['Bom dia, tudo bem?\nEscolha uma opção.', `Bom dia, tudo bem? ${SOU}\nEscolha uma opção.`, false],
    ['Seja bem-vinda à Padaria Sol!', `Seja bem-vinda à Padaria Sol! ${SOU}`, false],
    ['Escolha uma opção.', `Olá! ${SOU}\nEscolha uma opção.`, false],
    ['Oitenta por cento de desconto! Aproveite.', `Olá! ${SOU}\nOitenta por cento de desconto! Aproveite.`, false],
    ['Olá, este é um texto de saudação comprida demais para ser só um cumprimento. Sim.', `Olá! ${SOU}\nOlá, este é um texto de saudação comprida demais para ser só um cumprimento. Sim.`, false],
    ['Olá! Sou o atendimento automático da padaria.', 'Olá! Sou o atendimento automático da padaria.', true],
    ['Oi, sou um robô.', 'Oi, sou um robô.', true],
    ['Oi, sou da equipe de robótica.', `Oi, sou da equipe de robótica. ${SOU}`, false],
  ])('previews %j', (mensagem, texto, enviadaComoEscrita) => {
    expect(previaDaPrimeiraMensagem(mensagem, SOU)).toEqual({ texto, enviadaComoEscrita });
  });
});
