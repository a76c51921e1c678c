import { useState, type ReactNode } from 'react';
import { Dialog, Heading, Modal, ModalOverlay } from 'react-aria-components';
import { Link } from 'react-router';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { BASE } from '../workspace/catalogo';
import {
  useApagarNota, useArquivar, useConcluirAtividade, useDesanexar, useMoverOportunidade, useOportunidade, usePausar, useReabrir, useSalvarNota, useScore, useVincularConversa,
} from './api';
import { useCrm } from './contexto';
import { DialogoDaOportunidade } from './DialogoDaOportunidade';
import { DialogoDeAtividade } from './DialogoDeAtividade';
import { DialogoDeItens } from './DialogoDeItens';
import { DialogoDeGanho } from './DialogosDeFechamento';
import { formatarDinheiro } from './dinheiro';
import { useEncaixesDoCrm } from './encaixes';
import { rotuloDaOrigem, STATUS, TIPOS_DE_ATIVIDADE, type EntradaDoHistorico, type Oportunidade, type Score } from './esquemas';
import { TextoDaNota } from './TextoDaNota';
import { textoDoPrazo } from './prazos';
import { pode, podeApagarNota, podeEditar, plural, textoDoErro } from './regras';

const dataCurta = (iso: string | null | undefined) => {
  const ms = iso ? Date.parse(iso) : NaN;
  return Number.isNaN(ms) ? '—' : new Intl.DateTimeFormat('pt-BR', { dateStyle: 'short' }).format(ms);
};
const dataDoDia = (iso: string | null | undefined) => {
  // A close date is a calendar day: read as such, never shifted by the time zone.
  const m = iso ? /^(\d{4})-(\d{2})-(\d{2})/.exec(iso) : null;
  return m ? `${m[3]}/${m[2]}/${m[1]}` : '—';
};
const porcento = (p: number | null) => (p === null ? '—' : `${Math.round(p * 100)}%`);

/** The deal's side panel; Escape or the backdrop closes it. */
export function Gaveta({ id, aoFechar }: { id: string; aoFechar: () => void }) {
  const oportunidade = useOportunidade(id);
  const o = oportunidade.data;
  return (
    <ModalOverlay isOpen isDismissable onOpenChange={(aberta) => !aberta && aoFechar()} className="crm-gaveta-veu">
      <Modal className="crm-gaveta">
        <Dialog className="crm-gaveta-caixa" aria-label={o?.name ?? 'Oportunidade'}>
          <div className="crm-gaveta-topo">
            <div>
              <Heading slot="title" className="crm-gaveta-titulo">
                {o?.name || 'Oportunidade'}
              </Heading>
              {o && (
                <p className="crm-gaveta-subtitulo">
                  {[o.customer?.name || 'Cliente', o.organization?.tradeName || o.organization?.legalName, o.pipeline?.name].filter(Boolean).join(' · ')}
                </p>
              )}
            </div>
            <button type="button" className="botao botao-texto" onClick={aoFechar}>
              Fechar
            </button>
          </div>
          {oportunidade.isPending && <div className="crm-esqueleto" role="status" aria-busy="true" aria-label="Carregando a oportunidade" />}
          {oportunidade.isError && (
            <p className="mensagem mensagem-perigo" role="alert">
              {textoDoErro(oportunidade.error)}
            </p>
          )}
          {o && <Conteudo o={o} aoFechar={aoFechar} />}
        </Dialog>
      </Modal>
    </ModalOverlay>
  );
}

function Secao({ titulo, children, acao }: { titulo: string; children: ReactNode; acao?: ReactNode }) {
  return (
    <section className="crm-secao">
      <div className="crm-secao-topo">
        <h3>{titulo}</h3>
        {acao}
      </div>
      {children}
    </section>
  );
}

type Aberto = 'ganho' | 'perda' | 'arquivar' | 'editar' | 'itens' | 'atividade' | 'sugestao' | null;

function Conteudo({ o, aoFechar }: { o: Oportunidade; aoFechar: () => void }) {
  const ws = useCrm();
  const { BlocoDaOportunidade, PerdaDaOportunidade } = useEncaixesDoCrm();
  const [aberto, abrir] = useState<Aberto>(null);
  const editavel = podeEditar(ws.capacidades, ws.eu.id, o.owner);
  const pipeline = ws.pipelines.find((p) => p.id === o.pipelineId);
  const abertas = pipeline?.stages.filter((e) => e.kind === 'open') ?? [];
  const mover = useMoverOportunidade();
  const pausar = usePausar();
  const reabrir = useReabrir();
  const arquivar = useArquivar();
  const emAberto = o.status === 'open' || o.status === 'on_hold';
  const fechada = o.status === 'won' || o.status === 'lost';
  const motivoDaPerda = o.motivos.perda.find((m) => m.id === o.lostReasonId)?.name;
  const score = useScore(o.id, ws.inteligencia);
  const sugestao = score.data?.proximaAcao ?? undefined;
  return (
    <div className="crm-gaveta-corpo">
      {editavel && (
        <button type="button" className="botao botao-secundario botao-pequeno crm-editar" onClick={() => abrir('editar')}>
          Editar
        </button>
      )}
      <ul className="crm-selos" aria-label="Situação">
        <li className="chip">{STATUS[o.status]}</li>
        {o.stage_?.name && <li className="chip">{o.stage_.name}</li>}
        {ws.inteligencia && <BotaoDoScore id={o.id} />}
        {o.atrasada && <li className="chip chip-perigo">Atrasada</li>}
        <li className="chip">Origem: {rotuloDaOrigem(o.source)}</li>
      </ul>

      <dl className="crm-fatos">
        <Fato rotulo="Valor">{o.valor ? formatarDinheiro(o.valor) : '—'}</Fato>
        <Fato rotulo="Probabilidade">
          {porcento(o.probability)}
          {o.ponderado && ` · pond. ${formatarDinheiro(o.ponderado)}`}
        </Fato>
        <Fato rotulo="Fechamento">{dataDoDia(o.expectedCloseDate)}</Fato>
        <Fato rotulo="Responsável">{o.owner?.name ?? '—'}</Fato>
        <Fato rotulo="Na etapa">
          {plural(o.diasNaEtapa, 'dia', 'dias')}
          {o.stage_?.slaDays ? ` · SLA ${o.stage_.slaDays}` : ''}
        </Fato>
        <Fato rotulo="Última interação">{o.diasSemInteracao === null ? '—' : `há ${plural(o.diasSemInteracao, 'dia', 'dias')}`}</Fato>
        <Fato rotulo="Criada">{dataCurta(o.createdAt)}</Fato>
        <Fato rotulo="Cliente">
          {o.customer ? <Link to={`${BASE}/clientes/${encodeURIComponent(o.customer.id)}`}>{o.customer.name || 'Cliente'}</Link> : '—'}
        </Fato>
      </dl>
      {o.description && <p className="crm-descricao-da-oportunidade">{o.description}</p>}

      {emAberto && editavel && (
        <div className="crm-acoes">
          <label className="campo">
            <span className="rotulo">Mover para</span>
            <select
              className="entrada"
              value={abertas.some((e) => e.id === o.stageId) ? o.stageId : ''}
              disabled={mover.isPending}
              onChange={(e) => {
                const etapa = abertas.find((x) => x.id === e.target.value);
                if (etapa && etapa.id !== o.stageId) mover.mutate({ oportunidade: o, stageId: etapa.id, nomeDaEtapa: etapa.name });
              }}
            >
              {!abertas.some((e) => e.id === o.stageId) && <option value="">—</option>}
              {abertas.map((e) => (
                <option key={e.id} value={e.id}>
                  {e.name}
                </option>
              ))}
            </select>
          </label>
          <button type="button" className="botao botao-primario" onClick={() => abrir('ganho')}>
            Ganhar
          </button>
          <button type="button" className="botao botao-secundario" onClick={() => abrir('perda')}>
            Perder
          </button>
          <button type="button" className="botao botao-secundario" disabled={pausar.isPending} onClick={() => pausar.mutate({ id: o.id, pausar: o.status === 'open' })}>
            {o.status === 'open' ? 'Pausar' : 'Retomar'}
          </button>
        </div>
      )}
      {fechada && (
        <div className="crm-acoes">
          <p>
            {o.status === 'won' ? `Ganha em ${dataCurta(o.wonAt)}` : `Perdida em ${dataCurta(o.lostAt)}`}
            {o.status === 'lost' && motivoDaPerda && ` · ${motivoDaPerda}`}
            {o.status === 'lost' && o.lostCompetitor && ` · concorrente: ${o.lostCompetitor}`}
          </p>
          {editavel && (
            <button type="button" className="botao botao-secundario" disabled={reabrir.isPending} onClick={() => reabrir.mutate(o.id)}>
              Reabrir
            </button>
          )}
        </div>
      )}
      <BlocoDaOportunidade id={o.id} status={o.status} />

      <Itens o={o} aoEditar={editavel && !fechada ? () => abrir('itens') : undefined} />
      <Atividades o={o} sugestao={sugestao} aoCriar={pode(ws.capacidades, 'activity.manage') ? (s) => abrir(s ? 'sugestao' : 'atividade') : undefined} />
      <Notas o={o} />
      <Conversa o={o} editavel={editavel} />
      <Historico entradas={o.historico} />
      <Documentos o={o} editavel={editavel} />

      {pode(ws.capacidades, 'opportunity.delete') &&
        (o.status === 'archived' ? (
          <button type="button" className="botao botao-secundario" disabled={arquivar.isPending} onClick={() => arquivar.mutate({ id: o.id, restaurar: true })}>
            Restaurar
          </button>
        ) : (
          <button type="button" className="botao botao-perigo" onClick={() => abrir('arquivar')}>
            Arquivar
          </button>
        ))}

      {aberto === 'editar' && <DialogoDaOportunidade o={o} aoFechar={() => abrir(null)} />}
      {aberto === 'itens' && <DialogoDeItens o={o} aoFechar={() => abrir(null)} />}
      {(aberto === 'atividade' || aberto === 'sugestao') && (
        <DialogoDeAtividade o={o} sugestao={aberto === 'sugestao' ? sugestao : undefined} aoFechar={() => abrir(null)} />
      )}
      {aberto === 'ganho' && <DialogoDeGanho o={o} aoFechar={() => abrir(null)} />}
      {aberto === 'perda' && <PerdaDaOportunidade o={o} aoFechar={() => abrir(null)} />}
      {aberto === 'arquivar' && (
        <Dialogo
          titulo="Arquivar oportunidade"
          aoCancelar={() => abrir(null)}
          rodape={
            <RodapeDeConfirmacao
              rotulo="Arquivar"
              perigo
              ocupado={arquivar.isPending}
              aoCancelar={() => abrir(null)}
              aoConfirmar={() =>
                arquivar.mutate(
                  { id: o.id, restaurar: false },
                  {
                    onSuccess: () => {
                      abrir(null);
                      aoFechar();
                    },
                  },
                )
              }
            />
          }
        >
          <p>Arquivar esta oportunidade? Ela sai das listas, mas o histórico fica.</p>
        </Dialogo>
      )}
    </div>
  );
}

function Fato({ rotulo, children }: { rotulo: string; children: ReactNode }) {
  return (
    <div className="crm-fato">
      <dt>{rotulo}</dt>
      <dd>{children}</dd>
    </div>
  );
}

function BotaoDoScore({ id }: { id: string }) {
  const score = useScore(id, true);
  const [aberto, abrir] = useState(false);
  if (!score.data) return null;
  const s = score.data;
  const nivel = s.nivel === 'saudavel' ? 'Saudável' : s.nivel === 'atencao' ? 'Atenção' : 'Risco';
  return (
    <li>
      <button type="button" className="chip crm-score" aria-expanded={aberto} onClick={() => abrir((a) => !a)}>
        {Math.round(s.score)}/100 · {nivel}
      </button>
      {aberto && (
        <div className="crm-score-explica">
          <p>Por que este score?</p>
          {s.fatores.length === 0 ? (
            <p>Sem sinais ainda — score de base.</p>
          ) : (
            <ul>
              {s.fatores.map((f) => (
                <li key={f.rotulo}>
                  {f.efeito > 0 ? '+' : ''}
                  {f.efeito} {f.rotulo}
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
    </li>
  );
}

const RECORRENCIA: Record<string, string> = { monthly: 'mensal', quarterly: 'trimestral', yearly: 'anual' };

function Itens({ o, aoEditar }: { o: Oportunidade; aoEditar?: () => void }) {
  const moeda = o.currency || 'BRL';
  const reais = (v: number) => formatarDinheiro({ centavos: Math.round(v * 100), moeda });
  return (
    <Secao
      titulo={`Itens (${o.itensDetalhados.length})`}
      acao={
        aoEditar && (
          <button type="button" className="botao botao-texto botao-pequeno" onClick={aoEditar}>
            Editar itens
          </button>
        )
      }
    >
      {o.itensDetalhados.length === 0 ? (
        <p className="crm-fraco">Nenhum produto ou serviço ligado.</p>
      ) : (
        <table className="crm-tabela">
          <thead>
            <tr>
              <th>Item</th>
              <th>Qtd</th>
              <th>Unitário</th>
              <th>Total</th>
            </tr>
          </thead>
          <tbody>
            {o.itensDetalhados.map((i) => (
              <tr key={i.id}>
                <td>
                  {i.product?.name || i.description || '—'}
                  {RECORRENCIA[i.billingType] && ` (${RECORRENCIA[i.billingType]})`}
                </td>
                <td>{i.quantity.toLocaleString('pt-BR', { maximumFractionDigits: 3 })}</td>
                <td>{reais(i.unitPrice)}</td>
                <td>{reais(i.total)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </Secao>
  );
}

interface PropsDasAtividades {
  o: Oportunidade;
  sugestao?: NonNullable<Score['proximaAcao']>;
  /** With `activity.manage`: a new activity, or the suggestion's (true). */
  aoCriar?: (daSugestao: boolean) => void;
}

function Atividades({ o, sugestao, aoCriar }: PropsDasAtividades) {
  const ws = useCrm();
  const concluir = useConcluirAtividade();
  const [agora] = useState(() => Date.now());
  const pendentes = o.atividades.filter((a) => a.status === 'pending');
  return (
    <Secao
      titulo={`Atividades (${pendentes.length} pendentes)`}
      acao={
        aoCriar && (
          <button type="button" className="botao botao-texto botao-pequeno" onClick={() => aoCriar(false)}>
            + Atividade
          </button>
        )
      }
    >
      {sugestao && (
        <div className="crm-sugestao">
          <p>
            Tavix sugere: {sugestao.titulo} {sugestao.motivo && `— ${sugestao.motivo}`}
          </p>
          {aoCriar && (
            <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => aoCriar(true)}>
              Criar com confirmação
            </button>
          )}
        </div>
      )}
      {o.atividades.length === 0 ? (
        <p className="crm-fraco">Sem atividades. Um negócio sem próxima ação perde valor.</p>
      ) : (
        <ul className="crm-lista">
          {o.atividades.map((a) => (
            <li key={a.id} className="crm-atividade">
              {a.status === 'pending' && pode(ws.capacidades, 'activity.manage') && (
                <button type="button" className="botao botao-secundario botao-pequeno" disabled={concluir.isPending} onClick={() => concluir.mutate(a.id)}>
                  Concluir
                </button>
              )}
              <span>
                <strong>{a.title}</strong> · {TIPOS_DE_ATIVIDADE[a.type] ?? a.type}
                {a.assignee?.name && ` · ${a.assignee.name}`} ·{' '}
                {a.status === 'completed' ? `feita ${dataCurta(a.completedAt)}` : textoDoPrazo(a.dueAt, agora)}
              </span>
            </li>
          ))}
        </ul>
      )}
    </Secao>
  );
}

function Documentos({ o, editavel }: { o: Oportunidade; editavel: boolean }) {
  const desanexar = useDesanexar();
  return (
    <Secao titulo={`Documentos (${o.documentos.length})`}>
      {o.documentos.length === 0 ? (
        <p className="crm-fraco">Nenhum arquivo. Anexe pela Central de Arquivos (Relacionamentos › Documentos).</p>
      ) : (
        <ul className="crm-lista">
          {o.documentos.map((d) => (
            <li key={d.referenceId}>
              <Link to={`${BASE}/arquivos?abrir=${encodeURIComponent(d.fileId)}`}>{d.name}</Link>
              {editavel && (
                <button
                  type="button"
                  className="botao botao-secundario botao-pequeno"
                  aria-label={`Desanexar ${d.name}`}
                  disabled={desanexar.isPending}
                  onClick={() => desanexar.mutate(d.referenceId)}
                >
                  Desanexar
                </button>
              )}
            </li>
          ))}
        </ul>
      )}
    </Secao>
  );
}

function Notas({ o }: { o: Oportunidade }) {
  const ws = useCrm();
  const salvar = useSalvarNota();
  const apagar = useApagarNota();
  const [texto, definirTexto] = useState('');
  const [apagando, definirApagando] = useState<string | null>(null);
  return (
    <Secao titulo={`Notas (${o.notas.length})`}>
      {pode(ws.capacidades, 'customer.edit') && (
        <form
          className="crm-nota-nova"
          onSubmit={(e) => {
            e.preventDefault();
            if (texto.trim()) salvar.mutate({ opportunityId: o.id, body: texto.trim() }, { onSuccess: () => definirTexto('') });
          }}
        >
          <textarea
            className="entrada"
            aria-label="Nota interna"
            placeholder="Nota interna — use @[Nome](id) para mencionar"
            value={texto}
            onChange={(e) => definirTexto(e.target.value)}
          />
          <button type="submit" className="botao botao-secundario botao-pequeno" disabled={salvar.isPending || !texto.trim()}>
            Salvar
          </button>
        </form>
      )}
      <ul className="crm-lista">
        {o.notas.map((n) => (
          <li key={n.id} className="crm-nota">
            <TextoDaNota texto={n.body} />
            <span className="crm-fraco">
              {n.autor?.name ?? '—'} · {dataCurta(n.createdAt)}
            </span>
            {podeApagarNota(ws.capacidades, ws.eu.id, n.autor?.id) && (
              <button type="button" className="botao botao-secundario botao-pequeno" onClick={() => definirApagando(n.id)}>
                Excluir nota
              </button>
            )}
          </li>
        ))}
      </ul>
      {apagando && (
        <Dialogo
          titulo="Excluir nota"
          aoCancelar={() => definirApagando(null)}
          rodape={
            <RodapeDeConfirmacao
              rotulo="Excluir"
              perigo
              ocupado={apagar.isPending}
              aoCancelar={() => definirApagando(null)}
              aoConfirmar={() => apagar.mutate(apagando, { onSuccess: () => definirApagando(null) })}
            />
          }
        >
          <p>Excluir esta nota? Ela sai da oportunidade e não volta.</p>
        </Dialogo>
      )}
    </Secao>
  );
}

function Conversa({ o, editavel }: { o: Oportunidade; editavel: boolean }) {
  const vincular = useVincularConversa();
  if (o.primaryConversationId) {
    return (
      <Secao titulo="Conversa">
        <div className="crm-acoes">
          <Link to={`${BASE}/inbox/${encodeURIComponent(o.primaryConversationId)}`}>Abrir conversa principal</Link>
          {editavel && (
            <button type="button" className="botao botao-texto botao-pequeno" disabled={vincular.isPending} onClick={() => vincular.mutate({ id: o.id, conversationId: null })}>
              Desvincular
            </button>
          )}
        </div>
      </Secao>
    );
  }
  return (
    <Secao titulo="Conversa">
      {o.conversas.length === 0 ? (
        <p className="crm-fraco">O cliente ainda não tem conversa.</p>
      ) : (
        <>
          <p className="crm-fraco">Vincular uma conversa do cliente:</p>
          <ul className="crm-lista">
            {o.conversas.map((c) => (
              <li key={c.id} className="crm-atividade">
                <span>
                  {c.status === 'closed' ? 'Encerrada' : 'Aberta'} · {dataCurta(c.lastMessageAt)}
                </span>
                {editavel && (
                  <button type="button" className="botao botao-secundario botao-pequeno" disabled={vincular.isPending} onClick={() => vincular.mutate({ id: o.id, conversationId: c.id })}>
                    Vincular
                  </button>
                )}
              </li>
            ))}
          </ul>
        </>
      )}
    </Secao>
  );
}

function textoDoHistorico(h: EntradaDoHistorico): string {
  const de = h.fromValue ?? '—';
  const para = h.toValue ?? '—';
  switch (h.kind) {
    case 'stage_changed':
      return `${de} → ${para}`;
    case 'won':
      return 'Ganha';
    case 'lost':
      return 'Perdida';
    case 'created':
      return 'Criada';
    case 'value_changed':
      return `Valor ${de} → ${para}`;
    case 'probability_changed':
      return `Probabilidade ${de} → ${para}`;
    case 'owner_changed':
      return 'Responsável alterado';
    case 'reopened':
      return 'Reaberta';
    default:
      return h.kind;
  }
}

function Historico({ entradas }: { entradas: readonly EntradaDoHistorico[] }) {
  return (
    <Secao titulo="Histórico">
      <ol className="crm-lista">
        {entradas.slice(0, 12).map((h) => {
          const ator = typeof h.ator === 'string' ? h.ator : h.ator?.name;
          const dias = h.metadata?.durationDays;
          return (
            <li key={h.id}>
              {textoDoHistorico(h)} <span className="crm-fraco">
                {dataCurta(h.occurredAt)}
                {ator && ` · ${ator}`}
                {dias !== null && dias !== undefined && ` · ${plural(dias, 'dia', 'dias')} na anterior`}
              </span>
            </li>
          );
        })}
      </ol>
    </Secao>
  );
}
