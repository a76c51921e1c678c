// The drop zone every upload of the knowledge screens uses: a button over a file input of the same label,
// and files dropped on the zone; what is under way replaces the button.
import { useRef, useState, type ReactNode } from 'react';

interface Props {
  /** The input's label, and the button's text unless `textoDoBotao` says otherwise. */
  rotulo: string;
  textoDoBotao?: string;
  multiplos?: boolean;
  aceitar?: string;
  desabilitado: boolean;
  /** Shown instead of the button while something is under way. */
  andamento?: ReactNode;
  nota: string;
  aoEscolher: (arquivos: File[]) => void;
  children?: ReactNode;
}

export function ZonaDeArquivos({ rotulo, textoDoBotao, multiplos = false, aceitar, desabilitado, andamento, nota, aoEscolher, children }: Props) {
  const entrada = useRef<HTMLInputElement>(null);
  const [sobre, setSobre] = useState(false);
  return (
    <div
      className={`conhecimento-zona${sobre ? ' conhecimento-zona-sobre' : ''}${desabilitado ? ' conhecimento-zona-cheia' : ''}`}
      onDragOver={(e) => {
        e.preventDefault();
        if (!desabilitado) setSobre(true);
      }}
      onDragLeave={() => setSobre(false)}
      onDrop={(e) => {
        e.preventDefault();
        setSobre(false);
        if (!desabilitado) aoEscolher([...e.dataTransfer.files]);
      }}
    >
      <input
        ref={entrada}
        type="file"
        multiple={multiplos}
        className="sr-only"
        tabIndex={-1}
        aria-label={rotulo}
        accept={aceitar}
        disabled={desabilitado}
        onChange={(e) => {
          aoEscolher([...(e.target.files ?? [])]);
          e.target.value = '';
        }}
      />
      {andamento ?? (
        <button type="button" className="conhecimento-zona-botao" disabled={desabilitado} onClick={() => entrada.current?.click()}>
          {textoDoBotao ?? rotulo}
        </button>
      )}
      <p className="conhecimento-limites">{nota}</p>
      {children}
    </div>
  );
}

/** What is being sent and how far it got, in whole percent. */
export function BarraDeEnvio({ texto, fracao }: { texto: string; fracao: number }) {
  const percentual = Math.round(fracao * 100);
  return (
    <div className="conhecimento-progresso" role="status">
      <span>{texto}</span>
      <progress max={100} value={percentual} aria-label="Progresso do envio" />
      <span>{`${percentual}%`}</span>
    </div>
  );
}
