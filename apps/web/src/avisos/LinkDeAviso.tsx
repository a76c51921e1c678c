import type { ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { dentroDoShell } from '../desktop/adaptador';
import { abrirLink } from '../desktop/links';
import { destinoDoLink, type Destino } from './regras';

export function seguir(destino: Destino, navegar: (caminho: string) => void): void {
  if (destino.tipo === 'app') navegar(destino.caminho);
  else if (dentroDoShell()) abrirLink(destino.url);
  else window.open(destino.url, '_blank', 'noopener,noreferrer');
}

/** A link from the platform's announcements: followed only where the link rule allows, else plain text. */
export function LinkDeAviso({ link, children, className }: { link: unknown; children: ReactNode; className?: string }) {
  const navegar = useNavigate();
  const destino = destinoDoLink(link, dentroDoShell());
  if (!destino) return <span className={className}>{children}</span>;
  const href = destino.tipo === 'app' ? destino.caminho : destino.url;
  return (
    <a
      href={href}
      className={className}
      {...(destino.tipo === 'fora' ? { target: '_blank', rel: 'noopener noreferrer' } : {})}
      onClick={(e) => {
        e.preventDefault();
        seguir(destino, (c) => void navegar(c));
      }}
    >
      {children}
    </a>
  );
}
