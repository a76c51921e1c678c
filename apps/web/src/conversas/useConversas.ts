// Hooks the screens and the workspace shell use to reach the page's conversation store.
import { useMutation, useQuery } from '@tanstack/react-query';
import { useEffect, useSyncExternalStore } from 'react';
import { useAplicacao, useEstadoDaSessao, type Aplicacao } from '../aplicacao/contexto';
import type { Sessao } from '../sessao/sessao';
import { correnteDaSessao } from '../tempo-real/pagina';
import { mostrarToast } from '../ui/toasts';
import { useApi } from '../api/useApi';
import { consultasDeConversas, requisicoesDeConversas, type Conversa } from './api';
import { contarExclusao, toastDaExclusao } from './exclusao';
import { ArmazemDeConversas } from './store';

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

export function useConversas() {
  return useQuery(consultasDeConversas.lista(useArmazemDeConversas()));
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
  const { data } = useQuery({ ...consultasDeConversas.lista(useArmazemDeConversas()), select: contarNaoLidas, enabled: pessoa !== null });
  return data ?? 0;
}

export function useMensagens(id: string | null) {
  return useQuery({ ...consultasDeConversas.mensagens(useArmazemDeConversas(), id ?? ''), enabled: id !== null });
}

/** Who handed the conversation over, and with which note. */
export function useTransferencias(id: string) {
  return useQuery(consultasDeConversas.transferencias(useApi(), id));
}

/** How many conversations the person sees at all; polled while it is none. */
export function useResumoDeAcesso() {
  return useQuery(consultasDeConversas.resumoDeAcesso(useApi()));
}

export function useEtiquetas() {
  return useQuery(consultasDeConversas.etiquetas(useArmazemDeConversas()));
}

/** Tag changes of a conversation and the labels themselves; the store applies them at once and undoes a refusal. */
export function useMudancasDeEtiquetas(conversationId: string) {
  const armazem = useArmazemDeConversas();
  return {
    aplicar: useMutation({ mutationFn: (etiquetaId: string) => armazem.aplicarEtiqueta(conversationId, etiquetaId) }),
    remover: useMutation({ mutationFn: (etiquetaId: string) => armazem.removerEtiqueta(conversationId, etiquetaId) }),
    criar: useMutation({ mutationFn: ({ nome, cor }: { nome: string; cor: string }) => armazem.criarEtiqueta(nome, cor, conversationId) }),
    arquivar: useMutation({ mutationFn: (etiquetaId: string) => armazem.arquivarEtiqueta(etiquetaId) }),
  };
}

/** An internal note: only the team sees it; the messages and the list reload after it. */
export function useNotaInterna(conversationId: string) {
  const armazem = useArmazemDeConversas();
  return useMutation({ mutationFn: (texto: string) => armazem.adicionarNota(conversationId, texto) });
}

/** What of the selection may be deleted, and what stays blocked with its reason. */
export function usePreviaDaExclusao(ids: readonly string[]) {
  return useQuery(consultasDeConversas.previaDaExclusao(useApi(), ids));
}

/** Deletes the eligible ids; the toast counts what the preview kept out too, and the list reloads. */
export function useExclusaoDeConversas(bloqueadosNaPrevia: number) {
  const api = useApi();
  const armazem = useArmazemDeConversas();
  return useMutation({
    mutationFn: (elegiveis: string[]) => requisicoesDeConversas(api).excluir(elegiveis),
    onSuccess: (r) => {
      mostrarToast(toastDaExclusao(contarExclusao(r, bloqueadosNaPrevia)));
      void armazem.recarregarLista();
    },
  });
}

export function useAvisosDeAtencao() {
  const armazem = useArmazemDeConversas();
  return useSyncExternalStore(armazem.assinarAvisos, armazem.avisosDeAtencao);
}

/** Queues are on unless the company switched "filas" off or hid its screen. */
export function useFilasLigadas(): boolean {
  const { company } = useEstadoDaSessao();
  const { data } = useQuery(consultasDeConversas.recursos(useApi()));
  const ligado = data?.find((r) => r.chave === 'filas')?.ligado ?? true;
  return ligado && !(company?.modulosOcultos ?? []).includes('filas');
}

/** The view state of the list, shared by every mount while the page lives. */
export function useVisaoDaLista() {
  const { visao } = useArmazemDeConversas();
  return [useSyncExternalStore(visao.assinar, visao.ler), visao.mudar] as const;
}
