import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';

const m = mundoDeTeste();
const ANA = 'ana.souza';
const CARLA = 'carla.mendes';
const espera = (ms: number) => new Promise((r) => setTimeout(r, ms));

async function perder(quem: string, id: string, corpo: Record<string, unknown> = { lostReasonId: 'mot-preco' }) {
  const r = await m.pedir(quem, 'POST', `/analise-de-perdas/oportunidades/${id}/perder`, corpo);
  assert.equal(r.status, 200, JSON.stringify(r.corpo));
  return r.corpo.casoId as string;
}
/** The seeded case of a deal (the latest cycle). */
const casoDe = async (negocio: string) =>
  ((await m.gancho('/perdas/casos')).corpo as { id: string; oportunidadeId: string }[]).filter((c) => c.oportunidadeId === negocio).at(-1)!.id;
const caso = async (quem: string, id: string) => (await m.pedir(quem, 'GET', `/analise-de-perdas/casos/${id}`)).corpo;

describe('the loss and its analysis', () => {
  it('keeps value, currency, owner and reason as they were; a later edit of the deal leaves the case alone', async () => {
    const id = await perder(ANA, 'op-8', { lostReasonId: 'mot-prazo', condicaoDeRetomada: 'Câmbio melhor.' });
    const editado = await m.pedir(ANA, 'PATCH', '/crm/opportunities/op-8', { estimatedValue: 1, ownerUserId: 'usr-ana-souza' });
    assert.equal(editado.status, 200);
    const c = (await caso(ANA, id)).caso;
    assert.deepEqual([c.valor, c.moeda, c.responsavel.nome, c.motivoDoVendedor.grupo, c.condicaoDeRetomada], [25_000, 'USD', 'Bruno Carvalho', 'prazo', 'Câmbio melhor.']);
    assert.equal((await caso(ANA, id)).oportunidade.valorAtual, 1);
  });

  it('runs pendente → analisando → concluida on the clock, quoting the customer by message id; held while the pace is manual', async () => {
    await m.gancho('/perdas/ritmo', { automatico: false });
    const id = await perder(ANA, 'op-6', { naoIdentificado: true });
    await espera(2_300);
    assert.equal((await caso(ANA, id)).caso.analise, 'pendente');
    await m.gancho('/perdas/ritmo', { automatico: true });
    await espera(2_300);
    assert.equal((await caso(ANA, id)).caso.analise, 'analisando');
    await espera(4_200);
    const c = await caso(ANA, id);
    assert.equal(c.caso.analise, 'concluida');
    assert.equal(c.analise.provedor, 'tavix-analise-1');
    assert.match(c.analise.resultado.customerDeclaredReason?.evidenceId ?? 'msg:', /^msg:conv-8-m\d+$/);
  });

  it('refuses a loss without a reason unless "Não identificado", and a conversation of another customer', async () => {
    assert.equal((await m.pedir(ANA, 'POST', '/analise-de-perdas/oportunidades/op-3/perder', {})).status, 422);
    assert.equal((await m.pedir(ANA, 'POST', '/analise-de-perdas/oportunidades/op-3/perder', { naoIdentificado: true, conversationId: 'conv-7' })).status, 422);
  });
});

describe('versions', () => {
  it('a review on a stale version is refused with 409; on the live one it moves the version', async () => {
    const id = await casoDe('op-11'); // analysed, pending review
    const antes = (await caso(ANA, id)).caso.revisaoAtual as number;
    await m.gancho(`/perdas/casos/${id}/revisao`, {});
    const velha = await m.pedir(ANA, 'POST', `/analise-de-perdas/casos/${id}/revisoes`, { decisao: 'confirmar', revisaoEsperada: antes });
    assert.equal(velha.status, 409);
    const certa = await m.pedir(ANA, 'POST', `/analise-de-perdas/casos/${id}/revisoes`, { decisao: 'confirmar', revisaoEsperada: antes + 1 });
    assert.equal(certa.status, 200);
    assert.equal(certa.corpo.caso.revisaoAtual, antes + 2);
  });

  for (const [nome, corpo, status] of [
    ['correcting without context', { decisao: 'corrigir', motivoPrimario: 'prazo', justificativa: ' ' }, 422],
    ['rejecting without context', { decisao: 'rejeitar', justificativa: '' }, 422],
    ['correcting with context', { decisao: 'corrigir', motivoPrimario: 'prazo', justificativa: 'O cliente falou do prazo.' }, 200],
  ] as const) {
    it(`review: ${nome} → ${status}`, async () => {
      const id = await casoDe('op-11');
      const v = (await caso(ANA, id)).caso.revisaoAtual;
      assert.equal((await m.pedir(ANA, 'POST', `/analise-de-perdas/casos/${id}/revisoes`, { ...corpo, revisaoEsperada: v })).status, status);
    });
  }

  it('a context on a stale version and a draft on a stale plan version are refused with 409', async () => {
    const id = await casoDe('op-11');
    const v = (await caso(CARLA, id)).caso.revisaoAtual as number;
    await m.gancho(`/perdas/casos/${id}/revisao`, {});
    const contexto = { texto: 'Ligou ontem dizendo que fechou com outro.', natureza: 'ligacao_nao_registrada' };
    assert.equal((await m.pedir(CARLA, 'POST', `/analise-de-perdas/casos/${id}/contestacoes`, { ...contexto, revisaoEsperada: v })).status, 409);
    const certo = await m.pedir(CARLA, 'POST', `/analise-de-perdas/casos/${id}/contestacoes`, { ...contexto, revisaoEsperada: v + 1 });
    assert.equal(certo.status, 200);
    assert.deepEqual([certo.corpo.caso.revisao, certo.corpo.caso.analise], ['contestada', 'pendente']);

    const plano = (await caso(ANA, await casoDe('op-8'))).planos[0] as { id: string; versao: number };
    await m.gancho(`/perdas/planos/${plano.id}/versao`, {});
    assert.equal((await m.pedir(ANA, 'PATCH', `/analise-de-perdas/planos/${plano.id}`, { versaoEsperada: plano.versao, rascunho: 'Olá.' })).status, 409);
    assert.equal((await m.pedir(ANA, 'PATCH', `/analise-de-perdas/planos/${plano.id}`, { versaoEsperada: plano.versao + 1, rascunho: 'Olá.' })).status, 200);
  });

  it('a seller reviews nothing, and sees only her own cases', async () => {
    const id = await casoDe('op-11');
    const v = (await caso(CARLA, id)).caso.revisaoAtual;
    assert.equal((await m.pedir(CARLA, 'POST', `/analise-de-perdas/casos/${id}/revisoes`, { decisao: 'confirmar', revisaoEsperada: v })).status, 403);
    assert.equal((await m.pedir(CARLA, 'GET', `/analise-de-perdas/casos/${await casoDe('op-8')}`)).status, 404); // Bruno's
  });
});

describe('recovery plans', () => {
  it('follows the table: illegal 422, stale 409, approval by management only and without any message', async () => {
    const id = await perder(ANA, 'op-1');
    const criado = await m.pedir(ANA, 'POST', `/analise-de-perdas/casos/${id}/planos`, { condicao: 'Cliente voltou a ter orçamento.', prazo: null });
    assert.equal(criado.status, 200);
    const plano = criado.corpo as { id: string; versao: number; status: string };
    assert.equal(plano.status, 'rascunho');
    const transicao = (quem: string, para: string, versaoEsperada: number) => m.pedir(quem, 'POST', `/analise-de-perdas/planos/${plano.id}/transicao`, { para, versaoEsperada });

    assert.equal((await transicao(ANA, 'aprovado', 1)).status, 422);
    assert.equal((await transicao(ANA, 'em_revisao', 1)).status, 200);
    await m.gancho(`/perdas/planos/${plano.id}/versao`, {});
    assert.equal((await transicao(ANA, 'aprovado', 2)).status, 409);

    await m.api.pedir('/__test/requisicoes', { metodo: 'DELETE' });
    const aprovado = await transicao(ANA, 'aprovado', 3);
    assert.equal(aprovado.status, 200);
    assert.equal(aprovado.corpo.status, 'aprovado');
    const log = (await m.api.pedir('/__test/requisicoes')).corpo as { path: string }[];
    const envios = (await m.gancho('/eventos')).corpo;
    assert.ok(log.every((r) => !/messages|enviar/.test(r.path)));
    assert.ok(!JSON.stringify(envios).includes(plano.id));
  });

  it('a seller prepares and sends for review but cannot approve; a blocked customer makes the plan bloqueado', async () => {
    const id = await casoDe('op-11');
    const plano = (await m.pedir(CARLA, 'POST', `/analise-de-perdas/casos/${id}/planos`, { condicao: 'Nova campanha de varandas.' })).corpo as { id: string };
    assert.equal((await m.pedir(CARLA, 'POST', `/analise-de-perdas/planos/${plano.id}/transicao`, { para: 'em_revisao', versaoEsperada: 1 })).status, 200);
    assert.equal((await m.pedir(CARLA, 'POST', `/analise-de-perdas/planos/${plano.id}/transicao`, { para: 'aprovado', versaoEsperada: 2 })).status, 403);
    assert.equal((await caso(CARLA, id)).capacidades.aprovar, false);
    assert.equal((await m.pedir(ANA, 'POST', `/analise-de-perdas/planos/${plano.id}/transicao`, { para: 'aprovado', versaoEsperada: 2 })).status, 200);

    const bloqueado = await perder(ANA, 'op-4', { naoIdentificado: true });
    const p = await m.pedir(ANA, 'POST', `/analise-de-perdas/casos/${bloqueado}/planos`, { condicao: 'Reavaliar em março.' });
    assert.equal(p.corpo.status, 'bloqueado');
  });
});
