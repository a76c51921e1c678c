// Hooks the screens and the workspace shell use to reach the page's conversation store.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useSyncExternalStore } from 'react';
import { useAplicacao, useEstadoDaSessao, type Aplicacao } from '../aplicacao/contexto';
import type { Sessao } from '../sessao/sessao';
import { correnteDaSessao } from '../tempo-real/pagina';
import { manterNaoLidas } from '../conversa/naoLidas';
import { chavesDeConversas, requisicoesDeConversas, type Conversa } from './api';
import { ArmazemDeConversas } from './store';
import { consultasDoWhatsApp } from '../whatsapp/api';
import { mostraPedidoDeConexao } from '../whatsapp/regras';

const porSessao = new WeakMap<Sessao, ArmazemDeConversas>();

export function armazemDa({ sessao, consultas }: Pick<Aplicacao, 'sessao' | 'consultas'>): ArmazemDeConversas {
  let armazem = porSessao.get(sessao);
  if (!armazem) {
    armazem = new ArmazemDeConversas(consultas, requisicoesDeConversas(sessao.api), correnteDaSessao(sessao));
    porSessao.set(sessao, armazem);
  }
  return armazem;
}

export function useArmazemDeConversas(): ArmazemDeConversas {
  return armazemDa(useAplicacao());
}

/** The list as the store holds it; freshness comes from the stream, not from a timer. */
const opcoesDaLista = (armazem: ArmazemDeConversas) => ({
  queryKey: chavesDeConversas.lista,
  queryFn: () => armazem.buscarLista(),
  staleTime: Infinity,
  refetchOnWindowFocus: true,
});

export function useConversas() {
  return useQuery(opcoesDaLista(useArmazemDeConversas()));
}

const contarNaoLidas = (lista: Conversa[]) => lista.filter((c) => c.unreadCount > 0).length;

/**
 * Started by the workspace shell, so attention alerts and the badge work on every screen;
 * stops (and empties every copy) when the person signs out or another one signs in.
 * Answers the number of conversations with unread messages, from the list the inbox shows.
 */
export function useConversasDoEspaco(): number {
  const { sessao, consultas } = useAplicacao();
  const { user } = useEstadoDaSessao();
  const pessoa = user?.id ?? null;
  useEffect(() => {
    if (!pessoa) return;
    return armazemDa({ sessao, consultas }).iniciar(pessoa, sessao.store);
  }, [pessoa, sessao, consultas]);
  // "Marcar como não lida" survives the list's reloads until a new message or an opening.
  useEffect(() => (pessoa ? manterNaoLidas(consultas, pessoa) : undefined), [pessoa, consultas]);
  const armazem = useArmazemDeConversas();
  const { data } = useQuery({
    ...opcoesDaLista(armazem),
    select: contarNaoLidas,
    enabled: pessoa !== null,
  });
  return data ?? 0;
}

/** The messages of a conversation; the first use loads them and makes it the open one. */
export function useMensagens(id: string | null) {
  const armazem = useArmazemDeConversas();
  return useQuery({
    queryKey: chavesDeConversas.mensagens(id ?? ''),
    queryFn: () => armazem.buscarMensagens(id ?? ''),
    enabled: id !== null,
    staleTime: Infinity,
  });
}

/** Who handed the conversation over, and with which note; the stream's transfer events mark it stale. */
export function useTransferencias(id: string) {
  const { sessao } = useAplicacao();
  return useQuery({
    queryKey: chavesDeConversas.transferencias(id),
    queryFn: () => requisicoesDeConversas(sessao.api).transferencias(id),
    staleTime: 30_000,
  });
}

export function useEtiquetas() {
  const armazem = useArmazemDeConversas();
  return useQuery({ queryKey: chavesDeConversas.etiquetas, queryFn: async () => (await armazem.recarregarEtiquetas(), armazem.etiquetas()), staleTime: Infinity });
}

export function useAvisosDeAtencao() {
  const armazem = useArmazemDeConversas();
  return useSyncExternalStore(armazem.assinarAvisos, armazem.avisosDeAtencao);
}

/** Queues are on unless the company switched "filas" off or hid its screen. */
export function useFilasLigadas(): boolean {
  const { sessao } = useAplicacao();
  const { company } = useEstadoDaSessao();
  const { data } = useQuery({
    queryKey: chavesDeConversas.recursos,
    queryFn: () => requisicoesDeConversas(sessao.api).recursos(),
    staleTime: 60_000,
  });
  const ligado = data?.find((r) => r.chave === 'filas')?.ligado ?? true;
  return ligado && !(company?.modulosOcultos ?? []).includes('filas');
}

/** The view state of the list, shared by every mount while the page lives. */
export function useVisaoDaLista() {
  const { visao } = useArmazemDeConversas();
  return [useSyncExternalStore(visao.assinar, visao.ler), visao.mudar] as const;
}

export type Portao = 'carregando' | 'conexao' | 'lista';

/**
 * The connection prompt replaces the list while the company's WhatsApp number is not working and the
 * person sees no conversation at all; the access summary is polled meanwhile, even in the background.
 */
export function usePortaoDaCaixa(): Portao {
  const { sessao } = useAplicacao();
  const pedidos = requisicoesDeConversas(sessao.api);
  const conexao = useQuery(consultasDoWhatsApp.conexao(sessao.api, sessao.tokens.getAccessToken() !== null));
  const resumo = useQuery({
    queryKey: chavesDeConversas.resumoDeAcesso,
    queryFn: pedidos.resumoDeAcesso,
    staleTime: 30_000,
    refetchInterval: (q) => (q.state.data?.visiveis === 0 ? 5_000 : false),
    refetchIntervalInBackground: true,
  });
  if ((conexao.isPending && conexao.fetchStatus !== 'idle') || resumo.isPending) return 'carregando';
  return mostraPedidoDeConexao(conexao.data, resumo.data?.visiveis) ? 'conexao' : 'lista';
}
