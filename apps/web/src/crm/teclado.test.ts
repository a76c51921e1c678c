import { describe, expect, it } from 'vitest';
import { esquemaDaEtapa, type Etapa } from './esquemas';
import { teclaNoQuadro, type Levantado } from './teclado';

const ETAPAS: Etapa[] = [
  ['novo', 'open'],
  ['proposta', 'open'],
  ['ganha', 'won'],
].map(([id, kind]) => esquemaDaEtapa.parse({ id, name: id.toUpperCase(), kind, probability: 0.5 }));
const [NOVO, PROPOSTA, GANHA] = ETAPAS as [Etapa, Etapa, Etapa];
const CARTAO = { id: 'op-1', nome: 'Cozinha', etapa: NOVO, movel: true };
const sobre = (alvo: Etapa): Levantado => ({ id: 'op-1', nome: 'Cozinha', origem: NOVO, alvo });

describe('the board by keyboard', () => {
  it.each<[string, Levantado | null, string, Partial<typeof CARTAO>, Etapa | null | 'igual', Etapa | undefined, boolean]>([
    // caso, lifted before, key, card, lifted after (its target), dropped on, key taken
    ['Space lifts a movable card over its own column', null, ' ', {}, NOVO, undefined, true],
    ['Space leaves a card the person may not move to the browser', null, ' ', { movel: false }, null, undefined, false],
    ['Enter on a card at rest opens it as usual', null, 'Enter', {}, null, undefined, false],
    ['an arrow on a card at rest scrolls as usual', null, 'ArrowRight', {}, null, undefined, false],
    ['→ goes to the next column', sobre(NOVO), 'ArrowRight', {}, PROPOSTA, undefined, true],
    ['← goes back', sobre(PROPOSTA), 'ArrowLeft', {}, NOVO, undefined, true],
    ['← stops at the first column', sobre(NOVO), 'ArrowLeft', {}, NOVO, undefined, true],
    ['→ stops at the last column', sobre(GANHA), 'ArrowRight', {}, GANHA, undefined, true],
    ['Space drops on the chosen column', sobre(PROPOSTA), ' ', {}, null, PROPOSTA, true],
    ['Enter drops as well', sobre(GANHA), 'Enter', {}, null, GANHA, true],
    ['a drop on its own column moves nothing', sobre(NOVO), 'Enter', {}, null, undefined, true],
    ['Escape puts it back without a move', sobre(PROPOSTA), 'Escape', {}, null, undefined, true],
    ['Tab is left to the browser and keeps the card lifted', sobre(PROPOSTA), 'Tab', {}, 'igual', undefined, false],
    ['Space on another card while one is lifted lifts that one instead', sobre(PROPOSTA), ' ', { id: 'op-2', nome: 'Sala' }, NOVO, undefined, true],
  ])('%s', (_caso, antes, tecla, cartao, depois, soltarEm, tratada) => {
    const passo = teclaNoQuadro(antes, tecla, { ...CARTAO, ...cartao }, ETAPAS);
    if (depois === 'igual') expect(passo.estado).toBe(antes);
    else expect(passo.estado?.alvo ?? null).toBe(depois);
    expect(passo.soltarEm).toBe(soltarEm);
    expect(passo.tratada).toBe(tratada);
    expect(Boolean(passo.anuncio)).toBe(tratada);
  });

  it('says where the card is, where it goes and how a cancel left it', () => {
    const lift = teclaNoQuadro(null, ' ', CARTAO, ETAPAS);
    expect(lift.anuncio).toBe('"Cozinha" levantada em NOVO. Use as setas para escolher a coluna, Espaço ou Enter para soltar e Esc para cancelar.');
    const seta = teclaNoQuadro(lift.estado, 'ArrowRight', CARTAO, ETAPAS);
    expect(seta.anuncio).toBe('Sobre PROPOSTA.');
    expect(teclaNoQuadro(seta.estado, ' ', CARTAO, ETAPAS).anuncio).toBe('"Cozinha" solta em PROPOSTA.');
    expect(teclaNoQuadro(seta.estado, 'Escape', CARTAO, ETAPAS).anuncio).toBe('Movimento cancelado. "Cozinha" continua em NOVO.');
  });
});
