import { act } from '@testing-library/react';
import { vi } from 'vitest';

/**
 * Stands in for ResizeObserver, since screens lay out by their own width: the function returned reports
 * a width to the observed elements carrying a class. Undone by `vi.unstubAllGlobals()`.
 */
export function observarLarguras(): (classe: string, largura: number) => void {
  const observados = new Map<Element, ResizeObserverCallback>();
  vi.stubGlobal(
    'ResizeObserver',
    class {
      constructor(private readonly aviso: ResizeObserverCallback) {}
      observe(el: Element) {
        observados.set(el, this.aviso);
      }
      unobserve() {}
      disconnect() {}
    },
  );
  return (classe, largura) =>
    act(() => {
      for (const [el, aviso] of observados)
        if (el.classList.contains(classe)) aviso([{ target: el, contentRect: { width: largura } } as unknown as ResizeObserverEntry], {} as ResizeObserver);
    });
}
