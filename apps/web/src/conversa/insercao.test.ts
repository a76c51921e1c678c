import { describe, expect, it } from 'vitest';
import { inserirEmLinha } from './insercao';

const ASSINATURA = 'Carla · Aurora';

describe('inserting a ready-made text at the cursor', () => {
  it.each([
    ['empty field', '', 0, 0, 'Carla · Aurora', 14],
    ['after text: a line of its own', 'Até amanhã!', 11, 11, 'Até amanhã!\nCarla · Aurora', 26],
    ['after a line break: no extra one', 'Até amanhã!\n', 12, 12, 'Até amanhã!\nCarla · Aurora', 26],
    ['before text: that text moves to the next line', 'Olá', 0, 0, 'Carla · Aurora\nOlá', 14],
    ['in the middle of a line', 'Olá mundo', 3, 3, 'Olá\nCarla · Aurora\n mundo', 18],
    ['over a selection', 'Olá XXX', 4, 7, 'Olá \nCarla · Aurora', 19],
    ['a cursor past the end is clamped', 'Oi', 99, 120, 'Oi\nCarla · Aurora', 17],
  ])('%s', (_caso, texto, inicio, fim, esperado, cursor) => {
    expect(inserirEmLinha(texto, inicio, fim, ASSINATURA)).toEqual({ texto: esperado, cursor });
  });
});
