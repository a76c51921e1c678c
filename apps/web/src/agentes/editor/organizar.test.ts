import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { LARGURA_DO_CARTAO, modelos, aplicarModelo, type AgentFlow, type Etapa } from '../fluxo';
import { alturaParaOrganizar, organizar } from './organizar';

const sobrepoem = (a: Etapa, b: Etapa) =>
  a.position.x < b.position.x + LARGURA_DO_CARTAO &&
  b.position.x < a.position.x + LARGURA_DO_CARTAO &&
  a.position.y < b.position.y + alturaParaOrganizar(b) &&
  b.position.y < a.position.y + alturaParaOrganizar(a);

// Any flow of a few steps: messages and questions at any place, links between any two of them.
const fluxo: fc.Arbitrary<AgentFlow> = fc
  .array(fc.record({ pergunta: fc.boolean(), x: fc.nat(3000), y: fc.nat(3000) }), { minLength: 1, maxLength: 25 })
  .chain((etapas) =>
    fc.array(fc.tuple(fc.nat(etapas.length - 1), fc.nat(etapas.length - 1)), { maxLength: 40 }).map((ligacoes) => ({
      nodes: etapas.map((e, i) => ({
        id: `e${i}`,
        type: e.pergunta ? 'pedir_escolher' : 'enviar_mensagem',
        position: { x: e.x, y: e.y },
        data: e.pergunta ? { opcoes: ['A', 'B', 'C'] } : {},
      })),
      edges: ligacoes.map(([de, para], i) => ({ id: `l${i}`, source: `e${de}`, target: `e${para}` })),
    })),
  );

describe('automatic layout', () => {
  it('no card over another, positions ≥ 0, links untouched, the same places for the same flow wherever its cards were', () => {
    fc.assert(
      fc.property(fluxo, (f) => {
        const organizado = organizar(f);
        expect(organizado.edges).toBe(f.edges);
        expect(organizado.nodes.map((e) => e.id)).toEqual(f.nodes.map((e) => e.id));
        for (const [i, a] of organizado.nodes.entries()) {
          expect(Math.min(a.position.x, a.position.y)).toBeGreaterThanOrEqual(0);
          for (const b of organizado.nodes.slice(i + 1)) expect(sobrepoem(a, b), `${a.id} sobre ${b.id}`).toBe(false);
        }
        expect(organizar(organizado)).toEqual(organizado);
        expect(organizar({ ...f, nodes: f.nodes.map((e) => ({ ...e, position: { x: 0, y: 0 } })) })).toEqual(organizado);
      }),
      { numRuns: 60 },
    );
  });

  it('lays a template out from left to right along its links', () => {
    const { fluxo: f } = aplicarModelo({ nodes: [], edges: [] }, modelos[0]!, { instancia: 't' });
    const organizado = organizar(f);
    const x = new Map(organizado.nodes.map((e) => [e.id, e.position.x]));
    for (const l of organizado.edges) expect(x.get(l.target)!).toBeGreaterThan(x.get(l.source)!);
  });
});
