import { useId, type ReactNode } from 'react';
import { Dialogo, RodapeDeConfirmacao } from '../../ui/Dialogo';

interface Props {
  titulo: string;
  aoFechar: () => void;
  aoEnviar: () => void;
  /** The submit button's text; null when there is nothing to submit. */
  rotuloDeEnvio: string | null;
  rotuloEnviando: string;
  enviando: boolean;
  podeEnviar?: boolean;
  rotuloDeFechar?: string;
  children: ReactNode;
  /** Shown below the form, inside the dialog. */
  depois?: ReactNode;
}

/** A dialog around one form, its submit button in the footer beside the closing one. */
export function DialogoDeAcao({ titulo, aoFechar, aoEnviar, rotuloDeEnvio, rotuloEnviando, enviando, podeEnviar = true, rotuloDeFechar = 'Cancelar', children, depois }: Props) {
  const id = useId();
  return (
    <Dialogo
      titulo={titulo}
      aoCancelar={aoFechar}
      rodape={
        rotuloDeEnvio ? (
          <RodapeDeConfirmacao
            rotulo={rotuloDeEnvio}
            rotuloOcupado={rotuloEnviando}
            formulario={id}
            ocupado={enviando}
            desabilitado={!podeEnviar}
            aoCancelar={aoFechar}
            rotuloDeCancelar={rotuloDeFechar}
          />
        ) : (
          <button type="button" className="botao botao-secundario" onClick={aoFechar}>
            {rotuloDeFechar}
          </button>
        )
      }
    >
      <form
        id={id}
        className="complemento-form"
        noValidate
        onSubmit={(e) => {
          e.preventDefault();
          if (podeEnviar && !enviando) aoEnviar();
        }}
      >
        {children}
      </form>
      {depois}
    </Dialogo>
  );
}
