import { useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useAplicacao } from '../aplicacao/contexto';
import { cerimoniaCancelada, webauthnDisponivel } from '../sessao/webauthn';
import { mostrarToast } from '../ui/toasts';
import { chavesDaConta, executarOperacao, pedirCodigoDeConfirmacao, ticketPorChave, ticketPorCodigo, type Operacao } from './api';

const SUCESSO: Record<Operacao['tipo'], string> = {
  cadastrar: 'Chave de acesso cadastrada.',
  revogar: 'Chave de acesso revogada.',
  'gerar-codigos': 'Novos códigos de recuperação gerados.',
};

const falha = (erro: unknown, padrao: string) =>
  mostrarToast({ tom: 'erro', titulo: cerimoniaCancelada(erro) ? 'A operação foi cancelada no dispositivo.' : padrao });

/**
 * A passkey operation after proving the person again: with a passkey when there is one and WebAuthn
 * works here, otherwise with an e-mailed code (`pendente` until it is typed).
 */
export function useOperacaoConfirmada(temChave: boolean, aoConcluir: (op: Operacao) => void) {
  const { api } = useAplicacao().sessao;
  const consultas = useQueryClient();
  const [pendente, setPendente] = useState<{ op: Operacao; challengeId: string } | null>(null);
  const [codigos, setCodigos] = useState<string[] | null>(null);

  const executar = async (op: Operacao, ticket: string) => {
    try {
      const novos = await executarOperacao(api, op, ticket);
      if (novos) setCodigos(novos);
      mostrarToast({ tom: 'sucesso', titulo: SUCESSO[op.tipo] });
      aoConcluir(op);
      await consultas.invalidateQueries({ queryKey: chavesDaConta.chavesDeAcesso });
    } catch (erro) {
      falha(erro, 'Não foi possível concluir a operação. Tente novamente.');
    }
  };

  const iniciar = async (op: Operacao) => {
    let ticket: string;
    try {
      if (!webauthnDisponivel() || !temChave) {
        setPendente({ op, challengeId: await pedirCodigoDeConfirmacao(api) });
        return;
      }
      ticket = await ticketPorChave(api);
    } catch (erro) {
      falha(erro, 'Não foi possível confirmar a sua identidade. Tente novamente.');
      return;
    }
    await executar(op, ticket);
  };

  /** Throws on a wrong code, so the code form can say so. */
  const confirmarCodigo = async (codigo: string) => {
    if (!pendente) return;
    const ticket = await ticketPorCodigo(api, pendente.challengeId, codigo);
    setPendente(null);
    await executar(pendente.op, ticket);
  };

  return {
    iniciar,
    pendente: pendente !== null,
    confirmarCodigo,
    cancelarCodigo: () => setPendente(null),
    codigos,
    esquecerCodigos: () => setCodigos(null),
  };
}
