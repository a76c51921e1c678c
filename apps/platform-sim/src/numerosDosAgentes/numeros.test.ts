import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';

const mundo = mundoDeTeste();
const NUMERO = '+55 11 4002-8922';

describe('the WhatsApp numbers an agent serves', () => {
  it('names who serves each number, refuses taking another agent’s without transferir, then moves it', async () => {
    const { corpo: lido } = await mundo.pedir('ana.souza', 'GET', '/agents/agt-aurora-rascunho/numeros-do-whatsapp');
    assert.equal(lido.agente.situacao, 'draft');
    assert.equal(lido.agentePadrao.nome, 'Lia');
    assert.equal(lido.numeros.length, 1);
    const [n] = lido.numeros;
    assert.deepEqual([n.numero, n.vinculadoAEsteAgente, n.agenteAtual.nome, n.podeAlterar, n.responsavel.nome], [NUMERO, false, 'Lia', true, 'Ana Souza']);

    const recusa = await mundo.pedir('ana.souza', 'PUT', '/agents/agt-aurora-rascunho/numeros-do-whatsapp', { connectionIds: [n.connectionId], transferir: false });
    assert.equal(recusa.status, 409);
    assert.deepEqual([recusa.corpo.code, recusa.corpo.conflitos], ['NUMERO_DE_OUTRO_AGENTE', [{ numero: NUMERO, agente: { nome: 'Lia' } }]]);

    const { status, corpo } = await mundo.pedir('ana.souza', 'PUT', '/agents/agt-aurora-rascunho/numeros-do-whatsapp', { connectionIds: [n.connectionId], transferir: true });
    assert.equal(status, 200);
    assert.deepEqual([corpo.numeros[0].vinculadoAEsteAgente, corpo.numeros[0].agenteAtual], [true, null]);
    // One agent per number: the one it was taken from no longer serves it.
    const lia = (await mundo.pedir('ana.souza', 'GET', '/agents/agt-aurora-lia/numeros-do-whatsapp')).corpo;
    assert.equal(lia.numeros[0].agenteAtual.nome, 'Bruna');
  });

  it('someone outside management may not change the owner’s number; another company’s agent does not exist', async () => {
    const { corpo } = await mundo.pedir('carla.mendes', 'GET', '/agents/agt-aurora-rascunho/numeros-do-whatsapp');
    assert.equal(corpo.numeros[0].podeAlterar, false);
    const r = await mundo.pedir('carla.mendes', 'PUT', '/agents/agt-aurora-rascunho/numeros-do-whatsapp', { connectionIds: [corpo.numeros[0].connectionId], transferir: true });
    assert.equal(r.status, 403);
    assert.equal((await mundo.pedir('igor.almeida', 'GET', '/agents/agt-aurora-rascunho/numeros-do-whatsapp')).status, 404);
    assert.deepEqual((await mundo.pedir('igor.almeida', 'GET', '/agents/agt-ipe-comercial/numeros-do-whatsapp')).corpo.numeros, []);
  });
});
