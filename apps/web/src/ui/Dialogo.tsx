import { useId, useRef, type ReactNode } from 'react';
import { useFocoPreso } from './useFocoPreso';
import './ui.css';

interface Props {
  titulo: string;
  children: ReactNode;
  /** Escape and the backdrop call it; absent while the dialog must stay open. */
  aoCancelar?: () => void;
  rodape?: ReactNode;
}

/** A modal dialog: focus stays inside while open and returns where it was after. */
export function Dialogo({ titulo, children, aoCancelar, rodape }: Props) {
  const caixa = useRef<HTMLDivElement>(null);
  const idDoTitulo = useId();
  useFocoPreso(caixa, aoCancelar);

  return (
    <div className="dialogo-veu" onMouseDown={(e) => e.target === e.currentTarget && aoCancelar?.()}>
      <div ref={caixa} className="dialogo cartao" role="dialog" aria-modal="true" aria-labelledby={idDoTitulo} tabIndex={-1}>
        <h2 id={idDoTitulo} className="dialogo-titulo">
          {titulo}
        </h2>
        <div className="dialogo-corpo">{children}</div>
        {rodape && <div className="dialogo-rodape">{rodape}</div>}
      </div>
    </div>
  );
}
