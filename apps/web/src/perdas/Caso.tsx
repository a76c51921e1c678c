import { useState } from 'react';
import { Link } from 'react-router';
import { Tab, TabList, TabPanel, Tabs } from 'react-aria-components';
import { CRM } from '../crm/abas';
import { textoDoErro } from '../crm/regras';
import { mostrarToast } from '../ui/toasts';
import { useCaso, useEvidencias, useSolicitarAnalise, type ConfigDePerdas, type DetalheDoCaso } from './api';
import { Selo, SITUACAO_ATUAL } from './Selo';
import { ACHADO, ANALISE, FONTE, RECOMENDACAO, REVISAO, data, rotulo, textoDoValor, tomDaAnalise, tomDaRevisao } from './regras';
import { Retomada } from './Retomada';
import type { EstadoDaTela } from './url';
import { Contextualizar, Validacao } from './Validacao';

type Formulario = 'revisar' | 'contextualizar' | null;

export function CasoDePerda({ id, config, estado }: { id: string; config: ConfigDePerdas; estado: EstadoDaTela }) {
  const caso = useCaso(id);
  const [aberto, abrir] = useState<Formulario>(null);
  if (caso.isPending) return <div className="perdas-esqueleto" role="status" aria-busy="true" aria-label="Carregando o caso"><span /><span /></div>;
  if (caso.isError) {
    return (
      <div className="crm-estado" role="alert">
        <p>{textoDoErro(caso.error)}</p>
        <button type="button" className="botao botao-primario" onClick={() => void caso.refetch()}>Tentar novamente</button>
      </div>
    );
  }
  const d = caso.data;
  return (
    <article className="perdas-caso" aria-labelledby="perdas-caso-titulo">
      <Cabecalho d={d} />
      <Acoes d={d} abrir={abrir} />
      {aberto === 'revisar' && <Validacao d={d} config={config} fechar={() => abrir(null)} />}
      {aberto === 'contextualizar' && <Contextualizar d={d} config={config} fechar={() => abrir(null)} />}
      <Tabs className="perdas-partes">
        <TabList aria-label="Partes do caso" className="perdas-abas">
          <Tab id="diagnostico" className="perdas-aba">Diagnóstico</Tab>
          <Tab id="evidencias" className="perdas-aba">Evidências</Tab>
          <Tab id="historico" className="perdas-aba">Histórico</Tab>
        </TabList>
        <TabPanel id="diagnostico">
          <Diagnostico d={d} config={config} />
          {config.retomada && <Retomada d={d} estado={estado} />}
        </TabPanel>
        <TabPanel id="evidencias">
          <Evidencias id={d.caso.id} />
        </TabPanel>
        <TabPanel id="historico">
          <Historico d={d} />
        </TabPanel>
      </Tabs>
    </article>
  );
}

function Cabecalho({ d }: { d: DetalheDoCaso }) {
  const { caso: c, oportunidade: o } = d;
  const valor = textoDoValor(c.valor, c.moeda);
  const atual = textoDoValor(o.valorAtual, o.moedaAtual);
  return (
    <header className="perdas-caso-cabecalho">
      <p className="sobrancelha">{o.cliente.name || 'Cliente sem nome'}</p>
      <h2 id="perdas-caso-titulo">{o.nome}</h2>
      <dl className="perdas-fatos">
        <dt>Valor na perda</dt>
        <dd>
          {valor}
          {atual !== valor && <span className="crm-fraco">{` · Valor atual: ${atual}`}</span>}
        </dd>
        <dt>Responsável</dt>
        <dd>{c.responsavel?.nome || 'Sem responsável'}</dd>
        <dt>Perda registrada</dt>
        <dd>
          {data(c.ocorridaEm)}
          {c.ciclo > 1 && ` · ciclo ${c.ciclo}`}
        </dd>
        <dt>Status</dt>
        <dd className="perdas-selos">
          <Selo tom={tomDaRevisao(c.revisao)}>{rotulo(REVISAO, c.revisao)}</Selo>
          {c.analise !== 'concluida' && <Selo tom={tomDaAnalise(c.analise)}>{rotulo(ANALISE, c.analise)}</Selo>}
          {c.novaEvidencia && <Selo tom="aviso">Nova evidência</Selo>}
          {SITUACAO_ATUAL[o.statusAtual] && <Selo tom="neutro">{SITUACAO_ATUAL[o.statusAtual]!}</Selo>}
        </dd>
      </dl>
      <p className="crm-fraco">
        {d.aviso ? `${d.aviso} ` : ''}Valor e responsável registrados no momento da perda; edições posteriores da oportunidade não alteram este registro.
      </p>
      {c.invalidada && <p className="crm-aviso" role="note">{`Registro invalidado em ${data(c.invalidada.em)}: ${c.invalidada.motivo}`}</p>}
    </header>
  );
}

function Acoes({ d, abrir }: { d: DetalheDoCaso; abrir: (f: Formulario) => void }) {
  const solicitar = useSolicitarAnalise();
  const { caso: c, capacidades: pode } = d;
  const semAnalise = d.analise === null || c.analise === 'sem_analise';
  const podeSolicitar = !c.invalidada && (semAnalise || c.novaEvidencia || c.analise === 'erro' || c.analise === 'orcamento_indisponivel');
  return (
    <div className="crm-acoes">
      {pode.revisar && !semAnalise && <button type="button" className="botao botao-secundario" onClick={() => abrir('revisar')}>Revisar análise</button>}
      {pode.contestar && <button type="button" className="botao botao-secundario" onClick={() => abrir('contextualizar')}>Contextualizar</button>}
      {podeSolicitar && (
        <button
          type="button"
          className="botao botao-secundario"
          disabled={solicitar.isPending}
          onClick={() =>
            solicitar.mutate(c.id, {
              onSuccess: (r) => mostrarToast({ tom: 'sucesso', titulo: r.nova ? 'Análise solicitada.' : 'A análise deste registro já existe; nenhuma cobrança nova.' }),
              onError: (e) => mostrarToast({ tom: 'erro', titulo: textoDoErro(e) }),
            })
          }
        >
          {c.novaEvidencia ? 'Analisar nova evidência' : 'Solicitar análise'}
        </button>
      )}
      <Link className="botao botao-secundario" to={`${CRM}/oportunidades?abrir=${encodeURIComponent(d.oportunidade.id)}`}>
        Abrir oportunidade
      </Link>
      {c.conversationId && (
        <Link className="botao botao-secundario" to={`/onboarding/app/inbox/${encodeURIComponent(c.conversationId)}`}>
          Abrir conversa
        </Link>
      )}
    </div>
  );
}

function Diagnostico({ d, config }: { d: DetalheDoCaso; config: ConfigDePerdas }) {
  const c = d.caso;
  const correcao = [...d.revisoes].reverse().find((r) => r.correcoes)?.correcoes?.motivoPrimario;
  const grupo = (g: string | null | undefined) => (g ? (config.motivos.find((m) => m.grupo === g)?.rotulo ?? (g === 'nao_determinado' ? 'Não determinado' : g)) : 'Não determinado');
  const origem = correcao ? 'Revisado pela gestão' : c.deteccao?.por === 'tavix' ? 'Detectado pelo Tavix' : 'Informado no encerramento';
  return (
    <div className="perdas-diagnostico">
      <p>
        <strong>Motivo registrado: </strong>
        {correcao ? grupo(correcao) : (c.motivoDoVendedor?.rotulo ?? 'Não identificado')} <span className="crm-fraco">· {origem}</span>
      </p>
      <Analise d={d} grupo={grupo} />
    </div>
  );
}

function Analise({ d, grupo }: { d: DetalheDoCaso; grupo: (g: string | null | undefined) => string }) {
  const a = d.analise;
  const status = a?.status ?? d.caso.analise;
  if (!a || status === 'sem_analise') return <p>Ainda não há análise para este caso.</p>;
  if (status === 'pendente' || status === 'analisando') {
    return (
      <p role="status">
        {status === 'pendente' ? 'Análise em fila.' : 'Analisando o histórico disponível.'} <span className="crm-fraco">A tela atualiza sozinha quando terminar.</span>
      </p>
    );
  }
  if (status === 'erro') return <p role="status">{`A análise falhou. Tentativas: ${a.tentativas}.`}</p>;
  if (status === 'orcamento_indisponivel') return <p role="status">Orçamento de análises indisponível hoje.</p>;
  const r = a.resultado;
  if (!r) return <p>{rotulo(ANALISE, status)}</p>;
  const c = d.caso;
  const motor = a.provedor === 'deterministico' || !a.provedor ? 'determinístico (Zumra/Tavix)' : a.provedor;
  const porTipo = Object.keys(ACHADO).map((t) => [t, r.findings.filter((f) => f.type === t)] as const).filter(([, fs]) => fs.length > 0);
  return (
    <div className="perdas-resultado">
      <h3>Resumo factual</h3>
      <p>{r.factualSummary}</p>
      {r.coverage && (
        <p className="crm-fraco">
          {`Cobertura: ${r.coverage.status === 'insuficiente' ? 'insuficiente' : 'parcial'}`}
          {r.coverage.fontes.filter((f) => f.situacao === 'lida').map((f) => ` · ${f.tipo} (${f.quantidade})`).join('')}
          {` · motor ${motor}`}
        </p>
      )}
      <div className="perdas-origens">
        <section>
          <h4>{c.deteccao?.por === 'tavix' ? 'Detecção do Tavix' : 'Motivo do vendedor'}</h4>
          {c.deteccao?.por === 'tavix' ? (
            <p>{`${c.deteccao.rotulo ?? ''} · ${c.deteccao.regra ?? ''}`}{c.deteccao.evidencias[0] && <q>{c.deteccao.evidencias[0].trecho}</q>}</p>
          ) : (
            <p>
              {c.motivoDoVendedor?.rotulo ?? 'Não identificado'}
              {c.motivoDoVendedor?.comentario && <span className="crm-fraco">{` — ${c.motivoDoVendedor.comentario}`}</span>}
            </p>
          )}
        </section>
        <section>
          <h4>Declaração do cliente</h4>
          {r.customerDeclaredReason ? (
            <p>
              <q>{r.customerDeclaredReason.trecho}</q>
              <span className="crm-fraco">{` · ${r.customerDeclaredReason.aposAPerda ? 'depois da perda' : 'antes da perda'} · ${r.customerDeclaredReason.evidenceId}`}</span>
            </p>
          ) : (
            <p>Não há declaração do cliente no histórico disponível.</p>
          )}
        </section>
        <section>
          <h4>Leitura da análise</h4>
          <p>
            {grupo(r.primaryReason)}
            {r.secondaryFactors.length > 0 && <span className="crm-fraco">{` · Fatores sobrepostos: ${r.secondaryFactors.map(grupo).join(', ')}`}</span>}
          </p>
        </section>
      </div>
      {r.alertas.length > 0 && (
        <ul className="crm-aviso">
          {r.alertas.map((x) => <li key={x}>{x}</li>)}
        </ul>
      )}
      {porTipo.map(([tipo, fs]) => (
        <section key={tipo}>
          <h4>{ACHADO[tipo]}</h4>
          <ul className="perdas-achados">
            {fs.map((f, i) => (
              <li key={i}>
                <p>{f.statement}</p>
                {f.alternatives.length > 0 && <p className="crm-fraco">{`Alternativas: ${f.alternatives.join('; ')}`}</p>}
                {f.limitations.length > 0 && <p className="crm-fraco">{`Limites: ${f.limitations.join('; ')}`}</p>}
                <p className="crm-fraco">
                  {f.evidenceIds.length > 0 ? `${f.evidenceIds.length} evidência${f.evidenceIds.length === 1 ? '' : 's'} citada${f.evidenceIds.length === 1 ? '' : 's'}` : 'Sem citação'}
                  {f.origem === 'ia' && ' · hipótese do modelo, validada'}
                </p>
              </li>
            ))}
          </ul>
        </section>
      ))}
      {r.improvementActions.length > 0 && (
        <section>
          <h4>Pontos de melhoria (conduta observável)</h4>
          <ul>
            {r.improvementActions.map((x) => (
              <li key={x.acao}>
                <strong>{x.acao}</strong>
                {x.descricao && ` — ${x.descricao}`}
                {x.exemplo && <span className="crm-fraco">{` Exemplo: ${x.exemplo}`}</span>}
                {x.criterioDeConclusao && <span className="crm-fraco">{` Concluído quando: ${x.criterioDeConclusao}`}</span>}
              </li>
            ))}
          </ul>
        </section>
      )}
      <Lista titulo="Fatores externos" itens={r.externalFactors} />
      <Lista titulo="Lacunas" itens={r.coverage?.lacunas ?? []} />
      {r.recoveryAssessment && (
        <section>
          <h4>Possibilidade de retomada</h4>
          <p>{rotulo(RECOMENDACAO, r.recoveryAssessment.recommendation)}</p>
          <Lista titulo="Impedimentos" itens={r.recoveryAssessment.impedimentos} />
          <Lista titulo="Condições a verificar" itens={r.recoveryAssessment.conditionsToVerify} />
        </section>
      )}
      {r.timeline.length > 0 && (
        <section>
          <h4>Linha do tempo</h4>
          <ol className="perdas-linha-do-tempo">
            {r.timeline.map((t, i) => (
              <li key={i}>
                <span className="crm-fraco">{data(t.quando)}</span> {t.descricao}
              </li>
            ))}
          </ol>
        </section>
      )}
    </div>
  );
}

function Lista({ titulo, itens }: { titulo: string; itens: readonly string[] }) {
  if (itens.length === 0) return null;
  return (
    <section>
      <h4>{titulo}</h4>
      <ul>
        {itens.map((x) => <li key={x}>{x}</li>)}
      </ul>
    </section>
  );
}

const EVIDENCIA: Record<string, string> = {
  mensagem_cliente: 'Mensagem do cliente', mensagem_equipe: 'Mensagem da equipe', atividade: 'Atividade', nota_interna: 'Nota interna', historico_oportunidade: 'Histórico da oportunidade',
};

function Evidencias({ id }: { id: string }) {
  const ev = useEvidencias(id);
  if (ev.isPending) return <div className="perdas-esqueleto" role="status" aria-busy="true" aria-label="Carregando as evidências"><span /></div>;
  if (ev.isError) return <p role="alert">{textoDoErro(ev.error)}</p>;
  if (ev.data.itens.length === 0) return <p>Nenhuma evidência citada.</p>;
  return (
    <ul className="perdas-achados">
      {ev.data.itens.map((e) => (
        <li key={e.id}>
          <p><strong>{rotulo(EVIDENCIA, e.tipo)}</strong>{e.trecho && <> · <q>{e.trecho}</q></>}</p>
          <p className="crm-fraco">{e.disponivel ? `verificada em ${data(e.verificadaEm)}` : 'Fonte indisponível ou removida — não pode ser citada como verificável.'}</p>
        </li>
      ))}
    </ul>
  );
}

const DECISAO: Record<string, string> = { confirmar: 'Diagnóstico confirmado', corrigir: 'Motivo corrigido', rejeitar: 'Análise rejeitada' };

function Historico({ d }: { d: DetalheDoCaso }) {
  return (
    <div className="perdas-historico">
      <section>
        <h4>Revisões e contextualizações</h4>
        {d.revisoes.length === 0 ? (
          <p>Sem revisão humana até agora.</p>
        ) : (
          <ul>
            {d.revisoes.map((r, i) => (
              <li key={i}>
                {r.tipo === 'contestacao' ? 'Contexto do vendedor' : (r.decisao && DECISAO[r.decisao]) || 'Nova análise pedida'}
                {` · versão ${r.revisao} · ${r.autor?.nome ?? ''} · ${data(r.em)}`}
                {r.naturezaDaFonte && ` · ${rotulo(FONTE, r.naturezaDaFonte)}`}
              </li>
            ))}
          </ul>
        )}
      </section>
      <section>
        <h4>Ciclos e retificações</h4>
        <ul>
          {d.ciclos.map((c) => (
            <li key={c.id}>
              {`Ciclo ${c.ciclo} · ${data(c.ocorridaEm)} · ${textoDoValor(c.valor, c.moeda)}`}
              {c.invalidada && ` · invalidado${c.motivoDaInvalidacao ? `: ${c.motivoDaInvalidacao}` : ''}`}
              {c.id === d.caso.id && ' · este registro'}
            </li>
          ))}
        </ul>
      </section>
      <section>
        <h4>Versões da análise</h4>
        <ul>
          {d.versoes.map((v) => (
            <li key={v.versaoDeEntrada}>{`v${v.versaoDeEntrada} · ${rotulo(ANALISE, v.status)} · ${v.origem ?? ''} · ${data(v.criadaEm)}`}</li>
          ))}
        </ul>
      </section>
    </div>
  );
}
