import type { ReactNode } from 'react';
import { Navigate, useLocation } from 'react-router';
import { useEstadoDaSessao } from '../aplicacao/contexto';
import { PreparingScreen } from '../telas/PreparingScreen';
import { UnavailableScreen } from '../telas/UnavailableScreen';

export function BootGate({ children }: { children: ReactNode }) {
  const { status, phase } = useEstadoDaSessao();
  if (status === 'carregando') return <PreparingScreen phase={phase} />;
  if (status === 'indisponivel') return <UnavailableScreen />;
  return children;
}

export function RequireAuth({ children }: { children: ReactNode }) {
  const { status, phase } = useEstadoDaSessao();
  const { pathname, search } = useLocation();
  if (status === 'autenticado') return children;
  if (status === 'anonimo') return <Navigate to="/entrar" replace state={{ de: pathname + search }} />;
  return <PreparingScreen phase={phase} />;
}

/** "/": where a person starts, by role. */
export function Inicio() {
  const { status, phase, user } = useEstadoDaSessao();
  if (status === 'anonimo') return <Navigate to="/entrar" replace />;
  if (status !== 'autenticado') return <PreparingScreen phase={phase} />;
  return <Navigate to={user?.role === 'platform_admin' ? '/choose' : '/onboarding/app/inbox'} replace />;
}

/** An old address: a one-line status while the router moves on. */
export function Redirecionar({ para, texto }: { para: string; texto: string }) {
  return (
    <>
      <p role="status" className="sr-only">
        {texto}
      </p>
      <Navigate to={para} replace />
    </>
  );
}
