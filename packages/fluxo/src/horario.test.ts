import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { fnv1a } from './hash.js';
import { dentroDoHorario, diaDaSemana, minutosDaHora } from './horario.js';

// 03:00 UTC is 00:00 in São Paulo (no daylight saving since 2019).
const emSaoPaulo = (hora: string) => new Date(`2026-12-15T${hora}:00-03:00`);

describe('service hours', () => {
  it.each<[string, string, string, boolean]>([
    ['22:00', '06:00', '23:30', true],
    ['22:00', '06:00', '05:59', true],
    ['22:00', '06:00', '06:00', false],
    ['22:00', '06:00', '21:59', false],
    ['08:00', '18:00', '08:00', true],
    ['08:00', '18:00', '18:00', false],
    ['09:00', '09:00', '03:00', true],
    ['8:00', '18:00', '12:00', false],
    ['08:00', '24:00', '12:00', false],
    ['', '18:00', '12:00', false],
  ])('%s–%s at %s: %s', (inicio, fim, hora, dentro) => {
    expect(dentroDoHorario(inicio, fim, emSaoPaulo(hora), 'America/Sao_Paulo')).toBe(dentro);
  });

  const hora = fc.tuple(fc.integer({ min: 0, max: 23 }), fc.integer({ min: 0, max: 59 })).map(([h, m]) => `${`${h}`.padStart(2, '0')}:${`${m}`.padStart(2, '0')}`);
  it('an overnight range is the exact complement of the day range with the same ends', () => {
    fc.assert(
      fc.property(hora, hora, hora, (a, b, agora) => {
        fc.pre(a !== b);
        const [cedo, tarde] = a < b ? [a, b] : [b, a];
        const instante = emSaoPaulo(agora);
        expect(dentroDoHorario(tarde, cedo, instante, 'America/Sao_Paulo')).toBe(!dentroDoHorario(cedo, tarde, instante, 'America/Sao_Paulo'));
      }),
    );
  });

  it('reads the time in the company zone, and an unknown zone counts as São Paulo', () => {
    const meioDiaUtc = new Date('2026-12-15T12:00:00Z');
    expect(dentroDoHorario('08:00', '10:00', meioDiaUtc, 'America/Sao_Paulo')).toBe(true);
    expect(dentroDoHorario('08:00', '10:00', meioDiaUtc, 'Europe/Lisbon')).toBe(false);
    expect(dentroDoHorario('08:00', '10:00', meioDiaUtc, 'Marte/Olimpo')).toBe(true);
    expect(minutosDaHora(' 23:59 ')).toBe(1439);
  });

  it.each<[string, string, string]>([
    ['2026-12-15T02:59:00Z', 'America/Sao_Paulo', 'seg'],
    ['2026-12-15T03:00:00Z', 'America/Sao_Paulo', 'ter'],
    ['2026-12-20T12:00:00Z', 'America/Sao_Paulo', 'dom'],
    ['2026-12-19T12:00:00Z', 'Nao/Existe', 'sab'],
  ])('%s in %s is %s', (instante, fuso, codigo) => {
    expect(diaDaSemana(new Date(instante), fuso)).toBe(codigo);
  });
});

describe('FNV-1a over UTF-16 code units', () => {
  it.each<[string, number]>([
    ['', 2166136261],
    ['a', 0xe40c292c],
    ['foobar', 0xbf9cf968],
    ['€', 0xa93e2c4b],
  ])('%j', (texto, hash) => {
    expect(fnv1a(texto)).toBe(hash);
  });
});
