import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';
import { naSecao, normalizar } from './sites.js';

const mundo = mundoDeTeste();
const ana = (metodo: string, caminho: string, corpo?: unknown) => mundo.pedir('ana.souza', metodo, caminho, corpo);

describe('the section rule and addresses', () => {
  const casos: [string, string, boolean][] = [
    ['https://aurora.example/produtos', 'https://aurora.example/produtos', true],
    ['https://aurora.example/produtos', 'https://aurora.example/produtos/cozinhas', true],
    ['https://aurora.example/produtos', 'https://aurora.example/produtos-antigos', false],
    ['https://aurora.example/produtos', 'https://aurora.example/produto', false],
    ['https://aurora.example/produtos', 'https://outra.example/produtos/cozinhas', false],
    ['https://aurora.example/produtos', 'http://aurora.example/produtos/cozinhas', false],
    ['https://aurora.example/', 'https://aurora.example/contato', true],
  ];
  for (const [base, url, dentro] of casos) it(`${url} under ${base}: ${dentro}`, () => assert.equal(naSecao(base, url), dentro));

  it('only http(s) pages of the in-memory web are addresses', () => {
    const casos: [string, string | null][] = [
      ['https://aurora.example/produtos/', 'https://aurora.example/produtos'],
      ['  https://AURORA.example/produtos#topo ', 'https://aurora.example/produtos'],
      ['https://aurora.example', 'https://aurora.example/'],
      ['https://aurora.com.br/', null],
      ['ftp://aurora.example/', null],
      ['https://ana:senha@aurora.example/', null],
      ['não é endereço', null],
    ];
    for (const [entrada, saida] of casos) assert.equal(normalizar(entrada), saida, entrada);
  });
});

describe('site sources', () => {
  it('discovery lists the section as robots allows; import takes the chosen pages; collecting again revises only a changed page', async () => {
    await mundo.gancho('/sites', {
      paginas: [
        { url: 'https://loja.example/ajuda', titulo: 'Ajuda', texto: 'Central de ajuda.' },
        { url: 'https://loja.example/ajuda/entrega', titulo: 'Entrega', texto: 'Entregamos em 30 dias.' },
        { url: 'https://loja.example/ajuda/privado', titulo: 'Interno', texto: 'Só para a equipe.' },
        { url: 'https://loja.example/ajudante', titulo: 'Vagas', texto: 'Trabalhe conosco.' },
      ],
      robots: { 'https://loja.example': ['/ajuda/privado'] },
    });
    const { corpo: base } = await ana('POST', '/conhecimento/bases', { nome: 'Site', escopo: 'empresa' });
    const { corpo: descoberta } = await ana('POST', `/conhecimento/bases/${base.id}/sites/descobrir`, { url: 'https://loja.example/ajuda/', escopo: 'secao' });
    assert.deepEqual(descoberta, {
      candidatas: ['https://loja.example/ajuda', 'https://loja.example/ajuda/entrega'],
      avisos: ['1 página ficou fora pelo robots.txt do site.'],
      alcancouLimite: false,
    });

    const { corpo: importacao } = await ana('POST', `/conhecimento/bases/${base.id}/sites`, {
      url: 'https://loja.example/ajuda',
      escopo: 'secao',
      urls: ['https://loja.example/ajuda/entrega', 'https://loja.example/ajudante', 'https://loja.example/ajuda/privado', 'https://loja.example/ajuda/sumiu'],
    });
    assert.deepEqual(importacao.recusadas.map((r: { motivo: string }) => r.motivo), [
      'Fora da seção escolhida.',
      'O robots.txt do site não permite coletar esta página.',
      'Página não encontrada.',
    ]);
    const { corpo: detalhe } = await ana('GET', `/conhecimento/bases/${base.id}`);
    const [fonte] = detalhe.fontes;
    assert.deepEqual([detalhe.fontes.length, fonte.tipo, fonte.titulo], [1, 'site', 'Entrega']);

    await ana('POST', `/conhecimento/fontes/${fonte.id}/publicar`, {});
    assert.equal((await ana('POST', `/conhecimento/fontes/${fonte.id}/atualizar`, {})).corpo.estado, 'publicada');
    await mundo.gancho('/sites', { paginas: [{ url: 'https://loja.example/ajuda/entrega', titulo: 'Entrega', texto: 'Entregamos em 15 dias.' }] });
    const { corpo: atualizada } = await ana('POST', `/conhecimento/fontes/${fonte.id}/atualizar`, {});
    assert.deepEqual([atualizada.estado, atualizada.respondendo], ['atualizacao_pendente', true]);
    const teste = await ana('POST', '/conhecimento/testar', { pergunta: 'entrega', tipo: 'agente', alvoId: 'agt-aurora-lia' });
    assert.equal(teste.corpo.trechos[0].trecho, 'Entregamos em 30 dias.');

    const pagina = await ana('POST', `/conhecimento/bases/${base.id}/sites`, { url: 'https://aurora.com.br/', escopo: 'pagina' });
    assert.equal(pagina.status, 422);
  });
});
