// The list's loading and failure states, shared by the knowledge page and the wizard's variant.
import type { UseQueryResult } from '@tanstack/react-query';
import type { ReactNode } from 'react';
import type { AgentDocument } from './api';

export function EstadoDosDocumentos({ consulta, children }: { consulta: UseQueryResult<AgentDocument[]>; children: (docs: AgentDocument[]) => ReactNode }) {
  if (consulta.isPending) return <p className="conhecimento-aviso" role="status">Carregando documentos...</p>;
  if (consulta.isError && !consulta.data)
    return (
      <div className="conhecimento-vazio" role="alert">
        <p className="conhecimento-vazio-titulo">Não foi possível carregar os documentos.</p>
        <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => void consulta.refetch()}>
          Tentar de novo
        </button>
      </div>
    );
  return children(consulta.data ?? []);
}
