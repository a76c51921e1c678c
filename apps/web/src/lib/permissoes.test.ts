import { describe, expect, it } from 'vitest';
import { esquemaDePermissoes, esquemaDePermissoesDaPessoa, normalizarPermissoes, PERMISSOES, temPermissao } from './permissoes';

const base = { userId: 'u', companyId: 'c', role: 'collaborator', managerial: false };

describe('permission records', () => {
  it('normalise the map: all twelve keys, true only for exactly true, unknown keys dropped', () => {
    const mapa = normalizarPermissoes({ receive_conversations: 'yes', view_channels: true, transfer_to_queue: 1, inventada: true });
    expect(Object.keys(mapa)).toEqual(PERMISSOES.map(([k]) => k));
    expect(Object.entries(mapa).filter(([, v]) => v)).toEqual([['view_channels', true]]);
  });

  it.each([
    ['managerial with an empty map grants everything', { ...base, managerial: true, permissions: {} }, 'cancel_transfer', true],
    ['the string yes grants nothing', { ...base, permissions: { receive_conversations: 'yes' } }, 'receive_conversations', false],
    ['a true key grants that key', { ...base, permissions: { view_sectors: true } }, 'view_sectors', true],
    ['an absent map grants nothing', base, 'view_sectors', false],
  ] as const)('%s', (_caso, bruto, chave, esperado) => {
    expect(temPermissao(esquemaDePermissoes.parse(bruto), chave)).toBe(esperado);
  });

  it('is unknown while no record is held', () => {
    expect(temPermissao(null, 'receive_conversations')).toBeUndefined();
  });

  it('fills the defaults of the per-person variant', () => {
    const r = esquemaDePermissoesDaPessoa.parse({ ...base, roles: [{ id: 'r', name: 'Vendas' }], overrides: { view_channels: true } });
    expect(r).toMatchObject({
      sectorId: null,
      channelIds: [],
      fromRoles: null,
      totalChannels: 0,
      roles: [{ id: 'r', name: 'Vendas', color: '#95a5a6', grants: false }],
    });
    expect(r.overrides.view_channels).toBe(true);
    expect(r.overrides.receive_conversations).toBe(false);
  });
});
