import { describe, expect, it } from 'vitest';
import { linhas, podeTestar } from './bases';

describe('the company knowledge rules', () => {
  it.each([
    ['agt-1', 'abc', true],
    ['agt-1', '  ab  ', false],
    ['agt-1', ' prazo ', true],
    [null, 'qual o prazo?', false],
    ['', 'qual o prazo?', false],
  ])('Enter with agent %j and question %j tests: %s', (agente, pergunta, esperado) => expect(podeTestar(agente, pergunta)).toBe(esperado));

  it('other ways to ask are the typed lines, trimmed, without empty ones', () => {
    expect(linhas(' quando chega? \n\n  qual o prazo\n   ')).toEqual(['quando chega?', 'qual o prazo']);
    expect(linhas('')).toEqual([]);
  });
});
