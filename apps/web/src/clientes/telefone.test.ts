import { describe, expect, it } from 'vitest';
import { BRASIL, PAISES } from './paises';
import { abrirNumero, desenharDigitacao, digitar, formaInternacional, numeroParaEnviar, paisPorSigla, telefoneNaTela } from './telefone';

describe('a stored number on screen', () => {
  it.each([
    ['5511961234567', '(11) 96123-4567', '+55 11 96123-4567'],
    ['+5511961234567', '(11) 96123-4567', '+55 11 96123-4567'],
    ['551132114567', '(11) 3211-4567', '+55 11 3211-4567'],
    ['11961234567', '(11) 96123-4567', '+55 11 96123-4567'],
    ['1132114567', '(11) 3211-4567', '+55 11 3211-4567'],
    // Eleven digits after "+" are a country code and its number, not a Brazilian mobile.
    ['+12125550123', '+12125550123', '+12125550123'],
    ['+351912345678', '+351912345678', '+351912345678'],
    ['', 'Sem telefone', ''],
  ])('%s reads %s, and %s in full', (guardado, tela, internacional) => {
    expect(telefoneNaTela(guardado)).toBe(tela);
    expect(formaInternacional(guardado)).toBe(internacional);
  });

  it('shows a masked number unchanged', () => {
    expect(telefoneNaTela('(11) •••••-••67', true)).toBe('(11) •••••-••67');
  });
});

describe('the phone input', () => {
  it.each([
    ['1', '(1'],
    ['11', '(11'],
    ['119', '(11) 9'],
    ['119612', '(11) 9612'],
    ['1132114567', '(11) 3211-4567'],
    ['11961234567', '(11) 96123-4567'],
    ['119612345678', '(11) 96123-4567'],
  ])('under +55, typing %s draws %s', (tecladas, desenho) => {
    expect(desenharDigitacao(BRASIL, digitar(BRASIL, tecladas))).toBe(desenho);
  });

  it('keeps at most 15 digits with the dialling code, and only digits', () => {
    const portugal = paisPorSigla('PT');
    expect(digitar(portugal, '9123-45678 9012 34')).toBe('912345678901');
    expect(desenharDigitacao(portugal, '912345678')).toBe('912345678');
  });

  it.each([
    ['+5511961234567', 'BR', '11961234567'],
    ['5511961234567', 'BR', '11961234567'],
    ['11961234567', 'BR', '11961234567'],
    ['+351912345678', 'PT', '912345678'],
    ['+12125550123', 'US', '2125550123'],
    ['+5935551234567', 'EC', '5551234567'],
    ['441234567', 'BR', '441234567'],
  ])('opens %s under %s with every digit (%s)', (guardado, sigla, digitos) => {
    const aberto = abrirNumero(guardado);
    expect([aberto.pais.sigla, aberto.digitos]).toEqual([sigla, digitos]);
  });

  it('sends "+", the code and the digits, so an untouched number goes back as it is stored', () => {
    for (const guardado of ['+5511961234567', '+351912345678', '+12125550123', '+5935551234567']) expect(numeroParaEnviar(abrirNumero(guardado))).toBe(guardado);
    expect(numeroParaEnviar(abrirNumero('5511961234567'))).toBe('+5511961234567');
    expect(numeroParaEnviar(abrirNumero(''))).toBe('');
  });

  it('lists 209 countries, the usual ten first, each with its flag and Portuguese name', () => {
    expect(PAISES).toHaveLength(209);
    expect(PAISES.slice(0, 10).map((p) => p.sigla)).toEqual(['BR', 'PT', 'US', 'AR', 'PY', 'UY', 'CL', 'CO', 'MX', 'ES']);
    expect(PAISES[0]).toMatchObject({ nome: 'Brasil', bandeira: '🇧🇷', codigo: '55' });
    const resto = PAISES.slice(10).map((p) => p.nome);
    expect(resto).toEqual([...resto].sort((a, b) => a.localeCompare(b, 'pt-BR')));
  });
});
