// Whether the inbox shows its list or asks for the company's WhatsApp number first.
import { useResumoDeAcesso } from '../conversas/useConversas';
import { useWhatsAppConnection } from '../whatsapp/use-whatsapp-connection';
import { mostraPedidoDeConexao } from '../whatsapp/regras';

type Portao = 'carregando' | 'conexao' | 'lista';

/**
 * The connection prompt replaces the list while the company's WhatsApp number is not working and the
 * person sees no conversation at all; the access summary is polled meanwhile, even in the background.
 */
export function usePortaoDaCaixa(): Portao {
  const conexao = useWhatsAppConnection();
  const resumo = useResumoDeAcesso();
  if ((conexao.isPending && conexao.fetchStatus !== 'idle') || resumo.isPending) return 'carregando';
  return mostraPedidoDeConexao(conexao.data, resumo.data?.visiveis) ? 'conexao' : 'lista';
}
