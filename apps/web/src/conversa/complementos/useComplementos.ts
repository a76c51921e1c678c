// What every complement needs from the page: its requests and a way to tell the store the list changed.
import { useMemo } from 'react';
import { useAplicacao } from '../../aplicacao/contexto';
import { ApiError } from '../../api/erros';
import { useArmazemDeConversas } from '../../conversas/useConversas';
import { requisicoesDeComplementos } from './api';

export function useRequisicoes() {
  const { sessao } = useAplicacao();
  return useMemo(() => requisicoesDeComplementos(sessao.api), [sessao]);
}

/** Reloads the inbox list after a change of holder, agent or sharing. */
export function useRecarregarLista(): () => void {
  const armazem = useArmazemDeConversas();
  return () => void armazem.recarregarLista().catch(() => undefined);
}

/** The platform's sentence for a failure, or the screen's own when it sent none. */
export function textoDoErro(erro: unknown, padrao: string): string {
  return (erro instanceof ApiError && erro.mensagemDoServidor) || padrao;
}

export const ehConflito = (erro: unknown, codigo: string) => erro instanceof ApiError && erro.status === 409 && erro.codigo === codigo;
