// Tab "Agentes": the summary, the table with its filters and selection mode, and the starter templates.
import { useState } from 'react';
import { Link } from 'react-router';
import { ExclusaoEmMassa } from '../ui/exclusao-em-massa/ExclusaoEmMassa';
import { mostrarToast } from '../ui/toasts';
import { useAgentes, useExcluirAgente, type Agent, type StatusDoAgente } from './api';
import { caminhoDaConfiguracao, casaComBusca, data, execucoesDe, modelosIniciais, palavraDoStatus, plural, primeiraMaiuscula } from './regras';
import { Estado } from './Estado';
import { Robo } from './Robo';
import { useAlternarStatusDoAgente } from './use-alternar-status-do-agente';

const FILTROS: { valor: StatusDoAgente | 'todos'; rotulo: string }[] = [
  { valor: 'todos', rotulo: 'Todos os status' },
  { valor: 'active', rotulo: 'Ativos' },
  { valor: 'draft', rotulo: 'Rascunhos' },
  { valor: 'paused', rotulo: 'Pausados' },
];

// The filter by words: a status the platform does not name counts as a draft, as the screen shows it.
const statusVisto = (a: Agent): StatusDoAgente => (a.status === 'active' || a.status === 'paused' ? a.status : 'draft');

export function AbaAgentes() {
  const consulta = useAgentes();
  const agentes = consulta.data;
  const [busca, setBusca] = useState('');
  const [status, setStatus] = useState<StatusDoAgente | 'todos'>('todos');
  const [selecionando, setSelecionando] = useState(false);
  const [marcados, setMarcados] = useState<ReadonlySet<string>>(new Set());
  const [excluindo, setExcluindo] = useState<string[] | null>(null);
  const [resultado, setResultado] = useState<string | null>(null);

  const filtrando = busca.trim() !== '' || status !== 'todos';
  const filtrados = (agentes ?? []).filter((a) => casaComBusca(a, busca) && (status === 'todos' || statusVisto(a) === status));
  const todosMarcados = filtrados.length > 0 && filtrados.every((a) => marcados.has(a.id));

  const marcar = (id: string, sim: boolean) =>
    setMarcados((atual) => {
      const novo = new Set(atual);
      if (sim) novo.add(id);
      else novo.delete(id);
      return novo;
    });
  const sairDaSelecao = () => {
    setSelecionando(false);
    setMarcados(new Set());
  };

  return (
    <>
      <Resumo agentes={agentes} />
      <section className="agentes-secao" aria-labelledby="seus-agentes">
        <div className="agentes-secao-topo">
          <div>
            <h2 id="seus-agentes">Seus agentes</h2>
            {agentes && (
              <p className="agentes-contagem">
                {plural(agentes.length, 'agente', 'agentes')}
                {filtrando && ` · ${filtrados.length} no filtro`}
              </p>
            )}
          </div>
          <div className="agentes-filtros">
            <label className="agentes-busca">
              <span className="sr-only">Buscar por nome ou setor</span>
              <input className="entrada" type="search" placeholder="Buscar por nome ou setor" value={busca} onChange={(e) => setBusca(e.target.value)} />
            </label>
            <label>
              <span className="sr-only">Status</span>
              <select className="entrada" value={status} onChange={(e) => setStatus(e.target.value as StatusDoAgente | 'todos')}>
                {FILTROS.map((f) => (
                  <option key={f.valor} value={f.valor}>
                    {f.rotulo}
                  </option>
                ))}
              </select>
            </label>
            {selecionando ? (
              <>
                <button type="button" className="botao botao-perigo" disabled={marcados.size === 0} onClick={() => setExcluindo([...marcados])}>
                  Excluir selecionados
                </button>
                <button type="button" className="botao botao-secundario" onClick={sairDaSelecao}>
                  Sair
                </button>
              </>
            ) : (
              agentes && agentes.length > 0 && (
                <button type="button" className="botao botao-secundario" onClick={() => { setSelecionando(true); setResultado(null); }}>
                  Selecionar vários
                </button>
              )
            )}
          </div>
        </div>
        {resultado && (
          <p role="status" className="mensagem mensagem-sucesso">
            {resultado}
          </p>
        )}
        {consulta.isError ? (
          <Estado titulo="Não foi possível carregar os agentes." texto="Isto é falha ao consultar — não quer dizer que não existam agentes." alerta>
            <button type="button" className="botao botao-secundario" onClick={() => void consulta.refetch()}>
              Tentar novamente
            </button>
          </Estado>
        ) : consulta.isPending ? (
          <p role="status" className="agentes-carregando">
            <span className="girando" aria-hidden="true" /> Carregando agentes…
          </p>
        ) : agentes?.length === 0 ? (
          <Estado titulo="Nenhum agente cadastrado" texto="Crie um agente ou escolha um modelo para começar." />
        ) : filtrados.length === 0 ? (
          <Estado titulo="Nenhum agente com esse critério" texto="Os agentes cadastrados continuam lá — só não casam com a busca ou o status.">
            <button type="button" className="botao botao-secundario" onClick={() => { setBusca(''); setStatus('todos'); }}>
              Limpar filtros
            </button>
          </Estado>
        ) : (
          <Tabela
            agentes={filtrados}
            selecionando={selecionando}
            marcados={marcados}
            marcar={marcar}
            todosMarcados={todosMarcados}
            marcarTodos={(sim) => setMarcados(sim ? new Set(filtrados.map((a) => a.id)) : new Set())}
          />
        )}
      </section>
      <ModelosIniciais />
      {excluindo && (
        <ExclusaoEmMassa
          recurso="agentes"
          ids={excluindo}
          aoFechar={(feita) => {
            setExcluindo(null);
            if (feita && feita.excluidos > 0) {
              setResultado(`${feita.excluidos} ${feita.excluidos === 1 ? 'agente excluído' : 'agentes excluídos'}.`);
              sairDaSelecao();
            }
          }}
        />
      )}
    </>
  );
}

function Resumo({ agentes }: { agentes: Agent[] | undefined }) {
  const contar = (f: (a: Agent) => number) => (agentes ? String(agentes.reduce((soma, a) => soma + f(a), 0)) : '—');
  const figuras = [
    ['Total', contar(() => 1)],
    ['Ativos', contar((a) => Number(statusVisto(a) === 'active'))],
    ['Rascunhos', contar((a) => Number(statusVisto(a) === 'draft'))],
    ['Pausados', contar((a) => Number(statusVisto(a) === 'paused'))],
    ['Execuções', contar(execucoesDe)],
  ] as const;
  return (
    <section aria-label="Resumo" className="agentes-resumo-secao">
      <dl className="agentes-resumo">
        {figuras.map(([rotulo, valor]) => (
          <div key={rotulo} className="cartao agentes-figura">
            <dt>{rotulo}</dt>
            <dd>{valor}</dd>
          </div>
        ))}
      </dl>
      <p className="agentes-nota">Execuções conta o total acumulado de cada agente, não um período.</p>
    </section>
  );
}

interface PropsDaTabela {
  agentes: Agent[];
  selecionando: boolean;
  marcados: ReadonlySet<string>;
  marcar: (id: string, sim: boolean) => void;
  todosMarcados: boolean;
  marcarTodos: (sim: boolean) => void;
}

function Tabela({ agentes, selecionando, marcados, marcar, todosMarcados, marcarTodos }: PropsDaTabela) {
  const { alternar, ocupadoId, dialogo } = useAlternarStatusDoAgente();
  const excluir = useExcluirAgente();
  const falhaDoStatus = () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível alterar o status.' });
  return (
    <div className="agentes-tabela-rolagem">
      <table className="agentes-tabela">
        <thead>
          <tr>
            {selecionando && (
              <th scope="col">
                <input type="checkbox" aria-label="Selecionar todos" checked={todosMarcados} onChange={(e) => marcarTodos(e.target.checked)} />
              </th>
            )}
            <th scope="col">Agente</th>
            <th scope="col">Função</th>
            <th scope="col">Setor</th>
            <th scope="col">Status</th>
            <th scope="col">Última atualização</th>
            <th scope="col">Ações</th>
          </tr>
        </thead>
        <tbody>
          {agentes.map((a) => {
            const ocupado = ocupadoId === a.id;
            const ativo = a.status === 'active';
            return (
              <tr key={a.id}>
                {selecionando && (
                  <td>
                    <input type="checkbox" aria-label={`Selecionar ${a.name}`} checked={marcados.has(a.id)} onChange={(e) => marcar(a.id, e.target.checked)} />
                  </td>
                )}
                <td>
                  <Link to={caminhoDaConfiguracao(a.id)} className="agentes-nome">
                    <Robo agente={a} tamanho={32} />
                    <span>{a.name}</span>
                  </Link>
                </td>
                <td>{primeiraMaiuscula(a.functionRole)}</td>
                <td>{primeiraMaiuscula(a.sector)}</td>
                <td>
                  <span className={`chip agentes-status-${ativo ? 'ativo' : a.status === 'paused' ? 'pausado' : 'rascunho'}`}>
                    {ocupado ? 'Salvando…' : palavraDoStatus(a.status)}
                  </span>
                </td>
                <td>{data(a.updatedAt)}</td>
                <td>
                  <div className="agentes-acoes">
                    <Link to={caminhoDaConfiguracao(a.id)} className="botao botao-texto botao-pequeno">
                      Configurar
                    </Link>
                    {a.status !== 'draft' && !ocupado && (
                      <button
                        type="button"
                        className="botao botao-texto botao-pequeno"
                        aria-label={`${ativo ? 'Pausar' : 'Ativar'} ${a.name}`}
                        onClick={() =>
                          alternar(a, ativo ? 'deactivate' : 'activate', {
                            aoConcluir: () => mostrarToast({ tom: 'sucesso', titulo: ativo ? 'Agente pausado.' : 'Agente ativado.' }),
                            aoFalhar: falhaDoStatus,
                          })
                        }
                      >
                        {ativo ? 'Pausar' : 'Ativar'}
                      </button>
                    )}
                    <button
                      type="button"
                      className="botao botao-texto botao-pequeno agentes-perigo"
                      aria-label={`Excluir ${a.name}`}
                      disabled={excluir.isPending && excluir.variables === a.id}
                      onClick={() =>
                        excluir.mutate(a.id, {
                          onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Agente removido.' }),
                          onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível remover.' }),
                        })
                      }
                    >
                      Excluir
                    </button>
                  </div>
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      {dialogo}
    </div>
  );
}

function ModelosIniciais() {
  return (
    <section id="modelos-iniciais" className="agentes-secao" aria-labelledby="titulo-modelos">
      <h2 id="titulo-modelos">Modelos iniciais</h2>
      <p className="agentes-nota">Configurações sugeridas para personalizar.</p>
      <ul className="agentes-modelos">
        {modelosIniciais.map((m) => (
          <li key={m.chave} className="cartao agentes-modelo">
            <h3>{m.titulo}</h3>
            <p>{m.descricao}</p>
            <Link to={`/onboarding/app/agentes/novo?modelo=${m.chave}`} className="botao botao-secundario botao-pequeno" aria-label={`Usar modelo ${m.titulo}`}>
              Usar modelo
            </Link>
          </li>
        ))}
      </ul>
    </section>
  );
}
