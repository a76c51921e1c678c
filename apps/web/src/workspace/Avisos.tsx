import { useEstadoDaSessao } from '../aplicacao/contexto';
import { useTituloDaTela } from '../rotas/anuncio';
import { Marca } from '../ui/Marca';
import { PRESENCAS, useAlterarPresenca, usePropriedade, useResponderTransferencia, type Presenca } from './api';

export const AVISOS_DE_PRESENCA: Partial<Record<Presenca, { titulo: string; texto: string }>> = {
  away: {
    titulo: 'Você está ausente',
    texto: 'Suas conversas seguem guardadas. Quando voltar, elas estarão onde você deixou.',
  },
  paused: {
    titulo: 'Você está em pausa',
    texto: 'Nada se perde enquanto você respira. Volte quando quiser continuar.',
  },
  offline: {
    titulo: 'Você está offline',
    texto: 'Ninguém consegue te alcançar por aqui agora. Suas conversas seguem guardadas.',
  },
};

/** Full-screen notice that replaces the workspace while the person is away, paused or offline. */
export function PortaoDePresenca({ status }: { status: Presenca }) {
  const aviso = AVISOS_DE_PRESENCA[status]!;
  const alterar = useAlterarPresenca();
  useTituloDaTela(PRESENCAS[status]);
  return (
    <main className="portao">
      <div className="portao-cartao">
        <Marca tamanho={40} />
        <span className={`portao-selo presenca-selo-${status}`}>{PRESENCAS[status]}</span>
        <h1>{aviso.titulo}</h1>
        <p>{aviso.texto}</p>
        <button type="button" className="botao botao-primario" disabled={alterar.isPending} onClick={() => alterar.mutate('available')}>
          {alterar.isPending && <span className="girando" aria-hidden="true" />}
          Voltar a ficar disponível
        </button>
        <p className="portao-nota">O restante da plataforma volta com você.</p>
      </div>
    </main>
  );
}

/** A pending ownership transfer addressed to the signed-in person. */
export function BannerDePropriedade() {
  const { user } = useEstadoDaSessao();
  const pendente = usePropriedade().data?.pendente;
  const responder = useResponderTransferencia(pendente?.id);
  if (!pendente || pendente.para.id !== user?.id) return null;
  return (
    <div className="banner-propriedade" role="region" aria-label="Transferência de propriedade">
      <p>
        {pendente.de.nome} quer transferir a propriedade da empresa para você. Aceitando, você passa a ser a pessoa proprietária —
        plano, assentos, políticas de acesso e responsabilidade pela empresa.
        {pendente.motivo ? ` Motivo: ${pendente.motivo}` : ''}
      </p>
      <div className="banner-acoes">
        <button type="button" className="botao botao-secundario" disabled={responder.isPending} onClick={() => responder.mutate('recusar')}>
          Recusar
        </button>
        <button type="button" className="botao botao-primario" disabled={responder.isPending} onClick={() => responder.mutate('aceitar')}>
          Aceitar
        </button>
      </div>
    </div>
  );
}
