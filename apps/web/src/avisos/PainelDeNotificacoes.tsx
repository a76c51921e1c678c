import { useRef, useState } from 'react';
import { Dialog, Heading, Modal, ModalOverlay } from 'react-aria-components';
import { useMarcarLidas, useNaoLidas, useNovidades, type Novidade } from './api';
import { LinkDeAviso } from './LinkDeAviso';
import { idadeRelativa } from './regras';
import { primeiroParagrafo } from './textoRestrito';
import { TextoRestrito } from './TextoRestrito';

const DESTAQUES = [
  ['features', 'Novo', 'chip-features'],
  ['improvements', 'Melhor', 'chip-aviso'],
  ['fixes', 'Corrigido', 'chip-corrigido'],
] as const;

/** Only https pictures: anything else could reach the local network or carry a script. */
const imagensSeguras = (urls: readonly string[]) => urls.filter((u) => /^https:\/\/[^/\s]+\//i.test(u));

function Item({ item, aberto, agora, aoAlternar }: { item: Novidade; aberto: boolean; agora: number; aoAlternar: () => void }) {
  const [capa, ...outras] = imagensSeguras(item.imageUrls);
  const idCorpo = `novidade-${item.id}`;
  return (
    <li className={`novidade${item.read ? '' : ' novidade-nao-lida'}`}>
      <h3 className="novidade-titulo">
        <button type="button" className="novidade-cabeca" aria-expanded={aberto} aria-controls={idCorpo} onClick={aoAlternar}>
          {!item.read && <span className="novidade-ponto" aria-label="Não lida" role="img" />}
          {item.title}
        </button>
      </h3>
      {!aberto && <p className="novidade-resumo">{item.summary || primeiroParagrafo(item.body)}</p>}
      <div id={idCorpo} hidden={!aberto} className="novidade-corpo">
        {aberto && (
          <>
            {capa && <img className="novidade-capa" src={capa} alt="" />}
            <TextoRestrito corpo={item.body || item.summary} />
            {DESTAQUES.map(([campo, rotulo, tom]) =>
              item.highlights[campo].length ? (
                <ul key={campo} className="novidade-destaques">
                  {item.highlights[campo].map((d) => (
                    <li key={d}>
                      <span className={`chip ${tom}`}>{rotulo}</span> {d}
                    </li>
                  ))}
                </ul>
              ) : null,
            )}
            {outras.map((u) => (
              <img key={u} className="novidade-imagem" src={u} alt="" />
            ))}
            {item.linkUrl && (
              <LinkDeAviso link={item.linkUrl} className="botao botao-secundario novidade-ver-mais">
                Ver mais
              </LinkDeAviso>
            )}
          </>
        )}
      </div>
      <p className="novidade-assinatura">
        Equipe VORLANE · {idadeRelativa(item.publishedAt, agora)}
        {item.version && ` · v${item.version}`}
      </p>
    </li>
  );
}

function Feed() {
  const novidades = useNovidades();
  const marcar = useMarcarLidas();
  const [abertos, setAbertos] = useState<ReadonlySet<string> | null>(null);
  // Ages as of the panel's opening: it stays open for minutes at most.
  const [agora] = useState(Date.now);
  const itens = novidades.data?.pages.flatMap((p) => p.items) ?? [];
  const expandidos = abertos ?? new Set(itens.slice(0, 1).map((i) => i.id));

  if (novidades.isPending) return <p className="painel-estado" role="status">Carregando…</p>;
  if (novidades.isError && itens.length === 0)
    return (
      <div className="painel-estado" role="alert">
        <p className="painel-estado-titulo">Não foi possível carregar</p>
        <p>Verifique a conexão e tente de novo.</p>
        <button type="button" className="botao botao-secundario" onClick={() => void novidades.refetch()}>
          Tentar novamente
        </button>
      </div>
    );
  if (itens.length === 0)
    return (
      <div className="painel-estado">
        <p className="painel-estado-titulo">Nada publicado ainda</p>
        <p>As novidades da plataforma aparecerão aqui.</p>
      </div>
    );

  const alternar = (item: Novidade) => {
    const proximos = new Set(expandidos);
    if (proximos.has(item.id)) proximos.delete(item.id);
    else {
      proximos.add(item.id);
      if (!item.read) marcar.mutate(item.id);
    }
    setAbertos(proximos);
  };
  return (
    <>
      <ul className="novidades">
        {itens.map((item) => (
          <Item key={item.id} item={item} agora={agora} aberto={expandidos.has(item.id)} aoAlternar={() => alternar(item)} />
        ))}
      </ul>
      {novidades.hasNextPage && (
        <button type="button" className="botao botao-secundario botao-largo" disabled={novidades.isFetchingNextPage} onClick={() => void novidades.fetchNextPage()}>
          {novidades.isFetchingNextPage ? 'Carregando…' : 'Carregar mais'}
        </button>
      )}
    </>
  );
}

/** "Notificações": the platform's news, newest first, with read marks. */
export function PainelDeNotificacoes({ aoFechar }: { aoFechar: () => void }) {
  const naoLidas = useNaoLidas();
  const marcarTodas = useMarcarLidas();
  // The button goes disabled under the focus: the dialog takes it, so Escape still closes it.
  const caixa = useRef<HTMLElement>(null);
  return (
    <ModalOverlay isOpen isDismissable className="painel-de-notificacoes-veu" onOpenChange={(aberto) => !aberto && aoFechar()}>
      <Modal className="painel-de-notificacoes">
        <Dialog ref={caixa} className="painel-de-notificacoes-caixa" aria-labelledby="titulo-das-notificacoes">
          <header className="painel-de-notificacoes-topo">
            <Heading id="titulo-das-notificacoes" slot="title">
              Notificações
            </Heading>
            <button
              type="button"
              className="botao botao-texto"
              disabled={naoLidas === 0 || marcarTodas.isPending}
              onClick={() => marcarTodas.mutate(null, { onSettled: () => caixa.current?.focus() })}
            >
              {marcarTodas.isPending ? 'Marcando…' : 'Marcar todas como lidas'}
            </button>
            <button type="button" className="botao-icone" aria-label="Fechar notificações" onClick={aoFechar}>
              ×
            </button>
          </header>
          {marcarTodas.isError && (
            <p className="mensagem mensagem-perigo" role="alert">
              Não foi possível marcar as notificações. Tente novamente.
            </p>
          )}
          {naoLidas === 0 && <p className="painel-de-notificacoes-nota">Nenhuma novidade</p>}
          <Feed />
        </Dialog>
      </Modal>
    </ModalOverlay>
  );
}
