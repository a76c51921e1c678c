import { useVirtualizer } from '@tanstack/react-virtual';
import { useRef } from 'react';
import {
  Button,
  Checkbox,
  Dialog,
  DialogTrigger,
  Heading,
  Input,
  Label,
  ListBox,
  ListBoxItem,
  Menu,
  MenuItem,
  MenuTrigger,
  Popover,
  SearchField,
  Select,
  SelectValue,
  Tab,
  TabList,
  TabPanel,
  Tabs,
} from 'react-aria-components';
import { Link, useNavigate } from 'react-router';
import { Icone } from '../ui/Icone';
import type { Conversa, Etiqueta, Temperatura } from './api';
import { ExclusaoEmMassa } from './ExclusaoEmMassa';
import { LinhaDaConversa } from './LinhaDaConversa';
import { textoVazio, type Escopo, type EstadoDaLista } from './lista';
import { caminhoDaConversaNaTela } from './store';
import { useListaDeConversas } from './useListaDeConversas';

// Every row has the same height (the tag line is always reserved): nothing to measure while scrolling.
const ALTURA_DA_LINHA = 108;

const ESTADOS: { id: EstadoDaLista; rotulo: string }[] = [
  { id: 'abertas', rotulo: 'Em aberto' },
  { id: 'concluidas', rotulo: 'Concluídas' },
  { id: 'todas', rotulo: 'Todas' },
];
const TEMPERATURAS: { id: Temperatura | 'todas'; rotulo: string }[] = [
  { id: 'todas', rotulo: 'Todas as temperaturas' },
  { id: 'hot', rotulo: 'Quente' },
  { id: 'warm', rotulo: 'Morno' },
  { id: 'cold', rotulo: 'Frio' },
];

export function destinoDaLinha(id: string, anexo: string | null): string {
  return caminhoDaConversaNaTela(id) + (anexo ? `?anexo=${encodeURIComponent(anexo)}` : '');
}

interface Props {
  aberta: string | null;
  anexo: string | null;
}

/** The left pane: tabs, state, search, filters, menus and the virtualised rows. */
export function ListaDeConversas({ aberta, anexo }: Props) {
  const {
    visao,
    mudarVisao,
    isPending,
    isError,
    refetch,
    etiquetas,
    temperatura,
    setTemperatura,
    soNaoLidas,
    setSoNaoLidas,
    selecionando,
    setSelecionando,
    selecionadas,
    excluindo,
    setExcluindo,
    digitada,
    setDigitada,
    todas,
    contagens,
    aba,
    visiveis,
    nFiltros,
    abas,
    alternar,
    sairDaSelecao,
    filtros,
  } = useListaDeConversas(aberta);

  return (
    <section className="lista-de-conversas" aria-labelledby="titulo-atendimento">
      <header className="lista-cabecalho">
        <h1 id="titulo-atendimento" className="lista-titulo">
          Atendimento
        </h1>
        <MenuNovaConversa />
        <MenuTrigger>
          <Button className="botao-icone" aria-label="Mais opções da lista">
            <svg viewBox="0 0 24 24" width="20" height="20" aria-hidden="true" focusable="false">
              <path d="M12 6h.01M12 12h.01M12 18h.01" stroke="currentColor" strokeWidth="3" strokeLinecap="round" />
            </svg>
          </Button>
          <Popover className="menu-popover" placement="bottom end">
            <Menu
              className="menu-lista"
              onAction={(chave) => {
                if (chave === 'ordem') mudarVisao({ ordemDesc: !visao.ordemDesc });
                else if (chave === 'detalhes') mudarVisao({ detalhes: !visao.detalhes });
                else if (selecionando) sairDaSelecao();
                else setSelecionando(true);
              }}
            >
              <MenuItem id="ordem" className="menu-item">
                {visao.ordemDesc ? 'Ordenar: mais antigas primeiro' : 'Ordenar: mais recentes primeiro'}
              </MenuItem>
              <MenuItem id="detalhes" className="menu-item">
                {visao.detalhes ? 'Ocultar temperatura' : 'Exibir temperatura'}
              </MenuItem>
              <MenuItem id="selecao" className="menu-item">
                {selecionando ? 'Sair da seleção' : 'Selecionar para excluir'}
              </MenuItem>
            </Menu>
          </Popover>
        </MenuTrigger>
      </header>

      <Tabs selectedKey={aba} onSelectionChange={(k) => mudarVisao({ escopo: k as Escopo })} className="lista-abas">
        <TabList aria-label="Conversas por responsável" className="abas">
          {abas.map((a) => (
            <Tab key={a.id} id={a.id} className="aba">
              {a.rotulo}
              <span className="aba-contagem">{contagens[a.id]}</span>
            </Tab>
          ))}
        </TabList>

        <div className="lista-controles">
          <SearchField aria-label="Buscar conversa" value={digitada} onChange={setDigitada} className="campo-busca">
            <Icone nome="busca" tamanho={16} />
            <Input placeholder="Buscar conversa" className="campo-busca-entrada" />
            {digitada !== '' && (
              <Button className="campo-busca-limpar" aria-label="Limpar busca">
                ×
              </Button>
            )}
          </SearchField>
          <div className="lista-controles-linha">
            <Seletor rotulo="Estado das conversas" valor={visao.estado} opcoes={ESTADOS} aoMudar={(estado) => mudarVisao({ estado })} />
            <DialogTrigger>
              <Button className={`botao-filtros${nFiltros ? ' ativo' : ''}`}>
                Filtros{nFiltros > 0 && <span className="aba-contagem">{nFiltros}</span>}
              </Button>
              <Popover className="menu-popover" placement="bottom end">
                <Dialog className="filtros" aria-label="Filtros">
                  <Heading slot="title" className="filtros-titulo">
                    Filtros
                  </Heading>
                  <Seletor
                    rotulo="Temperatura"
                    visivel
                    valor={temperatura ?? 'todas'}
                    opcoes={TEMPERATURAS}
                    aoMudar={(t) => setTemperatura(t === 'todas' ? null : t)}
                  />
                  <Checkbox isSelected={soNaoLidas} onChange={setSoNaoLidas} className="caixa-marcar">
                    <span className="caixa-marcar-quadro" aria-hidden="true" />
                    Só não lidas
                  </Checkbox>
                  <Button
                    className="botao botao-secundario"
                    onPress={() => {
                      setTemperatura(null);
                      setSoNaoLidas(false);
                    }}
                  >
                    Limpar
                  </Button>
                </Dialog>
              </Popover>
            </DialogTrigger>
          </div>
        </div>

        {selecionando && (
          <div className="barra-selecao" role="toolbar" aria-label="Seleção">
            <span>
              {selecionadas.size} {selecionadas.size === 1 ? 'selecionada' : 'selecionadas'}
            </span>
            <button type="button" className="botao botao-perigo" disabled={selecionadas.size === 0} onClick={() => setExcluindo(true)}>
              Excluir
            </button>
            <button type="button" className="botao botao-secundario" onClick={sairDaSelecao}>
              Sair
            </button>
          </div>
        )}

        {abas.map((a) => (
          <TabPanel key={a.id} id={a.id} className="lista-painel">
            {isPending ? (
              <EsqueletoDaLista />
            ) : isError && todas.length === 0 ? (
              <div className="lista-vazia" role="alert">
                <p className="lista-vazia-titulo">Não foi possível carregar as conversas.</p>
                <button type="button" className="botao botao-secundario" onClick={() => void refetch()}>
                  Tentar novamente
                </button>
              </div>
            ) : visiveis.length === 0 ? (
              <Vazio {...textoVazio(todas.length, filtros)} />
            ) : (
              <Linhas
                conversas={visiveis}
                aberta={aberta}
                anexo={anexo}
                etiquetas={etiquetas}
                detalhes={visao.detalhes}
                selecionando={selecionando}
                selecionadas={selecionadas}
                aoAlternar={alternar}
              />
            )}
          </TabPanel>
        ))}
      </Tabs>

      {anexo !== null && (
        <footer className="lista-rodape-anexo">
          <p>Escolha à esquerda a conversa em que o arquivo da Central vai entrar. Ele fica pendente no compositor até você clicar em Enviar.</p>
          <Link to="/onboarding/app/inbox" className="botao botao-secundario">
            Cancelar
          </Link>
        </footer>
      )}

      {excluindo && (
        <ExclusaoEmMassa
          ids={[...selecionadas]}
          aoFechar={(concluiu) => {
            setExcluindo(false);
            if (concluiu) sairDaSelecao();
          }}
        />
      )}
    </section>
  );
}

function Seletor<T extends string>(p: { rotulo: string; visivel?: boolean; valor: T; opcoes: { id: T; rotulo: string }[]; aoMudar: (v: T) => void }) {
  return (
    <Select aria-label={p.visivel ? undefined : p.rotulo} value={p.valor} onChange={(k) => k !== null && p.aoMudar(k as T)} className="seletor">
      {p.visivel && <Label className="filtros-rotulo">{p.rotulo}</Label>}
      <Button className="seletor-botao">
        <SelectValue />
        <span aria-hidden="true" className="seletor-seta">
          ▾
        </span>
      </Button>
      <Popover className="menu-popover">
        <ListBox className="menu-lista" items={p.opcoes}>
          {(o) => (
            <ListBoxItem id={o.id} className="menu-item">
              {o.rotulo}
            </ListBoxItem>
          )}
        </ListBox>
      </Popover>
    </Select>
  );
}

function MenuNovaConversa() {
  const navegar = useNavigate();
  return (
    <MenuTrigger>
      <Button className="botao botao-primario botao-pequeno">Nova conversa</Button>
      <Popover className="menu-popover" placement="bottom end">
        <Menu className="menu-lista" onAction={() => navegar('/onboarding/app/marketing')}>
          <MenuItem id="modelo" className="menu-item">
            Enviar modelo pelo Marketing
          </MenuItem>
        </Menu>
      </Popover>
    </MenuTrigger>
  );
}

interface PropsDasLinhas {
  conversas: Conversa[];
  aberta: string | null;
  anexo: string | null;
  etiquetas: ReadonlyMap<string, Etiqueta>;
  detalhes: boolean;
  selecionando: boolean;
  selecionadas: ReadonlySet<string>;
  aoAlternar: (id: string) => void;
}

function Linhas({ conversas, aberta, anexo, etiquetas, detalhes, selecionando, selecionadas, aoAlternar }: PropsDasLinhas) {
  const rolagem = useRef<HTMLDivElement>(null);
  // The virtualiser's measuring callbacks must stay live; this component is not memoised on purpose.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtual = useVirtualizer({
    count: conversas.length,
    getScrollElement: () => rolagem.current,
    estimateSize: () => ALTURA_DA_LINHA,
    getItemKey: (i) => conversas[i]!.id,
    overscan: 6,
    initialRect: { width: 340, height: 720 },
  });
  return (
    <div ref={rolagem} className="lista-rolagem" data-testid="lista-rolagem">
      <ul className="lista-linhas" style={{ height: virtual.getTotalSize() }} aria-label="Conversas">
        {virtual.getVirtualItems().map((v) => {
          const c = conversas[v.index]!;
          return (
            <li
              key={v.key}
              data-index={v.index}
              className="lista-item"
              style={{ transform: `translateY(${v.start}px)` }}
              aria-setsize={conversas.length}
              aria-posinset={v.index + 1}
            >
              <LinhaDaConversa
                conversa={c}
                etiquetas={etiquetas}
                href={destinoDaLinha(c.id, anexo)}
                atual={c.id === aberta}
                detalhes={detalhes}
                selecionando={selecionando}
                selecionada={selecionadas.has(c.id)}
                aoAlternar={aoAlternar}
              />
            </li>
          );
        })}
      </ul>
    </div>
  );
}

function Vazio({ titulo, texto }: { titulo: string; texto: string | null }) {
  return (
    <div className="lista-vazia" role="status">
      <Icone nome="balao" tamanho={28} />
      <p className="lista-vazia-titulo">{titulo}</p>
      {texto && <p className="lista-vazia-texto">{texto}</p>}
    </div>
  );
}

export function EsqueletoDaLista() {
  return (
    <div className="lista-esqueleto" role="status" aria-busy="true" aria-label="Carregando conversas">
      {Array.from({ length: 7 }, (_, i) => (
        <div key={i} className="esqueleto-linha">
          <span className="esqueleto-avatar" />
          <span className="esqueleto-textos">
            <span className="esqueleto-barra" style={{ width: `${55 + ((i * 17) % 35)}%` }} />
            <span className="esqueleto-barra curta" />
          </span>
        </div>
      ))}
    </div>
  );
}
