// The connection's reads and writes as the screens use them, with what each write stores and invalidates.
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useApi } from '../api/useApi';
import { useAplicacao, useEstadoDaSessao } from '../aplicacao/contexto';
import { chavesDeConversas } from '../conversas/api';
import { chavesDoWhatsApp, consultasDoWhatsApp, requisicoesDoWhatsApp, type ResultadoDoCadastro, type WhatsAppConnection } from './api';

/** One request object per client, so effects that depend on it run only when something changed. */
function usePedidos() {
  const api = useApi();
  return useMemo(() => requisicoesDoWhatsApp(api), [api]);
}

/** Reads wait for a token: a page restoring its session has none yet. */
const useComToken = () => useAplicacao().sessao.tokens.getAccessToken() !== null;

export function useWhatsAppConnection() {
  const api = useApi();
  const comToken = useComToken();
  return useQuery(consultasDoWhatsApp.conexao(api, comToken));
}

export function usePagamentoDaMeta() {
  const api = useApi();
  const comToken = useComToken();
  const { company } = useEstadoDaSessao();
  return useQuery(consultasDoWhatsApp.pagamento(api, company?.id ?? null, comToken));
}

/** Writes the answer under the record's key; `tambem` are keys read again afterwards. */
function useGravarConexao() {
  const consultas = useQueryClient();
  return (c: WhatsAppConnection, ...tambem: (readonly unknown[])[]) => {
    consultas.setQueryData(chavesDoWhatsApp.conexao, c);
    for (const queryKey of tambem) void consultas.invalidateQueries({ queryKey });
  };
}

export function useConcluirCadastro() {
  const pedidos = usePedidos();
  const gravar = useGravarConexao();
  return useMutation({
    mutationFn: ({ resultado, state }: { resultado: ResultadoDoCadastro; state?: string }) => pedidos.concluir(resultado, state),
    // A new number brings its own payment accounts: the whole feature is read again.
    onSuccess: (c) => gravar(c, chavesDoWhatsApp.todas),
  });
}

export function useAbrirSessaoDeCadastro() {
  const pedidos = usePedidos();
  return useMutation({ mutationFn: pedidos.abrirSessao });
}

/** The cancel report fails silently. */
export function useRelatarCancelamento() {
  const pedidos = usePedidos();
  const gravar = useGravarConexao();
  return () => void pedidos.cancelado().then((c) => gravar(c), () => undefined);
}

export function useSincronizar() {
  const pedidos = usePedidos();
  const gravar = useGravarConexao();
  return useMutation({ mutationFn: pedidos.sincronizar, onSuccess: (c) => gravar(c, chavesDoWhatsApp.conexao, chavesDeConversas.todas) });
}

export function useDesconectar() {
  const pedidos = usePedidos();
  const gravar = useGravarConexao();
  return useMutation({ mutationFn: pedidos.desconectar, onSuccess: (c) => gravar(c, chavesDoWhatsApp.conexao, chavesDeConversas.todas) });
}

export function usePedirPassagem() {
  const pedidos = usePedidos();
  return pedidos.passagem;
}

export function useVerificarPagamento() {
  const pedidos = usePedidos();
  const { company } = useEstadoDaSessao();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: pedidos.verificar,
    onSuccess: (visao) => consultas.setQueryData(chavesDoWhatsApp.pagamento(company?.id ?? ''), visao),
  });
}

/** The reminder's reports: reserve the one instance this client may show, say it was shown, put it off. */
export function useLembreteDoPagamento() {
  const pedidos = usePedidos();
  const { mutateAsync: reservar } = useMutation({ mutationFn: pedidos.reservar });
  const { mutateAsync: exibido } = useMutation({ mutationFn: pedidos.exibido });
  const { mutateAsync: adiar } = useMutation({ mutationFn: pedidos.adiar });
  return { reservar, exibido, adiar };
}
