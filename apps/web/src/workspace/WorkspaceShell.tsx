import { useCallback, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import { useOverlay } from 'react-aria';
import { Dialog, Modal, ModalOverlay } from 'react-aria-components';
import { Link, Outlet, useLocation } from 'react-router';
import { useEstadoDaSessao } from '../aplicacao/contexto';
import { BannerDaPlataforma, PopupDoSistema } from '../avisos/Anuncios';
import { CartoesDeAtencao } from '../avisos/CartoesDeAtencao';
import { SinoDeNotificacoes } from '../avisos/SinoDeNotificacoes';
import { IndicadorDeAtualizacao } from '../desktop/IndicadorDeAtualizacao';
import { papelApresentado } from '../lib/papeis';
import { usePreferencia } from '../lib/usePreferencia';
import { useConversasDoEspaco } from '../conversas/useConversas';
import { ScreenErrorBoundary } from '../telas/ScreenErrorBoundary';
import { Marca } from '../ui/Marca';
import { MetaPaymentReminder } from '../whatsapp/MetaPaymentReminder';
import { Dica } from '../ui/Dica';
import { AVISOS_DE_PRESENCA, BannerDePropriedade, PortaoDePresenca } from './Avisos';
import { BuscaGlobal, useAtalhoDaBusca } from './BuscaGlobal';
import { areaAtual, NavigationCatalog, type Area } from './catalogo';
import { useMe } from './api';
import { Icone, type NomeDeIcone } from '../ui/Icone';
import { CHAVE_DO_MENU_RECOLHIDO, MenuDaConta } from './MenuDaConta';
import { IconesDasAreas, PainelDaArea } from './Navegacao';
import { useBatimento, useVigiaDePolitica } from './vigias';
import './workspace.css';

export type Modo = 'gaveta' | 'trilho' | 'completa';

export function modoDaLargura(largura: number): Modo {
  if (largura < 768) return 'gaveta';
  return largura >= 1024 ? 'completa' : 'trilho';
}

const assinarLargura = (f: () => void) => {
  window.addEventListener('resize', f);
  return () => window.removeEventListener('resize', f);
};
const useModo = () => useSyncExternalStore(assinarLargura, () => modoDaLargura(window.innerWidth));

function useCatalogo(conversasNaoLidas: number): Area[] {
  const { user, company } = useEstadoDaSessao();
  return useMemo(
    () =>
      NavigationCatalog({
        role: papelApresentado(user?.role),
        // The team chat's count comes with its screen.
        mencoesNaoLidas: 0,
        conversasNaoLidas,
        zumraDisponivel: false,
        chatNovo: true,
        crmNovo: true,
        crmDaEquipe: true,
        buscadorAtivo: !(company?.modulosOcultos ?? []).includes('buscador'),
        modulosOcultos: company?.modulosOcultos ?? [],
      }),
    [user?.role, company?.modulosOcultos, conversasNaoLidas],
  );
}

interface PropsDoTrilho {
  areas: Area[];
  atual: Area | null;
  recolhido: boolean;
  compacto: boolean;
  aoBuscar: () => void;
  aoExpandir?: () => void;
  aoEscolherArea?: (a: Area) => void;
}

/** An icon button of the rail; without an action it is shown but not yet usable. */
function BotaoDoTrilho({ rotulo, icone, aoClicar }: { rotulo: string; icone: NomeDeIcone; aoClicar?: () => void }) {
  return (
    <Dica texto={rotulo}>
      <button type="button" className="trilho-botao" aria-label={rotulo} aria-disabled={aoClicar ? undefined : true} onClick={aoClicar}>
        <Icone nome={icone} tamanho={22} />
      </button>
    </Dica>
  );
}

function Trilho({ areas, atual, recolhido, compacto, aoBuscar, aoExpandir, aoEscolherArea }: PropsDoTrilho) {
  return (
    <nav className="trilho" aria-label="Áreas">
      <Link to="/choose" className="trilho-marca" aria-label="Vorlane — escolher área">
        <Marca tamanho={30} />
      </Link>
      <IndicadorDeAtualizacao />
      <IconesDasAreas areas={areas} atual={atual} aoEscolherArea={aoEscolherArea} />
      <div className="trilho-base">
        {/* The assistance panel arrives with its own screen. */}
        <SinoDeNotificacoes />
        <BotaoDoTrilho rotulo="Buscar (Ctrl + K)" icone="busca" aoClicar={aoBuscar} />
        <BotaoDoTrilho rotulo="Assistência" icone="ajuda" />
        {recolhido && aoExpandir && <BotaoDoTrilho rotulo="Expandir menu" icone="expandir" aoClicar={aoExpandir} />}
        <MenuDaConta compacto={compacto} />
      </div>
    </nav>
  );
}

function Gaveta({ children, aoFechar }: { children: React.ReactNode; aoFechar: () => void }) {
  return (
    <ModalOverlay isOpen isDismissable className="gaveta-veu" onOpenChange={(aberto) => !aberto && aoFechar()}>
      <Modal className="gaveta">
        <Dialog className="gaveta-caixa" aria-label="Menu">
          {children}
        </Dialog>
      </Modal>
    </ModalOverlay>
  );
}

// The system-status pop-up stays off the inbox and the news, where it would cover the work.
const SEM_POPUP = /^\/onboarding\/app\/(inbox|novidades)(\/|$)/;

/** The screen area's key: the inbox with or without an open conversation is one screen. */
export function chaveDaTela(caminho: string): string {
  return caminho.replace(/^(\/onboarding\/app\/inbox)\/[^/]+\/?$/, '$1');
}

/** The frame of every company screen; it stays mounted while the screen under it changes. */
export default function WorkspaceShell() {
  const { pathname } = useLocation();
  const modo = useModo();
  // The conversation store and its stream run with the shell: the badge and the alerts need them everywhere.
  const areas = useCatalogo(useConversasDoEspaco());
  const atual = areaAtual(areas, pathname);
  const [recolhidoSalvo, setRecolhido] = usePreferencia(CHAVE_DO_MENU_RECOLHIDO);
  const recolhido = recolhidoSalvo === '1';
  const [buscando, setBuscando] = useState(false);
  const [gavetaAberta, setGavetaAberta] = useState(false);
  const [flutuante, setFlutuante] = useState<Area | null>(null);
  const me = useMe();

  useBatimento();
  useVigiaDePolitica('acesso');
  useVigiaDePolitica('visibilidade');
  const abrirBusca = useCallback(() => setBuscando(true), []);
  useAtalhoDaBusca(abrirBusca);

  // Following a link closes the overlays.
  const [caminhoVisto, setCaminhoVisto] = useState(pathname);
  if (caminhoVisto !== pathname) {
    setCaminhoVisto(pathname);
    setGavetaAberta(false);
    setFlutuante(null);
  }

  // The rail's overlay panel is a dismissable layer of the navigation (rail and panel): Escape or a
  // click outside it closes it; Escape inside the panel returns focus to its rail button.
  const lateral = useRef<HTMLDivElement>(null);
  const painelFlutuante = useRef<HTMLDivElement>(null);
  const fecharFlutuante = () => {
    const focoNoPainel = painelFlutuante.current?.contains(document.activeElement);
    const botao = [...(lateral.current?.querySelectorAll<HTMLElement>('.trilho-areas button') ?? [])].find((b) => b.getAttribute('aria-label') === flutuante?.label);
    setFlutuante(null);
    if (focoNoPainel) botao?.focus();
  };
  const { overlayProps } = useOverlay(
    { isOpen: modo === 'trilho' && flutuante !== null, onClose: fecharFlutuante, isDismissable: true },
    lateral,
  );

  const status = me.data?.status;
  // Alert cards keep running above the presence gate; the Meta payment band waits for the screen.
  const cartoes = <CartoesDeAtencao />;
  if (status && AVISOS_DE_PRESENCA[status])
    return (
      <>
        <PortaoDePresenca status={status} />
        {cartoes}
      </>
    );

  const busca = buscando && <BuscaGlobal areas={areas} aoFechar={() => setBuscando(false)} />;
  const tela = (
    <main className="workspace-tela">
      {/* Above the screen: system status, platform banner, ownership, Meta payment — the others come with their screens. */}
      <div className="avisos-da-tela">
        {!SEM_POPUP.test(pathname) && <PopupDoSistema />}
        <BannerDaPlataforma />
        <BannerDePropriedade />
        {/* A band, not a floating card: it stays until dismissed and must never cover the composer. */}
        <MetaPaymentReminder />
        {/* The cards take their own room under the bands: floating, they covered the bands' and the screen's buttons. */}
        {cartoes}
      </div>
      <div key={chaveDaTela(pathname)} className="tela-entrando">
        <ScreenErrorBoundary caminho={pathname}>
          <Outlet />
        </ScreenErrorBoundary>
      </div>
    </main>
  );

  const comPainel = modo === 'completa' && !recolhido;
  // One tree for every width, the screen always in the same place: crossing a width changes the frame
  // around it, and a form half filled in keeps its values.
  return (
    <div className={`workspace modo-${modo}${comPainel ? ' com-painel' : ''}`}>
      {modo === 'gaveta' ? (
        <header className="barra-topo">
          <button type="button" className="botao-icone" aria-label="Abrir menu" onClick={() => setGavetaAberta(true)}>
            <Icone nome="menu" />
          </button>
          <Link to="/choose" className="barra-topo-marca">
            <Marca tamanho={26} />
            <span>Vorlane</span>
          </Link>
        </header>
      ) : (
        <div className="lateral" ref={lateral} {...(modo === 'trilho' && flutuante ? overlayProps : {})}>
          <Trilho
            areas={areas}
            atual={modo === 'trilho' ? (flutuante ?? atual) : atual}
            recolhido={modo === 'completa' && recolhido}
            compacto
            aoBuscar={abrirBusca}
            aoExpandir={() => setRecolhido('0')}
            aoEscolherArea={modo === 'trilho' ? (a) => setFlutuante(flutuante?.id === a.id ? null : a) : undefined}
          />
          {comPainel && (
            <div className="painel-fixo">
              <PainelDaArea area={atual} caminho={pathname} />
              <button type="button" className="painel-recolher" onClick={() => setRecolhido('1')}>
                <Icone nome="recolher" tamanho={16} /> Recolher menu
              </button>
            </div>
          )}
          {modo === 'trilho' && flutuante && (
            <div className="painel-flutuante" ref={painelFlutuante}>
              <PainelDaArea area={flutuante} caminho={pathname} aoSeguir={() => setFlutuante(null)} />
            </div>
          )}
        </div>
      )}
      {modo === 'gaveta' && gavetaAberta && (
        <Gaveta aoFechar={() => setGavetaAberta(false)}>
          <Trilho areas={areas} atual={atual} recolhido={false} compacto aoBuscar={abrirBusca} />
          <PainelDaArea area={atual} caminho={pathname} aoSeguir={() => setGavetaAberta(false)} />
        </Gaveta>
      )}
      {tela}
      {busca}
    </div>
  );
}
