import { QueryClientProvider } from '@tanstack/react-query';
import { StrictMode, useEffect } from 'react';
import { RouterProvider } from 'react-aria-components';
import { BrowserRouter, useHref, useLocation, useNavigate } from 'react-router';
import { raizes } from '../api/chaves';
import { chavesDeConversas } from '../conversas/api';
import { aoFecharConexaoWhatsApp, avisarPrimeiraPintura } from '../desktop/adaptador';
import { useTemaAplicado } from '../lib/tema/useTema';
import { BootGate } from '../rotas/guardas';
import { Rotas } from '../rotas/Rotas';
import { useFocoNaTelaNova } from '../rotas/anuncio';
import { useInterceptarLinks } from '../rotas/useInterceptarLinks';
import { RecentVerificationDialog } from '../sessao/RecentVerificationDialog';
import { ScreenErrorBoundary } from '../telas/ScreenErrorBoundary';
import { ToastHost } from '../ui/ToastHost';
import { ContextoDaAplicacao, useAplicacao, type Aplicacao } from './contexto';
import { Moldura } from './Moldura';

/** The WhatsApp window went away: what it may have changed is read again. */
function OuvinteDaConexaoWhatsApp() {
  const { consultas } = useAplicacao();
  useEffect(
    () =>
      aoFecharConexaoWhatsApp(() => {
        void consultas.invalidateQueries({
          predicate: (q) => q.queryKey[0] === raizes.whatsapp || q.queryKey[0] === chavesDeConversas.todas[0],
        });
      }),
    [consultas],
  );
  return null;
}

function Raiz() {
  const { sessao } = useAplicacao();
  const navegar = useNavigate();
  const { pathname } = useLocation();

  useEffect(() => sessao.aoPerderSessao(() => navegar('/entrar', { replace: true })), [sessao, navegar]);
  useTemaAplicado();
  useInterceptarLinks();
  useFocoNaTelaNova();
  useEffect(() => {
    const restauracao = new AbortController();
    void sessao.restaurar(restauracao.signal);
    return () => restauracao.abort();
  }, [sessao]);
  useEffect(avisarPrimeiraPintura, []);

  return (
    <RouterProvider navigate={navegar} useHref={useHref}>
      <Moldura>
        <BootGate>
          <ScreenErrorBoundary caminho={pathname}>
            <Rotas />
          </ScreenErrorBoundary>
        </BootGate>
      </Moldura>
    </RouterProvider>
  );
}

export function App({ app }: { app: Aplicacao }) {
  return (
    <StrictMode>
      <ContextoDaAplicacao.Provider value={app}>
        <QueryClientProvider client={app.consultas}>
          <BrowserRouter>
            <Raiz />
          </BrowserRouter>
          <OuvinteDaConexaoWhatsApp />
          <RecentVerificationDialog />
          <ToastHost />
        </QueryClientProvider>
      </ContextoDaAplicacao.Provider>
    </StrictMode>
  );
}
