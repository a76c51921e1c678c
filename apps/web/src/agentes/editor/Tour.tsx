import { useState } from 'react';
import { Dialogo } from '../../ui/Dialogo';
import { passosDoTour } from './tour';

export function Tour({ aoTerminar }: { aoTerminar: () => void }) {
  const [passo, setPasso] = useState(0);
  const atual = passosDoTour[passo] ?? passosDoTour[0];
  const ultimo = passo === passosDoTour.length - 1;
  return (
    <Dialogo
      titulo={atual.titulo}
      aoCancelar={aoTerminar}
      rodape={
        <>
          <button type="button" className="botao botao-secundario" onClick={aoTerminar}>
            Dispensar o tour
          </button>
          {passo > 0 && (
            <button type="button" className="botao botao-secundario" onClick={() => setPasso(passo - 1)}>
              Voltar
            </button>
          )}
          <button type="button" className="botao botao-primario" onClick={() => (ultimo ? aoTerminar() : setPasso(passo + 1))}>
            {ultimo ? 'Concluir' : 'Próximo'}
          </button>
        </>
      }
    >
      <p>{atual.texto}</p>
      <p className="editor-nota">
        {passo + 1} de {passosDoTour.length}. Para rever depois, use o botão de ajuda na barra do editor.
      </p>
    </Dialogo>
  );
}
