// One question before leaving with unsaved changes: every in-app navigation (links, search results,
// notification cards, the screen's own exits) and closing or reloading the page.
import { useEffect, useRef, type ReactNode } from 'react';
import { useBlocker, useNavigate } from 'react-router';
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

  useEffect(() => {
    if (!pendente) return;
    const aoDescarregar = (e: BeforeUnloadEvent) => e.preventDefault();
    addEventListener('beforeunload', aoDescarregar);
    return () => removeEventListener('beforeunload', aoDescarregar);
  }, [pendente]);

  const dialogo = bloqueio.state === 'blocked' && (
    <Dialogo
      titulo={textos.titulo}
      aoCancelar={() => bloqueio.reset()}
      rodape={<RodapeDeConfirmacao rotulo="Sair sem salvar" perigo aoCancelar={() => bloqueio.reset()} aoConfirmar={() => bloqueio.proceed()} />}
    >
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
