// The message history, virtualised: only the rows on screen are in the page. Day chips, paging back
// with the reading position kept, the new-message button, and jumps to a message.
import { useVirtualizer, type Virtualizer } from '@tanstack/react-virtual';
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import type { JanelaDeMensagens, Mensagem } from '../conversas/api';
import { usePreferencia } from '../lib/usePreferencia';
import { chavesDePreferencia } from '../lib/preferencias';
import { Bolha, chaveLocal, type AtributosDaLinha } from './Bolha';
import { linhasDoHistorico, type Extra, type Linha } from './linhasDoHistorico';
import { locais } from './locais';

const DISTANCIA_DO_FIM = 80;
// How long an older page holds the message that was on top in place while its rows get measured.
const ANCORA_MS = 1_000;
const ESTIMATIVA: Record<Linha['tipo'], number> = { anteriores: 32, dia: 24, mensagem: 76, extra: 96 };

interface Props {
  janela: JanelaDeMensagens | undefined;
  carregandoAnteriores: boolean;
  aoCarregarAnteriores: () => void;
  destaque: string | null;
  nomeDaEmpresa: string;
  podeResponder: boolean;
  aoReenviar: (m: Mensagem) => void;
  aoAgir: (m: Mensagem, acao: string) => void;
  /** Rows that exist only on this device (voice clips), placed among the messages by their instant. */
  extras?: Extra[];
}

/** What the previous commit showed: the oldest message row and where it stood, the newest message, whether at the end. */
interface Antes {
  primeira?: string;
  /** Offset of the oldest message row's top from the scroll position. */
  distancia: number;
  ultima?: string;
  total: number;
  noFim: boolean;
}

const SEM_EXTRAS: Extra[] = [];

export function Historico({ janela, carregandoAnteriores, aoCarregarAnteriores, destaque, nomeDaEmpresa, podeResponder, aoReenviar, aoAgir, extras = SEM_EXTRAS }: Props) {
  const rolagem = useRef<HTMLDivElement>(null);
  const trilho = useRef<HTMLDivElement>(null);
  const lista = useRef<HTMLOListElement>(null);
  const focado = useRef<Element | null>(null);
  const anterior = useRef<Antes>({ distancia: 0, total: 0, noFim: true });
  const ancora = useRef<{ chave: string; indice: number; distancia: number }>(undefined);
  const soltarAncora = useRef<ReturnType<typeof setTimeout>>(undefined);
  const [novas, setNovas] = useState(0);
  // The list's gap and its offset inside the scroll box, read from the styles so the rows' arithmetic matches them.
  const [medidas, setMedidas] = useState({ vao: 0, margem: 0 });
  const [espacamento] = usePreferencia(chavesDePreferencia.espacamento);
  const versaoLocal = useSyncExternalStore(locais.assinar, locais.versaoAtual);
  const itens = useMemo(() => janela?.itens ?? [], [janela]);
  const temMais = janela?.temMais ?? false;
  const linhas = useMemo(
    () => linhasDoHistorico(itens, extras, temMais, (m) => locais.ler(chaveLocal(m))),
    // versaoLocal: a deletion "for me" removes a row.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [itens, extras, temMais, versaoLocal],
  );
  const indicePorChave = useMemo(() => new Map(linhas.map((l, i) => [l.chave, i])), [linhas]);
  const primeiraMensagem = linhas.find((l) => l.tipo === 'mensagem')?.chave;

  // The virtualiser's measuring callbacks must stay live; this component is not memoised on purpose.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtual = useVirtualizer({
    count: linhas.length,
    getScrollElement: () => rolagem.current,
    estimateSize: useCallback((i: number) => ESTIMATIVA[linhas[i]!.tipo], [linhas]),
    getItemKey: useCallback((i: number) => linhas[i]!.chave, [linhas]),
    overscan: 8,
    // The rows sit in the flow at fractional heights; the default rounding drifts half a pixel a row.
    measureElement: (el, entrada) => entrada?.borderBoxSize[0]?.blockSize ?? el.getBoundingClientRect().height,
    gap: medidas.vao,
    scrollMargin: medidas.margem,
    // Pinned to the newest message while the reader is there; a row growing at the end keeps it pinned.
    anchorTo: 'end',
    followOnAppend: true,
    scrollEndThreshold: DISTANCIA_DO_FIM,
    onChange: (instancia) => manterAncora(instancia),
  });
  const temLinhas = linhas.length > 0;

  /** Ends the hold: the reader scrolled, the rows settled, or the history is being moved on purpose. */
  const soltar = useCallback(() => {
    clearTimeout(soltarAncora.current);
    ancora.current = undefined;
    virtual.shouldAdjustScrollPositionOnItemSizeChange = undefined;
  }, [virtual]);
  const irParaOFim = useCallback(() => {
    soltar();
    virtual.scrollToEnd();
  }, [soltar, virtual]);

  useLayoutEffect(() => {
    if (!lista.current || !trilho.current) return;
    const vao = parseFloat(getComputedStyle(lista.current).rowGap) || 0;
    const margem = trilho.current.offsetTop;
    setMedidas((m) => (m.vao === vao && m.margem === margem ? m : { vao, margem }));
  }, [espacamento, temLinhas]);

  useLayoutEffect(() => {
    const antes = anterior.current;
    const ultima = itens.at(-1);
    if (antes.total === 0) {
      // Opening: the newest message at once.
      if (temLinhas) virtual.scrollToEnd();
    } else if (ultima && ultima.id !== antes.ultima) {
      // At the end the virtualiser follows by itself; away from it, a customer's message waits behind the button.
      if (antes.noFim) return;
      if (ultima.sender === 'customer') setNovas((n) => n + Math.max(1, itens.length - antes.total));
      else irParaOFim();
    } else if (antes.primeira && primeiraMensagem !== antes.primeira) {
      // An older page came in on top: the message that was the oldest stays where it was on screen.
      const indice = indicePorChave.get(antes.primeira);
      if (indice === undefined) return;
      // Its rows arrive at an estimated height, and those between the top of the box and that message are
      // on screen, which the virtualiser's own correction leaves out. So the position is set from the
      // measured rows at every change, before the frame is painted, until they settle or the reader scrolls.
      ancora.current = { chave: antes.primeira, indice, distancia: antes.distancia };
      virtual.shouldAdjustScrollPositionOnItemSizeChange = () => false;
      clearTimeout(soltarAncora.current);
      soltarAncora.current = setTimeout(soltar, ANCORA_MS);
      manterAncora(virtual);
    }
  }, [itens]); // eslint-disable-line react-hooks/exhaustive-deps -- reacts to new messages only

  function manterAncora(instancia: Virtualizer<HTMLDivElement, Element>) {
    const a = ancora.current;
    const caixa = rolagem.current;
    if (!a || !caixa) return;
    if (a.indice >= instancia.options.count || instancia.options.getItemKey(a.indice) !== a.chave) return soltar();
    instancia.getVirtualItems(); // brings measurementsCache up to date with the sizes just measured
    const item = instancia.measurementsCache[a.indice];
    if (!item) return;
    // Written straight to the box: a scroll command would wait for the next frame.
    const alvo = item.start - a.distancia;
    if (Math.abs(caixa.scrollTop - alvo) >= 1) caixa.scrollTop = alvo;
  }

  useEffect(() => {
    const caixa = rolagem.current;
    const eventos = ['wheel', 'touchstart', 'pointerdown', 'keydown'] as const;
    const aoAgirNaCaixa = () => ancora.current && soltar();
    eventos.forEach((e) => caixa?.addEventListener(e, aoAgirNaCaixa, { passive: true }));
    return () => {
      eventos.forEach((e) => caixa?.removeEventListener(e, aoAgirNaCaixa));
      clearTimeout(soltarAncora.current);
    };
  }, [soltar]);

  // A clip just recorded here is the newest row: show it.
  useLayoutEffect(() => {
    if (extras.length) irParaOFim();
  }, [extras.length, irParaOFim]);

  useLayoutEffect(() => {
    const i = destaque ? indicePorChave.get(destaque) : undefined;
    if (i === undefined) return;
    soltar();
    virtual.scrollToIndex(i, { align: 'center' });
  }, [destaque, indicePorChave, soltar, virtual]);

  // After every commit: remember what the next change is compared with, and keep the keyboard inside
  // the history when the focused row has just left the page.
  useLayoutEffect(() => {
    const i = primeiraMensagem === undefined ? undefined : indicePorChave.get(primeiraMensagem);
    const item = i === undefined ? undefined : virtual.measurementsCache[i];
    anterior.current = {
      primeira: primeiraMensagem,
      distancia: item && rolagem.current ? item.start - rolagem.current.scrollTop : 0,
      ultima: itens.at(-1)?.id,
      total: itens.length,
      noFim: virtual.isAtEnd(),
    };
    if (focado.current && !focado.current.isConnected) {
      focado.current = null;
      if (!document.activeElement || document.activeElement === document.body) rolagem.current?.focus({ preventScroll: true });
    }
  });

  const aoRolar = () => {
    const c = rolagem.current;
    if (c && novas && c.scrollHeight - c.scrollTop - c.clientHeight <= DISTANCIA_DO_FIM) setNovas(0);
  };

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
          onClick={() => {
            irParaOFim();
            setNovas(0);
          }}
        >
          {novas === 1 ? '1 nova mensagem' : `${novas} novas mensagens`}
        </button>
      )}
    </div>
  );
}
