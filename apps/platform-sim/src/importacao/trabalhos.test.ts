import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';
import { nomePior, normalizarComPais } from './importacao.js';

const m = mundoDeTeste();
const ANA = 'ana.souza';
const JOBS = '/dados-do-cliente/clientes/importacoes';
const MAPA = [
  { indice: 0, coluna: 'nome', alvo: { tipo: 'nome' } },
  { indice: 1, coluna: 'telefone', alvo: { tipo: 'telefone' } },
  { indice: 2, coluna: 'Orçamento', alvo: { tipo: 'campo', chave: 'orcamento' } },
];
/** `n` rows of new customers, 11 97000-0001 onwards. */
const linhas = (n: number, de = 1) => Array.from({ length: n }, (_, i) => `Cliente ${de + i};11 97${String(de + i).padStart(7, '0')};`);
const arquivo = (...corpo: string[]) => ['nome;telefone;Orçamento', ...corpo].join('\r\n');

async function preparar(texto: string, regras: object = {}, quem = ANA) {
  return m.pedir(quem, 'POST', JOBS, { nomeDoArquivo: 'clientes.csv', texto, separador: ';', mapeamento: MAPA, regras });
}
async function iniciado(texto: string, regras: object = {}) {
  const p = await preparar(texto, regras);
  assert.equal(p.status, 200, JSON.stringify(p.corpo));
  const r = await m.pedir(ANA, 'POST', `${JOBS}/${p.corpo.id}/iniciar`);
  assert.equal(r.status, 200, JSON.stringify(r.corpo));
  return p.corpo.id as string;
}
const passo = async (id: string) => (await m.gancho(`/importacoes/${id}/passo`, {})).corpo;
const cliente = async (digitos: string) => (await m.gancho(`/clientes?telefone=${digitos}`)).corpo[0];

describe('advanced import jobs', () => {
  it('prepares without writing, then runs 200 rows a batch on the stand-in clock', async () => {
    const texto = arquivo('Otávio Ramos;(11) 96123-4567;', 'Sem Número;;', ...linhas(450));
    const p = await preparar(texto);
    assert.equal(p.status, 200, JSON.stringify(p.corpo));
    assert.deepEqual([p.corpo.estado, p.corpo.totalDeLinhas, p.corpo.invalidos, p.corpo.existentesEstimados], ['revisao', 452, 1, 1]);
    assert.deepEqual(p.corpo.problemas, [{ numero: 3, estado: 'invalido', motivo: 'telefone: Sem telefone.' }]);
    await m.gancho('/relogio', { avancarMs: 10_000 });
    assert.equal(await cliente('5511970000001'), undefined, 'a prepared job writes nothing');

    await m.pedir(ANA, 'POST', `${JOBS}/${p.corpo.id}/iniciar`);
    // Each 500 ms of the clock is one batch, taken at the next read.
    await m.gancho('/relogio', { avancarMs: 500 });
    const umLote = (await m.pedir(ANA, 'GET', `${JOBS}/${p.corpo.id}`)).corpo;
    assert.deepEqual([umLote.estado, umLote.processadas, umLote.criados, umLote.atualizados], ['em_andamento', 199, 198, 1]);
    await m.gancho('/relogio', { avancarMs: 1000 });
    const fim = (await m.pedir(ANA, 'GET', `${JOBS}/${p.corpo.id}`)).corpo;
    assert.deepEqual([fim.estado, fim.processadas, fim.criados, fim.invalidos], ['concluida', 451, 450, 1]);
    assert.equal((await cliente('5511970000450')).name, 'Cliente 450');
    const [recente] = (await m.pedir(ANA, 'GET', JOBS)).corpo;
    assert.deepEqual([recente.id, recente.estado], [p.corpo.id, 'concluida']);
  });

  it('cancels after the batch under way and keeps what entered', async () => {
    await m.gancho('/importacoes/ritmo', { automatico: false });
    const id = await iniciado(arquivo(...linhas(700)));
    await passo(id);
    const pedido = (await m.pedir(ANA, 'POST', `${JOBS}/${id}/cancelar`)).corpo;
    assert.deepEqual([pedido.estado, pedido.cancelamentoPedido], ['em_andamento', true]);
    const fim = await passo(id);
    assert.deepEqual([fim.estado, fim.criados, fim.cancelamentoPedido], ['cancelada', 400, false]);
    assert.ok(await cliente('5511970000400'));
    assert.equal(await cliente('5511970000401'), undefined);
    // Nothing is left to run or discard.
    assert.equal((await m.pedir(ANA, 'POST', `${JOBS}/${id}/iniciar`)).status, 409);
    assert.equal((await m.pedir(ANA, 'DELETE', `${JOBS}/${id}`)).status, 409);
  });

  it('reprocesses the rows that failed, and stops at the first invalid row when asked', async () => {
    await m.gancho('/importacoes/ritmo', { automatico: false });
    const id = await iniciado(arquivo('Zeca;11 97777-0000;', ...linhas(2)));
    const falhou = await passo(id);
    assert.deepEqual([falhou.estado, falhou.criados, falhou.falhos, falhou.problemas[0].estado], ['concluida', 2, 1, 'falha']);
    await m.pedir(ANA, 'POST', `${JOBS}/${id}/reprocessar`);
    const depois = await passo(id);
    assert.deepEqual([depois.estado, depois.criados, depois.falhos, depois.processadas, depois.problemas], ['concluida', 3, 0, 3, []]);
    assert.equal((await cliente('5511977770000')).name, 'Zeca');

    const parado = await iniciado(arquivo(...linhas(1, 10), 'Inválido;123;', ...linhas(1, 11)), { aoInvalido: 'parar' });
    const p = await passo(parado);
    assert.deepEqual([p.estado, p.criados, p.interrompida], ['concluida', 1, true]);
    assert.equal(await cliente('5511970000011'), undefined);
  });

  it('with existing customers: keeps good names over worse copies, ignores them, or updates only the chosen targets', async () => {
    await m.gancho('/importacoes/ritmo', { automatico: false });
    const casos: [string, object, string, number | null][] = [
      // [name in the file, rules, name after, budget after]
      ['Otavio Ramos', {}, 'Otávio Ramos', 900],
      ['OtÃ¡vio Ramos', {}, 'Otávio Ramos', 900],
      ['Otávio R. Ramos', {}, 'Otávio R. Ramos', 900],
      ['Outro Nome', { existentes: 'ignorar' }, 'Otávio Ramos', null],
      ['Outro Nome', { camposAtualizaveis: ['orcamento'] }, 'Otávio Ramos', 900],
    ];
    for (const [nome, regras, nomeDepois, orcamento] of casos) {
      await m.gancho('/reiniciar', {});
      m.sessoes.clear();
      await m.gancho('/importacoes/ritmo', { automatico: false });
      const id = await iniciado(arquivo(`${nome};11 96123-4567;900`, ...linhas(1)), { ...regras, criarNovos: false });
      const fim = await passo(id);
      const r = await m.gancho('/clientes/cli-antigo');
      assert.deepEqual([r.corpo.name, r.corpo.dados.orcamento?.valor ?? null], [nomeDepois, orcamento], `${nome} ${JSON.stringify(regras)}`);
      // The new row is left out: criarNovos is off.
      assert.equal(fim.criados, 0);
      assert.equal(fim.ignorados, orcamento === null ? 2 : 1);
    }
  });

  it('gives the owner and the tags after writing', async () => {
    await m.gancho('/importacoes/ritmo', { automatico: false });
    const regras = {
      responsavel: { userId: 'usr-carla-mendes', aplicarEm: 'novos' },
      etiquetaIds: ['etq-vip'],
      etiquetas: { campoChave: 'acabamentos', opcaoIds: ['opt-laca'], modo: 'adicionar' },
    };
    const id = await iniciado(arquivo(...linhas(1)), regras);
    const fim = await passo(id);
    assert.deepEqual([fim.estado, fim.criados, fim.falhos], ['concluida', 1, 0], JSON.stringify(fim.problemas));
    const c = await cliente('5511970000001');
    assert.deepEqual([c.etiquetas, c.dados.acabamentos.valor], [['etq-vip'], ['opt-laca']]);
  });

  it('checks access and the rules at the route', async () => {
    const texto = arquivo(...linhas(1));
    const id = (await preparar(texto)).corpo.id;
    const casos: [string, string, string, object | undefined, number][] = [
      ['carla.mendes', 'GET', `${JOBS}/${id}`, undefined, 404],
      ['igor.almeida', 'POST', `${JOBS}/${id}/iniciar`, undefined, 404],
      ['carla.mendes', 'POST', JOBS, { nomeDoArquivo: 'a.csv', texto, separador: ';', mapeamento: MAPA, regras: { responsavel: { userId: 'usr-carla-mendes', aplicarEm: 'novos' } } }, 403],
      [ANA, 'POST', JOBS, { nomeDoArquivo: 'a.csv', texto, separador: ';', mapeamento: MAPA, regras: { paisPadrao: '1234' } }, 422],
      [ANA, 'POST', JOBS, { nomeDoArquivo: 'a.csv', texto, separador: '|', mapeamento: MAPA }, 422],
      [ANA, 'POST', JOBS, { nomeDoArquivo: 'a.csv', texto, separador: ';', mapeamento: MAPA, regras: { etiquetaIds: ['etq-de-outra'] } }, 422],
      [ANA, 'POST', JOBS, { nomeDoArquivo: 'a.csv', texto, separador: ';', mapeamento: MAPA.slice(0, 1) }, 422],
    ];
    for (const [quem, metodo, caminho, corpo, status] of casos) assert.equal((await m.pedir(quem, metodo, caminho, corpo)).status, status, `${quem} ${metodo} ${caminho}`);
    assert.deepEqual((await m.pedir('carla.mendes', 'GET', JOBS)).corpo, []);
    assert.equal((await m.pedir(ANA, 'DELETE', `${JOBS}/${id}`)).status, 204);
    assert.equal((await m.pedir(ANA, 'GET', `${JOBS}/${id}`)).status, 404);
  });

  it('reports every row left out with a BOM, ";" and cells a spreadsheet will not run', async () => {
    await m.gancho('/importacoes/ritmo', { automatico: false });
    const invalidas = Array.from({ length: 60 }, (_, i) => `=1+${i};0;`);
    const id = await iniciado(arquivo('"Rua A\nApto 3";123;', ...invalidas, ...linhas(1)));
    const job = await passo(id);
    assert.deepEqual([job.invalidos, job.problemas.length], [61, 50]);
    const r = await fetch(m.api.url(`${JOBS}/${id}/relatorio.csv`), { headers: { Authorization: `Bearer ${(await m.como(ANA)).accessToken}` } });
    assert.equal(r.status, 200);
    const bytes = Buffer.from(await r.arrayBuffer());
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const csv = bytes.toString('utf8').slice(1).split('\r\n');
    assert.deepEqual(csv.slice(0, 4), [
      'Linha;Resultado;Motivo;nome;telefone;Orçamento',
      '2;Inválida;telefone: Telefone inválido.;"Rua A\nApto 3";123;',
      "3;Inválida;telefone: Telefone inválido.;'=1+0;0;",
      "4;Inválida;telefone: Telefone inválido.;'=1+1;0;",
    ]);
    // Every row left out, not only the 50 the job carries; then the closing line break.
    assert.deepEqual([csv.length, csv.at(-2)?.split(';')[0], csv.at(-1)], [1 + 61 + 1, '62', '']);
  });
});

describe('import rules', () => {
  it('tells a worse copy of a stored name from a different or better one', () => {
    const casos: [string, string, boolean][] = [
      ['Joao', 'João', true],
      ['Jo?o Conceição', 'João Conceição', true],
      ['JoÃ£o', 'João', true],
      ['João', 'Joao', false],
      ['JOÃO', 'João', false],
      ['Maria', 'João', false],
      ['João', '', false],
    ];
    for (const [novo, atual, pior] of casos) assert.equal(nomePior(novo, atual), pior, `${novo} over ${atual}`);
  });

  it('gives phones without a country the default one', () => {
    const casos: [string, string, string | null][] = [
      ['11 98888-0001', '55', '+5511988880001'],
      ['912 345 678', '351', '+351912345678'],
      ['351 912 345 678', '351', '+351912345678'],
      ['+55 11 98888-0001', '351', '+5511988880001'],
      ['', '351', null],
    ];
    for (const [texto, pais, esperado] of casos) assert.equal(normalizarComPais(texto, pais), esperado, `${texto} ${pais}`);
  });
});
