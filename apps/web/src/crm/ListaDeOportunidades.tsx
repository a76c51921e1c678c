import { useDeferredValue, useId, useState } from 'react';
import { Tab, TabList, TabPanel, Tabs } from 'react-aria-components';
import { useSearchParams } from 'react-router';
import { Campo } from '../ui/Campo';
import { useExportar, useOportunidades, usePessoas, type FiltroDaLista, type Ordem } from './api';
import { BarraDeViews } from './BarraDeViews';
import { useCrm } from './contexto';
import { formatarDinheiro, lerCentavos } from './dinheiro';
import { ORIGENS, STATUS, type CrmWorkspace, type ResumoDaOportunidade, type StatusDaOportunidade, type ViewSalva } from './esquemas';
import { DialogoDaOportunidade } from './DialogoDaOportunidade';
import { Gaveta } from './Gaveta';
import { ImportarOportunidades } from './ImportarOportunidades';
import { textoDoPrazo } from './prazos';
import { corDaEtapa, escopoTotal, pode, plural, textoDoErro } from './regras';

const ABAS: [StatusDaOportunidade, string][] = [
  ['open', 'Abertas'], ['on_hold', 'Pausadas'], ['won', 'Ganhas'], ['lost', 'Perdidas'], ['archived', 'Arquivadas'],
];
const ORDENS: [Ordem, string][] = [['recente', 'Mais recentes'], ['valor', 'Maior valor'], ['fechamento', 'Fechamento'], ['nome', 'Nome']];

/** The filters as typed; amounts stay text until they read as money. */
interface Filtros {
  pipelineId: string;
  ordem: Ordem;
  ownerUserId: string;
  stageId: string;
  valorMin: string;
  valorMax: string;
  semAtividade: boolean;
  origem: string;
}
const SEM_FILTROS: Filtros = { pipelineId: '', ordem: 'recente', ownerUserId: '', stageId: '', valorMin: '', valorMax: '', semAtividade: false, origem: '' };

const statusDe = (v: string | null): StatusDaOportunidade => (ABAS.some(([s]) => s === v) ? (v as StatusDaOportunidade) : 'open');
const diasDe = (v: string | null) => (v && /^\d{1,4}$/.test(v) && Number(v) > 0 ? Number(v) : undefined);

/** A saved view's filter back into the screen's fields; anything unreadable is left out. */
function filtrosDaView(f: Record<string, unknown>): Filtros {
  const t = (k: string) => (typeof f[k] === 'string' ? (f[k] as string) : '');
  return {
    pipelineId: t('pipelineId'),
    ordem: ORDENS.some(([o]) => o === f.ordem) ? (f.ordem as Ordem) : 'recente',
    ownerUserId: t('ownerUserId'),
    stageId: t('stageId'),
    valorMin: t('valorMin'),
    valorMax: t('valorMax'),
    semAtividade: f.semAtividade === true,
    origem: t('origem'),
  };
}

/** "Oportunidades": the deals of one status, searched, filtered, sorted, with the drawer under `abrir`. */
export default function ListaDeOportunidades() {
  const ws = useCrm();
  const [busca, definirBusca] = useSearchParams();
  const status = statusDe(busca.get('status'));
  const semInteracaoDias = diasDe(busca.get('semInteracaoDias'));
  const abrir = busca.get('abrir');
  const [termo, definirTermo] = useState('');
  const [filtros, definirFiltros] = useState<Filtros>(SEM_FILTROS);
  const [view, definirView] = useState<string | null>(null);
  const [avancados, definirAvancados] = useState(false);
  const [criando, definirCriando] = useState(false);
  const podeCriar = pode(ws.capacidades, 'opportunity.create');
  const exportar = useExportar();
  const id = useId();

  const mudarBusca = (muda: (b: URLSearchParams) => void) =>
    definirBusca((atual) => {
      const nova = new URLSearchParams(atual);
      muda(nova);
      return nova;
    });
  const mudar = (parte: Partial<Filtros>) => definirFiltros((f) => ({ ...f, ...parte }));

  const valorMin = lerCentavos(filtros.valorMin);
  const valorMax = lerCentavos(filtros.valorMax);
  const filtro: FiltroDaLista = {
    status,
    ordem: filtros.ordem,
    ...(termo.trim() ? { termo: termo.trim() } : {}),
    ...(filtros.pipelineId ? { pipelineId: filtros.pipelineId } : {}),
    ...(filtros.ownerUserId && escopoTotal(ws.capacidades) ? { ownerUserId: filtros.ownerUserId } : {}),
    ...(filtros.stageId ? { stageId: filtros.stageId } : {}),
    ...(typeof valorMin === 'number' ? { valorMinCentavos: valorMin } : {}),
    ...(typeof valorMax === 'number' ? { valorMaxCentavos: valorMax } : {}),
    ...(semInteracaoDias ? { semInteracaoDias } : {}),
    ...(filtros.semAtividade ? { semAtividade: true } : {}),
    ...(filtros.origem ? { origem: filtros.origem } : {}),
  };

  const aplicarView = (v: ViewSalva | null) => {
    definirView(v?.id ?? null);
    const f = v ? filtrosDaView(v.filter) : SEM_FILTROS;
    definirFiltros(f);
    mudarBusca((b) => {
      b.set('status', v ? statusDe(typeof v.filter.status === 'string' ? v.filter.status : null) : 'open');
      const dias = v && typeof v.filter.semInteracaoDias === 'number' ? v.filter.semInteracaoDias : undefined;
      if (dias) b.set('semInteracaoDias', String(dias));
      else b.delete('semInteracaoDias');
    });
  };

  return (
    <>
      <div className="crm-lista-topo">
        <input
          type="search"
          className="entrada crm-busca"
          aria-label="Buscar oportunidades"
          placeholder="Oportunidade, cliente ou empresa…"
          value={termo}
          onChange={(e) => definirTermo(e.target.value)}
        />
        {ws.pipelines.length > 1 && (
          <select className="entrada" aria-label="Pipeline" value={filtros.pipelineId} onChange={(e) => mudar({ pipelineId: e.target.value, stageId: '' })}>
            <option value="">Todos os pipelines</option>
            {ws.pipelines.map((p) => (
              <option key={p.id} value={p.id}>
                {p.name}
              </option>
            ))}
          </select>
        )}
        <select className="entrada" aria-label="Ordenar por" value={filtros.ordem} onChange={(e) => mudar({ ordem: e.target.value as Ordem })}>
          {ORDENS.map(([o, rotulo]) => (
            <option key={o} value={o}>
              {rotulo}
            </option>
          ))}
        </select>
        <button type="button" className="botao botao-secundario" aria-expanded={avancados} aria-controls={`${id}-filtros`} onClick={() => definirAvancados((a) => !a)}>
          Filtros
        </button>
        {podeCriar && (
          <button type="button" className="botao botao-primario" onClick={() => definirCriando(true)}>
            Nova oportunidade
          </button>
        )}
        {podeCriar && <ImportarOportunidades />}
        {pode(ws.capacidades, 'export') && (
          <button
            type="button"
            className="botao botao-secundario"
            disabled={exportar.isPending}
            onClick={() => exportar.mutate({ status, pipelineId: filtro.pipelineId, termo: filtro.termo })}
          >
            Exportar CSV
          </button>
        )}
      </div>
      {avancados && (
        <FiltrosAvancados
          id={`${id}-filtros`}
          ws={ws}
          filtros={filtros}
          mudar={mudar}
          semInteracaoDias={semInteracaoDias}
          mudarDias={(d) => mudarBusca((b) => (d ? b.set('semInteracaoDias', String(d)) : b.delete('semInteracaoDias')))}
          erroMin={valorMin === undefined}
          erroMax={valorMax === undefined}
        />
      )}
      <BarraDeViews
        entidade="opportunities"
        ativa={view}
        aoAplicar={aplicarView}
        filtroAtual={{ ...filtros, status, ...(semInteracaoDias ? { semInteracaoDias } : {}) }}
      />
      <Tabs selectedKey={status} onSelectionChange={(k) => mudarBusca((b) => b.set('status', String(k)))}>
        <TabList aria-label="Status" className="abas">
          {ABAS.map(([s, rotulo]) => (
            <Tab key={s} id={s} className="aba">
              {rotulo}
            </Tab>
          ))}
        </TabList>
        {ABAS.map(([s]) => (
          <TabPanel key={s} id={s} className="crm-painel">
            <Tabela filtro={filtro} aoAbrir={(o) => mudarBusca((b) => b.set('abrir', o))} aoCriar={podeCriar ? () => definirCriando(true) : undefined} />
          </TabPanel>
        ))}
      </Tabs>
      {criando && <DialogoDaOportunidade aoFechar={() => definirCriando(false)} aoCriar={(o) => mudarBusca((b) => b.set('abrir', o.id))} />}
      {abrir && <Gaveta id={abrir} aoFechar={() => mudarBusca((b) => b.delete('abrir'))} />}
    </>
  );
}

interface PropsDosFiltros {
  id: string;
  ws: CrmWorkspace;
  filtros: Filtros;
  mudar: (f: Partial<Filtros>) => void;
  semInteracaoDias: number | undefined;
  mudarDias: (d: number | undefined) => void;
  erroMin: boolean;
  erroMax: boolean;
}

function FiltrosAvancados({ id, ws, filtros, mudar, semInteracaoDias, mudarDias, erroMin, erroMax }: PropsDosFiltros) {
  const tudo = escopoTotal(ws.capacidades);
  const pessoas = usePessoas(tudo);
  const varios = ws.pipelines.length > 1;
  const etapas = ws.pipelines
    .filter((p) => !filtros.pipelineId || p.id === filtros.pipelineId)
    .flatMap((p) => p.stages.filter((e) => e.kind === 'open').map((e) => ({ id: e.id, nome: varios ? `${p.name} · ${e.name}` : e.name })));
  return (
    <fieldset id={id} className="crm-filtros">
      <legend className="sr-only">Filtros avançados</legend>
      {tudo && (
        <label className="campo">
          <span className="rotulo">Responsável</span>
          <select className="entrada" value={filtros.ownerUserId} onChange={(e) => mudar({ ownerUserId: e.target.value })}>
            <option value="">Todos</option>
            {(pessoas.data ?? []).map((p) => (
              <option key={p.id} value={p.id}>
                {p.name}
              </option>
            ))}
          </select>
        </label>
      )}
      <label className="campo">
        <span className="rotulo">Etapa</span>
        <select className="entrada" value={filtros.stageId} onChange={(e) => mudar({ stageId: e.target.value })}>
          <option value="">Todas</option>
          {etapas.map((e) => (
            <option key={e.id} value={e.id}>
              {e.nome}
            </option>
          ))}
        </select>
      </label>
      <Campo id={`${id}-min`} rotulo="Valor mínimo" inputMode="decimal" value={filtros.valorMin} erro={erroMin && 'Valor inválido'} onChange={(e) => mudar({ valorMin: e.target.value })} />
      <Campo id={`${id}-max`} rotulo="Valor máximo" inputMode="decimal" value={filtros.valorMax} erro={erroMax && 'Valor inválido'} onChange={(e) => mudar({ valorMax: e.target.value })} />
      <Campo
        id={`${id}-dias`}
        rotulo="Sem interação há"
        dica="dias"
        inputMode="numeric"
        value={semInteracaoDias ?? ''}
        onChange={(e) => mudarDias(diasDe(e.target.value))}
      />
      <label className="crm-interruptor">
        <input type="checkbox" checked={filtros.semAtividade} onChange={(e) => mudar({ semAtividade: e.target.checked })} />
        Sem atividade
      </label>
      <label className="campo">
        <span className="rotulo">Origem</span>
        <select className="entrada" value={filtros.origem} onChange={(e) => mudar({ origem: e.target.value })}>
          <option value="">Todas</option>
          {Object.entries(ORIGENS).map(([k, rotulo]) => (
            <option key={k} value={k}>
              {rotulo}
            </option>
          ))}
        </select>
      </label>
    </fieldset>
  );
}

function Tabela({ filtro, aoAbrir, aoCriar }: { filtro: FiltroDaLista; aoAbrir: (id: string) => void; aoCriar?: () => void }) {
  const ws = useCrm();
  const lista = useOportunidades(useDeferredValue(filtro));
  const [agora] = useState(() => Date.now());
  if (lista.isPending) return <div className="crm-esqueleto" role="status" aria-busy="true" aria-label="Carregando as oportunidades" />;
  if (lista.isError && !lista.data) {
    return (
      <div className="crm-estado" role="alert">
        <p>{textoDoErro(lista.error, 'Não foi possível carregar as oportunidades.')}</p>
        <button type="button" className="botao botao-primario" onClick={() => void lista.refetch()}>
          Tentar de novo
        </button>
      </div>
    );
  }
  const { itens, total, valorTotal } = lista.data;
  if (itens.length === 0) return <Vazio filtro={filtro} aoCriar={aoCriar} />;
  const cor = (o: ResumoDaOportunidade) => {
    const abertas = ws.pipelines.find((p) => p.id === o.pipelineId)?.stages.filter((e) => e.kind === 'open') ?? [];
    const i = abertas.findIndex((e) => e.id === o.stageId);
    return corDaEtapa({ name: o.stage_?.name ?? '', kind: 'open' }, i >= 0 ? i : null);
  };
  return (
    <>
      <div className="crm-tabela-rolagem" aria-busy={lista.isFetching || undefined}>
        <table className="crm-tabela crm-tabela-lista">
          <thead>
            <tr>
              <th scope="col">Oportunidade</th>
              <th scope="col">Etapa</th>
              <th scope="col">Valor</th>
              <th scope="col">Prob.</th>
              <th scope="col">Responsável</th>
              <th scope="col">Na etapa</th>
              <th scope="col">Próxima atividade</th>
              <th scope="col">Fechamento</th>
            </tr>
          </thead>
          <tbody>
            {itens.map((o) => (
              <tr key={o.id}>
                <td>
                  <button type="button" className="crm-cartao-nome" onClick={() => aoAbrir(o.id)}>
                    {o.name}
                  </button>
                  <span className="crm-fraco crm-bloco">
                    {[o.customer?.name, o.organization?.tradeName || o.organization?.legalName].filter(Boolean).join(' · ') || 'Cliente'}
                  </span>
                </td>
                <td>
                  {o.status === 'open' ? (
                    <span className="crm-etapa">
                      <span className="crm-cor" style={{ background: cor(o) }} aria-hidden="true" />
                      {o.stage_?.name ?? '—'}
                    </span>
                  ) : (
                    <span className="chip">{STATUS[o.status]}</span>
                  )}
                  {o.atrasada && <span className="chip chip-perigo crm-margem">Atrasada</span>}
                </td>
                <td>{o.valor ? formatarDinheiro(o.valor) : '—'}</td>
                <td>{o.probability === null ? '—' : `${Math.round(o.probability * 100)}%`}</td>
                <td>{o.owner?.name ?? '—'}</td>
                <td>{o.diasNaEtapa}d</td>
                <td>{o.proximaAtividade ? `${o.proximaAtividade.title} · ${textoDoPrazo(o.proximaAtividade.dueAt, agora)}` : 'sem atividade'}</td>
                <td>{o.expectedCloseDate ? o.expectedCloseDate.slice(0, 10).split('-').reverse().join('/') : '—'}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <p className="crm-rodape">
        {plural(total, 'oportunidade', 'oportunidades')} · {formatarDinheiro(valorTotal)}
        {total > itens.length && ' · mostrando as primeiras 60'}
      </p>
    </>
  );
}

function Vazio({ filtro, aoCriar }: { filtro: FiltroDaLista; aoCriar?: () => void }) {
  if (filtro.termo) return <p className="crm-vazio-titulo crm-vazio">Nada com "{filtro.termo}".</p>;
  if (filtro.status !== 'open') return <p className="crm-vazio-titulo crm-vazio">Nenhuma oportunidade neste status.</p>;
  return (
    <section className="crm-vazio">
      <p className="crm-vazio-titulo">Nenhuma oportunidade ainda.</p>
      <p>Crie sua primeira oportunidade ou deixe o Zumra identificar oportunidades em suas conversas.</p>
      {aoCriar && (
        <button type="button" className="botao botao-primario" onClick={aoCriar}>
          Nova oportunidade
        </button>
      )}
    </section>
  );
}
