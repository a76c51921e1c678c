import { useEffect, useId, useRef, type ReactNode } from 'react';
import './ui.css';

const FOCAVEIS =
  'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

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
  const cancelar = useRef(aoCancelar);
  cancelar.current = aoCancelar;

  useEffect(() => {
    const anterior = document.activeElement as HTMLElement | null;
    const el = caixa.current;
    (el?.querySelector<HTMLElement>('[data-foco-inicial]') ?? el?.querySelector<HTMLElement>(FOCAVEIS) ?? el)?.focus();
    const aoTeclar = (e: KeyboardEvent) => {
      if (e.key === 'Escape') {
        e.stopPropagation();
        cancelar.current?.();
        return;
      }
      if (e.key !== 'Tab' || !el) return;
      const itens = [...el.querySelectorAll<HTMLElement>(FOCAVEIS)];
      if (itens.length === 0) return e.preventDefault();
      const primeiro = itens[0]!;
      const ultimo = itens[itens.length - 1]!;
      if (e.shiftKey && document.activeElement === primeiro) {
        e.preventDefault();
        ultimo.focus();
      } else if (!e.shiftKey && document.activeElement === ultimo) {
        e.preventDefault();
        primeiro.focus();
      }
    };
    document.addEventListener('keydown', aoTeclar, true);
    return () => {
      document.removeEventListener('keydown', aoTeclar, true);
      anterior?.focus?.();
    };
  }, []);

  return (
    <div className="dialogo-veu" onMouseDown={(e) => e.target === e.currentTarget && cancelar.current?.()}>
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
