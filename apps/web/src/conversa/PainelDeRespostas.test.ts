import { describe, expect, it } from 'vitest';
import type { RespostaRapida } from './api';
import { filtrarRespostas } from './PainelDeRespostas';

const r = (atalho: string, titulo: string, texto: string, escopo: string): RespostaRapida => ({ id: atalho, atalho, titulo, texto, escopo, audio: null });
const RESPOSTAS = [
  r('prazo', 'Prazo de entrega', 'O prazo é de 30 dias úteis.', 'empresa'),
  r('pix', 'Pagamento no Pix', 'No Pix o desconto é de 5%.', 'empresa'),
  r('visita', 'Visita ao showroom', 'Posso reservar um horário?', 'pessoal'),
];

describe('filtering the quick-reply panel', () => {
  it.each([
    ['', 'todas', ['prazo', 'pix', 'visita']],
    ['', 'pessoal', ['visita']],
    ['/p', 'todas', ['prazo', 'pix']],
    ['/prazo', 'empresa', ['prazo']],
    ['/showroom', 'todas', []], // a "/" search looks at shortcuts only
    ['uteis', 'todas', ['prazo']], // accents ignored
    ['HORÁRIO', 'todas', ['visita']],
    ['horário', 'empresa', []],
  ] as const)('%j in %s', (busca, escopo, esperado) => {
    expect(filtrarRespostas(RESPOSTAS, busca, escopo).map((x) => x.atalho)).toEqual(esperado);
  });
});
