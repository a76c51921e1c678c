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
  Object.defineProperties(HTMLElement.prototype, {
    offsetWidth: { configurable: true, get: () => 248 },
    offsetHeight: { configurable: true, get: () => 120 },
  });
}
