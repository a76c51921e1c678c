import { describe, expect, it } from 'vitest';
import type { CampoAtivo } from './api';
import { condicaoDoFiltro, operadorParaCampo } from './filtroDeCampo';

const campo = (tipo: CampoAtivo['tipo']): CampoAtivo => ({ chave: 'k', rotulo: 'K', tipo, opcoes: [] });

describe('the field filter', () => {
  it('keeps the condition across a field change only when the new type allows it', () => {
    expect(operadorParaCampo(campo('numero'), 'entre')).toBe('entre');
    expect(operadorParaCampo(campo('texto_curto'), 'entre')).toBe('igual');
    expect(operadorParaCampo(campo('selecao_multipla'), 'igual')).toBe('qualquer_uma');
    expect(operadorParaCampo(campo('texto_longo'), null)).toBe('contem');
  });

  it.each([
    [campo('monetario'), 'entre', ['1.000', '2.000,50']],
    [campo('selecao_unica'), 'qualquer_uma', ['opt']],
    [campo('sim_nao'), 'igual', true],
    [campo('texto_curto'), 'preenchido', undefined],
    [campo('data'), 'maior', '1.000'],
  ] as const)('a %o field under %s sends %o', (c, operador, valor) => {
    const enviado = condicaoDoFiltro({ campo: c, operador, valor: c.tipo === 'sim_nao' ? 'sim' : c.tipo === 'selecao_unica' ? 'opt' : '1.000', ate: '2.000,50' });
    expect(enviado).toEqual(valor === undefined ? { chave: 'k', operador } : { chave: 'k', operador, valor });
  });
});
