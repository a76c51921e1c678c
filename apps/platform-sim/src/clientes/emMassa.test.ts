import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';

const mundo = mundoDeTeste();
const ana = (metodo: string, caminho: string, corpo?: unknown) => mundo.pedir('ana.souza', metodo, caminho, corpo);
type Item = { id: string; recursoId: string; clienteId: string; elegivel: boolean; situacao: string; motivo: string | null };
type Cli = { id: string; conversations: unknown[]; etiquetas: { etiqueta: { id: string } }[] };
const etiquetasDe = async (id: string) => ((await ana('GET', `/customers/${id}`)).corpo as Cli).etiquetas.map((e) => e.etiqueta.id);

describe('customers in bulk', () => {
  it('deletes those without conversations; one with conversations, a stranger and a repeat do not go', async () => {
    const todos = (await ana('GET', '/customers')).corpo as Cli[];
    const comConversa = todos.find((c) => c.conversations.length > 0)!.id;
    const pedido = { recurso: 'clientes', ids: ['cli-antigo', comConversa, 'nao-existe', 'cli-antigo'] };
    const { corpo: previa } = await ana('POST', '/exclusoes/previa', pedido);
    assert.deepEqual([previa.elegiveis, previa.bloqueados], [1, 2]);
    assert.deepEqual(previa.itens.map((i: Item) => [i.id, i.elegivel]), [['cli-antigo', true], [comConversa, false], ['nao-existe', false]]);
    assert.equal(previa.itens[1].dependencias[0].rotulo.startsWith('conversa'), true);

    const { corpo: feito } = await ana('POST', '/exclusoes', pedido);
    assert.deepEqual([feito.excluidos, feito.bloqueados, feito.falhos], [1, 2, 0]);
    assert.equal((await ana('GET', '/customers/cli-antigo')).status, 404);
    assert.equal((await ana('GET', `/customers/${comConversa}`)).status, 200);
    assert.equal((await ana('POST', '/exclusoes', { recurso: 'clientes', ids: [] })).status, 422);
  });

  it('tags many at once: the one already tagged is ignored, a blocked one fails with its reason, a repeat changes nothing', async () => {
    const pedido = { acao: 'aplicar', etiquetaId: 'etq-vip', clienteIds: ['cli-vip', 'cli-portugal', 'cli-bloqueado'] };
    const { corpo } = await ana('POST', '/etiquetas/massa', pedido);
    assert.deepEqual([corpo.sucesso, corpo.ignorado, corpo.falha], [1, 1, 1]);
    assert.deepEqual(corpo.itens.map((i: Item) => [i.clienteId, i.situacao]), [['cli-vip', 'ignorado'], ['cli-portugal', 'sucesso'], ['cli-bloqueado', 'falha']]);
    assert.match(corpo.itens[2].motivo, /bloqueado/);
    assert.ok((await etiquetasDe('cli-portugal')).includes('etq-vip'));

    const repetido = (await ana('POST', '/etiquetas/massa', pedido)).corpo;
    assert.deepEqual([repetido.sucesso, repetido.ignorado], [0, 2]);
    const removido = (await ana('POST', '/etiquetas/massa', { ...pedido, acao: 'remover' })).corpo;
    assert.deepEqual([removido.sucesso, removido.falha], [2, 1]);
    assert.ok(!(await etiquetasDe('cli-portugal')).includes('etq-vip'));
    assert.equal((await ana('POST', '/etiquetas/massa', { ...pedido, etiquetaId: 'etq-nao-existe' })).status, 422);
  });
});
