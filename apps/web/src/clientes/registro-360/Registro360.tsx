// The customer's 360 record, shown on the customer route while the CRM workspace is on.
import { useState } from 'react';
import { Link, useNavigate, useParams, useSearchParams } from 'react-router';
import { Tab, TabList, TabPanel, Tabs } from 'react-aria-components';
import { ApiError } from '../../api/erros';
import { useCrm } from '../../crm/contexto';
import { DialogoDaOportunidade } from '../../crm/DialogoDaOportunidade';
import { DialogoDeAtividade } from '../../crm/DialogoDeAtividade';
import { formatarDinheiro } from '../../crm/dinheiro';
import { TIPOS_DE_ATIVIDADE } from '../../crm/esquemas';
import { textoDoPrazo } from '../../crm/prazos';
import { pode, textoDoErro } from '../../crm/regras';
import { nomeDoCliente, ultimoContatoDe, useCliente, useConversasDoCliente, type Cliente } from '../api';
import { textoDaUltimaInteracao } from '../colunas';
import { DadosDoCliente } from '../DadosDoCliente';
import { EtiquetasDoCliente } from '../EtiquetasDoCliente';
import { FotoDoCliente, TelefoneDoCliente } from '../Pecas';
import { useRelogioDaPagina } from '../relogio';
import { PAPEIS_NA_COMPRA, rotuloDaSituacao, rotuloDoCanal } from '../textos';
import { useResumoDoCrm, type ResumoDoCrm } from './api';
import { AtividadesDoCliente, NotaInterna, OportunidadesDoCliente } from './AbasDoCrm';
import { DocumentosDoCliente } from './Arquivos';
import { DialogoDeEdicaoNoCrm, DialogoDeResponsavel } from './DialogosDoRegistro';
import { InteligenciaDoCliente } from './Inteligencia';
import { LinhaDoTempo } from './LinhaDoTempo';
import '../clientes.css';
import './registro-360.css';

const LISTA = '/onboarding/app/crm/clientes';
const GAVETA = '/onboarding/app/crm/oportunidades?abrir=';
const ABAS = [
  ['resumo', 'Resumo'], ['conversas', 'Conversas'], ['oportunidades', 'Oportunidades'], ['atividades', 'Atividades'],
  ['historico', 'Histórico'], ['arquivos', 'Arquivos'], ['inteligencia', 'Inteligência'],
] as const;
type Aba = (typeof ABAS)[number][0];
const diaMesAno = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long', year: 'numeric' });
const diaMesHora = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long', hour: '2-digit', minute: '2-digit' });
const reais = (v: number | null | undefined) => formatarDinheiro({ centavos: Math.round((v ?? 0) * 100), moeda: 'BRL' });
const data = (iso: string | null, f: Intl.DateTimeFormat) => {
  const d = iso ? new Date(iso) : null;
  return d && !Number.isNaN(d.getTime()) ? f.format(d) : null;
};

/** "Saudável" from the platform's level, else by score: success from 70, warning from 40. */
export function nivelDaSaude(nivel: string | null): { rotulo: string; tom: 'sucesso' | 'aviso' | 'perigo' } {
  if (nivel === 'saudavel') return { rotulo: 'Saudável', tom: 'sucesso' };
  if (nivel === 'atencao') return { rotulo: 'Atenção', tom: 'aviso' };
  return { rotulo: 'Risco', tom: 'perigo' };
}
export const tomDoScore = (score: number) => (score >= 70 ? 'sucesso' : score >= 40 ? 'aviso' : 'perigo');
/** "+10" or "−20" with the minus sign. */
export const textoDoEfeito = (efeito: number) => (efeito >= 0 ? `+${efeito}` : `\u2212${Math.abs(efeito)}`);
/** A factor that costs points for want of an activity: scheduling one is how it is resolved. */
export const resolvePorAtividade = (f: { rotulo: string; efeito: number }) => f.efeito < 0 && f.rotulo.toLocaleLowerCase('pt-BR').includes('atividade');

type TipoDaAtividade = 'task' | 'meeting';

function Indisponivel({ erro, tentar }: { erro: unknown; tentar: () => void }) {
  // Only a customer that is absent or out of scope is "not available"; an outage may pass.
  const ausente = erro instanceof ApiError && (erro.status === 403 || erro.status === 404);
  return (
    <div className="registro-360 registro-estado" role="alert">
      {ausente ? (
        <>
          <h1>Cliente não disponível.</h1>
          <p>Ele não existe, foi arquivado, ou não está no seu escopo.</p>
        </>
      ) : (
        <>
          <h1>{textoDoErro(erro, 'Não foi possível carregar o cliente.')}</h1>
          <button type="button" className="botao botao-primario" onClick={tentar}>
            Tentar novamente
          </button>
        </>
      )}
      <Link to={LISTA} className="botao botao-secundario">
        Voltar
      </Link>
    </div>
  );
}

function Saude({ saude }: { saude: ResumoDoCrm['saude'] }) {
  const [aberto, abrir] = useState(false);
  const nivel = nivelDaSaude(saude.nivel);
  return (
    <span className="registro-saude">
      <button
        type="button"
        className={`registro-selo tom-${nivel.tom}`}
        aria-expanded={aberto}
        onClick={() => abrir((a) => !a)}
        onKeyDown={(e) => e.key === 'Escape' && abrir(false)}
      >
        {saude.score}/100 · {nivel.rotulo}
      </button>
      {aberto && (
        <section className="registro-porque cartao" aria-label="Por que este score?">
          <h2>Por que este score?</h2>
          {saude.fatores.length ? (
            <ul>
              {saude.fatores.map((f) => (
                <li key={f.rotulo}>
                  <strong className={`tom-${f.efeito >= 0 ? 'sucesso' : 'perigo'}`}>{textoDoEfeito(f.efeito)}</strong> {f.rotulo}
                </li>
              ))}
            </ul>
          ) : (
            <p>Sem sinais ainda — score de base.</p>
          )}
        </section>
      )}
    </span>
  );
}

function ProximaAtividade({ r, agora, agendar }: { r: ResumoDoCrm; agora: number; agendar: ((tipo: TipoDaAtividade) => void) | null }) {
  const a = r.proximaAtividade;
  const vencida = a?.dueAt ? Date.parse(a.dueAt) < agora : false;
  return (
    <section className="painel-secao" aria-label="Próxima atividade">
      <h2>Próxima atividade</h2>
      {a ? (
        <p className="registro-proxima">
          <span className={`registro-selo${vencida ? ' tom-perigo' : ''}`}>{textoDoPrazo(a.dueAt, agora)}</span>{' '}
          <strong>{a.title ?? 'Sem título'}</strong>
          <span className="registro-nota">{[TIPOS_DE_ATIVIDADE[a.type ?? ''] ?? a.type, a.assignee?.name].filter(Boolean).join(' · ')}</span>
        </p>
      ) : (
        <>
          <p className="painel-vazio">Nada agendado</p>
          <p className="registro-nota">Sem próxima atividade, o relacionamento perde pontos. Agende um retorno para manter o cliente em movimento.</p>
          {agendar && (
            <div className="registro-acoes">
              <button type="button" className="botao botao-secundario" onClick={() => agendar('task')}>
                Agendar atividade
              </button>
              <button type="button" className="botao botao-secundario" onClick={() => agendar('meeting')}>
                Marcar reunião
              </button>
            </div>
          )}
        </>
      )}
    </section>
  );
}

interface AcoesDoResumo {
  agendar: ((tipo: TipoDaAtividade) => void) | null;
  criarOportunidade: (() => void) | null;
  verOportunidades: () => void;
}

function Resumo({ c, r, agora, agendar, criarOportunidade, verOportunidades }: { c: Cliente; r: ResumoDoCrm; agora: number } & AcoesDoResumo) {
  const ws = useCrm();
  const indicadores: [string, string, string][] = [
    ['Em pipeline', reais(r.pipeline.valorEmPipeline), 'valor das oportunidades abertas'],
    ['Oportunidades abertas', String(r.pipeline.abertas.length), 'em andamento agora'],
    ['Vendas ganhas', String(r.pipeline.ganhas), `${reais(r.pipeline.valorGanho)} no total`],
    ['Vendas registradas', String(r.vendasRegistradas.quantidade), `${formatarDinheiro({ centavos: r.vendasRegistradas.totalCentavos, moeda: 'BRL' })} no total`],
  ];
  const conversa = r.ultimaConversa;
  return (
    <div className="registro-resumo">
      <div className="registro-indicadores">
        {indicadores.map(([rotulo, valor, nota]) => (
          <div key={rotulo} className="registro-indicador cartao">
            <span className="registro-rotulo">{rotulo}</span>
            <strong>{valor}</strong>
            <span className="registro-nota">{nota}</span>
          </div>
        ))}
      </div>
      <div className="ficha-colunas">
        <div className="ficha-coluna">
          <section className="painel-secao" aria-label="Oportunidades abertas">
            <div className="registro-cabeca">
              <h2>Oportunidades abertas</h2>
              <button type="button" className="botao botao-secundario botao-pequeno" onClick={verOportunidades}>
                Ver todas
              </button>
            </div>
            {r.pipeline.abertas.length ? (
              <ul className="contexto-lista">
                {r.pipeline.abertas.map((o) => (
                  <li key={o.id}>
                    <Link to={`/onboarding/app/crm/oportunidades?abrir=${encodeURIComponent(o.id)}`}>{o.name ?? 'Sem nome'}</Link> · {o.pipelineStage?.name ?? '—'} · {reais(o.estimatedValue)}
                  </li>
                ))}
              </ul>
            ) : (
              <>
                <p className="painel-vazio">Nenhuma oportunidade aberta</p>
                <p className="registro-nota">Quando houver uma negociação com este cliente, ela aparece aqui com etapa e valor.</p>
                {criarOportunidade && (
                  <div>
                    <button type="button" className="botao botao-secundario" onClick={criarOportunidade}>
                      Criar oportunidade
                    </button>
                  </div>
                )}
              </>
            )}
          </section>
          <ProximaAtividade r={r} agora={agora} agendar={agendar} />
          <section className="painel-secao" aria-label="Última conversa">
            <h2>Última conversa</h2>
            {conversa ? (
              <p>
                <span className="registro-selo">{conversa.status === 'open' ? 'Aberta' : 'Encerrada'}</span>{' '}
                {data(conversa.lastMessageAt, diaMesHora) && `Última mensagem em ${data(conversa.lastMessageAt, diaMesHora)} · `}
                <Link to={`/onboarding/app/inbox/${encodeURIComponent(conversa.id)}`}>Abrir conversa</Link>
              </p>
            ) : (
              <p className="painel-vazio">Ainda não há conversas com este cliente.</p>
            )}
          </section>
          <section className="painel-secao" aria-label="Saúde do relacionamento">
            <h2>Saúde do relacionamento</h2>
            <p className="registro-nota">Por que esta pontuação?</p>
            <p>
              <strong className={`registro-score tom-${tomDoScore(r.saude.score)}`}>{r.saude.score}</strong> de 100
            </p>
            <meter className="registro-medidor" min={0} max={100} low={40} high={70} optimum={100} value={r.saude.score} aria-label="Saúde do relacionamento" />
            <p className="registro-marcas" aria-hidden="true">
              <span>0 · Em risco</span>
              <span>50 · Atenção</span>
              <span>100 · Saudável</span>
            </p>
            {r.saude.fatores.length ? (
              <ul className="contexto-lista">
                {r.saude.fatores.map((f) => (
                  <li key={f.rotulo} className="registro-fator">
                    <span>
                      <strong className={`tom-${f.efeito >= 0 ? 'sucesso' : 'perigo'}`}>{textoDoEfeito(f.efeito)}</strong> {f.rotulo}
                    </span>
                    {agendar && resolvePorAtividade(f) && (
                      <button type="button" className="botao botao-secundario botao-pequeno" aria-label={`Resolver: ${f.rotulo}`} onClick={() => agendar('task')}>
                        Resolver
                      </button>
                    )}
                  </li>
                ))}
              </ul>
            ) : (
              <p className="painel-vazio">Sem sinais ainda: pontuação de base.</p>
            )}
            {r.produtos.length > 0 && <p>Produtos relacionados: {r.produtos.map((p) => p.name).join(', ')}</p>}
          </section>
        </div>
        <div className="ficha-coluna">
          <EtiquetasDoCliente id={c.id} />
          {pode(ws.capacidades, 'customer.view') && <DadosDoCliente key={c.id} id={c.id} />}
        </div>
      </div>
    </div>
  );
}

function Conversas({ id }: { id: string }) {
  const conversas = useConversasDoCliente(id);
  if (conversas.isPending) return <p className="painel-vazio">Carregando conversas...</p>;
  if (conversas.isError) return <p className="painel-erro">Não foi possível carregar as conversas.</p>;
  if (!conversas.data.length) return <p className="painel-vazio">Nenhuma conversa com este cliente.</p>;
  return (
    <ul className="contexto-lista">
      {conversas.data.map((k) => (
        <li key={k.id}>
          <Link to={`/onboarding/app/inbox/${encodeURIComponent(k.id)}`}>
            {k.status === 'closed' ? 'Conversa encerrada' : 'Conversa aberta'}
            {data(k.updatedAt, diaMesHora) && ` · ${data(k.updatedAt, diaMesHora)}`}
          </Link>
        </li>
      ))}
    </ul>
  );
}

type Janela = 'editar' | 'responsavel' | 'oportunidade' | TipoDaAtividade | null;

export default function Registro360() {
  const { customerId = '' } = useParams();
  const ws = useCrm();
  const cliente = useCliente(customerId);
  const resumo = useResumoDoCrm(customerId);
  const agora = useRelogioDaPagina();
  const [busca, mudarBusca] = useSearchParams();
  const ir = useNavigate();
  const [janela, abrir] = useState<Janela>(null);
  if (cliente.isError || resumo.isError)
    return (
      <Indisponivel
        erro={cliente.error ?? resumo.error}
        tentar={() => {
          void cliente.refetch();
          void resumo.refetch();
        }}
      />
    );
  if (!cliente.data || !resumo.data)
    return (
      <div className="registro-360">
        <p role="status">Carregando cliente...</p>
      </div>
    );
  const c = cliente.data;
  const r = resumo.data;
  const nome = c.name?.trim() || 'Sem nome';
  const canal = r.origem ?? c.channels[0] ?? null;
  const empresa = r.cliente.organization;
  const papel = r.papel ? r.papel.jobTitle || (r.papel.buyingRole ? PAPEIS_NA_COMPRA[r.papel.buyingRole] : null) : null;
  const dono = r.cliente.owner;
  const semDono = !r.cliente.ownerUserId;
  const podeTransferir = pode(ws.capacidades, 'portfolio.transfer');
  const mostrarResponsavel = semDono ? podeTransferir || pode(ws.capacidades, 'customer.edit') : podeTransferir;
  const desde = data(c.createdAt, diaMesAno);
  const pedida = busca.get('aba');
  const abas = ABAS.filter(([k]) => k !== 'inteligencia' || (ws.inteligencia && pode(ws.capacidades, 'intelligence.view')));
  const aba: Aba = abas.find(([k]) => k === pedida)?.[0] ?? 'resumo';
  const agendar = pode(ws.capacidades, 'activity.manage') ? (tipo: TipoDaAtividade) => abrir(tipo) : null;
  const criarOportunidade = pode(ws.capacidades, 'opportunity.create') ? () => abrir('oportunidade') : null;
  const irParaAba = (k: Aba) => mudarBusca((b) => (b.set('aba', k), b), { replace: true });
  const conversa = r.ultimaConversa;
  const clienteDoNegocio = { id: c.id, name: c.name, phone: null, organization: empresa ? { id: empresa.id, tradeName: empresa.tradeName || empresa.legalName } : null };
  return (
    <div className="registro-360">
      <nav aria-label="Trilha" className="registro-trilha">
        <Link to={LISTA}>CRM</Link> › <Link to={LISTA}>Clientes</Link> › <span aria-current="page">{nome}</span>
      </nav>
      <header className="registro-topo">
        <FotoDoCliente cliente={c} grande />
        <div className="registro-identidade">
          {canal && (
            <span className="registro-origem" title={`Veio pelo ${rotuloDoCanal(canal)}`}>
              Origem: {rotuloDoCanal(canal)}
            </span>
          )}
          <h1>{nome}</h1>
          <p className="registro-selos">
            <span className={`registro-selo situacao-${r.cliente.crmStatus ?? 'lead'}`}>{rotuloDaSituacao(r.cliente.crmStatus)}</span>
            {c.isVip && <span className="marca-vip">VIP</span>}
            <Saude saude={r.saude} />
          </p>
        </div>
        <div className="registro-acoes">
          {conversa?.status === 'open' ? (
            <Link className="botao botao-primario" to={`/onboarding/app/inbox/${encodeURIComponent(conversa.id)}`}>
              Enviar mensagem
            </Link>
          ) : (
            <Link className="botao botao-primario" to={`/onboarding/app/inbox?cliente=${encodeURIComponent(c.id)}`}>
              Conversar
            </Link>
          )}
          {agendar && (
            <>
              <button type="button" className="botao botao-secundario" onClick={() => agendar('task')}>
                Atividade
              </button>
              <button type="button" className="botao botao-secundario" onClick={() => agendar('meeting')}>
                Reunião
              </button>
            </>
          )}
          {criarOportunidade && (
            <button type="button" className="botao botao-secundario" onClick={criarOportunidade}>
              Criar oportunidade
            </button>
          )}
          {mostrarResponsavel && (
            <button type="button" className="botao botao-secundario" onClick={() => abrir('responsavel')}>
              {semDono ? 'Assumir' : 'Transferir'}
            </button>
          )}
          {pode(ws.capacidades, 'customer.edit') && (
            <button type="button" className="botao botao-secundario" onClick={() => abrir('editar')}>
              Editar
            </button>
          )}
        </div>
      </header>
      <dl className="registro-fatos">
        <div>
          <dt>Empresa</dt>
          <dd>
            {empresa ? (
              <>
                <Link to={`/onboarding/app/crm/clientes/organizacao/${encodeURIComponent(empresa.id)}`}>{empresa.tradeName || empresa.legalName || 'Sem nome'}</Link>
                {papel && ` · ${papel}`}
              </>
            ) : (
              '—'
            )}
          </dd>
        </div>
        <div>
          <dt>{canal ? `Telefone (${rotuloDoCanal(canal)})` : 'Telefone'}</dt>
          <dd>
            <TelefoneDoCliente cliente={c} />
          </dd>
        </div>
        {r.cliente.email && (
          <div>
            <dt>E-mail</dt>
            <dd>{r.cliente.email}</dd>
          </div>
        )}
        <div>
          <dt>Responsável comercial:</dt>
          <dd>{dono ? (dono.name ?? 'Sem nome') : <span className="tom-aviso">não definido</span>}</dd>
        </div>
        <div>
          <dt>Última interação:</dt>
          <dd>{textoDaUltimaInteracao(ultimoContatoDe(c), agora)}</dd>
        </div>
        {desde && (
          <div>
            <dt>Cliente desde</dt>
            <dd>{desde}</dd>
          </div>
        )}
      </dl>
      <Tabs selectedKey={aba} onSelectionChange={(k) => irParaAba(k as Aba)}>
        <TabList aria-label="Seções do cliente" className="abas">
          {abas.map(([k, rotulo]) => (
            <Tab key={k} id={k} className="aba">
              {k === 'oportunidades' ? `${rotulo} (${r.pipeline.abertas.length})` : rotulo}
            </Tab>
          ))}
        </TabList>
        <TabPanel id="resumo">
          <Resumo c={c} r={r} agora={agora.getTime()} agendar={agendar} criarOportunidade={criarOportunidade} verOportunidades={() => irParaAba('oportunidades')} />
        </TabPanel>
        <TabPanel id="conversas">
          <Conversas id={c.id} />
        </TabPanel>
        <TabPanel id="oportunidades">
          <OportunidadesDoCliente cliente={clienteDoNegocio} agora={agora.getTime()} />
        </TabPanel>
        <TabPanel id="atividades">
          <AtividadesDoCliente id={c.id} agora={agora.getTime()} />
        </TabPanel>
        <TabPanel id="historico">
          <div className="ficha-colunas">
            <div className="ficha-coluna">
              <LinhaDoTempo id={c.id} />
            </div>
            {pode(ws.capacidades, 'customer.edit') && (
              <div className="ficha-coluna">
                <NotaInterna id={c.id} />
              </div>
            )}
          </div>
        </TabPanel>
        <TabPanel id="arquivos">
          <DocumentosDoCliente id={c.id} edita={pode(ws.capacidades, 'customer.edit')} />
        </TabPanel>
        {abas.some(([k]) => k === 'inteligencia') && (
          <TabPanel id="inteligencia">
            <InteligenciaDoCliente id={c.id} nome={nome} />
          </TabPanel>
        )}
      </Tabs>
      {janela === 'editar' && <DialogoDeEdicaoNoCrm id={c.id} nome={nome} vip={c.isVip} resumo={r} aoFechar={() => abrir(null)} />}
      {janela === 'oportunidade' && <DialogoDaOportunidade clienteInicial={clienteDoNegocio} aoFechar={() => abrir(null)} aoCriar={(o) => void ir(GAVETA + encodeURIComponent(o.id))} />}
      {(janela === 'task' || janela === 'meeting') && <DialogoDeAtividade cliente={{ id: c.id, nome }} tipo={janela} aoFechar={() => abrir(null)} />}
      {janela === 'responsavel' && <DialogoDeResponsavel id={c.id} nome={nomeDoCliente(c)} vip={c.isVip} resumo={r} aoFechar={() => abrir(null)} />}
    </div>
  );
}
