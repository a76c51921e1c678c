import { BaseEdge, EdgeLabelRenderer, type Edge, type EdgeProps } from '@xyflow/react';
import { useCanvas } from './contexto';

export type ArestaDaLigacao = Edge<Record<string, never>, 'ligacao'>;

/** A cubic from the output to the input, both control points on the horizontal midpoint. */
export function curvaDaLigacao(sx: number, sy: number, tx: number, ty: number): { caminho: string; meio: { x: number; y: number } } {
  const mx = (sx + tx) / 2;
  return { caminho: `M ${sx},${sy} C ${mx},${sy} ${mx},${ty} ${tx},${ty}`, meio: { x: mx, y: (sy + ty) / 2 } };
}

export function LigacaoDoFluxo({ id, sourceX, sourceY, targetX, targetY }: EdgeProps<ArestaDaLigacao>) {
  const { despachar } = useCanvas();
  const { caminho, meio } = curvaDaLigacao(sourceX, sourceY, targetX, targetY);
  return (
    <>
      <BaseEdge id={id} path={caminho} className="ligacao-curva" />
      <EdgeLabelRenderer>
        <button
          type="button"
          className="nodrag nopan ligacao-remover"
          aria-label="Remover ligação"
          data-ligacao-id={id}
          style={{ transform: `translate(-50%, -50%) translate(${meio.x}px, ${meio.y}px)` }}
          onClick={() => despachar({ tipo: 'remover-ligacao', id })}
        >
          <span aria-hidden="true">×</span>
        </button>
      </EdgeLabelRenderer>
    </>
  );
}
