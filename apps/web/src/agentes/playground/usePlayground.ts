// One test conversation of an agent: started on opening, forgotten by "Nova conversa", with what each
// answer told (retrieved documents, the step recorded per answer, the last flow status).
import { useCallback, useEffect, useRef, useState } from 'react';
import { fraseDoServidor } from '../../api/erros';
import { useEnviarMensagemDeTeste, useIniciarConversaDeTeste, type DocumentoRecuperado, type EtapaAtual } from './api';
import type { EstadoDoFluxo } from './estadoDoFluxo';

export const FALHA_DA_RESPOSTA = 'Não foi possível obter uma resposta do agente.';

export interface Playground {
  conversationId: string | null;
  documentos: DocumentoRecuperado[];
  /** The step recorded against each answer's id; absent for answers without a flow. */
  etapas: ReadonlyMap<string, EtapaAtual | null>;
  estado: EstadoDoFluxo | null;
  falha: string | null;
  esperando: boolean;
  enviar: (texto: string) => boolean;
  novaConversa: () => void;
}

export function usePlayground(agenteId: string): Playground {
  const iniciar = useIniciarConversaDeTeste();
  const envio = useEnviarMensagemDeTeste(agenteId);
  const [conversationId, setConversationId] = useState<string | null>(null);
  const [documentos, setDocumentos] = useState<DocumentoRecuperado[]>([]);
  const [etapas, setEtapas] = useState<ReadonlyMap<string, EtapaAtual | null>>(new Map());
  const [estado, setEstado] = useState<EstadoDoFluxo | null>(null);
  const [falha, setFalha] = useState<string | null>(null);
  // Which start is current: an answer for a forgotten conversation is dropped.
  const geracao = useRef(0);

  // Only the answer sets state here, so the effect below may ask for the first conversation.
  const pedirConversa = useCallback(() => {
    const minha = ++geracao.current;
    iniciar.mutate(agenteId, {
      onSuccess: ({ id }) => {
        if (geracao.current === minha) setConversationId(id);
      },
      onError: (e) => {
        if (geracao.current === minha) setFalha(fraseDoServidor(e, 'Não foi possível iniciar a conversa de teste.'));
      },
    });
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the mutation object changes every render
  }, [agenteId]);

  useEffect(() => {
    pedirConversa();
  }, [pedirConversa]);

  const novaConversa = () => {
    setConversationId(null);
    setDocumentos([]);
    setEtapas(new Map());
    setEstado(null);
    setFalha(null);
    pedirConversa();
  };

  const enviar = (bruto: string) => {
    const content = bruto.trim();
    if (!content || !conversationId || envio.isPending) return false;
    const minha = geracao.current;
    setFalha(null);
    envio.mutate(
      { conversationId, content },
      {
        onSuccess: (r) => {
          if (geracao.current !== minha) return;
          setDocumentos(r.ragContext);
          if (r.fluxoComEtapas) {
            const id = r.assistantMessage?.id;
            if (id) setEtapas((antes) => new Map(antes).set(id, r.etapaAtual));
            setEstado({ etapa: r.etapaAtual, real: r.modoGarantido, recusas: r.recusasDoFluxo });
          }
        },
        onError: (e) => {
          if (geracao.current === minha) setFalha(fraseDoServidor(e, FALHA_DA_RESPOSTA));
        },
      },
    );
    return true;
  };

  return { conversationId, documentos, etapas, estado, falha, esperando: envio.isPending, enviar, novaConversa };
}
