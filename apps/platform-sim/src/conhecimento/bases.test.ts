import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';
import { recuperar, type Passagem } from './bases.js';
import { pdfDe } from './fixturas.js';

const mundo = mundoDeTeste();
const ana = (metodo: string, caminho: string, corpo?: unknown) => mundo.pedir('ana.souza', metodo, caminho, corpo);
const AGENTE = 'agt-aurora-lia';

describe('retrieval over passages', () => {
  const p = (titulo: string, trecho: string): Passagem => ({ fonteId: titulo, titulo, baseNome: 'B', revisao: 1, trecho });
  const passagens = [p('Prazo', 'Entregamos em até 30 dias úteis para São Paulo.'), p('Trocas', 'A troca pode ser pedida em até 7 dias.'), p('Horário', 'Atendemos das 8h às 18h.')];
  const casos: [string, string[]][] = [
    ['qual o PRAZO de entrega?', ['Prazo']],
    ['sao paulo', ['Prazo']],
    ['em até quantos dias?', ['Trocas', 'Prazo']],
    ['de que o para', []],
    ['', []],
  ];
  for (const [pergunta, titulos] of casos) it(`“${pergunta}”`, () => assert.deepEqual(recuperar(pergunta, passagens).map((x) => x.titulo), titulos));
});

describe('the company knowledge bases', () => {
  it('a question answers only once published, from the revision that is on the air', async () => {
    const { corpo: base } = await ana('POST', '/conhecimento/bases', { nome: 'Atendimento', descricao: '  ', escopo: 'empresa' });
    assert.deepEqual([base.status, base.descricao, base.totalDeFontes], ['rascunho', null, 0]);
    const caminho = `/conhecimento/bases/${base.id}`;
    const { corpo: fonte } = await ana('POST', `${caminho}/perguntas`, { pergunta: 'Qual o prazo de entrega?', resposta: 'Entregamos em até 30 dias úteis.', variacoes: ['', ' quando chega? '] });
    assert.deepEqual([fonte.estado, fonte.respondendo, fonte.avisoDeDuplicidade], ['pronta_para_revisao', false, undefined]);
    const repetida = await ana('POST', `${caminho}/perguntas`, { pergunta: 'quando chega?', resposta: 'Em 30 dias.' });
    assert.equal(repetida.corpo.avisoDeDuplicidade, 'Já existe uma pergunta parecida nesta base: “Qual o prazo de entrega?”.');

    const testar = async () => (await ana('POST', '/conhecimento/testar', { pergunta: 'prazo de entrega', tipo: 'agente', alvoId: AGENTE })).corpo;
    assert.deepEqual((await testar()).trechos, []);

    await ana('POST', `/conhecimento/fontes/${fonte.id}/publicar`, {});
    const teste = await testar();
    assert.equal(teste.resposta, 'Simulador local (sem IA). Trecho de “Qual o prazo de entrega?”: Entregamos em até 30 dias úteis.');
    assert.deepEqual(teste.trechos[0], { fonteId: fonte.id, titulo: 'Qual o prazo de entrega?', baseNome: 'Atendimento', revisao: 1, trecho: 'Entregamos em até 30 dias úteis.' });
    assert.deepEqual([teste.uso.entrada, teste.uso.saida], [null, null]);

    const { corpo: editada } = await ana('PUT', `/conhecimento/fontes/${fonte.id}/pergunta`, { resposta: 'Entregamos em até 15 dias úteis.' });
    assert.deepEqual([editada.estado, editada.respondendo], ['atualizacao_pendente', true]);
    assert.equal((await testar()).trechos[0].trecho, 'Entregamos em até 30 dias úteis.');
    const { corpo: previa } = await ana('GET', `/conhecimento/fontes/${fonte.id}/previa`);
    assert.deepEqual([previa.revisaoEmRascunho, previa.revisaoPublicada, previa.trechos, previa.texto], [2, 1, 1, 'Qual o prazo de entrega?\n\nEntregamos em até 15 dias úteis.']);

    const { corpo: detalhe } = await ana('GET', caminho);
    assert.deepEqual([detalhe.status, detalhe.fontesPublicadas, detalhe.totalDeFontes, detalhe.consumidores[0]], ['ativa', 1, 2, { rotulo: 'Lia', modo: 'priorizar' }]);
    assert.deepEqual((await ana('GET', '/conhecimento/bases?termo=ATENDI')).corpo.map((b: { id: string }) => b.id), [base.id]);
    assert.deepEqual((await ana('GET', '/conhecimento/bases?termo=nada')).corpo, []);

    await ana('POST', `/conhecimento/fontes/${fonte.id}/retirar`, {});
    assert.deepEqual((await testar()).avisos, ['Nenhuma fonte publicada responde a esta pergunta.']);
    assert.equal((await ana('POST', `/conhecimento/fontes/${fonte.id}/retirar`, {})).status, 422);
  });

  it('only management reaches the bases; another company’s and another person’s personal base are not found', async () => {
    assert.equal((await mundo.pedir('diego.lima', 'GET', '/conhecimento/bases')).status, 403);
    assert.equal((await mundo.pedir('carla.mendes', 'POST', '/conhecimento/testar', { pergunta: 'prazo', tipo: 'agente', alvoId: AGENTE })).status, 403);
    const { corpo: pessoal } = await ana('POST', '/conhecimento/bases', { nome: 'Minha', descricao: null });
    assert.equal(pessoal.escopo, 'pessoal');
    assert.equal((await mundo.pedir('bruno.carvalho', 'GET', `/conhecimento/bases/${pessoal.id}`)).status, 404);
    assert.equal((await mundo.pedir('igor.almeida', 'GET', `/conhecimento/bases/${pessoal.id}`)).status, 404);
    const longo = await ana('POST', '/conhecimento/bases', { nome: 'x'.repeat(81) });
    assert.equal(longo.status, 422);
  });

  it('files go up to the file centre together, each refused on its own, and a base points at them', async () => {
    const form = new FormData();
    form.set('escopo', 'empresa');
    form.append('files', new File([pdfDe(['Tabela de preços', null])], 'tabela.pdf'));
    form.append('files', new File(['x'], 'planilha.xlsx'));
    form.append('files', new File(['# Notas\n\nTexto'], 'notas.markdown'));
    form.append('files', new File(['%PDF-1.4 quebrado'], 'quebrado.pdf'));
    const sessao = await mundo.como('ana.souza');
    const resposta = await fetch(mundo.api.url('/arquivos'), { method: 'POST', headers: { Authorization: `Bearer ${sessao.accessToken}` }, body: form });
    const { criados, recusados } = JSON.parse(await resposta.text());
    assert.deepEqual(criados.map((c: { nome: string }) => c.nome), ['tabela.pdf', 'notas.markdown', 'quebrado.pdf']);
    assert.deepEqual(recusados, [{ nome: 'planilha.xlsx', motivo: 'Só documentos PDF, DOCX, TXT ou Markdown.' }]);
    const { corpo: lista } = await ana('GET', '/arquivos?visao=compartilhados&tipo=documento&q=TAB');
    assert.deepEqual(lista.itens.map((a: { nome: string; status: string }) => [a.nome, a.status]), [['tabela.pdf', 'disponivel']]);
    assert.deepEqual((await mundo.pedir('bruno.carvalho', 'GET', '/arquivos?visao=meus')).corpo.itens, []);

    const { corpo: base } = await ana('POST', '/conhecimento/bases', { nome: 'Documentos', escopo: 'empresa' });
    const fontes = [];
    for (const { id } of criados) fontes.push((await ana('POST', `/conhecimento/bases/${base.id}/documentos`, { arquivoId: id })).corpo);
    assert.deepEqual(fontes.map((f) => [f.tipo, f.estado, f.situacao]), [
      ['documento', 'pronta_para_revisao', 'Revisão 1 pronta para revisar e publicar.'],
      ['documento', 'pronta_para_revisao', 'Revisão 1 pronta para revisar e publicar.'],
      ['documento', 'falhou', 'O arquivo não é um PDF válido.'],
    ]);
    const { corpo: previa } = await ana('GET', `/conhecimento/fontes/${fontes[0].id}/previa`);
    assert.deepEqual([previa.paginas, previa.paginasSemTexto, previa.texto], [2, 1, 'Tabela de preços']);
    assert.equal((await ana('POST', `/conhecimento/bases/${base.id}/documentos`, { arquivoId: 'arq-nenhum' })).status, 404);
  });
});
