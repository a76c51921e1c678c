// The message history, virtualised: only the rows on screen are in the page. Day chips, paging back
// with the reading position kept, the new-message button, and jumps to a message.
import { useRef } from 'react';
import type { JanelaDeMensagens, Mensagem } from '../conversas/api';
import { Bolha, type AtributosDaLinha } from './Bolha';
import type { Extra } from './linhasDoHistorico';
import { useHistorico } from './useHistorico';

interface Props {
  janela: JanelaDeMensagens | undefined;
  carregandoAnteriores: boolean;
  aoCarregarAnteriores: () => void;
  destaque: string | null;
  nomeDaEmpresa: string;
  /** The signed-in person: only their own messages can be deleted. */
  pessoaId: string;
  podeResponder: boolean;
  aoReenviar: (m: Mensagem) => void;
  aoAgir: (m: Mensagem, acao: string) => void;
  /** Rows that exist only on this device (voice clips), placed among the messages by their instant. */
  extras?: Extra[];
}

const SEM_EXTRAS: Extra[] = [];

export function Historico({ janela, carregandoAnteriores, aoCarregarAnteriores, destaque, nomeDaEmpresa, pessoaId, podeResponder, aoReenviar, aoAgir, extras = SEM_EXTRAS }: Props) {
  const rolagem = useRef<HTMLDivElement>(null);
  const trilho = useRef<HTMLDivElement>(null);
  const lista = useRef<HTMLOListElement>(null);
  const focado = useRef<Element | null>(null);
  const { linhas, virtual, medidas, espacamento, temLinhas, novas, aoRolar, verNovas } = useHistorico({ janela, extras, destaque, rolagem, trilho, lista, focado });

  const itensVirtuais = virtual.getVirtualItems();
  const linhaDe = (indice: number): AtributosDaLinha => ({
    'data-index': indice,
    ref: virtual.measureElement,
    'aria-posinset': indice + 1,
    'aria-setsize': linhas.length,
  });
  return (
    <div className="historico-moldura">
      {/* eslint-disable-next-line jsx-a11y/no-noninteractive-tabindex -- a scrolling region must be reachable by keyboard */}
      <div ref={rolagem} className={`historico ${espacamento === 'compact' ? 'historico-compacto' : ''}`} onScroll={aoRolar} tabIndex={0} aria-label="Histórico da conversa" role="region">
        {janela && !temLinhas && <p className="historico-vazio">Nenhuma mensagem nesta conversa ainda.</p>}
        {!janela && <span className="girando historico-carregando" role="status" aria-label="Carregando mensagens" />}
        {temLinhas && (
          <div ref={trilho} className="historico-trilho" style={{ height: virtual.getTotalSize() }}>
            <ol
              ref={lista}
              className="historico-lista"
              style={{ transform: `translateY(${(itensVirtuais[0]?.start ?? 0) - medidas.margem}px)` }}
              onFocus={(e) => (focado.current = e.target)}
            >
              {itensVirtuais.map((v) => {
                const l = linhas[v.index]!;
                const atributos = linhaDe(v.index);
                if (l.tipo === 'anteriores')
                  return (
                    <li key={v.key} className="historico-anteriores" {...atributos}>
                      <button type="button" className="botao botao-secundario botao-pequeno" onClick={aoCarregarAnteriores} disabled={carregandoAnteriores}>
                        {carregandoAnteriores ? 'Carregando…' : 'Carregar mensagens anteriores'}
                      </button>
                    </li>
                  );
                if (l.tipo === 'dia')
                  return (
                    <li key={v.key} className="historico-dia" {...atributos}>
                      <span className="chip">{l.texto}</span>
                    </li>
                  );
                if (l.tipo === 'extra')
                  return (
                    <li key={v.key} className="historico-extra" {...atributos}>
                      {l.extra.no}
                    </li>
                  );
                return (
                  <Bolha
                    key={v.key}
                    linha={atributos}
                    m={l.m}
                    local={l.local}
                    nomeDaEmpresa={nomeDaEmpresa}
                    pessoaId={pessoaId}
                    destacada={destaque === l.m.id}
                    podeResponder={podeResponder}
                    aoReenviar={aoReenviar}
                    aoAgir={aoAgir}
                  />
                );
              })}
            </ol>
          </div>
        )}
      </div>
      {novas > 0 && (
        <button
          type="button"
          className="botao botao-primario historico-novas"
          onClick={verNovas}
        >
          {novas === 1 ? '1 nova mensagem' : `${novas} novas mensagens`}
        </button>
      )}
    </div>
  );
}
