// One question before leaving with unsaved changes: every in-app navigation (links, search results,
// notification cards, the screen's own exits), signing out, and closing or reloading the page.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { useBlocker, useNavigate } from 'react-router';
import { registrarSaidaPendente } from '../../lib/saidaPendente';
import { Dialogo, RodapeDeConfirmacao } from '../../ui/Dialogo';

export interface TextosDaGuarda {
  titulo: string;
  texto: string;
}

export const TEXTOS_DO_FLUXO: TextosDaGuarda = {
  titulo: 'Descartar alterações do fluxo?',
  texto: 'O que você mudou no fluxo ainda não foi salvo. Ao sair, o agente continua com o fluxo anterior.',
};

// The session is already gone when these are reached: holding them would leave a signed-out screen.
const SEM_SESSAO = new Set(['/login', '/entrar']);

export function useGuardaDeSaida(
  pendente: boolean,
  textos: TextosDaGuarda,
): { seguirSalvo: (para: string) => void; dialogo: ReactNode } {
  const navegar = useNavigate();
  // Set right before a navigation that follows a successful save, when this render still sees the changes.
  const salvo = useRef(false);
  const bloqueio = useBlocker(
    ({ currentLocation, nextLocation }) =>
      pendente && !salvo.current && currentLocation.pathname !== nextLocation.pathname && !SEM_SESSAO.has(nextLocation.pathname),
  );

  // Signing out asks through the same dialog; its answer settles the pending question.
  const [pedido, setPedido] = useState<((sair: boolean) => void) | null>(null);
  useEffect(() => {
    if (!pendente) return;
    return registrarSaidaPendente(() => new Promise<boolean>((responder) => setPedido(() => responder)));
  }, [pendente]);
  const responderPedido = (sair: boolean) => {
    pedido?.(sair);
    setPedido(null);
  };

  useEffect(() => {
    if (!pendente) return;
    const aoDescarregar = (e: BeforeUnloadEvent) => e.preventDefault();
    addEventListener('beforeunload', aoDescarregar);
    return () => removeEventListener('beforeunload', aoDescarregar);
  }, [pendente]);

  const ficar = () => (pedido ? responderPedido(false) : bloqueio.reset?.());
  const sair = () => (pedido ? responderPedido(true) : bloqueio.proceed?.());
  const dialogo = (bloqueio.state === 'blocked' || pedido !== null) && (
    <Dialogo titulo={textos.titulo} aoCancelar={ficar} rodape={<RodapeDeConfirmacao rotulo="Sair sem salvar" perigo aoCancelar={ficar} aoConfirmar={sair} />}>
      <p>{textos.texto}</p>
    </Dialogo>
  );

  return {
    seguirSalvo: (para) => {
      salvo.current = true;
      void navegar(para);
    },
    dialogo,
  };
}
