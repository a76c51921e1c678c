import { useLayoutEffect, useState, type RefObject } from 'react';

/** The element's width, kept current as it resizes. */
export function useLargura(ref: RefObject<HTMLElement | null>): number {
  const [largura, setLargura] = useState(0);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    setLargura(el.getBoundingClientRect().width);
    const observador = new ResizeObserver(([e]) => e && setLargura(e.contentRect.width));
    observador.observe(el);
    return () => observador.disconnect();
  }, [ref]);
  return largura;
}
