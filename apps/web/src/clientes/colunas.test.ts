import { describe, expect, it } from 'vitest';
import { COLUNAS_PADRAO, lerColunas, textoDaUltimaInteracao } from './colunas';

describe('the CRM list columns kept on the device', () => {
  it.each([
    [null, COLUNAS_PADRAO],
    ['{', COLUNAS_PADRAO],
    ['"cliente"', COLUNAS_PADRAO],
    ['["cliente","inventada"]', COLUNAS_PADRAO],
    ['["etiquetas","status"]', ['cliente', 'status', 'etiquetas']],
    ['[]', ['cliente']],
  ])('%s reads as %o', (guardado, colunas) => expect(lerColunas(guardado)).toEqual(colunas));
});

describe('the last interaction', () => {
  const agora = new Date(2027, 0, 4, 22, 30);
  it.each([
    [null, 'nunca'],
    [new Date(2027, 0, 4, 0, 5), 'hoje'],
    [new Date(2027, 0, 3, 23, 59), 'ontem'],
    [new Date(2026, 11, 6, 12), 'há 29 dias'],
    [new Date(2026, 11, 5, 12), 'há 1 mês'],
    [new Date(2026, 9, 1), 'há 3 meses'],
  ])('%s reads %s', (quando, texto) => expect(textoDaUltimaInteracao(quando ? quando.toISOString() : null, agora)).toBe(texto));
});
