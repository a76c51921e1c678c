import type { InputHTMLAttributes, ReactNode } from 'react';

interface PropsDoCampo extends Omit<InputHTMLAttributes<HTMLInputElement>, 'className' | 'aria-invalid' | 'aria-describedby'> {
  id: string;
  rotulo: string;
  /** Marks the input invalid and is read with it. */
  erro?: string | false | null;
  /** Looks like an error (Caps Lock) without calling the value wrong. */
  aviso?: string | false | null;
  /** A quiet hint, shown while there is no error or warning. */
  dica?: string;
  /** A button inside the input's right edge ("Mostrar senha"). */
  acao?: ReactNode;
}

/** A labelled text input with the one line of text beneath it that screen readers announce with it. */
export function Campo({ id, rotulo, erro, aviso, dica, acao, ...entrada }: PropsDoCampo) {
  const nota = erro || aviso || dica;
  const idDaNota = `${id}-nota`;
  const input = (
    <input id={id} className="entrada" aria-invalid={!!erro} aria-describedby={nota ? idDaNota : undefined} {...entrada} />
  );
  return (
    <div className="campo">
      <label htmlFor={id}>{rotulo}</label>
      {acao ? (
        <div className="entrada-com-acao">
          {input}
          {acao}
        </div>
      ) : (
        input
      )}
      {nota && (
        <span id={idDaNota} className={erro || aviso ? 'erro-do-campo' : 'dica-do-campo'}>
          {nota}
        </span>
      )}
    </div>
  );
}
