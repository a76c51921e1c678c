// Tab "Execuções": every answer an agent produced, with its real outcome.
import { useId, useState } from 'react';
import { useAgentes, useExecucoes } from './api';
import { Estado } from './Estado';
import { dataDaExecucao } from './regras';

export function AbaExecucoes() {
  const agentes = useAgentes();
  const [escolhido, setEscolhido] = useState<string | null>(null);
  const campo = useId();
  const lista = agentes.data ?? [];
  const id = lista.find((a) => a.id === escolhido)?.id ?? lista[0]?.id ?? null;
  const execucoes = useExecucoes(id);

  return (
    <section className="agentes-secao" aria-labelledby="titulo-execucoes">
      <div className="agentes-secao-topo">
        <div>
          <h2 id="titulo-execucoes">Execuções</h2>
          <p className="agentes-nota">Cada resposta que o agente gerou, com o desfecho real.</p>
        </div>
        {lista.length > 0 && (
          <div className="organizar-ordem">
            <label htmlFor={campo}>Agente</label>
            <select id={campo} className="entrada" value={id ?? ''} onChange={(e) => setEscolhido(e.target.value)}>
              {lista.map((a) => (
                <option key={a.id} value={a.id}>
                  {a.name}
                </option>
              ))}
            </select>
          </div>
        )}
      </div>
      {agentes.isPending ? (
        <p role="status" className="agentes-carregando">
          <span className="girando" aria-hidden="true" /> Carregando…
        </p>
      ) : lista.length === 0 && !agentes.isError ? (
        <Estado titulo="Nenhuma execução ainda" texto="Quando um agente responder a uma conversa, o registro aparece aqui." />
      ) : execucoes.isError || agentes.isError ? (
        <Estado titulo="Não foi possível ler as execuções." texto="Falha ao consultar — não quer dizer que o agente não tenha respondido nada." alerta>
          <button type="button" className="botao botao-secundario" onClick={() => void (agentes.isError ? agentes.refetch() : execucoes.refetch())}>
            Tentar novamente
          </button>
        </Estado>
      ) : execucoes.isPending ? (
        <p role="status" className="agentes-carregando">
          <span className="girando" aria-hidden="true" /> Carregando execuções…
        </p>
      ) : execucoes.data.length === 0 ? (
        <Estado titulo="Nenhuma execução para este agente" texto="Ele ainda não respondeu a nenhuma conversa." />
      ) : (
        <div className="agentes-tabela-rolagem">
          <table className="agentes-tabela">
            <thead>
              <tr>
                <th scope="col">Quando</th>
                <th scope="col">Canal</th>
                <th scope="col">Desfecho</th>
                <th scope="col">Duração</th>
                <th scope="col">Tokens</th>
              </tr>
            </thead>
            <tbody>
              {execucoes.data.map((x) => (
                <tr key={x.id}>
                  <td>{dataDaExecucao(x.createdAt)}</td>
                  <td>{x.channel ?? '—'}</td>
                  <td>{x.status === 'error' ? 'Falhou' : 'Respondeu'}</td>
                  <td>{typeof x.latencyMs === 'number' ? `${Math.round(x.latencyMs)} ms` : '—'}</td>
                  <td>{x.totalTokens ?? '—'}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}
