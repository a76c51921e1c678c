import assert from 'node:assert/strict';
import { test } from 'node:test';
import { normalizarTelefone } from './telefone.js';

test('every way a number arrives is stored as "+" and the digits with the country code', () => {
  const casos: [string | null, string | null | 'invalido'][] = [
    ['+55 (11) 96123-4567', '+5511961234567'],
    ['5511961234567', '+5511961234567'],
    ['(11) 96123-4567', '+5511961234567'],
    ['11 3211-4567', '+551132114567'],
    ['551132114567', '+551132114567'],
    ['+351 912 345 678', '+351912345678'],
    ['+1 212 555 0123', '+12125550123'],
    // Eleven digits with "+" are a country code and a number, not a Brazilian mobile.
    ['+12125550123', '+12125550123'],
    ['351912345678', '+351912345678'],
    ['', null],
    [null, null],
    ['sem número', null],
    ['123', 'invalido'],
    ['+1234567890123456', 'invalido'],
  ];
  for (const [entrada, esperado] of casos) assert.equal(normalizarTelefone(entrada), esperado, String(entrada));
});
