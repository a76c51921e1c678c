// Whether the inbox shows its list or asks for the company's WhatsApp number first.
import { useQuery } from '@tanstack/react-query';
import { useAplicacao } from '../aplicacao/contexto';
import { consultasDeConversas } from '../conversas/api';
import { consultasDoWhatsApp } from '../whatsapp/api';
import { mostraPedidoDeConexao } from '../whatsapp/regras';

type Portao = 'carregando' | 'conexao' | 'lista';

/**
 * The connection prompt replaces the list while the company's WhatsApp number is not working and the
 * person sees no conversation at all; the access summary is polled meanwhile, even in the background.
 */
export function usePortaoDaCaixa(): Portao {
  const { sessao } = useAplicacao();
  const conexao = useQuery(consultasDoWhatsApp.conexao(sessao.api, sessao.tokens.getAccessToken() !== null));
  const resumo = useQuery(consultasDeConversas.resumoDeAcesso(sessao.api));
  if ((conexao.isPending && conexao.fetchStatus !== 'idle') || resumo.isPending) return 'carregando';
  return mostraPedidoDeConexao(conexao.data, resumo.data?.visiveis) ? 'conexao' : 'lista';
}
