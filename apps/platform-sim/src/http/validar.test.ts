import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { z } from 'zod';
import type { ErroApi } from './erros.js';
import { validar } from './validar.js';

const Lembrete = z.object({
  texto: z.string().trim().min(1, 'Escreva o lembrete.'),
  prioridade: z.enum(['baixa', 'alta']).default('baixa'),
  dono: z.object({ id: z.string() }).optional(),
});

describe('validar', () => {
  it('answers the value as the schema reads it', () => {
    assert.deepEqual(validar(Lembrete, { texto: '  ligar  ', extra: 1 }), { texto: 'ligar', prioridade: 'baixa' });
  });

  for (const [caso, corpo, mensagem] of [
    ['keeps the schema own message', { texto: '   ' }, 'Escreva o lembrete.'],
    ['names the field of a default message, in Portuguese', { texto: 1 }, /^"texto": Entrada inválida/],
    ['names a nested field by its path', { texto: 'a', dono: {} }, /^"dono\.id": /],
    ['reads a wrong choice as a 422 too', { texto: 'a', prioridade: 'média' }, /^"prioridade": /],
  ] as const) {
    it(caso, () => {
      assert.throws(
        () => validar(Lembrete, corpo),
        (erro: ErroApi) => {
          assert.equal(erro.status, 422);
          assert.equal(erro.codigo, 'DADOS_INVALIDOS');
          if (typeof mensagem === 'string') assert.equal(erro.message, mensagem);
          else assert.match(erro.message, mensagem);
          return true;
        },
      );
    });
  }
});
