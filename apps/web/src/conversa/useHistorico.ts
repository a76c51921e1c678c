// The history's state: its rows, the virtualiser pinned to the newest message, the reading position
// kept when an older page comes in, the new-message count, and jumps to a message.
import { useVirtualizer, type Virtualizer } from '@tanstack/react-virtual';
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore, type RefObject } from 'react';
import type { JanelaDeMensagens } from '../conversas/api';
import { chavesDePreferencia } from '../lib/preferencias';
import { usePreferencia } from '../lib/usePreferencia';
import { linhasDoHistorico, type Extra, type Linha } from './linhasDoHistorico';
import { chaveLocal, locais } from './locais';

const DISTANCIA_DO_FIM = 80;
// How long an older page holds the message that was on top in place while its rows get measured.
const ANCORA_MS = 1_000;
const ESTIMATIVA: Record<Linha['tipo'], number> = { anteriores: 32, dia: 24, mensagem: 76, extra: 96 };

/** What the previous commit showed: the oldest message row and where it stood, the newest message, whether at the end. */
interface Antes {
  primeira?: string;
  /** Offset of the oldest message row's top from the scroll position. */
  distancia: number;
  ultima?: string;
  total: number;
  noFim: boolean;
}

interface Entrada {
  janela: JanelaDeMensagens | undefined;
  extras: Extra[];
  destaque: string | null;
  /** The scroll box, the block as tall as every row, the list inside it, and the row that last had focus. */
  rolagem: RefObject<HTMLDivElement | null>;
  trilho: RefObject<HTMLDivElement | null>;
  lista: RefObject<HTMLOListElement | null>;
  focado: RefObject<Element | null>;
}

export function useHistorico({ janela, extras, destaque, rolagem, trilho, lista, focado }: Entrada) {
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
  }, [espacamento, temLinhas, lista, trilho]);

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
  }, [soltar, rolagem]);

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

  return {
    linhas,
    virtual,
    medidas,
    espacamento,
    temLinhas,
    novas,
    aoRolar,
    verNovas: () => {
      irParaOFim();
      setNovas(0);
    },
  };
}
