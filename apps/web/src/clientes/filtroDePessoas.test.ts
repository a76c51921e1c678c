import { describe, expect, it } from 'vitest';
import { caminhoDoPublico, filtrosDaView, type FiltrosDePessoas } from './filtroDePessoas';

const publicoDe = (f: FiltrosDePessoas, dias: number | null = 45) => {
  const c = caminhoDoPublico(f, dias);
  return c === null ? null : (JSON.parse(new URL(c, 'https://x').searchParams.get('crm')!) as unknown);
};

describe('the campaign audience of the CRM people', () => {
  it.each<[string, FiltrosDePessoas, number | null, unknown]>([
    ['nothing set', { visao: 'todos' }, 45, null],
    ['a view that is not about idleness', { visao: 'vip' }, 45, null],
    ['an archived status alone', { visao: 'todos', crmStatus: 'archived' }, 45, null],
    ['idle people while the settings are unread', { visao: 'sem_interacao' }, null, null],
    ['idle people', { visao: 'sem_interacao' }, 45, { semInteracaoDias: 45 }],
    ['an owner and a status', { visao: 'vip', ownerUserId: 'usr-1', crmStatus: 'lead' }, 45, { ownerUserId: 'usr-1', crmStatus: 'lead' }],
    ['all three', { visao: 'sem_interacao', ownerUserId: 'usr-1', crmStatus: 'inactive' }, 30, { ownerUserId: 'usr-1', crmStatus: 'inactive', semInteracaoDias: 30 }],
  ])('%s', (_caso, filtros, dias, esperado) => {
    expect(publicoDe(filtros, dias)).toEqual(esperado);
  });

  it('goes to the new campaign with the audience encoded', () => {
    expect(caminhoDoPublico({ visao: 'todos', ownerUserId: 'usr-a&b=c' }, null)).toBe(
      `/onboarding/app/marketing/nova?crm=${encodeURIComponent('{"ownerUserId":"usr-a&b=c"}')}`,
    );
  });
});

describe('a saved view of the CRM people', () => {
  it.each<[string, Record<string, unknown>, FiltrosDePessoas]>([
    ['whole', { visao: 'vip', ownerUserId: 'usr-1', crmStatus: 'active' }, { visao: 'vip', ownerUserId: 'usr-1', crmStatus: 'active' }],
    ['empty', {}, { visao: 'todos' }],
    ['with junk', { visao: 'outra', ownerUserId: 7, crmStatus: 'perdido', extra: true }, { visao: 'todos' }],
    ['with an empty owner', { visao: 'em_risco', ownerUserId: '' }, { visao: 'em_risco' }],
  ])('%s reads back as filters', (_caso, guardado, esperado) => {
    expect(filtrosDaView(guardado)).toEqual(esperado);
  });
});
