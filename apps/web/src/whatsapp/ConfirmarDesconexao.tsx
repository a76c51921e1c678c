// The confirmation before disconnecting the number; the WhatsApp page and the profile card word it differently.
import type { ReactNode } from 'react';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { mostrarToast, type Toast } from '../ui/toasts';
import { useDesconectar } from './use-whatsapp-connection';

export interface TextosDaDesconexao {
  titulo: string;
  texto: ReactNode;
  sucesso: Omit<Toast, 'tom'>;
  falha: string;
}

/** Locked while the request runs; success closes it. */
export function ConfirmarDesconexao({ textos, aoFechar }: { textos: TextosDaDesconexao; aoFechar: () => void }) {
  const desconectar = useDesconectar();
  const travado = desconectar.isPending;
  const confirmar = () =>
    desconectar.mutate(undefined, {
      onSuccess: () => {
        aoFechar();
        mostrarToast({ tom: 'sucesso', ...textos.sucesso });
      },
      onError: () => mostrarToast({ tom: 'erro', titulo: textos.falha }),
    });
  return (
    <Dialogo
      titulo={textos.titulo}
      aoCancelar={travado ? undefined : aoFechar}
      rodape={<RodapeDeConfirmacao rotulo="Desconectar" perigo ocupado={travado} aoCancelar={aoFechar} aoConfirmar={confirmar} />}
    >
      <p>{textos.texto}</p>
    </Dialogo>
  );
}
