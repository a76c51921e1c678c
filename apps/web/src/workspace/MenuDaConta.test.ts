import { describe, expect, it } from 'vitest';
import type { Presenca } from './api';
import { linhaDaPresenca } from './MenuDaConta';

describe('the line under the presence', () => {
  it.each<[Presenca, boolean, boolean | null, string]>([
    ['busy', true, true, 'Fora da distribuição automática'],
    ['paused', false, null, 'Fora da distribuição automática'],
    ['available', true, false, 'Recebendo novas conversas'],
    ['available', false, true, 'Recebendo novas conversas'],
    ['available', false, false, 'Sem permissão para receber conversas'],
    ['available', false, null, 'Disponível para a equipe'],
  ])('%s (management %s, may receive %s) reads "%s"', (status, gestao, podeReceber, linha) => {
    expect(linhaDaPresenca(status, gestao, podeReceber)).toBe(linha);
  });
});
