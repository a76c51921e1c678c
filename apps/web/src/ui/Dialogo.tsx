import { useEffect, useRef, type ReactNode } from 'react';
import { Dialog, Heading, Modal, ModalOverlay } from 'react-aria-components';
import './ui.css';

const PRIMEIRO_CAMPO = 'input:not([disabled]), textarea:not([disabled]), select:not([disabled])';

interface Props {
  titulo: string;
  children: ReactNode;
  /** Escape and the backdrop call it; absent while the dialog must stay open. */
  aoCancelar?: () => void;
  rodape?: ReactNode;
}

interface RodapeProps {
  /** The confirm button's text, and its text while the action runs. */
  rotulo: string;
  rotuloOcupado?: string;
  aoCancelar: () => void;
  /** Absent when the button submits the form named by `formulario`. */
  aoConfirmar?: () => void;
  formulario?: string;
  ocupado?: boolean;
  desabilitado?: boolean;
  perigo?: boolean;
  rotuloDeCancelar?: string;
}

/** "Cancelar" beside the confirm button; both wait while the action runs. */
export function RodapeDeConfirmacao({ rotulo, rotuloOcupado, aoCancelar, aoConfirmar, formulario, ocupado = false, desabilitado = false, perigo = false, rotuloDeCancelar = 'Cancelar' }: RodapeProps) {
  return (
    <>
      <button type="button" className="botao botao-secundario" onClick={aoCancelar} disabled={ocupado}>
        {rotuloDeCancelar}
      </button>
      <button
        type={formulario ? 'submit' : 'button'}
        form={formulario}
        className={`botao ${perigo ? 'botao-perigo' : 'botao-primario'}`}
        onClick={aoConfirmar}
        disabled={ocupado || desabilitado}
        aria-busy={ocupado || undefined}
      >
        {ocupado && rotuloOcupado ? rotuloOcupado : rotulo}
      </button>
    </>
  );
}

/** A modal dialog: the page behind is inert, focus stays inside while open and returns where it was after. */
export function Dialogo({ titulo, children, aoCancelar, rodape }: Props) {
  const caixa = useRef<HTMLElement>(null);
  // Straight into the first field, as a person opening it expects to type.
  useEffect(() => caixa.current?.querySelector<HTMLElement>(PRIMEIRO_CAMPO)?.focus(), []);
  return (
    <ModalOverlay
      isOpen
      className="dialogo-veu"
      isDismissable={aoCancelar !== undefined}
      isKeyboardDismissDisabled={aoCancelar === undefined}
      onOpenChange={(aberto) => !aberto && aoCancelar?.()}
    >
      <Modal className="dialogo cartao">
        <Dialog ref={caixa} className="dialogo-caixa">
          <Heading slot="title" className="dialogo-titulo">
            {titulo}
          </Heading>
          <div className="dialogo-corpo">{children}</div>
          {rodape && <div className="dialogo-rodape">{rodape}</div>}
        </Dialog>
      </Modal>
    </ModalOverlay>
  );
}
