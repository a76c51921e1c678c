// The conversation list's state: the view kept for the page, the filters, the search typed and applied
// after a pause, and the selection for bulk actions.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useEstadoDaSessao } from '../aplicacao/contexto';
import type { Conversa, Temperatura } from './api';
import { abaAtiva, contarPorEscopo, escopoDe, filtrarConversas, numeroDeFiltros, ordenar, type Escopo } from './lista';
import { useConversas, useEtiquetas, useFilasLigadas, useVisaoDaLista } from './useConversas';

const ATRASO_DA_BUSCA_MS = 180;
const SEM_CONVERSAS: Conversa[] = [];
const ABAS: { id: Escopo; rotulo: string }[] = [
  { id: 'minhas', rotulo: 'Minhas' },
  { id: 'equipe', rotulo: 'Equipe' },
  { id: 'fila', rotulo: 'Fila' },
];

function useBuscaAdiada(inicial: string, aplicar: (busca: string) => void) {
  const [digitada, setDigitada] = useState(inicial);
  useEffect(() => {
    const t = setTimeout(() => aplicar(digitada.toLowerCase()), ATRASO_DA_BUSCA_MS);
    return () => clearTimeout(t);
  }, [digitada, aplicar]);
  return [digitada, setDigitada] as const;
}

export function useListaDeConversas(aberta: string | null) {
  const { user } = useEstadoDaSessao();
  const eu = user?.id ?? '';
  const [visao, mudarVisao] = useVisaoDaLista();
  const filas = useFilasLigadas();
  const { data: lista, isPending, isError, refetch } = useConversas();
  const { data: etiquetasDisponiveis } = useEtiquetas();
  const etiquetas = useMemo(() => new Map((etiquetasDisponiveis ?? []).map((e) => [e.id, e])), [etiquetasDisponiveis]);
  const [temperatura, setTemperatura] = useState<Temperatura | null>(null);
  const [soNaoLidas, setSoNaoLidas] = useState(false);
  const [selecionando, setSelecionando] = useState(false);
  const [selecionadas, setSelecionadas] = useState<ReadonlySet<string>>(new Set());
  const [excluindo, setExcluindo] = useState(false);
  const aplicarBusca = useCallback((busca: string) => mudarVisao({ busca }), [mudarVisao]);
  const [digitada, setDigitada] = useBuscaAdiada(visao.busca, aplicarBusca);

  const todas = lista ?? SEM_CONVERSAS;
  const contagens = useMemo(() => contarPorEscopo(todas, eu, filas), [todas, eu, filas]);
  const conversaAberta = aberta ? todas.find((c) => c.id === aberta) : undefined;
  const aba = abaAtiva(visao.escopo, conversaAberta ? escopoDe(conversaAberta, eu, filas) : null, contagens, filas);
  const filtros = useMemo(
    () => ({ escopo: aba, estado: visao.estado, busca: visao.busca, temperatura, soNaoLidas }),
    [aba, visao.estado, visao.busca, temperatura, soNaoLidas],
  );
  const visiveis = useMemo(() => ordenar(filtrarConversas(todas, filtros, eu, filas), visao.ordemDesc), [todas, filtros, eu, filas, visao.ordemDesc]);
  const nFiltros = numeroDeFiltros(filtros);
  const abas = ABAS.filter((a) => a.id !== 'fila' || filas);

  const alternar = useCallback((id: string) => {
    setSelecionadas((atual) => {
      const nova = new Set(atual);
      if (!nova.delete(id)) nova.add(id);
      return nova;
    });
  }, []);
  const sairDaSelecao = () => {
    setSelecionando(false);
    setSelecionadas(new Set());
  };

  return {
    visao,
    mudarVisao,
    isPending,
    isError,
    refetch,
    etiquetas,
    temperatura,
    setTemperatura,
    soNaoLidas,
    setSoNaoLidas,
    selecionando,
    setSelecionando,
    selecionadas,
    excluindo,
    setExcluindo,
    digitada,
    setDigitada,
    todas,
    contagens,
    aba,
    visiveis,
    nFiltros,
    abas,
    alternar,
    sairDaSelecao,
    filtros,
  };
}
