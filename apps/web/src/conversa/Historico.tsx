// The message history: day chips, paging back, the new-message button, and jumps to a message.
import { useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore, type ReactNode } from 'react';
import type { JanelaDeMensagens, Mensagem } from '../conversas/api';
import { usePreferencia } from '../lib/usePreferencia';
import { chavesDePreferencia } from '../lib/preferencias';
import type { RequisicoesDaConversa } from './api';
import { Bolha, chaveLocal } from './Bolha';
import { locais } from './locais';

const DISTANCIA_DO_FIM = 80;
const dia = new Intl.DateTimeFormat('pt-BR', { weekday: 'short', day: '2-digit', month: 'long', year: 'numeric' });
const diaDe = (m: Mensagem) => {
  const ms = Date.parse(m.timestamp);
  return Number.isFinite(ms) ? dia.format(ms) : '';
};

interface Props {
  janela: JanelaDeMensagens | undefined;
  carregandoAnteriores: boolean;
  aoCarregarAnteriores: () => void;
  destaque: string | null;
  nomeDaEmpresa: string;
  pedidos: RequisicoesDaConversa;
  podeResponder: boolean;
  aoReenviar: (m: Mensagem) => void;
  aoAgir: (m: Mensagem, acao: string) => void;
  /** Rows that exist only on this device (voice clips), placed among the messages by their instant. */
  extras?: Extra[];
}

interface Extra {
  id: string;
  timestamp: string;
  no: ReactNode;
}

/** Each extra row goes before the first message newer than it; the key itens.length is the end. */
function extrasPorPosicao(itens: Mensagem[], extras: Extra[]): Map<number, Extra[]> {
  const porPosicao = new Map<number, Extra[]>();
  for (const x of [...extras].sort((a, b) => a.timestamp.localeCompare(b.timestamp))) {
    const i = itens.findIndex((m) => Date.parse(m.timestamp) > Date.parse(x.timestamp));
    const posicao = i === -1 ? itens.length : i;
    porPosicao.set(posicao, [...(porPosicao.get(posicao) ?? []), x]);
  }
  return porPosicao;
}

const linhaExtra = (x: Extra) => (
  <li key={x.id} className="historico-extra">
    {x.no}
  </li>
);

export function Historico({ janela, carregandoAnteriores, aoCarregarAnteriores, destaque, nomeDaEmpresa, pedidos, podeResponder, aoReenviar, aoAgir, extras = [] }: Props) {
  const rolagem = useRef<HTMLDivElement>(null);
  const anterior = useRef<{ primeira?: string; ultima?: string; altura: number; total: number }>({ altura: 0, total: 0 });
  const [novas, setNovas] = useState(0);
  const [espacamento] = usePreferencia(chavesDePreferencia.espacamento);
  useSyncExternalStore(locais.assinar, locais.versaoAtual);
  const itens = useMemo(() => janela?.itens ?? [], [janela]);
  // A day chip before the first message of each day.
  const dias = useMemo(() => itens.map((m, i) => {
    const d = diaDe(m);
    return d && (i === 0 || d !== diaDe(itens[i - 1]!)) ? d : null;
  }), [itens]);

  useLayoutEffect(() => {
    const caixa = rolagem.current;
    if (!caixa) return;
    const antes = anterior.current;
    const primeira = itens[0]?.id;
    const ultima = itens.at(-1);
    const distancia = antes.altura - caixa.scrollTop - caixa.clientHeight;
    if (antes.total === 0) caixa.scrollTop = caixa.scrollHeight;
    else if (primeira !== antes.primeira && ultima?.id === antes.ultima) {
      // An older page came in on top: keep what was on screen in place.
      caixa.scrollTop += caixa.scrollHeight - antes.altura;
    } else if (ultima && ultima.id !== antes.ultima) {
      const chegadas = itens.length - antes.total;
      if (distancia > DISTANCIA_DO_FIM && ultima.sender === 'customer') setNovas((n) => n + Math.max(1, chegadas));
      else caixa.scrollTop = caixa.scrollHeight;
    }
    anterior.current = { primeira, ultima: ultima?.id, altura: caixa.scrollHeight, total: itens.length };
  }, [itens]);

  // A clip just recorded here is the newest row: show it.
  useLayoutEffect(() => {
    if (extras.length && rolagem.current) rolagem.current.scrollTop = rolagem.current.scrollHeight;
  }, [extras.length]);

  useLayoutEffect(() => {
    if (!destaque) return;
    rolagem.current?.querySelector(`[data-mensagem="${CSS.escape(destaque)}"]`)?.scrollIntoView({ block: 'center' });
  }, [destaque]);

  const aoRolar = () => {
    const c = rolagem.current;
    if (c && novas && c.scrollHeight - c.scrollTop - c.clientHeight <= DISTANCIA_DO_FIM) setNovas(0);
  };

  const posicoes = extrasPorPosicao(itens, extras);
  return (
    <div className="historico-moldura">
      {/* eslint-disable-next-line jsx-a11y/no-noninteractive-tabindex -- a scrolling region must be reachable by keyboard */}
      <div ref={rolagem} className={`historico ${espacamento === 'compact' ? 'historico-compacto' : ''}`} onScroll={aoRolar} tabIndex={0} aria-label="Histórico da conversa" role="region">
        {janela?.temMais && (
          <button type="button" className="botao botao-secundario botao-pequeno historico-anteriores" onClick={aoCarregarAnteriores} disabled={carregandoAnteriores}>
            {carregandoAnteriores ? 'Carregando…' : 'Carregar mensagens anteriores'}
          </button>
        )}
        {janela && itens.length === 0 && <p className="historico-vazio">Nenhuma mensagem nesta conversa ainda.</p>}
        {!janela && <span className="girando historico-carregando" role="status" aria-label="Carregando mensagens" />}
        <ol className="historico-lista">
          {itens.map((m, i) => {
            return (
              <FragmentoDoDia key={m.id} dia={dias[i] ?? null}>
                {posicoes.get(i)?.map(linhaExtra)}
                <Bolha
                  m={m}
                  local={locais.ler(chaveLocal(m))}
                  nomeDaEmpresa={nomeDaEmpresa}
                  destacada={destaque === m.id}
                  pedidos={pedidos}
                  podeResponder={podeResponder}
                  aoReenviar={aoReenviar}
                  aoAgir={aoAgir}
                />
              </FragmentoDoDia>
            );
          })}
          {posicoes.get(itens.length)?.map(linhaExtra)}
        </ol>
      </div>
      {novas > 0 && (
        <button
          type="button"
          className="botao botao-primario historico-novas"
          onClick={() => {
            rolagem.current?.scrollTo({ top: rolagem.current.scrollHeight });
            setNovas(0);
          }}
        >
          {novas === 1 ? '1 nova mensagem' : `${novas} novas mensagens`}
        </button>
      )}
    </div>
  );
}

function FragmentoDoDia({ dia, children }: { dia: string | null; children: React.ReactNode }) {
  return (
    <>
      {dia && (
        <li className="historico-dia">
          <span className="chip">{dia}</span>
        </li>
      )}
      {children}
    </>
  );
}
