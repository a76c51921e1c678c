import { describe, expect, it } from 'vitest';
import { toastDaCarteira } from './emMassa';

const r = (p: Partial<Parameters<typeof toastDaCarteira>[0]>) => ({ adicionados: 0, jaIncluidos: 0, semVaga: 0, falhas: [], ...p });

describe('the toast after adding to a portfolio', () => {
  it.each([
    ['everyone added', r({ adicionados: 2 }), 'sucesso', '2 clientes adicionados à carteira.', undefined],
    ['one added, one already in', r({ adicionados: 1, jaIncluidos: 1 }), 'sucesso', '1 cliente adicionado à carteira.', '1 já estava'],
    ['all already in', r({ jaIncluidos: 2 }), 'aviso', 'Todos já estavam na carteira.', '2 já estavam'],
    ['one in, one refused without a reason', r({ jaIncluidos: 1, falhas: [{ motivo: null }] }), 'aviso', 'Nenhum cliente foi adicionado.', '1 já estava · 1 recusado: falha'],
    [
      'refused and over the limit: the first reason',
      r({ adicionados: 1, falhas: [{ motivo: 'Contato bloqueado.' }, { motivo: 'Cliente não encontrado.' }], semVaga: 2 }),
      'aviso',
      '1 cliente adicionado à carteira.',
      '2 recusados: Contato bloqueado. · 2 não couberam: a carteira chegou ao limite de clientes',
    ],
    // Someone was left out for lack of room, so not "everyone was already there".
    ['one in, one did not fit', r({ jaIncluidos: 1, semVaga: 1 }), 'aviso', 'Nenhum cliente foi adicionado.', '1 já estava · 1 não coube: a carteira chegou ao limite de clientes'],
  ])('%s', (_caso, resultado, tom, titulo, texto) => {
    expect(toastDaCarteira(resultado)).toEqual({ tom, titulo, ...(texto ? { texto } : {}) });
  });
});
