// One question before leaving with unsaved changes: in-app links anywhere on the page, the screen's own
// exits and closing or reloading the page.
import { useEffect, useState, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { navegacaoInterna } from '../../rotas/useInterceptarLinks';
import { Dialogo, RodapeDeConfirmacao } from '../../ui/Dialogo';

export function useGuardaDeSaida(pendente: boolean): { sair: (para: string) => void; dialogo: ReactNode } {
  const navegar = useNavigate();
  const [destino, setDestino] = useState<string | null>(null);

  useEffect(() => {
    if (!pendente) return;
    const aoDescarregar = (e: BeforeUnloadEvent) => e.preventDefault();
    // Before the page's own link handling, which listens on the document.
    const aoClicar = (e: MouseEvent) => {
      const para = navegacaoInterna(e);
      if (para === null || para === `${location.pathname}${location.search}`) return;
      e.preventDefault();
      e.stopPropagation();
      setDestino(para);
    };
    addEventListener('beforeunload', aoDescarregar);
    addEventListener('click', aoClicar, true);
    return () => {
      removeEventListener('beforeunload', aoDescarregar);
      removeEventListener('click', aoClicar, true);
    };
  }, [pendente]);

  const dialogo = destino !== null && (
    <Dialogo
      titulo="Descartar alterações do fluxo?"
      aoCancelar={() => setDestino(null)}
      rodape={
        <RodapeDeConfirmacao
          rotulo="Sair sem salvar"
          perigo
          aoCancelar={() => setDestino(null)}
          aoConfirmar={() => {
            setDestino(null);
            void navegar(destino);
          }}
        />
      }
    >
      <p>O que você mudou no fluxo ainda não foi salvo. Ao sair, o agente continua com o fluxo anterior.</p>
    </Dialogo>
  );

  return { sair: (para) => (pendente ? setDestino(para) : void navegar(para)), dialogo };
}
