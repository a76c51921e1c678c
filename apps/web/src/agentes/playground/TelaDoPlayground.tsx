// "/onboarding/app/agentes/{id}/playground": the person tries the agent as its customer, with the flow
// step, the prompt's context, the retrieved documents and the executions beside the chat.
import { useMemo } from 'react';
import { Link, useParams } from 'react-router';
import { ApiError } from '../../api/erros';
import { useTituloDaTela } from '../../rotas/anuncio';
import { useAgente, type Agent } from '../api';
import { Estado } from '../Estado';
import { numerarEtapas } from '../fluxo';
import { caminhoDaConfiguracao, caminhoDoFluxo, dataDaExecucao, palavraDoStatus, primeiraMaiuscula } from '../regras';
import { useMetricasDoTeste, usePreviaDoPrompt, useTracosDoTeste, type Metricas, type Traco } from './api';
import { ChatDoTeste } from './ChatDoTeste';
import { TESTES_RAPIDOS, linhaDoEstado } from './estadoDoFluxo';
import { TestesGuardados } from './TestesGuardados';
import { usePlayground, type Playground } from './usePlayground';

const dinheiro = (v: number | null) => (v === null ? '—' : `US$ ${v.toFixed(4)}`);
const ouTraco = (v: number | null | undefined) => (v === null || v === undefined ? '—' : String(v));

function Resumo({ agente }: { agente: Agent }) {
  const chips = ['Assistente virtual', agente.communicationTone, agente.conversationPace, agente.objective].filter((c): c is string => Boolean(c));
  return (
    <section className="playground-painel" aria-labelledby="pg-resumo">
      <h2 id="pg-resumo">Resumo do agente</h2>
      <p>
        {palavraDoStatus(agente.status)}
        {agente.sector ? ` · ${agente.sector}` : ''}
      </p>
      <ul className="playground-chips">
        {chips.map((c) => (
          <li key={c} className="chip">
            {primeiraMaiuscula(c)}
          </li>
        ))}
      </ul>
      <p className="playground-links">
        <Link to={caminhoDaConfiguracao(agente.id)}>Editar</Link>
        <Link to={`${caminhoDaConfiguracao(agente.id)}/conhecimento`}>Conhecimento</Link>
        <Link to={caminhoDoFluxo(agente.id)}>Fluxo</Link>
      </p>
    </section>
  );
}

function EtapaDoFluxo({ agente, p }: { agente: Agent; p: Playground }) {
  const etapas = useMemo(() => numerarEtapas(agente.flow), [agente.flow]);
  const atual = p.estado?.etapa?.etapaId ?? null;
  return (
    <section className="playground-painel" aria-labelledby="pg-etapa">
      <h2 id="pg-etapa">Etapa do fluxo</h2>
      {etapas.length === 0 ? (
        <p>Este agente não possui fluxo salvo. Ele responde pelas instruções e pela base de conhecimento.</p>
      ) : (
        <>
          <p className="playground-nota">
            Este teste utiliza a versão salva do fluxo. Alterações ainda não salvas no editor não aparecem aqui: no editor, use “Salvar e testar”.
          </p>
          <p role="status">{linhaDoEstado(p.estado)}</p>
          {p.estado && p.estado.recusas.length > 0 && (
            <ul className="playground-recusas" aria-label="Etapas recusadas">
              {p.estado.recusas.map((r) => (
                <li key={r}>{r}</li>
              ))}
            </ul>
          )}
          <ol className="playground-etapas">
            {etapas.map((e) => (
              <li key={e.id} aria-current={e.id === atual ? 'step' : undefined} className={e.id === atual ? 'playground-etapa-atual' : undefined}>
                {e.numero}. {e.nome}
                {!e.alcancada && ' (não ligada)'}
                {e.id === atual && <strong> Etapa atual</strong>}
              </li>
            ))}
          </ol>
          <Link to={atual ? `${caminhoDoFluxo(agente.id)}?etapa=${encodeURIComponent(atual)}` : caminhoDoFluxo(agente.id)}>
            {atual ? 'Ver a etapa atual destacada no editor do fluxo' : 'Abrir o editor do fluxo'}
          </Link>
        </>
      )}
    </section>
  );
}

function Contexto({ agenteId }: { agenteId: string }) {
  const previa = usePreviaDoPrompt(agenteId);
  const blocos = previa.data?.blocks ?? [];
  const usadas = previa.data?.usedMemoryIds.length ?? 0;
  return (
    <section className="playground-painel" aria-labelledby="pg-contexto">
      <h2 id="pg-contexto">Contexto do agente</h2>
      <p>Blocos do prompt: {blocos.length > 0 ? blocos.join(', ') : '—'}</p>
      <p>
        Memórias: {usadas} de {previa.data?.memoriesConsidered ?? 0} {usadas === 1 ? 'usada' : 'usadas'}
      </p>
    </section>
  );
}

function BlocoDeMetricas({ m }: { m: Metricas }) {
  const algo = m.detections.total > 0 || m.recommendations.generated > 0;
  if (!algo) return <p>Sem detecções ou recomendações nesta conversa ainda.</p>;
  const linhas: [string, string][] = [
    ['Objeções', String(m.detections.objections)],
    ['Oportunidades', String(m.detections.opportunities)],
    ['Risco de perda', String(m.detections.lossRisk)],
    ['Sinais', String(m.detections.signals)],
    ['Recomendações', String(m.recommendations.generated)],
    ['Sem base', String(m.recommendations.insufficientKnowledge)],
    ['Inseridas', String(m.actions.inserted)],
    ['Ignoradas', String(m.actions.ignored)],
    ['Feedback +', String(m.actions.feedbackPositive)],
    ['Feedback −', String(m.actions.feedbackNegative)],
    ['Taxa de intervenção', `${Math.round(m.interventionRate * 100)}%`],
    ['Latência média (LLM)', m.latency.avgLlmMs === null ? '—' : `${Math.round(m.latency.avgLlmMs)} ms`],
    ['Custo/análise', dinheiro(m.cost.avgPerAnalysisUsd)],
    ['Custo total', dinheiro(m.cost.totalUsd)],
    ...(m.errors > 0 ? ([['Erros', String(m.errors)]] as [string, string][]) : []),
  ];
  return (
    <dl className="playground-metricas">
      {linhas.map(([k, v]) => (
        <div key={k}>
          <dt>{k}</dt>
          <dd>{v}</dd>
        </div>
      ))}
    </dl>
  );
}

function LinhaDoTraco({ t }: { t: Traco }) {
  const ok = t.status === 'success';
  const detalhes: [string, string][] = [
    ['Modelo', t.model ?? '—'],
    ['Tokens (in/out)', `${ouTraco(t.inputTokens)} / ${ouTraco(t.outputTokens)}`],
    ['Total de tokens', ouTraco(t.totalTokens)],
    ['Documentos (RAG)', ouTraco(t.ragChunksUsed)],
    ['Memórias usadas', String(t.usedMemoryIds.length)],
    ['Custo estimado', dinheiro(t.estimatedCostUsd)],
    ['Blocos do prompt', t.promptBlocks.length > 0 ? t.promptBlocks.join(', ') : '—'],
    ...(!ok ? ([['Código', t.errorCode ?? '—'], ['Mensagem', t.errorMessage ?? '—']] as [string, string][]) : []),
  ];
  return (
    <li>
      <details className="playground-traco">
        <summary>
          <span className={ok ? 'chip conhecimento-pronto' : 'chip chip-perigo'}>{ok ? 'ok' : 'erro'}</span> {ouTraco(t.latencyMs)} ms · {dataDaExecucao(t.createdAt)}
        </summary>
        <dl>
          {detalhes.map(([k, v]) => (
            <div key={k}>
              <dt>{k}</dt>
              <dd>{v}</dd>
            </div>
          ))}
        </dl>
      </details>
    </li>
  );
}

function Inspector({ agenteId, conversationId }: { agenteId: string; conversationId: string | null }) {
  // Both fail silently: the panel stays empty.
  const tracos = useTracosDoTeste(agenteId, conversationId).data ?? [];
  const metricas = useMetricasDoTeste(agenteId, conversationId).data;
  return (
    <section className="playground-painel" aria-labelledby="pg-inspector">
      <h2 id="pg-inspector">Inspector de execuções ({tracos.length})</h2>
      {metricas && (
        <div className="playground-bloco">
          <h3>Sales Intelligence</h3>
          <BlocoDeMetricas m={metricas} />
        </div>
      )}
      {tracos.length === 0 ? (
        <p>Nenhuma execução registrada ainda nesta conversa.</p>
      ) : (
        <ul className="playground-tracos">
          {tracos.map((t) => (
            <LinhaDoTraco key={t.id} t={t} />
          ))}
        </ul>
      )}
    </section>
  );
}

function Playground({ agente }: { agente: Agent }) {
  const p = usePlayground(agente.id);
  return (
    <div className="playground-grade">
      <ChatDoTeste agenteId={agente.id} p={p} />
      <div className="playground-lado">
        <Resumo agente={agente} />
        <EtapaDoFluxo agente={agente} p={p} />
        <section className="playground-painel" aria-labelledby="pg-testes">
          <h2 id="pg-testes">Testes rápidos</h2>
          <p>Envie uma pergunta típica de cliente e veja como o agente responde.</p>
          <div className="playground-testes">
            {TESTES_RAPIDOS.map((t) => (
              <button key={t} type="button" className="botao botao-secundario botao-pequeno" disabled={!p.conversationId || p.esperando} onClick={() => p.enviar(t)}>
                {t}
              </button>
            ))}
          </div>
        </section>
        <TestesGuardados agente={agente} conversationId={p.conversationId} />
        <Contexto agenteId={agente.id} />
        <section className="playground-painel" aria-labelledby="pg-documentos">
          <h2 id="pg-documentos">Documentos recuperados{p.documentos.length > 0 ? ` (${p.documentos.length})` : ''}</h2>
          {p.documentos.length === 0 ? (
            <p>Nenhum documento recuperado na última resposta.</p>
          ) : (
            <ul className="playground-documentos">
              {p.documentos.map((d, i) => (
                <li key={`${d.id}-${i}`}>
                  <strong>{d.documentName}</strong>
                  <p>{d.content}</p>
                </li>
              ))}
            </ul>
          )}
        </section>
        <Inspector agenteId={agente.id} conversationId={p.conversationId} />
      </div>
    </div>
  );
}

export default function TelaDoPlayground() {
  const { id = '' } = useParams();
  const agente = useAgente(id);
  useTituloDaTela('Testar agente');
  const nome = agente.data?.name;
  return (
    <main className="playground-tela">
      <Link className="playground-voltar" to={caminhoDaConfiguracao(id)}>
        Voltar para o agente
      </Link>
      <h1 className="playground-titulo">{nome ? `Testar agente — ${nome}` : 'Testar agente'}</h1>
      <p className="playground-nota">Converse com o agente como se você fosse um cliente. Ao lado, veja em qual etapa do fluxo a conversa está.</p>
      <p className="playground-nota">
        O teste usa o fluxo salvo. Para simular as sugestões que o Tavix oferece ao vendedor durante o atendimento, use as{' '}
        <Link to="/onboarding/app/tavix-settings?aba=simulador">Configurações do Tavix, na aba Simulador</Link>.
      </p>
      {agente.isPending ? (
        <p role="status">Carregando o agente...</p>
      ) : agente.isError || !agente.data ? (
        <Estado
          alerta
          titulo={agente.error instanceof ApiError && agente.error.status === 404 ? 'Agente não encontrado.' : 'Não foi possível carregar o agente.'}
          texto="Ele pode ter sido excluído, ou o endereço está incompleto."
        />
      ) : (
        <Playground agente={agente.data} />
      )}
    </main>
  );
}
