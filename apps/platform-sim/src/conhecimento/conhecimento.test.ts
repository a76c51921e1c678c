import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';
import { MB } from './documentos.js';
import { pdfDe } from './fixturas.js';

const mundo = mundoDeTeste();
const ana = (metodo: string, caminho: string, corpo?: unknown) => mundo.pedir('ana.souza', metodo, caminho, corpo);
const LIA = '/agents/agt-aurora-lia';

async function enviar(nome: string, dados: Buffer | string, pessoa = 'ana.souza', caminho = `${LIA}/documents`) {
  const form = new FormData();
  form.set('file', new File([dados], nome));
  const sessao = await mundo.como(pessoa);
  const resposta = await fetch(mundo.api.url(caminho), { method: 'POST', headers: { Authorization: `Bearer ${sessao.accessToken}` }, body: form });
  return { status: resposta.status, corpo: JSON.parse(await resposta.text()) };
}

describe('the documents of an agent', () => {
  it('a document is processing until the clock passes its ready instant, then ready with what it said', async () => {
    const { status, corpo: enviado } = await enviar('prazo.md', '# Prazo\n\nEntregamos em 30 dias.');
    assert.equal(status, 200);
    assert.deepEqual([enviado.name, enviado.fileType, enviado.fileSize, enviado.status, enviado.chunksCount], ['prazo.md', 'md', 31, 'processing', 0]);

    await mundo.gancho('/relogio', { avancarMs: 2_000 });
    const { corpo: lista } = await ana('GET', `${LIA}/documents`);
    assert.deepEqual(lista.map((d: Record<string, unknown>) => [d.id, d.status, d.chunksCount, d.tokensCount, d.errorMessage]), [[enviado.id, 'ready', 1, null, null]]);
  });

  it('a corrupt PDF fails with its reason and can be reprocessed; pages without text are counted', async () => {
    const { corpo: ruim } = await enviar('catalogo.PDF', '%PDF-1.4 lixo');
    const { corpo: bom } = await enviar('tabela.pdf', pdfDe(['Preços de 2027', null]));
    await mundo.gancho('/documentos/processar', { documentoId: ruim.id });
    const estados = async () => (await ana('GET', `${LIA}/documents`)).corpo.map((d: Record<string, unknown>) => [d.status, d.errorMessage, d.paginasTotais, d.paginasSemTexto]);
    assert.deepEqual(await estados(), [['failed', 'O arquivo não é um PDF válido.', null, null], ['processing', null, null, null]]);

    await mundo.gancho('/documentos/processar', {});
    assert.deepEqual((await estados())[1], ['ready', null, 2, 1]);

    const reprocessado = await ana('POST', `${LIA}/documents/${ruim.id}/reprocess`);
    assert.deepEqual([reprocessado.status, reprocessado.corpo.status], [200, 'processing']);
    assert.equal((await ana('DELETE', `${LIA}/documents/${bom.id}`)).status, 204);
    assert.deepEqual((await ana('GET', `${LIA}/documents`)).corpo.map((d: { id: string }) => d.id), [ruim.id]);
    assert.equal((await ana('DELETE', `${LIA}/documents/${bom.id}`)).status, 404);
  });

  it('refuses other formats, files above 20 MB, the 21st document and a body without a file', async () => {
    const casos: [string, Buffer | string, number, string][] = [
      ['planilha.xlsx', 'x', 422, 'Envie PDF, DOCX, TXT ou Markdown.'],
      ['a.pdf.exe', 'x', 422, 'Envie PDF, DOCX, TXT ou Markdown.'],
      ['notas.markdown', 'x', 422, 'Envie PDF, DOCX, TXT ou Markdown.'],
      ['grande.txt', Buffer.alloc(20 * MB + 1, 0x61), 413, 'O limite é 20 MB.'],
    ];
    for (const [nome, dados, status, message] of casos) {
      const r = await enviar(nome, dados);
      assert.deepEqual([r.status, r.corpo.message], [status, message], nome);
    }
    assert.equal((await enviar('exato.txt', Buffer.alloc(20 * MB, 0x61))).status, 200);

    await mundo.gancho('/agentes/agt-aurora-lia/documentos', { quantidade: 19 });
    const vigesimoPrimeiro = await enviar('mais.txt', 'texto');
    assert.deepEqual([vigesimoPrimeiro.status, vigesimoPrimeiro.corpo.message], [422, 'Você pode enviar até 20 arquivos.']);

    const sessao = await mundo.como('ana.souza');
    const semArquivo = await fetch(mundo.api.url(`${LIA}/documents`), { method: 'POST', headers: { Authorization: `Bearer ${sessao.accessToken}` }, body: new FormData() });
    assert.equal(semArquivo.status, 422);
  });

  it('another company’s agent has no documents to list or receive, and nobody unsigned reaches them', async () => {
    assert.equal((await mundo.pedir('igor.almeida', 'GET', `${LIA}/documents`)).status, 404);
    assert.equal((await enviar('x.txt', 'x', 'igor.almeida')).status, 404);
    assert.equal((await mundo.api.pedir(`${LIA}/documents`)).status, 401);
    const semSessao = await fetch(mundo.api.url(`${LIA}/documents`), { method: 'POST', body: new FormData() });
    assert.equal(semSessao.status, 401);
  });
});

describe('the collections an agent consults', () => {
  const CONSUMO = '/colecoes/consumo/agente/agt-aurora-lia';

  it('lists the active collections a page at a time, each person seeing only their own personal ones', async () => {
    await mundo.gancho('/colecoes', { itens: Array.from({ length: 20 }, (_, i) => ({ nome: `Coleção ${i + 1}` })) });
    const nomes: string[] = [];
    let cursor: string | null = null;
    do {
      const { corpo }: { corpo: { itens: { nome: string }[]; proximoCursor: string | null } } = await ana('GET', `/colecoes?filtro=todas&status=ativa${cursor ? `&cursor=${cursor}` : ''}`);
      nomes.push(...corpo.itens.map((c) => c.nome));
      cursor = corpo.proximoCursor;
    } while (cursor);
    assert.equal(nomes.length, 24);
    assert.ok(nomes.includes('Anotações da Ana') && !nomes.includes('Campanha de 2025'));

    const { corpo: deBruno } = await mundo.pedir('bruno.carvalho', 'GET', '/colecoes?filtro=todas&status=ativa');
    assert.ok(!deBruno.itens.some((c: { nome: string }) => c.nome === 'Anotações da Ana'));
    assert.deepEqual((await mundo.pedir('igor.almeida', 'GET', '/colecoes?filtro=todas&status=ativa')).corpo.itens, []);
  });

  it('a save carries the revision it read: a stale one is refused, personal collections never enter', async () => {
    const { corpo: lido } = await ana('GET', CONSUMO);
    assert.deepEqual(lido, { tipo: 'agente', id: 'agt-aurora-lia', modo: 'priorizar', colecoes: [], revisao: 0 });

    const salvo = await ana('PUT', CONSUMO, { modo: 'somente', colecaoIds: ['col-aurora-trocas', 'col-aurora-catalogo'], revisao: 0 });
    assert.deepEqual([salvo.status, salvo.corpo], [200, { configurado: true, modo: 'somente' }]);
    assert.deepEqual((await ana('GET', CONSUMO)).corpo.revisao, 1);

    const velho = await ana('PUT', CONSUMO, { modo: 'priorizar', colecaoIds: [], revisao: 0 });
    assert.deepEqual([velho.status, velho.corpo.codigo], [409, 'REVISAO_DESATUALIZADA']);
    await mundo.gancho('/colecoes/consumo/agente/agt-aurora-lia/revisao', {});
    assert.equal((await ana('PUT', CONSUMO, { modo: 'priorizar', colecaoIds: [], revisao: 1 })).status, 409);

    const casos: [unknown, number][] = [
      [{ modo: 'priorizar', colecaoIds: ['col-aurora-ana'], revisao: 2 }, 422],
      [{ modo: 'priorizar', colecaoIds: ['col-aurora-antiga'], revisao: 2 }, 422],
      [{ modo: 'priorizar', colecaoIds: ['col-nao-existe'], revisao: 2 }, 422],
      [{ modo: 'todas', colecaoIds: [], revisao: 2 }, 422],
    ];
    for (const [corpo, status] of casos) assert.equal((await ana('PUT', CONSUMO, corpo)).status, status, JSON.stringify(corpo));
    assert.deepEqual((await ana('PUT', CONSUMO, { modo: 'priorizar', colecaoIds: [], revisao: 2 })).corpo, { configurado: false, modo: 'priorizar' });
    assert.equal((await mundo.pedir('igor.almeida', 'GET', CONSUMO)).status, 404);
  });
});

describe('the processing time of documents', () => {
  const rapido = mundoDeTeste({ processamentoMs: 0 });

  it('with --processing-ms 0 a document is read and ready as it arrives', async () => {
    const form = new FormData();
    form.set('file', new File(['Prazo: 30 dias.'], 'prazo.txt'));
    const sessao = await rapido.como('ana.souza');
    const resposta = await fetch(rapido.api.url(`${LIA}/documents`), { method: 'POST', headers: { Authorization: `Bearer ${sessao.accessToken}` }, body: form });
    const documento = JSON.parse(await resposta.text());
    assert.deepEqual([documento.status, documento.chunksCount], ['ready', 1]);
  });
});
