// The CRM's people, by view, with the columns this device keeps.
import { useEffect, useState } from 'react';
import { Button, Dialog, DialogTrigger, Popover } from 'react-aria-components';
import { Link, useNavigate, useSearchParams } from 'react-router';
import { BarraDeViews } from '../crm/BarraDeViews';
import { useConfiguracoesDoCrm } from '../crm/api';
import { useCrm } from '../crm/contexto';
import { formatarDinheiro } from '../crm/dinheiro';
import { textoDoPrazo } from '../crm/prazos';
import { escopoTotal, textoDoErro } from '../crm/regras';
import { usePreferencia } from '../lib/usePreferencia';
import { ultimoContatoDe, usePessoasDoCrm, VISOES_DO_CRM, type FiltroDoCrm, type PessoaDoCrm, type SituacaoNoCrm, type VisaoDoCrm } from './api';
import { CHAVE_DAS_COLUNAS, COLUNAS, lerColunas, textoDaUltimaInteracao, type Coluna } from './colunas';
import { caminhoDoPublico, filtrosDaView, visaoDe } from './filtroDePessoas';
import { FotoDoCliente } from './Pecas';
import { useRelogioDaPagina } from './relogio';
import { rotuloDaSituacao, rotuloDoCanal, SITUACOES_NO_CRM } from './textos';

export function PessoasDoCrm() {
  const ws = useCrm();
  const [busca] = useSearchParams();
  const navegar = useNavigate();
  const agora = useRelogioDaPagina();
  const [visao, definirVisao] = useState<VisaoDoCrm>(() => visaoDe(busca.get('visao')));
  const [digitado, definirDigitado] = useState('');
  const [termo, definirTermo] = useState('');
  const [avancados, definirAvancados] = useState<{ ownerUserId?: string; crmStatus?: SituacaoNoCrm }>({});
  const [view, definirView] = useState<string | null>(null);
  const [guardadas, gravarColunas] = usePreferencia(CHAVE_DAS_COLUNAS);
  const colunas = lerColunas(guardadas);
  const tudo = escopoTotal(ws.capacidades);
  const configuracoes = useConfiguracoesDoCrm();

  useEffect(() => {
    const t = setTimeout(() => definirTermo(digitado), 300);
    return () => clearTimeout(t);
  }, [digitado]);

  const filtro: FiltroDoCrm = { visao, ...(termo.trim() ? { termo } : {}), ...avancados };
  const { data, isPending, isError, error, refetch } = usePessoasDoCrm(filtro);
  const nAvancados = Object.values(avancados).filter(Boolean).length;
  const mostra = (c: Coluna) => colunas.includes(c);
  const alternar = (c: Coluna) => gravarColunas(JSON.stringify(mostra(c) ? colunas.filter((k) => k !== c) : [...colunas, c]));
  const publico = caminhoDoPublico({ visao, ...avancados }, configuracoes.data?.inactivityDays ?? null);
  // Choosing by hand leaves the applied view.
  const escolherVisao = (v: VisaoDoCrm) => (definirVisao(v), definirView(null));
  const escolherAvancados = (a: typeof avancados) => (definirAvancados(a), definirView(null));

  return (
    <div className="pessoas-do-crm">
      <div className="clientes-topo">
        <span />
        <span className="dados-botoes">
          {publico && (
            <Link className="botao botao-secundario" to={publico}>
              Usar como público de campanha
            </Link>
          )}
          <Link className="botao botao-primario" to="/onboarding/app/clientes?acao=novo">
            Novo contato
          </Link>
        </span>
      </div>
      <div className="clientes-filtros">
        <input className="entrada clientes-busca" aria-label="Buscar pessoas" placeholder="Buscar por nome, e-mail ou telefone" value={digitado} onChange={(e) => definirDigitado(e.target.value)} />
        <FiltrosAvancados valor={avancados} pessoas={tudo ? (configuracoes.data?.especialistas ?? []) : null} aoAplicar={escolherAvancados} rotulo={`Filtros avançados${nAvancados ? ` · ${nAvancados}` : ''}`} />
        <DialogTrigger>
          <Button className="botao botao-secundario botao-pequeno">Colunas</Button>
          <Popover className="clientes-menu" placement="bottom end">
            <Dialog className="escolha-de-etiqueta" aria-label="Colunas visíveis">
              <fieldset className="dados-opcoes">
                <legend>Colunas visíveis</legend>
                {COLUNAS.map(([k, rotulo]) => (
                  <label key={k}>
                    <input type="checkbox" checked={mostra(k)} disabled={k === 'cliente'} onChange={() => alternar(k)} /> {rotulo}
                  </label>
                ))}
              </fieldset>
            </Dialog>
          </Popover>
        </DialogTrigger>
      </div>
      <div className="clientes-chips" role="group" aria-label="Visões">
        {VISOES_DO_CRM.map(([k, rotulo]) => (
          <button key={k} type="button" className="chip-filtro" aria-pressed={visao === k} onClick={() => escolherVisao(k)}>
            {rotulo} {data?.contagens[k] ?? ''}
          </button>
        ))}
      </div>
      <BarraDeViews
        entidade="customers"
        ativa={view}
        filtroAtual={{ visao, ...avancados }}
        aoAplicar={(v) => {
          const f = filtrosDaView(v?.filter ?? {});
          definirView(v?.id ?? null);
          definirVisao(f.visao);
          definirAvancados({ ...(tudo && f.ownerUserId ? { ownerUserId: f.ownerUserId } : {}), ...(f.crmStatus ? { crmStatus: f.crmStatus } : {}) });
        }}
      />
      {isPending ? (
        <p className="clientes-estado" role="status">
          Carregando clientes…
        </p>
      ) : isError && !data ? (
        <div className="clientes-estado" role="alert">
          <p>{textoDoErro(error)}</p>
          <button type="button" className="botao botao-primario" onClick={() => void refetch()}>
            Tentar novamente
          </button>
        </div>
      ) : !data.itens.length ? (
        <div className="clientes-estado">
          {termo.trim() ? (
            <p>Nada com “{termo.trim()}”.</p>
          ) : visao === 'todos' ? (
            <>
              <h3>Nenhum cliente ainda.</h3>
              <p>Cadastre um contato ou importe uma planilha em Atendimento › Clientes.</p>
            </>
          ) : (
            <p>Nenhum cliente nesta visão.</p>
          )}
        </div>
      ) : (
        <div className="clientes-lista pessoas-tabela-rolagem">
          <table className="pessoas-tabela">
            <thead>
              <tr>
                {COLUNAS.filter(([k]) => mostra(k)).map(([k, , cabecalho]) => (
                  <th key={k} scope="col">
                    {cabecalho}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {data.itens.map((p) => (
                <Linha key={p.id} pessoa={p} mostra={mostra} agora={agora} aoAbrir={() => navegar(`/onboarding/app/clientes/${encodeURIComponent(p.id)}`)} />
              ))}
            </tbody>
          </table>
          <div className="clientes-rodape">
            <span>
              Mostrando {data.itens.length} de {data.total} {data.total === 1 ? 'pessoa' : 'pessoas'}
              {data.total !== data.totalSemFiltro && ` · ${data.totalSemFiltro} na base`}
            </span>
            {data.proximoCursor && <span>As 40 primeiras desta visão.</span>}
          </div>
        </div>
      )}
    </div>
  );
}

function Linha({ pessoa: p, mostra, agora, aoAbrir }: { pessoa: PessoaDoCrm; mostra: (c: Coluna) => boolean; agora: Date; aoAbrir: () => void }) {
  const nome = p.name?.trim() || 'Sem nome';
  const empresa = p.crm.organizacao;
  return (
    <tr className="pessoa-linha" onClick={(e) => !(e.target as HTMLElement).closest('a') && aoAbrir()}>
      <td>
        <span className="celula-cliente">
          <FotoDoCliente cliente={p} />
          <span className="cliente-nome-e-tags">
            <Link className="cliente-nome" to={`/onboarding/app/clientes/${encodeURIComponent(p.id)}`} aria-label={`Abrir ${p.name?.trim() || 'cliente'}`}>
              {nome}
            </Link>
            <span className="cliente-marcas">
              {p.isVip && <span className="marca-vip">VIP</span>}
              {!mostra('empresa') && <span className="painel-quando">{empresa?.nome ?? 'Sem empresa vinculada'}</span>}
            </span>
          </span>
        </span>
      </td>
      {mostra('empresa') && (
        <td>{empresa?.id ? <Link to={`/onboarding/app/crm/clientes/organizacao/${encodeURIComponent(empresa.id)}`}>{empresa.nome}</Link> : '—'}</td>
      )}
      {mostra('responsavel') && <td>{p.crm.responsavel ? (p.crm.responsavel.nome ?? 'Sem nome') : 'Sem responsável'}</td>}
      {mostra('status') && (
        <td>
          <span className={`situacao situacao-${p.crmStatus ?? 'lead'}`}>{rotuloDaSituacao(p.crmStatus)}</span>
        </td>
      )}
      {mostra('ultimaInteracao') && <td>{textoDaUltimaInteracao(ultimoContatoDe(p), agora)}</td>}
      {mostra('proximaAtividade') && <td>{p.crm.proximaAtividade ? `${p.crm.proximaAtividade.titulo ?? ''} · ${textoDoPrazo(p.crm.proximaAtividade.dueAt, agora.getTime())}` : '—'}</td>}
      {mostra('oportunidades') && <td>{p.crm.oportunidadesAbertas}</td>}
      {mostra('valorEmPipeline') && <td>{p.crm.valorEmPipeline === null ? '—' : formatarDinheiro({ centavos: Math.round(p.crm.valorEmPipeline * 100), moeda: 'BRL' })}</td>}
      {mostra('origem') && <td>{p.channels[0] ? rotuloDoCanal(p.channels[0]) : '—'}</td>}
      {mostra('etiquetas') && <td>{p.etiquetas.slice(0, 3).map((e) => e.nome).join(', ') || '—'}</td>}
    </tr>
  );
}

interface PropsDosAvancados {
  valor: { ownerUserId?: string; crmStatus?: SituacaoNoCrm };
  pessoas: { id: string; name: string }[] | null;
  rotulo: string;
  aoAplicar: (v: { ownerUserId?: string; crmStatus?: SituacaoNoCrm }) => void;
}

function FiltrosAvancados({ valor, pessoas, rotulo, aoAplicar }: PropsDosAvancados) {
  const [aberto, definirAberto] = useState(false);
  const [rascunho, definirRascunho] = useState(valor);
  return (
    <DialogTrigger isOpen={aberto} onOpenChange={(a) => (definirAberto(a), definirRascunho(valor))}>
      <Button className="botao botao-secundario botao-pequeno">{rotulo}</Button>
      <Popover className="clientes-menu" placement="bottom start">
        <Dialog className="escolha-de-etiqueta" aria-label="Filtros avançados">
          {pessoas && (
            <div className="campo">
              <label htmlFor="crm-responsavel">Responsável</label>
              <select id="crm-responsavel" className="entrada" value={rascunho.ownerUserId ?? ''} onChange={(e) => definirRascunho({ ...rascunho, ownerUserId: e.target.value || undefined })}>
                <option value="">Qualquer</option>
                {pessoas.map((p) => (
                  <option key={p.id} value={p.id}>
                    {p.name}
                  </option>
                ))}
              </select>
            </div>
          )}
          <div className="campo">
            <label htmlFor="crm-situacao">Situação</label>
            <select id="crm-situacao" className="entrada" value={rascunho.crmStatus ?? ''} onChange={(e) => definirRascunho({ ...rascunho, crmStatus: (e.target.value || undefined) as SituacaoNoCrm | undefined })}>
              <option value="">Qualquer</option>
              {SITUACOES_NO_CRM.map(([k, r]) => (
                <option key={k} value={k}>
                  {r}
                </option>
              ))}
            </select>
          </div>
          <div className="dados-botoes">
            <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => definirRascunho({})}>
              Limpar tudo
            </button>
            <button
              type="button"
              className="botao botao-primario botao-pequeno"
              onClick={() => {
                aoAplicar(Object.fromEntries(Object.entries(rascunho).filter(([, v]) => v)));
                definirAberto(false);
              }}
            >
              Aplicar
            </button>
          </div>
        </Dialog>
      </Popover>
    </DialogTrigger>
  );
}
