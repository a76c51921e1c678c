import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';
import { analisarCsv, detectarSeparador } from './csv.js';

const m = mundoDeTeste();
const ANA = 'ana.souza';
const PREVIA = '/dados-do-cliente/clientes/importar/previa';
const IMPORTAR = '/dados-do-cliente/clientes/importar';

describe('the platform CSV reader', () => {
  it('reads quotes, doubled quotes, line breaks in quotes, BOM, CRLF and every separator', () => {
    const casos: [string, string[][]][] = [
      ['\uFEFFnome;endereço\r\n"João";"Rua A, 10\r\nApto ""3"""\r\n\r\n', [['nome', 'endereço'], ['João', 'Rua A, 10\r\nApto "3"']]],
      ['a,b\n"x;y",\n', [['a', 'b'], ['x;y', '']]],
      ['a\tb\n1\t2', [['a', 'b'], ['1', '2']]],
      ['nome;obs\nAna;TV 42" sala\nBia;ok', [['nome', 'obs'], ['Ana', 'TV 42" sala'], ['Bia', 'ok']]],
    ];
    for (const [texto, linhas] of casos) assert.deepEqual(analisarCsv(texto), linhas, texto);
    assert.deepEqual([detectarSeparador('a;b;c\n'), detectarSeparador('"a;b",c\n'), detectarSeparador('a\tb'), detectarSeparador('a')], [';', ',', '\t', ',']);
  });
});

describe('customer import', () => {
  it('proposes targets by header name, leaves unknown ones out and flags the first rows', async () => {
    const texto = 'Nome Completo;Celular;Profissão;Orçamento previsto;Cor favorita\nJoão;11 98888-0001;Arquiteto;1.234,56;azul\nBia;123;;abc;\nCaio;11 98888-0001;;;\n';
    const r = await m.pedir(ANA, 'POST', PREVIA, { texto });
    assert.equal(r.status, 200, JSON.stringify(r.corpo));
    assert.equal(r.corpo.totalDeLinhas, 3);
    assert.equal(r.corpo.separador, ';');
    assert.deepEqual(r.corpo.mapeamento.map((x: { alvo: unknown }) => x.alvo), [
      { tipo: 'nome' }, { tipo: 'telefone' }, { tipo: 'campo', chave: 'profissao' }, { tipo: 'campo', chave: 'orcamento' }, null,
    ]);
    assert.deepEqual(r.corpo.semDestino, ['Cor favorita']);
    assert.deepEqual(r.corpo.problemas, [
      { coluna: 'Celular', motivo: 'Telefone inválido.', linhas: [3] },
      { coluna: 'Celular', motivo: 'Telefone repetido (linha 2)', linhas: [4] },
    ]);
  });

  it('creates and updates by phone, keeps stored values for empty cells, and a repeat creates no one twice', async () => {
    const texto = 'nome;telefone;Orçamento previsto\nJoão Conceição;(11) 97777-0001;1.500,00\n;11 96123-4567;\n';
    const { corpo: previa } = await m.pedir(ANA, 'POST', PREVIA, { texto });
    const pedido = { texto, mapeamento: previa.mapeamento, limparVazios: false, aoInvalido: 'ignorar' };
    const primeira = await m.pedir(ANA, 'POST', IMPORTAR, pedido);
    assert.equal(primeira.status, 200, JSON.stringify(primeira.corpo));
    assert.deepEqual(primeira.corpo, { criados: 1, atualizados: 1, valoresGravados: 2, problemas: [], interrompida: false });
    const [novo] = (await m.gancho('/clientes?telefone=5511977770001')).corpo;
    assert.equal(novo.name, 'João Conceição');
    assert.equal(novo.dados.orcamento.valor, 1500);
    // The old record's name is kept: its cell is empty.
    assert.equal((await m.gancho('/clientes/cli-antigo')).corpo.name, 'Otávio Ramos');

    const repetida = await m.pedir(ANA, 'POST', IMPORTAR, pedido);
    assert.deepEqual([repetida.corpo.criados, repetida.corpo.atualizados, repetida.corpo.valoresGravados], [0, 2, 0]);
    assert.equal((await m.gancho('/clientes?telefone=5511977770001')).corpo.length, 1);
  });

  it('skips or stops at an invalid row as asked; what entered before stays', async () => {
    const texto = 'telefone,nome\n11 97777-0002,Ana\n123,Bia\n11 97777-0003,Caio\n';
    const { corpo: previa } = await m.pedir(ANA, 'POST', PREVIA, { texto });
    // Stopping keeps the first row, written before the invalid one.
    for (const [aoInvalido, criados, interrompida] of [['ignorar', 2, false], ['parar', 1, true]] as const) {
      await m.gancho('/reiniciar', {});
      m.sessoes.clear();
      const r = await m.pedir(ANA, 'POST', IMPORTAR, { texto, mapeamento: previa.mapeamento, limparVazios: false, aoInvalido });
      assert.equal(r.status, 200, JSON.stringify(r.corpo));
      assert.deepEqual([r.corpo.criados, r.corpo.interrompida, r.corpo.problemas], [criados, interrompida, [{ linha: 3, motivo: 'telefone: Telefone inválido.' }]]);
    }
  });

  it('refuses a mapping without a phone or with one target twice, and a file over 5,000 rows', async () => {
    const texto = 'telefone;nome\n11 97777-0002;Ana\n';
    const casos: [unknown, string][] = [
      [[{ indice: 1, coluna: 'nome', alvo: { tipo: 'nome' } }], 'Escolha qual coluna tem o telefone'],
      [[{ indice: 0, coluna: 'telefone', alvo: { tipo: 'telefone' } }, { indice: 1, coluna: 'nome', alvo: { tipo: 'telefone' } }], 'Cada destino'],
    ];
    for (const [mapeamento, mensagem] of casos) {
      const r = await m.pedir(ANA, 'POST', IMPORTAR, { texto, mapeamento });
      assert.equal(r.status, 422);
      assert.match(r.corpo.message, new RegExp(mensagem));
    }
    const grande = `telefone\n${'11 97777-0002\n'.repeat(5001)}`;
    const r = await m.pedir(ANA, 'POST', PREVIA, { texto: grande });
    assert.equal(r.status, 422);
    assert.match(r.corpo.message, /5\.000 linhas/);
  });
});

describe('deal import', () => {
  const IMPORTAR_OPORTUNIDADES = '/crm/opportunities/importar';
  const linhas = [
    { nome: 'Cozinha do João', telefone: '11 96123-4567', valor: '1.500,00', etapa: 'qualificação', origem: 'indicacao' },
    { nome: 'Cozinha do João', telefone: '(11) 96123-4567', valor: '', etapa: '', origem: '' },
    { nome: 'Closet', telefone: '11 90000-0000', valor: '', etapa: '', origem: '' },
    { nome: 'Sala', cliente_id: 'cli-antigo', valor: '10', etapa: 'Inexistente', origem: '' },
    { nome: 'Home office', cliente_id: 'cli-antigo', valor: 'dez', etapa: '', origem: '' },
  ];

  it('previews, creates once, and a second run creates nothing', async () => {
    const previa = await m.pedir(ANA, 'POST', IMPORTAR_OPORTUNIDADES, { linhas, executar: false });
    assert.equal(previa.status, 200, JSON.stringify(previa.corpo));
    assert.deepEqual([previa.corpo.total, previa.corpo.criar, previa.corpo.duplicadas, previa.corpo.erros], [5, 1, 1, 3]);
    assert.deepEqual(previa.corpo.relatorio.map((r: { linha: number; situacao: string }) => [r.linha, r.situacao]), [[3, 'duplicada'], [4, 'erro'], [5, 'erro'], [6, 'erro']]);
    const antes = (await m.pedir(ANA, 'POST', '/crm/opportunities/pagina', { status: ['open'], ordem: 'recente', limite: 60 })).corpo.total;

    const feita = await m.pedir(ANA, 'POST', IMPORTAR_OPORTUNIDADES, { linhas, executar: true });
    assert.deepEqual(feita.corpo, { criadas: 1, duplicadas: 1, erros: 3 });
    const deNovo = await m.pedir(ANA, 'POST', IMPORTAR_OPORTUNIDADES, { linhas, executar: true });
    assert.deepEqual(deNovo.corpo, { criadas: 0, duplicadas: 2, erros: 3 });
    const depois = (await m.pedir(ANA, 'POST', '/crm/opportunities/pagina', { status: ['open'], ordem: 'recente', limite: 60, termo: 'Cozinha do João' })).corpo;
    assert.equal(depois.itens.length, 1);
    assert.equal(depois.itens[0].estimatedValue, 1500);
    assert.equal((await m.pedir(ANA, 'POST', '/crm/opportunities/pagina', { status: ['open'], ordem: 'recente', limite: 60 })).corpo.total, antes + 1);
  });

  it('is refused to a person who cannot create deals', async () => {
    const r = await m.pedir('diego.lima', 'POST', IMPORTAR_OPORTUNIDADES, { linhas, executar: true });
    assert.equal(r.status, 403);
  });
});
