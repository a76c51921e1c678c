import { describe, expect, it } from 'vitest';
import { deveRepetirLeitura } from './consultas';
import { ApiError, RespostaInvalida } from './erros';

describe('read retries', () => {
  it.each([
    [0, new ApiError('x', 500), true],
    [1, new ApiError('x', null), true],
    [2, new ApiError('x', 503), false],
    [0, new ApiError('x', 401), false],
    [0, new ApiError('x', 403), false],
    [0, new ApiError('x', 404), false],
    [0, new ApiError('x', 429), true],
    [0, new RespostaInvalida('/x'), true],
  ])('after %i failures, %o is retried: %s', (falhas, erro, repete) => {
    expect(deveRepetirLeitura(falhas, erro)).toBe(repete);
  });
});
