import { describe, expect, it } from 'vitest';
import { achadosAoSalvar, avisoDosAchados } from './salvar.js';

const comWebhook = {
  nodes: [
    { id: 'i', type: 'inicio_canal', position: { x: 0, y: 0 }, data: {} },
    { id: 'w', type: 'webhook', position: { x: 0, y: 0 }, data: {} },
    { id: 'm', type: 'enviar_mensagem', position: { x: 0, y: 0 }, data: { mensagem: '' } },
  ],
  edges: [
    { id: 'a', source: 'i', target: 'w' },
    { id: 'b', source: 'w', target: 'm' },
  ],
};

describe('saving a flow', () => {
  it('the guaranteed-mode check applies only in that mode, after validation', () => {
    expect(achadosAoSalvar(comWebhook, 'roteiro').map((a) => a.etapaId)).toEqual(['m']);
    expect(achadosAoSalvar(comWebhook, 'garantido').map((a) => a.etapaId)).toEqual(['m', 'w']);
  });

  it.each<[number, string | null]>([
    [1, null],
    [2, 'Há mais 1 correção pendente no fluxo.'],
    [4, 'Há mais 3 correções pendentes no fluxo.'],
  ])('%i findings show the first, described by %j', (n, descricao) => {
    const achados = Array.from({ length: n }, (_, i) => ({ etapaId: null, texto: `achado ${i}` }));
    expect(avisoDosAchados(achados)).toEqual({ titulo: 'achado 0', descricao });
  });

  it('nothing to show without findings', () => {
    expect(avisoDosAchados([])).toBeNull();
  });
});
