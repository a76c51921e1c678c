import { useEffect, useRef, type RefObject } from 'react';

const FOCAVEIS =
  'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

/** Keeps Tab inside `caixa` while mounted, cancels on Escape and gives focus back where it was after. */
export function useFocoPreso(caixa: RefObject<HTMLElement | null>, aoCancelar?: () => void): void {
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
  }, [caixa]);
}
