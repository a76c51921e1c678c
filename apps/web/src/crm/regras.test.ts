import { describe, expect, it } from 'vitest';
import { ApiError } from '../api/erros';
import { acimaDaMedia, corDaEtapa, hashDoNome, podeApagarNota, podeEditar, textoDoErro } from './regras';

describe('who may edit a deal', () => {
  const editar = { 'opportunity.edit': true };
  it.each([
    ['the whole scope edits another\'s deal', { escopo: 'tudo', pode: editar }, { id: 'u-2' }, true],
    ['own scope edits its own', { escopo: 'proprio', pode: editar }, { id: 'u-1' }, true],
    ['own scope edits a deal without owner', { escopo: 'proprio', pode: editar }, null, true],
    ['own scope leaves another\'s deal', { escopo: 'proprio', pode: editar }, { id: 'u-2' }, false],
    ['no edit capability edits nothing', { escopo: 'tudo', pode: { 'opportunity.edit': false } }, null, false],
    ['a missing capability counts as none', { escopo: 'tudo', pode: {} }, { id: 'u-1' }, false],
  ])('%s', (_caso, capacidades, dono, esperado) => {
    expect(podeEditar(capacidades, 'u-1', dono)).toBe(esperado);
  });
});

describe('who may delete a note', () => {
  const escrever = { 'customer.edit': true };
  it.each([
    ['the whole scope deletes anyone\'s', { escopo: 'tudo', pode: escrever }, 'u-2', true],
    ['own scope deletes its own', { escopo: 'proprio', pode: escrever }, 'u-1', true],
    ['own scope leaves a colleague\'s', { escopo: 'proprio', pode: escrever }, 'u-2', false],
    ['own scope leaves one whose author is unknown', { escopo: 'proprio', pode: escrever }, null, false],
    ['without the capability, not even its own', { escopo: 'tudo', pode: {} }, 'u-1', false],
  ])('%s', (_caso, capacidades, autor, esperado) => {
    expect(podeApagarNota(capacidades, 'u-1', autor)).toBe(esperado);
  });
});

describe('the CRM error text', () => {
  it.each([
    [new ApiError('x', 422, { message: ['Valor', 'inválido.'] }), 'Valor inválido.'],
    [new ApiError('x', 409, { message: 'Já vendida.' }), 'Já vendida.'],
    [new ApiError('x', 403, {}), 'Você não tem permissão para isso no CRM.'],
    [new ApiError('x', 404, null), 'Este item não está disponível para você.'],
    [new ApiError('x', 500, { message: '' }), 'Não foi possível concluir.'],
    [new ApiError('Não foi possível falar com o servidor.', null), 'Não foi possível falar com o servidor.'],
    [new Error('boom'), 'Não foi possível concluir.'],
  ])('%s reads %j', (erro, texto) => {
    expect(textoDoErro(erro)).toBe(texto);
  });

  it('an operation may give its own fallback', () => {
    expect(textoDoErro(new ApiError('x', 503), 'Não foi possível mover.')).toBe('Não foi possível mover.');
  });
});

describe('stage colours', () => {
  it.each([
    [{ name: 'Novo contato', kind: 'open' as const }, 0, 'var(--crm-ametista)'],
    [{ name: 'Qualificação', kind: 'open' as const }, 1, 'var(--crm-ambar)'],
    [{ name: 'Décima terceira', kind: 'open' as const }, 12, 'var(--crm-ametista)'],
    [{ name: 'Ganha', kind: 'won' as const }, 6, 'var(--sucesso)'],
    [{ name: 'Perdida', kind: 'lost' as const }, 7, 'var(--perigo)'],
  ])('%j at %d is %s', (etapa, posicao, cor) => {
    expect(corDaEtapa(etapa, posicao)).toBe(cor);
  });

  it.each([
    ['a', 97],
    ['AB', 97 * 31 + 98],
    // Past 2^32 the value wraps at every step, as unsigned 32-bit arithmetic does.
    ['negociação', 3_772_917_271],
    ['😀', (55_357 * 31 + 56_832) >>> 0],
  ])('the hash of %j is %d', (nome, h) => {
    expect(hashDoNome(nome)).toBe(h);
  });

  it('an unknown position falls back to the hash of the name', () => {
    expect(corDaEtapa({ name: 'AB', kind: 'open' }, null)).toBe('var(--crm-lavanda)');
  });
});

describe('the average in brackets', () => {
  it.each([
    [16, 10, true],
    [15, 10, false],
    [3, 0, false],
    [3, null, false],
    [2, 1, true],
  ])('%d days against an average of %j: %s', (dias, media, esperado) => {
    expect(acimaDaMedia(dias, media)).toBe(esperado);
  });
});
