// jsdom has no layout: cards get a size and observers answer at once, so the canvas shows them.
export function prepararCanvasNoJsdom(): void {
  globalThis.ResizeObserver = class {
    constructor(private readonly aviso: ResizeObserverCallback) {}
    observe(alvo: Element) {
      this.aviso([{ target: alvo } as ResizeObserverEntry], this);
    }
    unobserve() {}
    disconnect() {}
  };
  globalThis.DOMMatrixReadOnly ??= class {
    m22 = 1;
  } as unknown as typeof DOMMatrixReadOnly;
  // The canvas's pane is large enough for every card of a test to be drawn.
  const painel = (e: HTMLElement) => e.classList.contains('react-flow__renderer');
  Object.defineProperties(HTMLElement.prototype, {
    offsetWidth: { configurable: true, get(this: HTMLElement) { return painel(this) ? 4000 : 248; } },
    offsetHeight: { configurable: true, get(this: HTMLElement) { return painel(this) ? 3000 : 120; } },
  });
}
