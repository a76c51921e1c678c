// The empty and failure states of the agents' tabs: a title, a sentence and what to do next.
import type { ReactNode } from 'react';

export function Estado({ titulo, texto, alerta = false, children }: { titulo: string; texto: string; alerta?: boolean; children?: ReactNode }) {
  return (
    <div className="agentes-estado" role={alerta ? 'alert' : undefined}>
      <p className="agentes-estado-titulo">{titulo}</p>
      <p className="agentes-estado-texto">{texto}</p>
      {children}
    </div>
  );
}
