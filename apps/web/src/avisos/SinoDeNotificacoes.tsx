import { useState } from 'react';
import { Dica } from '../ui/Dica';
import { Icone } from '../ui/Icone';
import { Badge } from '../ui/Badge';
import { useNaoLidas } from './api';
import { PainelDeNotificacoes } from './PainelDeNotificacoes';

/** The rail's "Notificações" with the unread count; opens the panel. */
export function SinoDeNotificacoes() {
  const naoLidas = useNaoLidas();
  const [aberto, setAberto] = useState(false);
  return (
    <>
      <Dica texto="Notificações">
        <button type="button" className="trilho-botao" aria-haspopup="dialog" onClick={() => setAberto(true)}>
          <Icone nome="sino" tamanho={22} />
          <span className="sr-only">Notificações</span>
          <Badge n={naoLidas} onde="trilho" tom="acento" />
        </button>
      </Dica>
      {aberto && <PainelDeNotificacoes aoFechar={() => setAberto(false)} />}
    </>
  );
}
