// What a card and the details panel do with an agent: switch, duplicate, delete after confirming.
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { useDuplicarAgente, useExcluirAgente, type Agent } from './api';
import { caminhoDoFluxo, type AcaoDoProximoPasso } from './regras';
import { useAlternarStatusDoAgente } from './use-alternar-status-do-agente';

export function useAcoesDoAgente() {
  const navegar = useNavigate();
  const status = useAlternarStatusDoAgente();
  const duplicar = useDuplicarAgente();
  const excluir = useExcluirAgente();
  const [aExcluir, setAExcluir] = useState<Agent | null>(null);

  /** From the card menu: its own toasts with the agent's name. */
  const alternarDoCartao = (a: Agent) => {
    const ativar = a.status !== 'active';
    status.alternar(a, ativar ? 'activate' : 'deactivate', {
      aoConcluir: () => mostrarToast({ tom: 'sucesso', titulo: `${a.name}${ativar ? ' está no ar.' : ' foi pausado.'}` }),
      aoFalhar: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível mudar o estado.' }),
    });
  };

  /** The details panel's main action. */
  const proximoPasso = (a: Agent, acao: AcaoDoProximoPasso) => {
    if (acao === 'fluxo') return navegar(caminhoDoFluxo(a.id));
    if (acao === 'canal') return navegar('/onboarding/app/whatsapp');
    status.alternar(a, acao === 'ativar' ? 'activate' : 'deactivate', {
      aoConcluir: (novo) => mostrarToast({ tom: 'sucesso', titulo: `${novo.name || a.name}${acao === 'ativar' ? ' está no ar.' : ' foi pausado.'}` }),
      aoFalhar: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível concluir. Tente de novo.' }),
    });
  };

  const duplicarAgente = (a: Agent) =>
    duplicar.mutate(a, {
      onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Agente duplicado.' }),
      onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível duplicar.' }),
    });

  const dialogos = (
    <>
      {status.dialogo}
      {aExcluir && (
        <Dialogo
          titulo={`Excluir ${aExcluir.name}?`}
          aoCancelar={excluir.isPending ? undefined : () => setAExcluir(null)}
          rodape={
            <RodapeDeConfirmacao
              rotulo="Excluir agente"
              rotuloOcupado="Excluindo…"
              perigo
              ocupado={excluir.isPending}
              aoCancelar={() => setAExcluir(null)}
              aoConfirmar={() =>
                excluir.mutate(aExcluir.id, {
                  onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Agente excluído.' }),
                  onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível excluir.' }),
                  onSettled: () => setAExcluir(null),
                })
              }
            />
          }
        >
          <p>O agente, o fluxo e a configuração dele deixam de existir. Esta ação não pode ser desfeita.</p>
        </Dialogo>
      )}
    </>
  );

  return {
    alternarDoCartao,
    proximoPasso,
    duplicar: duplicarAgente,
    pedirExclusao: setAExcluir,
    ocupadoId: status.ocupadoId,
    dialogos,
  };
}
