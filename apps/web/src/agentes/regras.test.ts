import { describe, expect, it } from 'vitest';
import { camposDaCopia, corpoDaAtualizacao, corpoDaCriacao, esquemaDoAgente, ordenarPor, type Agent } from './api';
import { casaComBusca, listaDeProntidao, mover, ordenar, proximoPasso, tempoDesde } from './regras';

const agente = (campos: Record<string, unknown> = {}): Agent => esquemaDoAgente.parse({ id: 'a', name: 'Lia', ...campos });
const umaEtapa = { nodes: [{ id: 'n1', type: 'mensagem', data: {} }], edges: [] };
const conectado = { whatsappConnection: { status: 'connected' } };

describe('time since the last update', () => {
  const agora = Date.parse('2026-06-30T12:00:00Z');
  const antes = (ms: number) => new Date(agora - ms).toISOString();
  it.each([
    [30_000, 'agora mesmo'],
    [60_000, 'há 1 minuto'],
    [59 * 60_000, 'há 59 minutos'],
    [60 * 60_000, 'há 1 hora'],
    [23 * 3_600_000 + 59 * 60_000, 'há 23 horas'],
    [24 * 3_600_000, 'há 1 dia'],
    [29 * 86_400_000, 'há 29 dias'],
    [30 * 86_400_000, '31/05/2026'],
  ])('%i ms ago reads "%s"', (ms, esperado) => expect(tempoDesde(antes(ms), agora)).toBe(esperado));
  it('an unreadable date reads as a dash', () => expect(tempoDesde('ontem', agora)).toBe('—'));
});

describe('readiness', () => {
  it.each([
    ['no flow', {}, 'Criar fluxo e conectar canal', 'Criar fluxo', [false, false, false]],
    ['flow, no channel', { flow: umaEtapa, status: 'active' }, 'Conectar um canal e ativar', 'Conectar canal', [true, false, true]],
    ['paused', { flow: umaEtapa, ...conectado, status: 'paused' }, 'Pausado — religue quando quiser', 'Reativar agente', [true, true, false]],
    ['draft', { flow: umaEtapa, ...conectado, status: 'draft' }, 'Ativar o agente', 'Ativar agente', [true, true, false]],
    ['live', { flow: umaEtapa, ...conectado, status: 'active' }, 'Atendendo clientes agora', 'Pausar agente', [true, true, true]],
  ] as const)('%s', (_, campos, linha, botao, feitos) => {
    const a = agente(campos);
    expect(proximoPasso(a)).toMatchObject({ linha, botao });
    expect(listaDeProntidao(a).map((i) => i.feito)).toEqual(feitos);
  });
  it('the checklist counts the steps and tells paused from draft', () => {
    const pausado = listaDeProntidao(agente({ flow: umaEtapa, status: 'paused' }));
    expect(pausado[0]!.texto).toBe('Seu fluxo de atendimento já foi configurado (1 etapa).');
    expect(pausado[2]!.texto).toBe('O agente está pausado. Reative quando quiser.');
    expect(listaDeProntidao(agente())[2]!.texto).toBe('Ative o agente após conectar o canal.');
  });
});

describe('moving a card', () => {
  const ids = ['a', 'b', 'c', 'd'];
  it.each([
    ['first card up', 'a', -1, null],
    ['last card down', 'd', 4, null],
    ['a drop on itself', 'b', 1, null],
    ['an id not in the list', 'x', 0, null],
    ['second card up', 'b', 0, ['b', 'a', 'c', 'd']],
    ['first card onto the last', 'a', 3, ['b', 'c', 'd', 'a']],
    ['last card onto the second', 'd', 1, ['a', 'd', 'b', 'c']],
  ])('%s', (_, id, alvo, esperado) => expect(mover(ids, id, alvo)).toEqual(esperado));
  it('is always a permutation of the list', () => {
    for (const id of ids) for (let alvo = 0; alvo < ids.length; alvo++) {
      const r = mover(ids, id, alvo);
      if (r) expect([...r].sort()).toEqual(ids);
    }
  });
  it('a cached list takes the new order, ids it does not name last', () => {
    const lista = ['a', 'b', 'c', 'novo'].map((id) => ({ id }));
    expect(ordenarPor(lista, ['c', 'a', 'b']).map((a) => a.id)).toEqual(['c', 'a', 'b', 'novo']);
  });
});

describe('request bodies', () => {
  it('a create leaves out absent and empty fields and keeps null', () => {
    expect(corpoDaCriacao({ name: 'Lia', description: '', sector: undefined, avatarVariant: null })).toEqual({ name: 'Lia', avatarVariant: null });
  });
  it('an update sends a field the person emptied as null', () => {
    expect(corpoDaAtualizacao({ name: 'Lia', instructions: '', sector: undefined })).toEqual({ name: 'Lia', instructions: null });
  });
  it('a copy carries the listed and unknown carried fields, never status, variant or label', () => {
    const origem = agente({ status: 'active', avatarVariant: 'noturno', presentationLabel: 'Lia', topP: 0.9, toneOfVoice: 'leve', temperature: 0.3, flow: umaEtapa });
    const copia = camposDaCopia(origem);
    expect(copia).toMatchObject({ name: 'Lia (cópia)', topP: 0.9, toneOfVoice: 'leve', temperature: 0.3 });
    expect(copia).not.toHaveProperty('status');
    expect(copia).not.toHaveProperty('avatarVariant');
    expect(copia).not.toHaveProperty('presentationLabel');
    expect(copia).not.toHaveProperty('description');
  });
});

describe('the tolerant record', () => {
  it('drops a bad field alone and keeps unknown ones', () => {
    const a = agente({ temperature: 'quente', objective: 'outro', restrictions: 'sem preços', flow: 'nada' });
    expect(a.temperature).toBeUndefined();
    expect(a.objective).toBeUndefined();
    expect(a.restrictions).toBe('sem preços');
    expect(a.flow).toEqual({ nodes: [], edges: [] });
  });
});

describe('search and sort', () => {
  const lista = ['Órion', 'ana', 'Bruno', 'Álvaro'].map((name, i) => agente({ id: String(i), name, sector: i === 2 ? 'Móveis & Decor' : undefined }));
  it('"Nome" follows the Brazilian Portuguese collation', () =>
    expect(ordenar(lista, 'nome').map((a) => a.name)).toEqual(['Álvaro', 'ana', 'Bruno', 'Órion']));
  it('the search looks at name and sector, lower-cased', () => {
    expect(lista.filter((a) => casaComBusca(a, 'MÓVEIS')).map((a) => a.name)).toEqual(['Bruno']);
    expect(lista.filter((a) => casaComBusca(a, '  ')).length).toBe(lista.length);
  });
});
