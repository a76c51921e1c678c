// Search inside the open conversation; excerpts are text with the match marked, bounds clamped.
import { useEffect, useState } from 'react';
import { useBuscaNaConversa } from './api';
import { partesDoTrecho } from './texto';

const ESPERA_MS = 300;
const data = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: '2-digit', hour: '2-digit', minute: '2-digit' });

interface Props {
  conversationId: string;
  aoEscolher: (messageId: string) => void;
  aoFechar: () => void;
  aviso: string | null;
}

export function BuscaNaConversa({ conversationId, aoEscolher, aoFechar, aviso }: Props) {
  const [texto, setTexto] = useState('');
  const [q, setQ] = useState('');
  useEffect(() => {
    const t = setTimeout(() => setQ(texto.trim()), ESPERA_MS);
    return () => clearTimeout(t);
  }, [texto]);

  const busca = useBuscaNaConversa(conversationId, q);
  const itens = busca.data?.pages.flatMap((p) => p.items) ?? [];

  return (
    <div className="busca-na-conversa" role="search">
      <div className="busca-linha">
        <input
          className="campo"
          type="search"
          aria-label="Texto a buscar nesta conversa"
          placeholder="Buscar na conversa"
          value={texto}
          // eslint-disable-next-line jsx-a11y/no-autofocus -- opened on purpose to type at once
          autoFocus
          onChange={(e) => setTexto(e.target.value)}
          onKeyDown={(e) => e.key === 'Escape' && aoFechar()}
        />
        <button type="button" className="botao botao-texto botao-pequeno" onClick={aoFechar}>
          Fechar busca
        </button>
      </div>
      {aviso && <p role="status" className="busca-aviso">{aviso}</p>}
      {q.length >= 2 && busca.isPending && <p role="status">Buscando…</p>}
      {busca.isError && <p role="alert">Não foi possível buscar agora.</p>}
      {busca.isSuccess && itens.length === 0 && (
        <p>{`Nenhuma mensagem com “${q}”. A busca cobre texto, legendas e nomes de anexos — não o conteúdo de áudios, imagens ou documentos.`}</p>
      )}
      {itens.length > 0 && (
        <>
          <h3 className="busca-titulo">Ocorrências</h3>
          <ul className="busca-resultados">
            {itens.map((o) => {
              const [antes, achado, depois] = partesDoTrecho(o.trecho, o.inicio, o.fim);
              const ms = Date.parse(o.timestamp ?? '');
              return (
                <li key={o.messageId}>
                  <button type="button" className="busca-resultado" onClick={() => aoEscolher(o.messageId)}>
                    {Number.isFinite(ms) && <time className="busca-data">{data.format(ms)}</time>}
                    <span>
                      {antes}
                      <mark>{achado}</mark>
                      {depois}
                    </span>
                  </button>
                </li>
              );
            })}
          </ul>
          {busca.hasNextPage && (
            <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => void busca.fetchNextPage()} disabled={busca.isFetchingNextPage}>
              Mais ocorrências
            </button>
          )}
        </>
      )}
    </div>
  );
}
