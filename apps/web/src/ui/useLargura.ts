import { useLayoutEffect, useState, type RefObject } from 'react';

/**
 * The element's own width, followed as it resizes: screens lay out by the room they have, not the window's.
 * `inicial` holds until the element is measured, and for good where there is no layout (jsdom).
 */
export function useLargura(ref: RefObject<HTMLElement | null>, inicial: number): number {
  const [largura, setLargura] = useState(inicial);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    if (el.clientWidth > 0) setLargura(el.clientWidth);
    // Without the observer (older engines, jsdom) the first reading stays.
    if (typeof ResizeObserver === 'undefined') return;
    const observador = new ResizeObserver(([e]) => e && setLargura(Math.round(e.contentRect.width)));
    observador.observe(el);
    return () => observador.disconnect();
  }, [ref]);
  return largura;
}
