import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';
import { Cliente, subir, type Servidor, type Sessao } from '../clienteDeTeste.js';

const ANA = 'ana.souza@demo.vorlane.com.br';
const CARLA = 'carla.mendes@demo.vorlane.com.br';

let servidor: Servidor;
let api: Cliente;
const sessoes = new Map<string, Sessao>();

before(async () => {
  servidor = await subir();
  api = new Cliente(servidor);
});
after(() => servidor.fechar());
beforeEach(async () => {
  await api.pedir('/__test/reiniciar', { metodo: 'POST' });
  sessoes.clear();
});

async function como(email: string) {
  let sessao = sessoes.get(email);
  if (!sessao) sessoes.set(email, (sessao = await api.entrar(email)));
  const pedir = (metodo: string, caminho: string, corpo?: unknown) => api.pedir(caminho, { metodo, corpo, sessao });
  return {
    views: async () => ((await pedir('GET', '/crm/views?entity=customers')).corpo as { id: string; name: string }[]).map((v) => v.name),
    salvar: (name: string, shared = false) => pedir('POST', '/crm/views', { entity: 'customers', name, filter: { visao: 'vip' }, shared }),
    renomear: (id: string, name: string) => pedir('PATCH', `/crm/views/${id}`, { name }),
    apagar: (id: string) => pedir('DELETE', `/crm/views/${id}`),
    get: (caminho: string) => pedir('GET', caminho),
  };
}

describe('saved views of the CRM people', () => {
  it('are renamed and deleted by their owner, shared ones also by whoever sees everything', async () => {
    const ana = await como(ANA);
    const carla = await como(CARLA);
    const daEquipe = (await ana.salvar('Clientes VIP', true)).corpo.id as string;
    const daCarla = (await carla.salvar('Minhas VIP')).corpo.id as string;
    assert.deepEqual(await carla.views(), ['Clientes VIP', 'Minhas VIP']);
    assert.deepEqual(await ana.views(), ['Clientes VIP']);

    assert.equal((await carla.renomear(daEquipe, 'Outro nome')).status, 404);
    assert.equal((await carla.apagar(daEquipe)).status, 404);
    assert.equal((await ana.renomear(daCarla, 'Outro nome')).status, 404);
    assert.equal((await carla.renomear(daCarla, '  ')).status, 422);

    assert.equal((await carla.renomear(daCarla, 'VIP da Carla')).corpo.name, 'VIP da Carla');
    assert.equal((await ana.renomear(daEquipe, 'VIP da equipe')).status, 200);
    assert.deepEqual(await carla.views(), ['VIP da equipe', 'VIP da Carla']);
    assert.equal((await carla.apagar(daCarla)).status, 204);
    assert.deepEqual(await carla.views(), ['VIP da equipe']);
  });

  it('are not shared by a specialist', async () => {
    assert.equal((await (await como(CARLA)).salvar('Minhas', true)).status, 403);
  });
});

describe('the CRM settings', () => {
  it('name the company\'s people as specialists and the idle days of "Sem interação"', async () => {
    const r = (await (await como(CARLA)).get('/crm/settings')).corpo as { especialistas: { id: string; name: string }[]; inactivityDays: number };
    assert.equal(r.inactivityDays, 30);
    assert.ok(r.especialistas.some((p) => p.id === 'usr-carla-mendes' && p.name === 'Carla Mendes'));
    assert.ok(r.especialistas.every((p) => p.id.startsWith('usr-')));
  });
});
