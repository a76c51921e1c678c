import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { achar, type Rota } from './rota.js';

const TABELA: Rota<string>[] = [
  ['GET', '/agents/:id', 'um agente'],
  ['PATCH', '/agents/:id', 'editar agente'],
  ['POST', '/agents/reorder', 'reordenar'],
  ['GET', '/agents/:id/executions', 'execuções'],
  ['GET', '/agents/:id/executions/recentes', 'recentes'],
  ['GET', '/agents/:agentId/executions/:execId', 'uma execução'],
  ['GET', '/agents/modelos/:id', 'um modelo'],
  ['GET', '/agents/:id/:aba', 'aba do agente'],
  ['GET', '/agents', 'lista'],
];

// [method, path, handler or outcome, params]
const CASOS: [string, string, string | 'metodo' | null, Record<string, string>?][] = [
  ['POST', '/agents/reorder', 'reordenar', {}],
  ['GET', '/agents/ag-1', 'um agente', { id: 'ag-1' }],
  // The literal route answers another method only; the parameter route still serves GET.
  ['GET', '/agents/reorder', 'um agente', { id: 'reorder' }],
  ['DELETE', '/agents/reorder', 'metodo'],
  ['GET', '/agents/ag-1/executions', 'execuções', { id: 'ag-1' }],
  ['GET', '/agents/ag-1/executions/recentes', 'recentes', { id: 'ag-1' }],
  ['GET', '/agents/ag-1/executions/ex-9', 'uma execução', { agentId: 'ag-1', execId: 'ex-9' }],
  // The first segment that differs decides: a literal there beats parameters later on.
  ['GET', '/agents/modelos/executions', 'um modelo', { id: 'executions' }],
  ['GET', '/agents/ag-1/historico', 'aba do agente', { id: 'ag-1', aba: 'historico' }],
  ['GET', '/agents', 'lista', {}],
  ['GET', '/agents/a%20b', 'um agente', { id: 'a b' }],
  ['GET', '/agents/%E0%A4%A', null],
  ['GET', '/agentes', null],
  ['GET', '/agents/ag-1/executions/ex-9/passos', null],
];

describe('route matching', () => {
  for (const [ordem, tabela] of [
    ['in the table order', TABELA],
    ['in the reverse order', [...TABELA].reverse()],
  ] as const) {
    for (const [metodo, caminho, esperado, params] of CASOS) {
      it(`${metodo} ${caminho} ${ordem}`, () => {
        const achado = achar(tabela, metodo, caminho);
        if (esperado === null || esperado === 'metodo') return assert.equal(achado, esperado);
        assert.ok(achado && achado !== 'metodo', `nothing matched ${caminho}`);
        assert.equal(achado.rota[2], esperado);
        assert.deepEqual(achado.params, params);
      });
    }
  }
});
