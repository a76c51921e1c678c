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
