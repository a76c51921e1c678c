// Tab "Organizar e publicar": the cards in the company's order, their menus and the details panel.
import { memo, useCallback, useId, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { Link, useNavigate } from 'react-router';
import {
  Button,
  Checkbox,
  GridList,
  GridListItem,
  Menu,
  MenuItem,
  MenuTrigger,
  Popover,
  useDragAndDrop,
  type DragAndDropOptions,
  type Key,
  type TextDropItem,
} from 'react-aria-components';
import { ExclusaoEmMassa } from '../ui/exclusao-em-massa/ExclusaoEmMassa';
import { mostrarToast } from '../ui/toasts';
import { iniciais } from '../ui/iniciais';
import { useLargura } from '../ui/useLargura';
import { useAgentes, useReordenarAgentes, type Agent } from './api';
import { Estado } from './Estado';
import { useAcoesDoAgente } from './acoes';
import { PainelDoAgente } from './PainelDoAgente';
import {
  caminhoDaConfiguracao,
  caminhoDoPlayground,
  casaComBusca,
  execucoesDe,
  mover,
  ordenar,
  palavraDoNivel,
  palavraDoStatus,
  plural,
  proximoPasso,
  setorEFuncao,
  tempoDesde,
  type FiltroDosChips,
  type Ordenacao,
} from './regras';
import { useAgora } from './useAgora';

const CHIPS: { valor: FiltroDosChips; rotulo: string }[] = [
  { valor: 'todos', rotulo: 'Todos' },
  { valor: 'active', rotulo: 'Ativos' },
  { valor: 'paused', rotulo: 'Pausados' },
  { valor: 'draft', rotulo: 'Rascunhos' },
];
const ORDENACOES: { valor: Ordenacao; rotulo: string }[] = [
  { valor: 'manual', rotulo: 'Ordem manual' },
  { valor: 'nome', rotulo: 'Nome' },
  { valor: 'atualizado', rotulo: 'Atualizado' },
  { valor: 'criado', rotulo: 'Criado' },
];
/** From this list width on, the details sit beside the cards; below it they open as a drawer. */
export const LARGURA_DA_COLUNA = 1_040;

export function AbaOrganizar() {
  const consulta = useAgentes();
  const [busca, setBusca] = useState('');
  const [chip, setChip] = useState<FiltroDosChips>('todos');
  const [ordem, setOrdem] = useState<Ordenacao>('manual');
  const [marcados, setMarcados] = useState<ReadonlySet<Key>>(new Set());
  const [aberto, setAberto] = useState<string | null>(null);
  const [excluindo, setExcluindo] = useState<string[] | null>(null);
  const area = useRef<HTMLDivElement>(null);
  const largura = useLargura(area, 0);
  const campoDaOrdem = useId();

  const todos = consulta.data ?? [];
  const visiveis = ordenar(todos.filter((a) => casaComBusca(a, busca) && (chip === 'todos' || a.status === chip)), ordem);
  const podeMover = ordem === 'manual' && busca === '' && chip === 'todos';
  const selecionado = visiveis.find((a) => a.id === aberto) ?? null;
  const contagem = (v: FiltroDosChips) => (v === 'todos' ? todos.length : todos.filter((a) => a.status === v).length);
  const limpar = () => {
    setBusca('');
    setChip('todos');
  };

  return (
    <div className="organizar">
      <div className="organizar-barra">
        <div className="organizar-chips" role="group" aria-label="Filtrar por status">
          {CHIPS.map((c) => (
            <button key={c.valor} type="button" className="organizar-chip" aria-pressed={chip === c.valor} onClick={() => setChip(c.valor)}>
              {c.rotulo} <span className="organizar-chip-numero">{consulta.data ? contagem(c.valor) : '—'}</span>
            </button>
          ))}
        </div>
        <label className="agentes-busca">
          <span className="sr-only">Pesquisar agentes</span>
          <input className="entrada" type="search" placeholder="Pesquisar agentes" value={busca} onChange={(e) => setBusca(e.target.value)} />
        </label>
        <div className="organizar-ordem">
          <label htmlFor={campoDaOrdem}>Ordenar por</label>
          <select id={campoDaOrdem} className="entrada" value={ordem} onChange={(e) => setOrdem(e.target.value as Ordenacao)}>
            {ORDENACOES.map((o) => (
              <option key={o.valor} value={o.valor}>
                {o.rotulo}
              </option>
            ))}
          </select>
        </div>
      </div>
      {marcados.size > 0 && (
        <div className="organizar-marcados" role="toolbar" aria-label="Agentes marcados">
          <span>{plural(marcados.size, 'marcado', 'marcados')}</span>
          <button type="button" className="botao botao-texto botao-pequeno" onClick={() => setMarcados(new Set())}>
            Limpar
          </button>
          <button type="button" className="botao botao-perigo botao-pequeno" onClick={() => setExcluindo([...marcados].map(String))}>
            Excluir
          </button>
        </div>
      )}
      <div ref={area} className={`organizar-area${selecionado && largura >= LARGURA_DA_COLUNA ? ' com-coluna' : ''}`}>
        {consulta.isError ? (
          <Estado titulo="Não foi possível carregar os seus agentes." texto="A lista não chegou. Nada foi perdido — é só tentar de novo." alerta>
            <button type="button" className="botao botao-secundario" onClick={() => void consulta.refetch()}>
              Tentar de novo
            </button>
          </Estado>
        ) : consulta.isPending ? (
          <p role="status" className="agentes-carregando">
            <span className="girando" aria-hidden="true" /> Carregando agentes…
          </p>
        ) : todos.length === 0 ? (
          <Estado
            titulo="Crie o seu primeiro agente"
            texto="Prepare um fluxo de atendimento e configure quando encaminhar a conversa para uma pessoa ou um setor."
          >
            <Link to="/onboarding/app/agentes/novo" className="botao botao-primario">
              Novo agente
            </Link>
            <p className="agentes-nota">Ele só atende depois de ter um fluxo, um canal conectado e ser ativado — nada vai ao ar sem a sua revisão.</p>
          </Estado>
        ) : visiveis.length === 0 ? (
          <Estado
            titulo={busca.trim() ? `Nenhum agente para “${busca.trim()}”.` : 'Nenhum agente nesta situação.'}
            texto={busca.trim() ? 'A busca olha nome, setor e função.' : 'Troque o filtro acima para ver os outros.'}
          >
            <button type="button" className="botao botao-secundario" onClick={limpar}>
              Limpar busca e filtros
            </button>
          </Estado>
        ) : (
          <Cartoes
            agentes={visiveis}
            podeMover={podeMover}
            marcados={marcados}
            aoMarcar={setMarcados}
            aberto={aberto}
            aoAbrir={(id) => setAberto((atual) => (atual === id ? null : id))}
          />
        )}
        {selecionado && (
          <PainelDoAgente agente={selecionado} gaveta={largura < LARGURA_DA_COLUNA} aoFechar={() => setAberto(null)} />
        )}
      </div>
      {excluindo && (
        <ExclusaoEmMassa
          recurso="agentes"
          ids={excluindo}
          aoFechar={(feita) => {
            setExcluindo(null);
            if (feita) setMarcados(new Set());
          }}
        />
      )}
    </div>
  );
}

interface PropsDosCartoes {
  agentes: Agent[];
  podeMover: boolean;
  marcados: ReadonlySet<Key>;
  aoMarcar: (k: ReadonlySet<Key>) => void;
  aberto: string | null;
  aoAbrir: (id: string) => void;
}

function Cartoes({ agentes, podeMover, marcados, aoMarcar, aberto, aoAbrir }: PropsDosCartoes) {
  const navegar = useNavigate();
  const acoes = useAcoesDoAgente();
  const reordenar = useReordenarAgentes(() => mostrarToast({ tom: 'erro', titulo: 'Não foi possível reordenar.' }));
  const ids = agentes.map((a) => a.id);
  const agora = useAgora();

  const moverPara = (id: string, alvo: number) => {
    const nova = mover(ids, id, alvo);
    if (nova) reordenar.mutate(nova);
  };

  // The drop handler reads the current list through a ref, so the options (and with them every card's
  // drag and drop state) stay the same from one render to the next.
  const soltarSobre = useRef((id: string, alvo: string) => moverPara(id, ids.indexOf(alvo)));
  useLayoutEffect(() => {
    soltarSobre.current = (id, alvo) => moverPara(id, ids.indexOf(alvo));
  });
  const opcoesDoArrasto = useMemo<DragAndDropOptions>(
    () => ({
      isDisabled: !podeMover,
      getItems: (chaves) => [...chaves].map((k) => ({ 'text/plain': String(k) })),
      // Onto a card only: the moved card takes its place.
      onItemDrop: async (e) => {
        if (!e.isInternal || e.target.dropPosition !== 'on') return;
        const item = e.items.find((x): x is TextDropItem => x.kind === 'text');
        const id = item ? await item.getText('text/plain') : null;
        if (id) soltarSobre.current(id, String(e.target.key));
      },
      getAllowedDropOperations: () => ['move'],
    }),
    [podeMover],
  );
  const { dragAndDropHooks } = useDragAndDrop(opcoesDoArrasto);

  const escolher = (acao: Key, a: Agent) => {
    const i = ids.indexOf(a.id);
    if (acao === 'testar') navegar(caminhoDoPlayground(a.id));
    else if (acao === 'configurar') navegar(caminhoDaConfiguracao(a.id));
    else if (acao === 'alternar') acoes.alternarDoCartao(a);
    else if (acao === 'duplicar') acoes.duplicar(a);
    else if (acao === 'subir') moverPara(a.id, i - 1);
    else if (acao === 'descer') moverPara(a.id, i + 1);
    else if (acao === 'excluir') acoes.pedirExclusao(a);
  };
  // One function for every card's menu, so a card whose agent did not change is not drawn again.
  const escolhaAtual = useRef(escolher);
  useLayoutEffect(() => {
    escolhaAtual.current = escolher;
  });
  const aoEscolher = useCallback((acao: Key, a: Agent) => escolhaAtual.current(acao, a), []);

  const teclas = (e: KeyboardEvent<HTMLDivElement>) => {
    if (!podeMover || !e.altKey || (e.key !== 'ArrowUp' && e.key !== 'ArrowDown')) return;
    const id = (e.target as HTMLElement).closest('[data-key]')?.getAttribute('data-key');
    if (!id) return;
    e.preventDefault();
    e.stopPropagation();
    moverPara(id, ids.indexOf(id) + (e.key === 'ArrowUp' ? -1 : 1));
  };

  return (
    <div onKeyDownCapture={teclas} className="organizar-lista">
      <GridList
        aria-label="Agentes"
        items={agentes}
        layout="stack"
        selectionMode="multiple"
        selectionBehavior="toggle"
        selectedKeys={marcados}
        onSelectionChange={(k) => aoMarcar(k === 'all' ? new Set(ids) : k)}
        onAction={(k) => aoAbrir(String(k))}
        dragAndDropHooks={dragAndDropHooks}
        // The cards read these besides their agent: without them a card would keep its first drawing.
        dependencies={[podeMover, aberto, acoes.ocupadoId, ids.join(' '), agora]}
        className="organizar-cartoes"
      >
        {(a) => {
          const i = ids.indexOf(a.id);
          return (
            <GridListItem
              id={a.id}
              textValue={a.name}
              className={`cartao organizar-cartao${aberto === a.id ? ' aberto' : ''}${acoes.ocupadoId === a.id ? ' ocupado' : ''}`}
            >
              <Checkbox slot="selection" className="organizar-marca" aria-label={`Marcar ${a.name}`}>
                <span className="organizar-caixa" aria-hidden="true" />
              </Checkbox>
              <ConteudoDoCartao a={a} subir={podeMover && i > 0} descer={podeMover && i < ids.length - 1} agora={agora} aoEscolher={aoEscolher} />
            </GridListItem>
          );
        }}
      </GridList>
      {acoes.dialogos}
    </div>
  );
}

interface PropsDoConteudo {
  a: Agent;
  /** Whether the move entries show: the manual order, and not already at that end. */
  subir: boolean;
  descer: boolean;
  agora: number;
  aoEscolher: (acao: Key, a: Agent) => void;
}

const ConteudoDoCartao = memo(function ConteudoDoCartao({ a, subir, descer, agora, aoEscolher }: PropsDoConteudo) {
  return (
    <>
      <span className="organizar-iniciais" aria-hidden="true">
        {iniciais(a.name)}
      </span>
      <div className="organizar-corpo">
        <p className="organizar-nome">{a.name}</p>
        <p className="organizar-setor">{setorEFuncao(a)}</p>
        <p className="organizar-chips-do-cartao">
          <span className={`chip agentes-status-${a.status === 'active' ? 'ativo' : a.status === 'paused' ? 'pausado' : 'rascunho'}`}>
            {palavraDoStatus(a.status)}
          </span>
          {a.agentTier && <span className="chip">{palavraDoNivel(a.agentTier)}</span>}
        </p>
        <p className="organizar-numeros">
          <span>{execucoesDe(a)} execuções</span>
          <span>atualizado {tempoDesde(a.updatedAt, agora)}</span>
        </p>
        <p className="organizar-passo">{proximoPasso(a).linha}</p>
      </div>
      <MenuTrigger>
        <Button className="botao botao-texto botao-pequeno organizar-menu" aria-label={`Ações de ${a.name}`}>
          ⋯
        </Button>
        <Popover className="menu-flutuante" placement="bottom end">
          <Menu className="menu-lista" onAction={(acao) => aoEscolher(acao, a)}>
            <MenuItem id="testar" className="menu-item">Testar o agente</MenuItem>
            <MenuItem id="configurar" className="menu-item">Configurar</MenuItem>
            <MenuItem id="alternar" className="menu-item">{a.status === 'active' ? 'Pausar' : 'Ativar'}</MenuItem>
            <MenuItem id="duplicar" className="menu-item">Duplicar</MenuItem>
            {subir && <MenuItem id="subir" className="menu-item">Mover para cima</MenuItem>}
            {descer && <MenuItem id="descer" className="menu-item">Mover para baixo</MenuItem>}
            <MenuItem id="excluir" className="menu-item menu-perigo">Excluir</MenuItem>
          </Menu>
        </Popover>
      </MenuTrigger>
    </>
  );
});
