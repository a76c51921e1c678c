import { describe, expect, it } from 'vitest';
import type { Transferencia } from './api';
import { recadoPendente } from './recado';

const t = (id: string, minuto: number, extra: Partial<Transferencia> = {}): Transferencia => ({
  id,
  fromUserId: 'carla',
  fromUserName: 'Carla Mendes',
  toUserId: 'eu',
  reason: 'gestao',
  reasonLabel: 'Gestão',
  note: 'Cliente prefere ligação à tarde',
  createdAt: `2026-03-01T10:0${minuto}:00Z`,
  reverted: false,
  ...extra,
});

describe('the transfer note still to read', () => {
  it.each([
    ['the latest transfer to me with a note', [t('a', 1), t('b', 2)], 'b'],
    ['the latest by time, whatever the order', [t('b', 2), t('a', 1)], 'b'],
    ['a reverted latest one leaves the one before', [t('a', 1), t('b', 2, { reverted: true })], 'a'],
    ['nothing when the latest went to someone else', [t('a', 1), t('b', 2, { toUserId: 'bruno' })], null],
    ['nothing when I made it myself', [t('a', 1, { fromUserId: 'eu' })], null],
    ['nothing without a note', [t('a', 1, { note: '   ' })], null],
    ['nothing without a sender', [t('a', 1, { fromUserId: null })], null],
    ['nothing without transfers', [], null],
  ])('%s', (_, lista, esperado) => {
    expect(recadoPendente(lista, 'eu')?.id ?? null).toBe(esperado);
  });
});
