// What a route change tells the person: the document title names the screen and, for keyboard and
// screen-reader users, focus moves to the new screen's main heading.
import { useEffect, useRef } from 'react';
import { useLocation } from 'react-router';

export const NOME_DO_PRODUTO = 'Vorlane';

/** Navigation state for moves made from an overlay that gives focus back where it was. */
export const ESTADO_QUE_MANTEM_O_FOCO = { manterFoco: true } as const;

const PRAZO_DA_TELA_MS = 3_000;

export const tituloDoDocumento = (tela: string) => `${tela} · ${NOME_DO_PRODUTO}`;

/** The screen's name in the document title ("Conversas · Vorlane"). */
export function useTituloDaTela(tela: string): void {
  useEffect(() => {
    document.title = tituloDoDocumento(tela);
  }, [tela]);
}

function mantemFoco(estado: unknown): boolean {
  return typeof estado === 'object' && estado !== null && (estado as { manterFoco?: unknown }).manterFoco === true;
}

/** The innermost screen's heading: the workspace's screen area when there is one, else the page's. */
function tituloDaTela(): HTMLElement | null {
  return document.querySelector<HTMLElement>('.workspace-tela h1') ?? document.querySelector<HTMLElement>('main h1, h1');
}

/** On every route change after the first, focus goes to the new screen's heading once it is painted. */
export function useFocoNaTelaNova(): void {
  const { pathname, state } = useLocation();
  const primeira = useRef(true);
  useEffect(() => {
    if (primeira.current) {
      primeira.current = false;
      return;
    }
    if (mantemFoco(state)) return;
    // Lazy screens arrive a few frames later; give up quietly if none shows.
    const limite = performance.now() + PRAZO_DA_TELA_MS;
    let quadro = 0;
    const procurar = () => {
      const h1 = tituloDaTela();
      if (h1) {
        if (!h1.hasAttribute('tabindex')) h1.setAttribute('tabindex', '-1');
        h1.focus({ preventScroll: false });
      } else if (performance.now() < limite) {
        quadro = requestAnimationFrame(procurar);
      }
    };
    quadro = requestAnimationFrame(procurar);
    return () => cancelAnimationFrame(quadro);
  }, [pathname, state]);
}
