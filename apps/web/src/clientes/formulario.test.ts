import { describe, expect, it } from 'vitest';
import { esquemaDoCliente } from './api';
import { capitalizar, cep, corpoDaCriacao, corpoDaEdicao, siglaDeDuasLetras, valoresDe } from './formulario';
import { paisPorSigla } from './telefone';

const cliente = (campos: Record<string, unknown>) => esquemaDoCliente.parse({ id: 'c1', name: 'Otávio Ramos', ...campos });

describe('editing a contact', () => {
  it.each(['5511961234567', '+5511961234567', '+351912345678', '+12125550123', '+5935551234567'])(
    'sends no phone for %s when only the e-mail changed',
    (phoneNumber) => {
      const antes = valoresDe(cliente({ phoneNumber, metadata: { landline: '+551132114567' } }));
      expect(corpoDaEdicao(antes, { ...antes, email: 'novo@example.com' }, false)).toEqual({ email: 'novo@example.com' });
    },
  );

  it('sends "+", the code and the digits for a changed number, never the drawn text', () => {
    const antes = valoresDe(cliente({ phoneNumber: '+5511961234567' }));
    const corpo = corpoDaEdicao(antes, { ...antes, celular: { pais: paisPorSigla('PT'), digitos: '912345678' } }, false);
    expect(corpo).toEqual({ phoneNumber: '+351912345678' });
  });

  it('never sends a protected phone, whatever the boxes hold', () => {
    const antes = valoresDe(cliente({ phoneNumber: '(11) •••••-••67', phoneVisibility: 'masked' }));
    expect(antes.celular.digitos).toBe('');
    const corpo = corpoDaEdicao(antes, { ...antes, celular: { ...antes.celular, digitos: '11999990000' }, city: 'Santos' }, true);
    expect(corpo).toEqual({ city: 'Santos' });
  });
});

describe('a new contact', () => {
  it('is named by its phone when the name is empty, and other screens leave out empty fields', () => {
    const v = { ...valoresDe(null), celular: { pais: paisPorSigla('US'), digitos: '2125550123' } };
    expect(corpoDaCriacao(v, true)).toEqual({ name: '+12125550123', phoneNumber: '+12125550123' });
    expect(corpoDaCriacao(v, false)).toMatchObject({ name: '+12125550123', email: '', landline: '' });
  });
});

describe('the form\'s field cleaning', () => {
  it.each([
    [capitalizar, 'maria da silva', 'Maria Da Silva'],
    [capitalizar, 'são paulo', 'São Paulo'],
    [siglaDeDuasLetras, 's1p.x', 'SP'],
    [cep, '01310-100', '01310-100'],
    [cep, '0131010099', '01310-100'],
    [cep, '0131', '0131'],
  ])('%o turns %s into %s', (limpar, entrada, saida) => expect(limpar(entrada)).toBe(saida));
});
