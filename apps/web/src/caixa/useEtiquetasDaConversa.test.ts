import { describe, expect, it } from 'vitest';
import type { Etiqueta } from '../conversas/api';
import { oferecidas } from './useEtiquetasDaConversa';

const etiqueta = (id: string, name: string): Etiqueta => ({ id, name, color: null, aplicacao: null, descricao: null });
const todas = [etiqueta('e1', 'Orçamento'), etiqueta('e2', 'Medição'), etiqueta('e3', 'Urgente')];

describe('the labels the picker offers', () => {
  it.each([
    ['no search: every label not applied, nothing to create', '', ['e1'], ['e2', 'e3'], false],
    ['a part of a name, any case and accents as typed', 'MED', [], ['e2'], true],
    ['the exact name of an applied label: not offered and not created again', ' orçamento ', ['e1'], [], false],
    ['a new name: nothing offered, "criar" it', 'Retorno', [], [], true],
  ] as const)('%s', (_, busca, aplicadas, livres, podeCriar) => {
    const r = oferecidas(todas, aplicadas, busca);
    expect(r.livres.map((e) => e.id)).toEqual(livres);
    expect(r.podeCriar).toBe(podeCriar);
  });
});
