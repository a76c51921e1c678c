import { useCallback, useEffect, useMemo, useReducer, useRef, useState } from 'react';
import {
  Background,
  BackgroundVariant,
  Panel,
  ReactFlow,
  ReactFlowProvider,
  useReactFlow,
  useViewport,
  type NodeChange,
} from '@xyflow/react';
import '@xyflow/react/dist/base.css';
import { useEstadoDaSessao } from '../../aplicacao/contexto';
import { aplicarModelo, detectarSegmento, LARGURA_DO_CARTAO, modelos, modosDoFluxo, modelosSugeridos, nomeDoSegmento, normalizarLigacoes, type AgentFlow, type Modelo, type ModoDoFluxo } from '../fluxo';
import { useDestinosDoFluxo } from './api';
import { Assistente } from './Assistente';
import { CartaoDaEtapa, type NoDaEtapa } from './CartaoDaEtapa';
import { Contexto, type ContextoDoCanvas, type LigacaoPendente } from './contexto';
import { editar, estadoInicial, novaInstancia } from './edicao';
import { LigacaoDoFluxo, type ArestaDaLigacao } from './LigacaoDoFluxo';
import { CartaoDoModelo, ModelosProntos } from './ModelosProntos';
import { organizar } from './organizar';
import { PainelDaEtapa } from './PainelDaEtapa';
import { Paleta } from './Paleta';
import { Tour } from './Tour';
import { marcarTourVisto, tourVisto } from './tour';
import './editor.css';

export interface PropsDoCanvas {
  fluxoInicial: AgentFlow;
  /** Called with the whole flow after every change. */
  aoMudar: (fluxo: AgentFlow) => void;
  etapaEmDestaque?: string | null;
  /** The agent's sector, read to suggest templates. */
  setor?: string | null;
  modo?: ModoDoFluxo;
}

export const ZOOM_MINIMO = 0.4;
export const ZOOM_MAXIMO = 1.6;
/** Zoom moves by tenths, kept on the grid so repeated steps never drift. */
export const proximoZoom = (zoom: number, passo: 1 | -1) =>
  Math.min(ZOOM_MAXIMO * 10, Math.max(ZOOM_MINIMO * 10, Math.round(zoom * 10) + passo)) / 10;

const tiposDeNo = { etapa: CartaoDaEtapa };
const tiposDeAresta = { ligacao: LigacaoDoFluxo };
const ROTULO_DO_GARANTIDO = modosDoFluxo.find((m) => m.id === 'garantido')?.rotulo ?? '';

export const textoDoModo = (modo: ModoDoFluxo) =>
  modo === 'garantido'
    ? 'Modo garantido: cada etapa deste fluxo acontece exatamente como foi montada. As mensagens são enviadas como escritas, as perguntas são enviadas com as opções, e as transferências, as etiquetas, as esperas, o horário de atendimento e o encerramento são executados pelo sistema. O Tavix só é usado para reconhecer a opção escolhida pelo cliente e, se configurado, para sugerir à equipe uma resposta quando a conversa sai do fluxo; nesse caso, a conversa é transferida para uma pessoa.'
    : `O Tavix utilizará este fluxo como roteiro e poderá adaptá-lo ao contexto da conversa. As transferências, as etiquetas e as esperas não são executadas automaticamente: o Tavix informa o cliente, e a equipe conclui a ação. Para que as etapas aconteçam exatamente como foram montadas, escolha "${ROTULO_DO_GARANTIDO}" no comportamento do agente.`;

export const textoDasContagens = (etapas: number, ligacoes: number) =>
  `${etapas} ${etapas === 1 ? 'etapa' : 'etapas'}${ligacoes > 0 ? ` · ${ligacoes} ${ligacoes === 1 ? 'ligação' : 'ligações'}` : ''}`;

export const textoDaLigacaoPendente = (p: LigacaoPendente) =>
  p.rotulo === null
    ? 'Clique na entrada de outra etapa para ligar, ou no fundo para cancelar.'
    : `Clique na entrada de outra etapa para ligar a saída “${p.rotulo}”, ou no fundo para cancelar.`;

type Painel = 'paleta' | 'modelos' | 'etapa' | null;

function Zoom() {
  const { zoomTo } = useReactFlow();
  const { zoom } = useViewport();
  return (
    <Panel position="bottom-left" className="editor-zoom">
      <button type="button" className="botao botao-secundario" disabled={zoom <= ZOOM_MINIMO} onClick={() => void zoomTo(proximoZoom(zoom, -1))}>
        Diminuir zoom
      </button>
      <span aria-live="polite">{Math.round(zoom * 100)}%</span>
      <button type="button" className="botao botao-secundario" disabled={zoom >= ZOOM_MAXIMO} onClick={() => void zoomTo(proximoZoom(zoom, 1))}>
        Aumentar zoom
      </button>
      <button type="button" className="botao botao-secundario" onClick={() => void zoomTo(1)}>
        Ajustar
      </button>
    </Panel>
  );
}

/** Brings a step to the middle of the view at the current zoom: a highlighted one, or the first of a template. */
function Centrar({ etapa }: { etapa: { position: { x: number; y: number } } | undefined }) {
  const { setCenter, getZoom } = useReactFlow();
  const x = etapa?.position.x;
  const y = etapa?.position.y;
  useEffect(() => {
    if (x !== undefined && y !== undefined) void setCenter(x + LARGURA_DO_CARTAO / 2, y + 80, { zoom: getZoom() });
  }, [x, y, setCenter, getZoom]);
  return null;
}

function Vazio({ segmento, aoAplicar, aoVerModelos, aoMontar }: { segmento: string | null; aoAplicar: (m: Modelo) => void; aoVerModelos: () => void; aoMontar: () => void }) {
  const nome = nomeDoSegmento(segmento ?? undefined);
  return (
    <div className="editor-canvas-vazio">
      <h2>O caminho que a conversa vai seguir</h2>
      <p>
        Comece por um <strong>modelo pronto</strong> e ajuste o texto de cada etapa, ou monte o fluxo do zero.
      </p>
      {nome && <p>Modelos sugeridos para o segmento {nome}.</p>}
      <div className="editor-sugestoes">
        {modelosSugeridos(segmento).slice(0, 4).map((m) => (
          <CartaoDoModelo key={m.id} modelo={m} aoAplicar={aoAplicar} />
        ))}
      </div>
      <div className="editor-acoes">
        <button type="button" className="botao botao-secundario" onClick={aoMontar}>
          Montar o fluxo respondendo a perguntas
        </button>
        <button type="button" className="botao botao-texto" onClick={aoVerModelos}>
          Ver todos os {modelos.length} modelos
        </button>
      </div>
    </div>
  );
}

function Canvas({ fluxoInicial, aoMudar, etapaEmDestaque = null, setor = null, modo = 'roteiro' }: PropsDoCanvas) {
  const [estado, despachar] = useReducer(editar, undefined, () => estadoInicial(normalizarLigacoes(fluxoInicial), novaInstancia()));
  const [pendente, armar] = useState<LigacaoPendente | null>(null);
  const [painel, setPainel] = useState<Painel>(null);
  const [aviso, setAviso] = useState<string | null>(null);
  const [centrar, setCentrar] = useState<string | null>(etapaEmDestaque);
  const [tour, setTour] = useState(() => !tourVisto());
  const [assistente, setAssistente] = useState(false);
  const { company } = useEstadoDaSessao();
  const { consulta } = useDestinosDoFluxo();
  const segmento = detectarSegmento(setor, company?.segment)?.id ?? null;

  // The caller hears of every change, never of the flow it gave.
  const relatado = useRef(estado.fluxo);
  useEffect(() => {
    if (relatado.current === estado.fluxo) return;
    relatado.current = estado.fluxo;
    aoMudar(estado.fluxo);
  }, [estado.fluxo, aoMudar]);

  // Cards follow the pointer while dragged; the reducer hears of the drop only. Measured sizes are
  // kept so a change elsewhere does not make every card measure itself again.
  const [arrastes, setArrastes] = useState<Record<string, { x: number; y: number }>>({});
  const [medidas, setMedidas] = useState<Record<string, { width: number; height: number }>>({});
  // A node object is kept while its step, place, selection and size stay, so an edit redraws one card.
  const [anteriores] = useState(() => new Map<string, NoDaEtapa>());
  const nos = useMemo<NoDaEtapa[]>(() => {
    const lista = estado.fluxo.nodes.map((etapa) => {
      const position = arrastes[etapa.id] ?? etapa.position;
      const selected = estado.selecionada === etapa.id;
      const measured = medidas[etapa.id];
      const antigo = anteriores.get(etapa.id);
      if (antigo && antigo.data.etapa === etapa && antigo.position === position && antigo.selected === selected && antigo.measured === measured) return antigo;
      const novo: NoDaEtapa = { id: etapa.id, type: 'etapa', position, data: { etapa }, selected, ...(measured ? { measured } : {}) };
      anteriores.set(etapa.id, novo);
      return novo;
    });
    if (anteriores.size > lista.length) {
      const presentes = new Set(lista.map((no) => no.id));
      for (const id of anteriores.keys()) if (!presentes.has(id)) anteriores.delete(id);
    }
    return lista;
  }, [estado.fluxo.nodes, estado.selecionada, arrastes, medidas, anteriores]);
  const arestas = useMemo<ArestaDaLigacao[]>(
    () => estado.fluxo.edges.map((l) => ({ id: l.id, type: 'ligacao', source: l.source, target: l.target, sourceHandle: l.sourceHandle ?? null, data: {} })),
    [estado.fluxo.edges],
  );
  // The click that ends a drag is no press: it must not open the configuration.
  const arrastou = useRef(false);
  const aoMudarNos = (mudancas: NodeChange<NoDaEtapa>[]) => {
    const novasMedidas: Record<string, { width: number; height: number }> = {};
    const novasPosicoes: Record<string, { x: number; y: number }> = {};
    for (const m of mudancas) {
      if (m.type === 'dimensions' && m.dimensions) novasMedidas[m.id] = m.dimensions;
      if (m.type === 'position' && m.position && m.dragging) {
        novasPosicoes[m.id] = m.position;
        arrastou.current = true;
      }
    }
    if (Object.keys(novasMedidas).length > 0) setMedidas((atuais) => ({ ...atuais, ...novasMedidas }));
    if (Object.keys(novasPosicoes).length > 0) setArrastes((atuais) => ({ ...atuais, ...novasPosicoes }));
  };

  const abrirConfiguracao = useCallback((id: string) => {
    despachar({ tipo: 'selecionar', id });
    setPainel('etapa');
  }, []);
  const ligadas = useMemo(() => {
    const porEtapa = new Map<string, Set<string>>();
    for (const l of estado.fluxo.edges) {
      const saidas = porEtapa.get(l.source) ?? new Set<string>();
      saidas.add(l.sourceHandle ?? '');
      porEtapa.set(l.source, saidas);
    }
    return porEtapa;
  }, [estado.fluxo.edges]);
  // Stable between drag frames, so only the dragged card redraws while it moves.
  const contexto = useMemo<ContextoDoCanvas>(
    () => ({ despachar, pendente, armar, destaque: etapaEmDestaque, abrirConfiguracao, ligadas }),
    [pendente, etapaEmDestaque, abrirConfiguracao, ligadas],
  );

  const aplicar = (modelo: Modelo) => {
    const aplicado = aplicarModelo(estado.fluxo, modelo, { setores: consulta.data?.setores ?? [], instancia: estado.instancia });
    despachar({ tipo: 'substituir', fluxo: aplicado.fluxo, selecionar: aplicado.selecionar });
    setAviso(aplicado.aviso);
    setPainel(aplicado.selecionar ? 'etapa' : null);
    setCentrar(aplicado.selecionar);
  };

  const selecionada = painel === 'etapa' ? estado.fluxo.nodes.find((e) => e.id === estado.selecionada) : undefined;
  const alternar = (p: Painel) => setPainel((atual) => (atual === p ? null : p));

  return (
    <Contexto.Provider value={contexto}>
      <div className="editor">
        <div className="editor-barra" role="toolbar" aria-label="Editor do fluxo">
          <button type="button" className="botao botao-primario" aria-expanded={painel === 'paleta'} onClick={() => alternar('paleta')}>
            Adicionar etapa
          </button>
          <button type="button" className="botao botao-secundario" aria-expanded={painel === 'modelos'} onClick={() => alternar('modelos')}>
            Modelos prontos
          </button>
          <button type="button" className="botao botao-secundario" onClick={() => setAssistente(true)}>
            Montar com perguntas
          </button>
          <button
            type="button"
            className="botao botao-secundario"
            disabled={estado.fluxo.nodes.length === 0}
            onClick={() => despachar({ tipo: 'substituir', fluxo: organizar(estado.fluxo), selecionar: estado.selecionada })}
          >
            Organizar automaticamente
          </button>
          <button type="button" className="botao botao-secundario" disabled={estado.passado.length === 0} onClick={() => despachar({ tipo: 'desfazer' })}>
            Desfazer
          </button>
          <button type="button" className="botao botao-secundario" disabled={estado.futuro.length === 0} onClick={() => despachar({ tipo: 'refazer' })}>
            Refazer
          </button>
          <button type="button" className="botao botao-texto" onClick={() => setTour(true)}>
            Rever o tour do editor
          </button>
          <span className="editor-contagens">{textoDasContagens(estado.fluxo.nodes.length, estado.fluxo.edges.length)}</span>
        </div>
        <p className="editor-modo">{textoDoModo(modo)}</p>
        <p className="editor-pendente" aria-live="polite">
          {pendente ? textoDaLigacaoPendente(pendente) : ''}
        </p>
        {aviso && (
          <div className="editor-aviso" role="status">
            <p>{aviso}</p>
            <button type="button" className="botao botao-texto" onClick={() => setAviso(null)}>
              Fechar aviso
            </button>
          </div>
        )}
        <div className="editor-area">
          <div className="editor-canvas" onPointerDownCapture={() => (arrastou.current = false)}>
            {estado.fluxo.nodes.length === 0 && (
              <Vazio segmento={segmento} aoAplicar={aplicar} aoVerModelos={() => setPainel('modelos')} aoMontar={() => setAssistente(true)} />
            )}
            <ReactFlow<NoDaEtapa, ArestaDaLigacao>
              nodes={nos}
              edges={arestas}
              nodeTypes={tiposDeNo}
              edgeTypes={tiposDeAresta}
              onNodesChange={aoMudarNos}
              onNodeDragStop={(_, no) => {
                setArrastes({});
                despachar({ tipo: 'mover', id: no.id, x: Math.round(no.position.x), y: Math.round(no.position.y) });
              }}
              onNodeClick={(_, no) => {
                if (!arrastou.current) abrirConfiguracao(no.id);
              }}
              onPaneClick={() => armar(null)}
              nodeExtent={[[0, 0], [Number.POSITIVE_INFINITY, Number.POSITIVE_INFINITY]]}
              minZoom={ZOOM_MINIMO}
              maxZoom={ZOOM_MAXIMO}
              defaultViewport={{ x: 0, y: 0, zoom: 1 }}
              zoomOnScroll={false}
              zoomOnPinch={false}
              zoomOnDoubleClick={false}
              panOnScroll
              nodesConnectable={false}
              nodesFocusable={false}
              edgesFocusable={false}
              elementsSelectable={false}
              disableKeyboardA11y
              deleteKeyCode={null}
              onlyRenderVisibleElements
              proOptions={{ hideAttribution: true }}
            >
              <Background variant={BackgroundVariant.Dots} gap={20} size={1.5} />
              <Zoom />
              <Centrar etapa={estado.fluxo.nodes.find((e) => e.id === centrar)} />
            </ReactFlow>
          </div>
          {painel === 'paleta' && (
            <aside className="editor-lateral">
              <Paleta
                aoEscolher={(tipo) => {
                  despachar({ tipo: 'adicionar', tipoDaEtapa: tipo });
                  setPainel('etapa');
                }}
              />
            </aside>
          )}
          {painel === 'modelos' && (
            <aside className="editor-lateral">
              <ModelosProntos segmento={segmento} aoAplicar={aplicar} />
            </aside>
          )}
          {selecionada && (
            <aside className="editor-lateral">
              <PainelDaEtapa etapa={selecionada} aoFechar={() => setPainel(null)} />
            </aside>
          )}
        </div>
        {tour && (
          <Tour
            aoTerminar={() => {
              marcarTourVisto();
              setTour(false);
            }}
          />
        )}
        {assistente && (
          <Assistente
            segmentoDetectado={segmento}
            aoMontar={(fluxo, relato) => {
              const primeira = fluxo.nodes[estado.fluxo.nodes.length]?.id ?? null;
              despachar({ tipo: 'substituir', fluxo, selecionar: null });
              setCentrar(primeira);
              setAviso(relato);
              setAssistente(false);
            }}
            fluxoAtual={estado.fluxo}
            aoFechar={() => setAssistente(false)}
          />
        )}
      </div>
    </Contexto.Provider>
  );
}

/** The flow canvas: keeps its own copy of the flow and reports every change. */
export default function CanvasDoFluxo(props: PropsDoCanvas) {
  return (
    <ReactFlowProvider>
      <Canvas {...props} />
    </ReactFlowProvider>
  );
}
