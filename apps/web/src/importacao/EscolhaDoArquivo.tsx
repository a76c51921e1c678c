// The one file picker of the imports: a button-looking label over a hidden input, with the limits under it.
import { useId } from 'react';
import './importacao.css';

interface Props {
  /** The chosen file's name, shown in place of the button's text. */
  nome: string | null;
  desabilitado: boolean;
  /** The line under the button: the limits, unless the screen says something else there. */
  nota?: string;
  aoEscolher: (arquivo: File) => void;
}

export function EscolhaDoArquivo({ nome, desabilitado, nota = 'Até 2 MB e 5.000 linhas por vez', aoEscolher }: Props) {
  const id = useId();
  return (
    <>
      <label className="importacao-arquivo">
        <span className="botao botao-secundario">{nome ?? 'Escolher arquivo CSV'}</span>
        <input
          className="sr-only"
          type="file"
          accept=".csv,text/csv"
          aria-label="Escolher arquivo CSV"
          aria-describedby={id}
          disabled={desabilitado}
          onChange={(ev) => {
            const arquivo = ev.target.files?.[0];
            if (arquivo) aoEscolher(arquivo);
          }}
        />
      </label>
      <p id={id} className="importacao-nota">
        {nota}
      </p>
    </>
  );
}
