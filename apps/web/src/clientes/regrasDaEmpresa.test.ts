import { describe, expect, it } from 'vitest';
import { corpoDe, erroDoCnpj, mascararCnpj, mudancas, preencher, rascunhoDe, rascunhoVazio } from './regrasDaEmpresa';

describe('company form', () => {
  it.each([
    ['11222333000181', '11.222.333/0001-81'],
    ['12abc34501de35', '12.ABC.345/01DE-35'],
    ['12.ABC.345/01DE-359', '12.ABC.345/01DE-35'],
    ['1122', '11.22'],
    ['11.222.333/', '11.222.333'],
    ['ab!c', 'AB.C'],
  ])('masks %s as %s while typing', (digitado, mascarado) => expect(mascararCnpj(digitado)).toBe(mascarado));

  it.each([
    ['', null],
    ['11.222.333/0001-81', null],
    ['12.abc.345/01de-35', null],
    ['11.222.333/0001-82', 'CNPJ inválido.'],
    ['11.111.111/1111-11', 'CNPJ inválido.'],
    ['11.222.333', 'CNPJ inválido.'],
  ])('checks %j', (cnpj, erro) => expect(erroDoCnpj(cnpj)).toBe(erro));

  it('sends empty optional fields as null and the CNPJ as 14 characters', () => {
    const corpo = corpoDe({ ...rascunhoVazio(), legalName: '  Ateliê Norte  ', cnpj: '12.ABC.345/01DE-35', tradeName: '   ' });
    expect(corpo).toMatchObject({ legalName: 'Ateliê Norte', cnpj: '12ABC34501DE35', tradeName: null, state: null, renewalDate: null });
  });

  it('edits send only the changed fields, a cleared one as null', () => {
    const antes = rascunhoDe({ legalName: 'Horizonte Ltda.', cnpj: '11222333000181', city: 'São Paulo', renewalDate: '2027-06-30T00:00:00.000Z' });
    expect(antes.renewalDate).toBe('2027-06-30');
    expect(mudancas(antes, { ...antes })).toEqual({});
    expect(mudancas(antes, { ...antes, city: '', sector: 'Construção' })).toEqual({ city: null, sector: 'Construção' });
  });

  it('fills from the registry only what is blank, and no state outside the list', () => {
    const r = { ...rascunhoVazio(), legalName: 'Digitada', cnpj: '33.445.566/0001-86' };
    expect(preencher(r, { legalName: 'Serra Verde Ltda.', tradeName: 'Serra Verde', city: 'Belo Horizonte', state: 'MG' })).toMatchObject({
      legalName: 'Digitada', tradeName: 'Serra Verde', city: 'Belo Horizonte', state: 'MG',
    });
    expect(preencher(r, { legalName: null, tradeName: null, city: null, state: 'EX' })).toMatchObject({ tradeName: '', state: '' });
  });
});
