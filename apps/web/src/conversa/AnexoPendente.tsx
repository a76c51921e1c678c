// The one attachment waiting for "Enviar": its name, a player for audio, and the WhatsApp audio rule.
import { useEffect, useRef } from 'react';
import { audioAceitoPeloWhatsApp } from './anexos';

export const FORMATO_NAO_ACEITO = 'Formato não aceito pelo WhatsApp — só reprodução interna.';

/** An audio WhatsApp would refuse may be listened to here but not sent. */
export const anexoRecusadoPeloWhatsApp = (arquivo: File) => arquivo.type.startsWith('audio/') && !audioAceitoPeloWhatsApp(arquivo.type);

interface Props {
  arquivo: File;
  ocupado: boolean;
  aoRemover: () => void;
}

export function AnexoPendente({ arquivo, ocupado, aoRemover }: Props) {
  const audio = arquivo.type.startsWith('audio/');
  const player = useRef<HTMLAudioElement>(null);
  // The object URL lives exactly as long as this file is the one shown.
  useEffect(() => {
    if (!player.current) return;
    const u = URL.createObjectURL(arquivo);
    player.current.src = u;
    return () => URL.revokeObjectURL(u);
  }, [arquivo]);

  return (
    <div className="compositor-anexo">
      <div className="anexo-pendente">
        <span>{audio ? `🎤 Áudio anexado · ${arquivo.name}` : `📎 ${arquivo.name}`}</span>
        {/* eslint-disable-next-line jsx-a11y/media-has-caption -- a voice reply has no captions */}
        {audio && <audio ref={player} controls aria-label={`Ouvir ${arquivo.name}`} className="anexo-pendente-audio" />}
        {anexoRecusadoPeloWhatsApp(arquivo) && <span className="anexo-pendente-aviso">{FORMATO_NAO_ACEITO}</span>}
      </div>
      <button type="button" className="botao botao-texto botao-pequeno" disabled={ocupado} onClick={aoRemover}>
        Remover anexo
      </button>
    </div>
  );
}
