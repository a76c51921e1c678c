import { useEffect, useState, type ReactNode } from 'react';
import { useClipesLocais } from './api';
import { audioDoClipe, type ResumoDoClipe } from './clipes';
import { formatarDuracao } from './useGravacao';

/** The local clips as rows the history places among the messages by their instant. */
export function useClipesNoHistorico(conversationId: string): { id: string; timestamp: string; no: ReactNode }[] {
  const { data } = useClipesLocais(conversationId);
  return (data ?? []).map((clipe) => ({ id: clipe.id, timestamp: clipe.criadoEm, no: <BolhaDeVoz clipe={clipe} /> }));
}

const hora = new Intl.DateTimeFormat('pt-BR', { hour: '2-digit', minute: '2-digit' });

/** An outbound voice message that never left this device: playable here, with no delivery ticks. */
export function BolhaDeVoz({ clipe }: { clipe: ResumoDoClipe }) {
  const [url, setUrl] = useState<string | null>(null);
  const [falhou, setFalhou] = useState(false);
  useEffect(() => {
    let ativa = true;
    let criada: string | null = null;
    audioDoClipe(clipe.id).then(
      (audio) => {
        if (!ativa) return;
        if (!audio) return setFalhou(true);
        criada = URL.createObjectURL(audio);
        setUrl(criada);
      },
      () => ativa && setFalhou(true),
    );
    return () => {
      ativa = false;
      if (criada) URL.revokeObjectURL(criada);
    };
  }, [clipe.id]);
  return (
    <div className="bolha-voz" data-mensagem-id={clipe.id}>
      <p className="bolha-voz-titulo">
        <span aria-hidden="true">🎤 </span>Mensagem de voz <span className="bolha-voz-duracao">{formatarDuracao(clipe.duracaoSeg * 1000)}</span>
      </p>
      {/* eslint-disable-next-line jsx-a11y/media-has-caption -- a voice clip recorded here has no transcript */}
      {url && <audio className="bolha-voz-audio" controls preload="metadata" src={url} aria-label="Ouvir a mensagem de voz" />}
      {falhou && <p className="bolha-voz-nota">Áudio não encontrado neste dispositivo.</p>}
      <p className="bolha-voz-rodape">
        <span className="bolha-voz-local">Somente neste dispositivo</span>
        <time dateTime={clipe.criadoEm}>{hora.format(new Date(clipe.criadoEm))}</time>
      </p>
    </div>
  );
}
