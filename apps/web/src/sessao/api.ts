// The recent-verification requests: a second proof of the person before a sensitive action.
import { z } from 'zod';
import type { ApiClient } from '../api/cliente';
import { autenticarComChave, esquemaDasOpcoesDeAutenticacao } from './webauthn';

const esquemaDoPedido = z.object({
  metodo: z.enum(['passkey', 'codigo']),
  challengeId: z.string(),
  opcoes: esquemaDasOpcoesDeAutenticacao.optional(),
});
export type PedidoDeVerificacao = z.infer<typeof esquemaDoPedido>;

export const pedirVerificacao = (api: ApiClient) => api.post('/auth/verificacao-recente/codigo', undefined, esquemaDoPedido);

/** Answers the challenge with the device's passkey or with the e-mailed code. */
export async function confirmarVerificacao(api: ApiClient, pedido: PedidoDeVerificacao, codigo: string): Promise<void> {
  const { challengeId, metodo, opcoes } = pedido;
  if (metodo === 'passkey' && !opcoes) throw new Error('pedido de chave de acesso sem opções');
  const corpo = opcoes && metodo === 'passkey' ? { challengeId, resposta: await autenticarComChave(opcoes) } : { challengeId, codigo };
  await api.post('/auth/verificacao-recente', corpo, z.unknown());
}
