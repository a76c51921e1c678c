// Media of a message by its state: fetched when visible (images, stickers, audio) or on demand (video,
// documents); object URLs only for types that cannot run script, revoked when the bubble goes away.
import { useEffect, useMemo, useRef, useState } from 'react';
import { ApiError } from '../api/erros';
import { useMidia } from './api';
import type { Midia } from './mensagem';
import { Visualizador } from './Visualizador';

export const IMAGENS_SEGURAS = ['image/jpeg', 'image/png', 'image/webp', 'image/gif'];

type Carga = { estado: 'parada' } | { estado: 'carregando' } | { estado: 'erro'; texto: string } | { estado: 'pronta'; url: string; tipo: string };

function textoDaFalha(erro: unknown): string {
  if (erro instanceof ApiError && erro.status === 423) return 'Mídia em verificação de segurança. Ela aparece assim que a verificação terminar.';
  if (erro instanceof ApiError && erro.status === 410) return 'Mídia bloqueada pela verificação de segurança e indisponível.';
  return 'Não foi possível carregar a mídia.';
}

/** What a fetched blob may become: a picture, a player, or only a download (kept inert). */
export function usoDoConteudo(tipo: string, kind: Midia['kind']): 'imagem' | 'audio' | 'video' | 'download' {
  const t = tipo.toLowerCase().split(';')[0]!.trim();
  if ((kind === 'image' || kind === 'sticker') && IMAGENS_SEGURAS.includes(t)) return 'imagem';
  if (kind === 'audio' && t.startsWith('audio/')) return 'audio';
  if (kind === 'video' && t.startsWith('video/')) return 'video';
  return 'download';
}

interface Props {
  messageId: string;
  midia: Midia;
}

export function MidiaDaMensagem({ messageId, midia }: Props) {
  const [pedida, setPedida] = useState(false);
  const bytes = useMidia(messageId, pedida);
  const [aberta, setAberta] = useState(false);
  const caixa = useRef<HTMLDivElement>(null);
  const sobDemanda = midia.kind === 'video' || midia.kind === 'document';
  const nome = midia.filename || (midia.kind === 'document' ? 'Documento' : 'Imagem');

  // The object URL lives as long as its bytes on this bubble.
  const blob = bytes.data;
  const pronta = useMemo(() => {
    if (!blob) return null;
    const tipo = blob.type || midia.mimeType;
    // Anything that is not shown is handed over as inert bytes.
    const conteudo = usoDoConteudo(tipo, midia.kind) === 'download' ? new Blob([blob], { type: 'application/octet-stream' }) : blob;
    return { url: URL.createObjectURL(conteudo), tipo };
  }, [blob, midia.mimeType, midia.kind]);
  const url = pronta?.url ?? null;
  useEffect(() => () => void (url && URL.revokeObjectURL(url)), [url]);

  useEffect(() => {
    if (midia.status !== 'STORED' || sobDemanda || pedida || !caixa.current) return;
    const observador = new IntersectionObserver((entradas) => {
      if (entradas.some((e) => e.isIntersecting)) {
        observador.disconnect();
        setPedida(true);
      }
    });
    observador.observe(caixa.current);
    return () => observador.disconnect();
  });

  const carga: Carga = bytes.isError
    ? { estado: 'erro', texto: textoDaFalha(bytes.error) }
    : pronta
      ? { estado: 'pronta', ...pronta }
      : pedida
        ? { estado: 'carregando' }
        : { estado: 'parada' };

  if (midia.status === 'PENDING') return <p className="midia-aviso">Processando mídia…</p>;
  if (midia.status === 'UNAVAILABLE') return <p className="midia-aviso">Mídia indisponível.</p>;

  let corpo;
  if (carga.estado === 'erro') corpo = <p className="midia-aviso" role="status">{carga.texto}</p>;
  else if (carga.estado === 'pronta') {
    const uso = usoDoConteudo(carga.tipo, midia.kind);
    if (uso === 'imagem')
      corpo = (
        <button type="button" className="midia-miniatura" onClick={() => setAberta(true)} aria-label={`Ampliar ${nome}`}>
          <img src={carga.url} alt={nome} loading="lazy" />
        </button>
      );
    // eslint-disable-next-line jsx-a11y/media-has-caption -- customers' voice notes come without captions
    else if (uso === 'audio') corpo = <audio controls src={carga.url} aria-label={nome} />;
    // eslint-disable-next-line jsx-a11y/media-has-caption -- customers' videos come without captions
    else if (uso === 'video') corpo = <video controls src={carga.url} aria-label={nome} className="midia-video" />;
    else
      corpo = (
        <a className="midia-documento" href={carga.url} download={nome}>
          {nome}
        </a>
      );
  } else if (sobDemanda)
    corpo = (
      <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => setPedida(true)} disabled={carga.estado === 'carregando'}>
        {midia.kind === 'video' ? 'Carregar vídeo' : `Abrir ${nome}`}
      </button>
    );
  else corpo = <span className="midia-carregando" aria-label="Carregando mídia" role="status" />;

  return (
    <div ref={caixa} className={`midia midia-${midia.kind}`}>
      {corpo}
      {aberta && url && <Visualizador url={url} nome={nome} aoFechar={() => setAberta(false)} />}
    </div>
  );
}
