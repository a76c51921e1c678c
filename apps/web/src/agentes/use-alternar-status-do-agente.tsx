// The one switch of an agent's status, with the confirmation the guaranteed mode demands.
import { useState, type ReactNode } from 'react';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { pedeConfirmacaoDoModoGarantido, useAtivarAgente, useDesativarAgente, type Agent } from './api';
import { achadosAoSalvar, avisoDosAchados } from './fluxo';
import { modoDoAgente } from './regras';

export type AcaoDoStatus = 'activate' | 'deactivate';
export interface RetornosDoStatus {
  aoConcluir?: (agente: Agent) => void;
  aoFalhar?: (erro: unknown) => void;
}

export const TITULO_DO_MODO_GARANTIDO = 'Ativar o agente no modo garantido';
export const CONFIRMAR_MODO_GARANTIDO = 'Ativar e responder conforme o fluxo';
const TEXTO_DO_MODO_GARANTIDO =
  'A partir da ativação, este agente passará a responder aos clientes no WhatsApp exatamente conforme o fluxo de conversa montado: cada mensagem, cada pergunta, cada transferência, cada etiqueta e cada encerramento acontecerão como estão no fluxo, sem adaptação pelo Tavix. O agente deixa de responder quando uma pessoa da equipe assumir a conversa ou quando o atendimento for conduzido pelo Buscador. Confirme somente se o fluxo estiver revisado e pronto para o atendimento real.';

interface Pendente {
  agente: Agent;
  retornos: RetornosDoStatus;
}

export function useAlternarStatusDoAgente(): {
  alternar: (agente: Agent, acao: AcaoDoStatus, retornos?: RetornosDoStatus) => void;
  /** The agent whose switch is running, if any. */
  ocupadoId: string | null;
  ocupado: boolean;
  dialogo: ReactNode;
} {
  const ativar = useAtivarAgente();
  const desativar = useDesativarAgente();
  const [confirmando, setConfirmando] = useState<Pendente | null>(null);
  const [ocupadoId, setOcupadoId] = useState<string | null>(null);

  const enviar = (agente: Agent, acao: AcaoDoStatus, confirmar: boolean, retornos: RetornosDoStatus) => {
    setOcupadoId(agente.id);
    const pedido = acao === 'activate' ? ativar.mutateAsync({ id: agente.id, confirmarModoGarantido: confirmar }) : desativar.mutateAsync(agente.id);
    pedido.then(
      (atualizado) => {
        setOcupadoId(null);
        setConfirmando(null);
        retornos.aoConcluir?.(atualizado);
      },
      (erro: unknown) => {
        setOcupadoId(null);
        // The platform asking for the confirmation is no failure: it opens the dialog.
        if (acao === 'activate' && !confirmar && pedeConfirmacaoDoModoGarantido(erro)) return setConfirmando({ agente, retornos });
        setConfirmando(null);
        retornos.aoFalhar?.(erro);
      },
    );
  };

  const alternar = (agente: Agent, acao: AcaoDoStatus, retornos: RetornosDoStatus = {}) => {
    if (acao === 'activate' && agente.status !== 'active' && modoDoAgente(agente) === 'garantido') {
      // A flow that fails the guaranteed-mode check must never go live: its first finding, nothing sent.
      const aviso = avisoDosAchados(achadosAoSalvar(agente.flow, 'garantido'));
      if (aviso) {
        mostrarToast({ tom: 'erro', titulo: aviso.titulo, ...(aviso.descricao ? { texto: aviso.descricao } : {}) });
        return;
      }
      setConfirmando({ agente, retornos });
      return;
    }
    enviar(agente, acao, false, retornos);
  };

  const emVoo = confirmando !== null && ocupadoId === confirmando.agente.id;
  const dialogo = confirmando && (
    <Dialogo
      titulo={TITULO_DO_MODO_GARANTIDO}
      aoCancelar={emVoo ? undefined : () => setConfirmando(null)}
      rodape={
        <RodapeDeConfirmacao
          rotulo={CONFIRMAR_MODO_GARANTIDO}
          rotuloOcupado="Ativando…"
          ocupado={emVoo}
          aoCancelar={() => setConfirmando(null)}
          aoConfirmar={() => enviar(confirmando.agente, 'activate', true, confirmando.retornos)}
        />
      }
    >
      <p>{TEXTO_DO_MODO_GARANTIDO}</p>
    </Dialogo>
  );

  return { alternar, ocupadoId, ocupado: ocupadoId !== null, dialogo };
}
