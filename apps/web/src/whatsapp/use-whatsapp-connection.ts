// The connection's reads and writes as the screens use them, with what each write stores and invalidates.
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useAplicacao, useEstadoDaSessao } from '../aplicacao/contexto';
import { chavesDeConversas } from '../conversas/api';
import { chavesDoWhatsApp, consultasDoWhatsApp, requisicoesDoWhatsApp, type ResultadoDoCadastro, type WhatsAppConnection } from './api';
import { listaCombinada } from './regras';

function useApi() {
  const { sessao } = useAplicacao();
  // One object per client, so effects that depend on it run only when something changed.
  const pedidos = useMemo(() => requisicoesDoWhatsApp(sessao.api), [sessao.api]);
  return { api: sessao.api, comToken: sessao.tokens.getAccessToken() !== null, pedidos };
}

export function useWhatsAppConnection() {
  const { api, comToken } = useApi();
  return useQuery(consultasDoWhatsApp.conexao(api, comToken));
}

export function useWhatsAppConnections(ativa: boolean) {
  const { api, comToken } = useApi();
  return useQuery(consultasDoWhatsApp.conexoes(api, comToken && ativa));
}

/** The list other screens read; falls back to the single record when the list fails. */
export function useConexoesCombinadas() {
  const lista = useWhatsAppConnections(true);
  const unica = useWhatsAppConnection();
  return listaCombinada(lista, unica);
}

export function usePagamentoDaMeta() {
  const { api, comToken } = useApi();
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
  const { pedidos } = useApi();
  const gravar = useGravarConexao();
  return useMutation({
    mutationFn: ({ resultado, state }: { resultado: ResultadoDoCadastro; state?: string }) => pedidos.concluir(resultado, state),
    // A new number brings its own payment accounts: the whole feature is read again.
    onSuccess: (c) => gravar(c, chavesDoWhatsApp.todas),
  });
}

export function useAbrirSessaoDeCadastro() {
  const { pedidos } = useApi();
  return useMutation({ mutationFn: pedidos.abrirSessao });
}

/** The cancel report fails silently. */
export function useRelatarCancelamento() {
  const { pedidos } = useApi();
  const gravar = useGravarConexao();
  return () => void pedidos.cancelado().then((c) => gravar(c), () => undefined);
}

export function useSincronizar() {
  const { pedidos } = useApi();
  const gravar = useGravarConexao();
  return useMutation({ mutationFn: pedidos.sincronizar, onSuccess: (c) => gravar(c, chavesDoWhatsApp.conexao, chavesDeConversas.todas) });
}

export function useDesconectar() {
  const { pedidos } = useApi();
  const gravar = useGravarConexao();
  return useMutation({ mutationFn: pedidos.desconectar, onSuccess: (c) => gravar(c, chavesDoWhatsApp.conexao, chavesDeConversas.todas) });
}

export function usePedirPassagem() {
  const { pedidos } = useApi();
  return pedidos.passagem;
}

export function useVerificarPagamento() {
  const { pedidos } = useApi();
  const { company } = useEstadoDaSessao();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: pedidos.verificar,
    onSuccess: (visao) => consultas.setQueryData(chavesDoWhatsApp.pagamento(company?.id ?? ''), visao),
  });
}

export function useLembreteDoPagamento() {
  return useApi().pedidos;
}
