import { useEffect } from 'react';
import { useNavigate } from 'react-router';

/** An in-app anchor as a client-side navigation, when it is a plain primary click. */
export function navegacaoInterna(e: MouseEvent): string | null {
  if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.ctrlKey || e.shiftKey || e.altKey) return null;
  const ancora = e.target instanceof Element ? e.target.closest('a') : null;
  if (!ancora || ancora.hasAttribute('download') || ancora.getAttribute('target')) return null;
  const href = ancora.getAttribute('href') ?? '';
  return href.startsWith('/') && !href.startsWith('//') ? href : null;
}

export function useInterceptarLinks(): void {
  const navegar = useNavigate();
  useEffect(() => {
    const aoClicar = (e: MouseEvent) => {
      const destino = navegacaoInterna(e);
      if (destino === null) return;
      e.preventDefault();
      navegar(destino);
    };
    document.addEventListener('click', aoClicar, true);
    return () => document.removeEventListener('click', aoClicar, true);
  }, [navegar]);
}
