import { useLayoutEffect, useState, type RefObject } from 'react';

/** The element's own width, followed as it changes (the inbox lays out by its width, not the window's). */
export function useLargura(ref: RefObject<HTMLElement | null>, inicial = 1280): number {
  const [largura, setLargura] = useState(inicial);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    if (el.clientWidth > 0) setLargura(el.clientWidth);
    if (typeof ResizeObserver === 'undefined') return;
    const observador = new ResizeObserver(([e]) => e && setLargura(Math.round(e.contentRect.width)));
    observador.observe(el);
    return () => observador.disconnect();
  }, [ref]);
  return largura;
}
