import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from './mundoDeTeste.js';

const mundo = mundoDeTeste({ agora: () => Date.parse('2026-12-15T12:00:00Z') });
const { pedir } = mundo;
const ACOES = '/agents/agt-aurora-lia/conversations/conv-8/tavix/acoes';

describe("the composer's texts and audio replies", () => {
  it("answers the person's signature and closing message, the company's closing message when they have none", async () => {
    const casos: [nome: string, assinatura: string | null, encerramento: RegExp][] = [
      ['carla.mendes', 'Carla Mendes · Consultora de projetos · Aurora Móveis', /^Obrigada pela conversa!/],
      ['bruno.carvalho', 'Bruno Carvalho · Aurora Móveis Planejados', /^Agradecemos o contato com a Aurora/],
      ['diego.lima', null, /^Agradecemos o contato com a Aurora/],
      ['julia.ferreira', 'Júlia Ferreira · Comercial Ipê Distribuidora', /^Obrigado por falar com a Ipê/],
    ];
    for (const [nome, assinatura, encerramento] of casos) {
      const { status, corpo } = await pedir(nome, 'GET', '/users/me/textos-de-atendimento');
      assert.equal(status, 200, nome);
      assert.equal(corpo.assinatura, assinatura, nome);
      assert.match(corpo.mensagemDeEncerramento, encerramento, nome);
    }
    assert.equal((await mundo.api.pedir('/users/me/textos-de-atendimento')).status, 401);
  });

  it("hands over an audio reply's bytes with its own type, and nothing for a text reply or an archived one", async () => {
    const { accessToken } = await mundo.como('carla.mendes');
    const baixar = (id: string) => fetch(mundo.api.url(`/respostas/${id}/audio`), { headers: { Authorization: `Bearer ${accessToken}` } });
    const audio = await baixar('rr-audio');
    assert.equal(audio.status, 200);
    assert.equal(audio.headers.get('content-type'), 'audio/ogg');
    assert.equal(Buffer.from(await audio.arrayBuffer()).subarray(0, 4).toString(), 'RIFF');
    assert.equal((await baixar('rr-audio-webm')).headers.get('content-type'), 'audio/webm');
    assert.deepEqual([(await baixar('rr-ola')).status, (await baixar('rr-natal')).status, (await baixar('rr-garantia')).status], [404, 410, 403]);
  });
});

describe("the assistant's sales actions", () => {
  it('links a deal, creates tasks once, moves a proposal on, updates the CRM and books a visit', async () => {
    const { corpo: inicio } = await pedir('bruno.carvalho', 'GET', ACOES);
    assert.equal(inicio.oportunidadeVinculada, null);
    const [oportunidade] = inicio.oportunidades;

    assert.equal((await pedir('bruno.carvalho', 'POST', `${ACOES}/vinculo`, { oportunidadeId: oportunidade.id })).corpo.oportunidadeVinculada, oportunidade.id);
    for (let i = 0; i < 2; i++) {
      const { corpo } = await pedir('bruno.carvalho', 'POST', `${ACOES}/tarefas`, { chaves: ['enviar-proposta'] });
      assert.deepEqual(corpo.tarefas.map((t: { criada: boolean }) => t.criada), [true, false]);
    }
    const proposta = inicio.propostas[0].id;
    assert.equal((await pedir('bruno.carvalho', 'POST', `${ACOES}/propostas/${proposta}/situacao`, { para: 'aceita' })).corpo.propostas[0].situacao, 'aceita');
    const deNovo = await pedir('bruno.carvalho', 'POST', `${ACOES}/propostas/${proposta}/situacao`, { para: 'recusada' });
    assert.deepEqual([deNovo.status, deNovo.corpo.codigo], [409, 'SITUACAO_DA_PROPOSTA']);
    assert.equal((await pedir('bruno.carvalho', 'POST', `${ACOES}/crm`, {})).corpo.crm.atualizadoEm, '2026-12-15T12:00:00.000Z');

    const { corpo: agenda } = await pedir('bruno.carvalho', 'POST', `${ACOES}/agenda/consulta`, {});
    assert.equal(agenda.agenda.horarios.length, 6);
    // 2026-12-15 is a Tuesday: the first free slot is Wednesday 9:00 in São Paulo.
    assert.equal(agenda.agenda.horarios[0].inicio, '2026-12-16T12:00:00.000Z');
    const escolhido = agenda.agenda.horarios[1];
    const { corpo: marcado } = await pedir('bruno.carvalho', 'POST', `${ACOES}/agenda/${escolhido.id}/confirmacao`, {});
    assert.deepEqual([marcado.agenda.confirmado, marcado.agenda.horarios], [escolhido, []]);
    assert.equal((await pedir('bruno.carvalho', 'POST', `${ACOES}/agenda/${escolhido.id}/confirmacao`, {})).status, 409);

    // The state is the platform's: the next read sees it all.
    const { corpo: depois } = await pedir('ana.souza', 'GET', ACOES);
    assert.deepEqual([depois.oportunidadeVinculada, depois.agenda.confirmado?.id], [oportunidade.id, escolhido.id]);
  });

  it('refuses actions of a read-only person, of another agent, and nonsense', async () => {
    const casos: [nome: string, caminho: string, corpo: unknown, status: number][] = [
      ['carla.mendes', `${ACOES}/crm`, {}, 403],
      ['bruno.carvalho', '/agents/agt-outro/conversations/conv-8/tavix/acoes/crm', {}, 404],
      ['bruno.carvalho', '/agents/agt-aurora-lia/conversations/conv-1/tavix/acoes/crm', {}, 404],
      ['bruno.carvalho', `${ACOES}/vinculo`, { oportunidadeId: 'opo-de-outro' }, 422],
      ['bruno.carvalho', `${ACOES}/tarefas`, { chaves: [] }, 422],
      ['bruno.carvalho', `${ACOES}/tarefas`, { chaves: ['inventada'] }, 422],
      ['bruno.carvalho', `${ACOES}/propostas/prop-conv-8-1/situacao`, { para: 'vendida' }, 422],
      ['bruno.carvalho', `${ACOES}/propostas/nao-existe/situacao`, { para: 'aceita' }, 404],
      ['bruno.carvalho', `${ACOES}/agenda/hor-inventado/confirmacao`, {}, 404],
    ];
    for (const [nome, caminho, corpo, status] of casos) assert.equal((await pedir(nome, 'POST', caminho, corpo)).status, status, `${nome} ${caminho}`);
    assert.equal((await pedir('carla.mendes', 'GET', ACOES)).status, 200, 'a read-only person still sees them');
  });
});
