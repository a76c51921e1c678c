import { lazy, Suspense, useEffect, useState, type ComponentType } from 'react';
import { PreparingScreen } from '../telas/PreparingScreen';

export const ATRASO_DO_CARREGAMENTO_MS = 220;

/** Nothing for the first moments of a bundle fetch; the preparing screen after that. */
function Carregando() {
  const [visivel, setVisivel] = useState(false);
  useEffect(() => {
    const t = setTimeout(() => setVisivel(true), ATRASO_DO_CARREGAMENTO_MS);
    return () => clearTimeout(t);
  }, []);
  return visivel ? <PreparingScreen phase="preparing" /> : null;
}

/** A screen or layout in its own bundle, fetched on first use. */
export function preguicoso<P extends object>(carregar: () => Promise<{ default: ComponentType<P> }>) {
  const Tela = lazy(carregar);
  return function TelaPreguicosa(props: P) {
    return (
      <Suspense fallback={<Carregando />}>
        <Tela {...props} />
      </Suspense>
    );
  };
}
