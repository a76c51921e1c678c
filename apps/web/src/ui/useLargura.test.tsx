import { act, render, screen } from '@testing-library/react';
import { useRef } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useLargura } from './useLargura';

function Medida({ inicial }: { inicial: number }) {
  const ref = useRef<HTMLDivElement>(null);
  return <div ref={ref}>{useLargura(ref, inicial)}</div>;
}

describe('the width of an element', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('keeps the initial width where there is no layout and no observer', () => {
    vi.stubGlobal('ResizeObserver', undefined);
    render(<Medida inicial={1200} />);
    expect(screen.getByText('1200')).toBeInTheDocument();
  });

  it('follows the observer in whole pixels and lets it go on unmount', () => {
    let avisar: ResizeObserverCallback = () => undefined;
    const desligar = vi.fn();
    vi.stubGlobal(
      'ResizeObserver',
      class {
        constructor(aviso: ResizeObserverCallback) {
          avisar = aviso;
        }
        observe() {}
        disconnect = desligar;
      },
    );
    const { unmount } = render(<Medida inicial={0} />);
    expect(screen.getByText('0')).toBeInTheDocument();
    act(() => avisar([{ contentRect: { width: 879.6 } } as ResizeObserverEntry], {} as ResizeObserver));
    expect(screen.getByText('880')).toBeInTheDocument();
    unmount();
    expect(desligar).toHaveBeenCalled();
  });
});
