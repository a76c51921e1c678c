import { describe, expect, it } from 'vitest';
import { inicioDaTela, marcoAtual, progresso, telaDesmontada } from './progresso';

describe('preparing progress', () => {
  it.each([
    [0, 0],
    [1, 34.3],
    [2.2, 59.4],
    [5.9, 87.6],
    [6, 88.6],
    [30, 96.3],
    [120, 97],
  ])('at %s s reads %s', (t, p) => {
    expect(progresso(t)).toBe(p);
  });

  it('never goes down over time and never passes 97', () => {
    let anterior = 0;
    for (let t = 0; t <= 120; t += 0.05) {
      const p = progresso(t);
      expect(p).toBeGreaterThanOrEqual(anterior);
      expect(p).toBeLessThanOrEqual(97);
      anterior = p;
    }
  });

  it.each([
    [0, 0],
    [35.9, 0],
    [36, 1],
    [69.9, 1],
    [70, 2],
  ])('at %s %% the milestone is %i', (p, marco) => {
    expect(marcoAtual(p)).toBe(marco);
  });

  it('continues the bar of a screen replaced within 1.5 s, and restarts after that', () => {
    const primeiro = inicioDaTela(10_000);
    telaDesmontada(12_000);
    expect(inicioDaTela(13_400)).toBe(primeiro);
    telaDesmontada(14_000);
    expect(inicioDaTela(15_600)).toBe(15_600);
  });
});
