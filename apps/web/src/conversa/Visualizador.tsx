// Images and stickers open here, inside the app: never a new window of an object URL.
import { Dialogo } from '../ui/Dialogo';

interface Props {
  url: string;
  nome: string;
  aoFechar: () => void;
}

export function Visualizador({ url, nome, aoFechar }: Props) {
  return (
    <Dialogo
      titulo={nome}
      aoCancelar={aoFechar}
      rodape={
        <>
          <a className="botao botao-secundario" href={url} download={nome}>
            Baixar
          </a>
          <button type="button" className="botao botao-primario" onClick={aoFechar}>
            Fechar
          </button>
        </>
      }
    >
      <img className="visualizador-imagem" src={url} alt={nome} />
    </Dialogo>
  );
}
