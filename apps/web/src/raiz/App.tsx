import { QueryClientProvider } from '@tanstack/react-query';
import { lazy, StrictMode, Suspense, useEffect, useLayoutEffect, useState, useSyncExternalStore } from 'react';
import { RouterProvider } from 'react-aria-components';
import { createBrowserRouter, RouterProvider as Roteador, useHref, useLocation, useNavigate } from 'react-router';
import { raizes } from '../api/chaves';
import { aoFecharConexaoWhatsApp, avisarPrimeiraPintura } from '../desktop/adaptador';
import { useTemaAplicado } from '../lib/tema/useTema';
import { BootGate } from './guardas';
import { Rotas } from './Rotas';
import { useFocoNaTelaNova } from '../rotas/anuncio';
import { useInterceptarLinks } from '../rotas/useInterceptarLinks';
import { ScreenErrorBoundary } from '../telas/ScreenErrorBoundary';
import { ContextoDaAplicacao, useAplicacao, type Aplicacao } from '../aplicacao/contexto';
import { marcarPartida, marcasDaPartida } from './marcas';
import { Moldura } from './Moldura';

// Neither is part of the first frame: their library (dialogs, toast regions) loads beside it.
const DialogoDeVerificacao = lazy(() =>
  import('./RecentVerificationDialog').then((m) => ({ default: m.RecentVerificationDialog })),
);
const ToastHost = lazy(() => import('../ui/ToastHost').then((m) => ({ default: m.ToastHost })));

function avisarPintura() {
  avisarPrimeiraPintura(() => {
    marcarPartida('primeira pintura');
    return marcasDaPartida();
  });
}

/** The WhatsApp window went away: what it may have changed is read again. */
function OuvinteDaConexaoWhatsApp() {
  const { consultas } = useAplicacao();
  useEffect(
    () =>
      aoFecharConexaoWhatsApp(() => {
        void consultas.invalidateQueries({ predicate: (q) => q.queryKey[0] === raizes.whatsapp || q.queryKey[0] === raizes.conversas });
      }),
    [consultas],
  );
  return null;
}

/** Only a page that is asked for a recent verification fetches the dialog. */
function VerificacaoRecente() {
  const { verificacao } = useAplicacao().sessao;
  const pedida = useSyncExternalStore(verificacao.assinar, verificacao.aberto);
  return pedida ? <DialogoDeVerificacao /> : null;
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
  useLayoutEffect(() => marcarPartida('primeiro commit'), []);
  useEffect(avisarPintura, []);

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
  // A data router, so a screen with unsaved changes can hold any navigation (see the leave guard).
  const [roteador] = useState(() => createBrowserRouter([{ path: '*', element: <Raiz /> }]));
  return (
    <StrictMode>
      <ContextoDaAplicacao.Provider value={app}>
        <QueryClientProvider client={app.consultas}>
          <Roteador router={roteador} />
          <OuvinteDaConexaoWhatsApp />
          <Suspense fallback={null}>
            <VerificacaoRecente />
          </Suspense>
          <Suspense fallback={null}>
            <ToastHost />
          </Suspense>
        </QueryClientProvider>
      </ContextoDaAplicacao.Provider>
    </StrictMode>
  );
}
