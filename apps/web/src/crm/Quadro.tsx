import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { I18nProvider, useDrop, type DropEvent, type TextDropItem } from 'react-aria';
import { useSearchParams } from 'react-router';
import { mostrarToast } from '../ui/toasts';
import { POR_COLUNA, useMoverOportunidade, useMovimentosPendentes, useQuadro, type Mostrar } from './api';
import { arrasto, useArrastoEmCurso } from './atualizacoes';
import { Cartao, TIPO_DO_CARTAO } from './Cartao';
import { useCrm } from './contexto';
import { formatarCompacto, formatarDinheiro } from './dinheiro';
import type { Coluna, Etapa, ResumoDaOportunidade } from './esquemas';
import { DialogoDaOportunidade } from './DialogoDaOportunidade';
import { Gaveta } from './Gaveta';
import { cabecalhoDoQuadro, decidirSoltura } from './quadro';
import { corDaEtapa, pode, podeEditar, textoDoErro } from './regras';
import { cancelado, teclaNoQuadro, type CartaoNoTeclado, type Levantado } from './teclado';

const brl = (centavos: number) => formatarDinheiro({ centavos, moeda: 'BRL' });

/** "Pipeline": the chosen pipeline's stages as columns, cards moved by drag or by their menu. */
export default function Quadro() {
  const ws = useCrm();
  const [busca, definirBusca] = useSearchParams();
  const pipeline = ws.pipelines.find((p) => p.id === busca.get('pipeline')) ?? ws.pipelines[0];
  if (!pipeline) {
    return (
      <section className="crm-vazio">
        <p className="crm-vazio-titulo">Nenhum pipeline.</p>
        <p>Crie um em CRM › Configurações › Pipelines.</p>
      </section>
    );
  }
  const abrir = busca.get('abrir');
  const mudarBusca = (muda: (b: URLSearchParams) => void) =>
    definirBusca((atual) => {
      const nova = new URLSearchParams(atual);
      muda(nova);
      return nova;
    });
  return (
    <>
      {ws.pipelines.length > 1 && (
        <label className="campo crm-escolha">
          <span className="rotulo">Pipeline</span>
          <select className="entrada" value={pipeline.id} onChange={(e) => mudarBusca((b) => b.set('pipeline', e.target.value))}>
            {ws.pipelines.map((p) => (
              <option key={p.id} value={p.id}>
                {p.name}
              </option>
            ))}
          </select>
        </label>
      )}
      {/* A new pipeline starts again from each column's first page. */}
      <Colunas key={pipeline.id} pipelineId={pipeline.id} etapas={pipeline.stages} aoAbrir={(id) => mudarBusca((b) => b.set('abrir', id))} />
      {abrir && <Gaveta id={abrir} aoFechar={() => mudarBusca((b) => b.delete('abrir'))} />}
    </>
  );
}

function Colunas({ pipelineId, etapas, aoAbrir }: { pipelineId: string; etapas: readonly Etapa[]; aoAbrir: (id: string) => void }) {
  const ws = useCrm();
  const [mostrar, definirMostrar] = useState<Mostrar>({});
  const [criando, definirCriando] = useState(false);
  const quadro = useQuadro(pipelineId, mostrar);
  const mover = useMoverOportunidade();
  const pendentes = useMovimentosPendentes();
  const [agora] = useState(() => Date.now());
  const abertas = useMemo(() => etapas.filter((e) => e.kind === 'open'), [etapas]);

  const podeMover = useCallback((o: ResumoDaOportunidade) => podeEditar(ws.capacidades, ws.eu.id, o.owner), [ws]);
  const dados = quadro.data;
  const soltar = useCallback(
    (id: string, destino: Etapa, aoMover?: { depois: () => void }) => {
      if (!dados) return;
      const d = decidirSoltura(dados, id, destino, pendentes, podeMover);
      if (d.tipo === 'gaveta') {
        aoAbrir(d.o.id);
        mostrarToast({ tom: 'info', titulo: 'Marque a perda pela gaveta — ela pede o motivo.' });
      } else if (d.tipo === 'mover') {
        mover.mutate({ oportunidade: d.o, stageId: d.etapa.id, nomeDaEtapa: d.etapa.name }, { onSettled: aoMover?.depois });
      }
    },
    [dados, pendentes, podeMover, aoAbrir, mover],
  );

  const [levantado, definirLevantado] = useState<Levantado | null>(null);
  const [anuncio, definirAnuncio] = useState('');
  // The card the keyboard dropped; it is drawn anew where the move leaves it (its new column, or back
  // on a failure), and focus follows it there until the person goes elsewhere.
  const focar = useRef<string | null>(null);
  const [assentou, definirAssentou] = useState(0);
  const raiz = useRef<HTMLDivElement>(null);
  // A card held by the keyboard is a drag like any other: refreshes wait and empty columns say "Solte aqui".
  const segurando = levantado !== null;
  useEffect(() => {
    if (!segurando) return;
    arrasto.comecou();
    return arrasto.terminou;
  }, [segurando]);
  const aoTecla = useCallback(
    (tecla: string, cartao: CartaoNoTeclado) => {
      const passo = teclaNoQuadro(levantado, tecla, cartao, etapas);
      if (!passo.tratada) return false;
      definirLevantado(passo.estado);
      if (passo.anuncio) definirAnuncio(passo.anuncio);
      focar.current = null;
      if (passo.soltarEm) {
        focar.current = cartao.id;
        soltar(cartao.id, passo.soltarEm, { depois: () => definirAssentou((n) => n + 1) });
      }
      return true;
    },
    [levantado, etapas, soltar],
  );
  const aoSair = useCallback(
    (id: string) => {
      if (levantado?.id !== id) return;
      definirLevantado(null);
      definirAnuncio(cancelado(levantado));
    },
    [levantado],
  );
  useEffect(() => {
    const id = focar.current;
    if (!id) return;
    const botao = raiz.current?.querySelector<HTMLElement>(`[data-id="${CSS.escape(id)}"] .crm-cartao-nome`);
    const ativo = document.activeElement;
    if (ativo && ativo !== document.body) {
      if (ativo !== botao) focar.current = null;
      return;
    }
    botao?.focus();
  }, [assentou, dados]);

  if (quadro.isPending) return <div className="crm-esqueleto crm-esqueleto-quadro" role="status" aria-busy="true" aria-label="Carregando o pipeline" />;
  if (quadro.isError && !quadro.data) {
    return (
      <section className="crm-estado" role="alert">
        <p>{textoDoErro(quadro.error, 'Não foi possível carregar o pipeline.')}</p>
        <button type="button" className="botao botao-primario" onClick={() => void quadro.refetch()}>
          Tentar de novo
        </button>
      </section>
    );
  }
  const colunas = quadro.data.colunas;
  const soma = cabecalhoDoQuadro(quadro.data);
  return (
    <I18nProvider locale="pt-BR">
      <div className="crm-quadro-topo">
        <p className="crm-resumo">
          {soma.abertas} {soma.abertas === 1 ? 'aberta' : 'abertas'} · {brl(soma.centavos)} · ponderado {brl(soma.ponderadoCentavos)}
        </p>
        {pode(ws.capacidades, 'opportunity.create') && (
          <button type="button" className="botao botao-primario" onClick={() => definirCriando(true)}>
            Nova oportunidade
          </button>
        )}
        {criando && <DialogoDaOportunidade aoFechar={() => definirCriando(false)} aoCriar={(o) => aoAbrir(o.id)} />}
      </div>
      <div className="sr-only" aria-live="assertive" aria-atomic="true">
        {anuncio}
      </div>
      <div ref={raiz} className="crm-quadro" aria-busy={quadro.isFetching || undefined}>
        {colunas.map((c) => (
          <ColunaDoQuadro
            key={c.etapa.id}
            coluna={c}
            cor={corDaEtapa(c.etapa, abertas.findIndex((e) => e.id === c.etapa.id))}
            destinos={abertas}
            agora={agora}
            aoAbrir={aoAbrir}
            aoCarregarMais={() => definirMostrar((m) => ({ ...m, [c.etapa.id]: c.itens.length + POR_COLUNA }))}
            aoSoltar={soltar}
            podeMover={(o) => !pendentes.has(o.id) && podeMover(o)}
            levantado={levantado?.id ?? null}
            alvoDoTeclado={levantado?.alvo.id === c.etapa.id}
            aoTecla={aoTecla}
            aoSair={aoSair}
          />
        ))}
      </div>
    </I18nProvider>
  );
}

interface PropsDaColuna {
  coluna: Coluna;
  cor: string;
  destinos: readonly Etapa[];
  agora: number;
  aoAbrir: (id: string) => void;
  aoCarregarMais: () => void;
  aoSoltar: (id: string, destino: Etapa) => void;
  podeMover: (o: ResumoDaOportunidade) => boolean;
  levantado: string | null;
  alvoDoTeclado: boolean;
  aoTecla: (tecla: string, cartao: CartaoNoTeclado) => boolean;
  aoSair: (id: string) => void;
}

function ColunaDoQuadro({ coluna, cor, destinos, agora, aoAbrir, aoCarregarMais, aoSoltar, podeMover, levantado, alvoDoTeclado, aoTecla, aoSair }: PropsDaColuna) {
  const arrastando = useArrastoEmCurso();
  const ref = useRef<HTMLElement>(null);
  const { etapa } = coluna;
  const aoSoltarItens = async (e: DropEvent) => {
    const item = e.items.find((i): i is TextDropItem => i.kind === 'text' && i.types.has(TIPO_DO_CARTAO));
    if (item) aoSoltar(await item.getText(TIPO_DO_CARTAO), etapa);
  };
  const { dropProps, isDropTarget } = useDrop({
    ref,
    onDrop: (e) => void aoSoltarItens(e),
    getDropOperation: (tipos) => (tipos.has(TIPO_DO_CARTAO) ? 'move' : 'cancel'),
  });
  useEffect(() => {
    if (alvoDoTeclado) ref.current?.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
  }, [alvoDoTeclado]);
  const aberta = etapa.kind === 'open';
  const menu = (o: ResumoDaOportunidade) => (aberta && podeMover(o) ? destinos.filter((d) => d.id !== etapa.id) : []);
  return (
    <section ref={ref} {...dropProps} className="crm-coluna" aria-label={etapa.name} data-alvo={isDropTarget || alvoDoTeclado || undefined} tabIndex={-1}>
      <header className="crm-coluna-cabecalho">
        <span className="crm-cor" style={{ background: cor }} aria-hidden="true" />
        <h2>{etapa.name}</h2>
        <span className="crm-coluna-numeros">
          {coluna.total} · R$ {formatarCompacto(coluna.valorTotal.centavos)}
        </span>
      </header>
      <div className="crm-coluna-cartoes">
        {coluna.itens.length === 0 && <p className="crm-coluna-vazia">{arrastando && aberta ? 'Solte aqui' : 'Nenhuma oportunidade'}</p>}
        {coluna.itens.map((o) => (
          <Cartao
            key={o.id}
            o={o}
            etapa={etapa}
            mediaDias={coluna.mediaDias}
            destinos={menu(o)}
            movel={aberta && podeMover(o)}
            agora={agora}
            aoAbrir={aoAbrir}
            aoMover={aoSoltar}
            levantado={levantado === o.id}
            aoTecla={aoTecla}
            aoSair={aoSair}
          />
        ))}
        {coluna.proximoCursor && (
          <button type="button" className="botao botao-secundario botao-pequeno" onClick={aoCarregarMais}>
            Carregar mais
          </button>
        )}
      </div>
    </section>
  );
}
