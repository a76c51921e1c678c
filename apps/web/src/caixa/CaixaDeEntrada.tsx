import { useRef, useState, type ReactNode } from 'react';
import { Button, Dialog, Heading, Modal, ModalOverlay } from 'react-aria-components';
import { useParams, useSearchParams } from 'react-router';
import { useEstadoDaSessao } from '../aplicacao/contexto';
import { PedidoDeConexao } from '../whatsapp/PedidoDeConexao';
import { PREFIXO } from '../lib/preferencias';
import { usePreferencia } from '../lib/usePreferencia';
import { useLargura } from '../ui/useLargura';
import type { Conversa } from '../conversas/api';
import { EsqueletoDaLista, ListaDeConversas } from '../conversas/ListaDeConversas';
import { escopoDe, textoNaoAtribuidas, type Escopo } from '../conversas/lista';
import { ContextoDoCliente, PainelDaConversa } from './PainelDaConversa';
import { RecadoDeTransferencia } from './RecadoDeTransferencia';
import { useConversas, useFilasLigadas, useVisaoDaLista } from '../conversas/useConversas';
import { usePortaoDaCaixa } from './usePortaoDaCaixa';
import './caixa.css';

export type Layout = 'tres' | 'duas' | 'uma';
export const layoutDaLargura = (largura: number): Layout => (largura >= 1200 ? 'tres' : largura >= 800 ? 'duas' : 'uma');

/** "/onboarding/app/inbox" and ".../inbox/:conversationId": the list, the open conversation and its context. */
export default function CaixaDeEntrada() {
  const { conversationId } = useParams();
  const [consulta] = useSearchParams();
  const anexo = consulta.get('anexo');
  const aberta = conversationId ?? null;
  const portao = usePortaoDaCaixa();
  const caixa = useRef<HTMLDivElement>(null);
  const layout = layoutDaLargura(useLargura(caixa, 1280));

  return (
    <div ref={caixa} className={`caixa-de-entrada layout-${layout}`}>
      {portao === 'carregando' ? (
        <div className="caixa-lista-so">
          <EsqueletoDaLista />
        </div>
      ) : portao === 'conexao' ? (
        <PedidoDeConexao />
      ) : (
        <Paineis layout={layout} aberta={aberta} anexo={anexo} />
      )}
    </div>
  );
}

function Paineis({ layout, aberta, anexo }: { layout: Layout; aberta: string | null; anexo: string | null }) {
  const { user } = useEstadoDaSessao();
  const { data: lista, isPending } = useConversas();
  const [contextoSalvo, setContexto] = usePreferencia(`${PREFIXO}atendimento.contexto.${user?.id ?? ''}`);
  const contextoAberto = contextoSalvo !== '0';
  const [gaveta, setGaveta] = useState(false);
  const conversa = aberta ? lista?.find((c) => c.id === aberta) : undefined;

  const uma = layout === 'uma';
  // The open conversation keeps its place in every layout: crossing a width must not remount it and
  // drop the message being written.
  const centro = aberta ? (
    <ColunaDaConversa id={aberta}>
      <PainelDaConversa
        conversa={conversa}
        carregando={isPending}
        voltar={uma}
        contexto={
          uma || !conversa
            ? undefined
            : {
                aberto: layout === 'duas' ? gaveta : contextoAberto,
                alternar: () => (layout === 'duas' ? setGaveta(true) : setContexto(contextoAberto ? '0' : '1')),
              }
        }
      />
    </ColunaDaConversa>
  ) : (
    !uma && <AtalhosSemConversa lista={lista ?? []} />
  );
  return (
    <>
      {!(uma && aberta) && <ListaDeConversas aberta={aberta} anexo={anexo} />}
      {centro}
      {layout === 'tres' && conversa && contextoAberto && (
        <aside className="painel-contexto" aria-labelledby="contexto-titulo">
          <header className="contexto-cabecalho">
            <h2 id="contexto-titulo" className="contexto-titulo">
              Dados do cliente
            </h2>
          </header>
          <ContextoDoCliente conversa={conversa} />
        </aside>
      )}
      {layout === 'duas' && conversa && (
        <ModalOverlay isOpen={gaveta} onOpenChange={setGaveta} isDismissable className="gaveta-contexto-veu">
          <Modal className="gaveta-contexto">
            <Dialog className="dialogo-conteudo">
              <header className="contexto-cabecalho">
                <Heading slot="title" className="contexto-titulo">
                  Dados do cliente
                </Heading>
                <Button className="botao-icone" aria-label="Fechar dados do cliente" onPress={() => setGaveta(false)}>
                  ×
                </Button>
              </header>
              <ContextoDoCliente conversa={conversa} />
            </Dialog>
          </Modal>
        </ModalOverlay>
      )}
    </>
  );
}

function ColunaDaConversa({ id, children }: { id: string; children: ReactNode }) {
  return (
    <div className="coluna-conversa">
      <RecadoDeTransferencia conversationId={id} />
      {children}
    </div>
  );
}

/** With no conversation open: where the work is, one click from each scope. */
function AtalhosSemConversa({ lista }: { lista: Conversa[] }) {
  const { user } = useEstadoDaSessao();
  const eu = user?.id ?? '';
  const filas = useFilasLigadas();
  const [, mudarVisao] = useVisaoDaLista();
  const abertas = lista.filter((c) => c.status !== 'closed');
  const semResponsavel = abertas.filter((c) => !c.responsavel).length;
  const minhas = abertas.filter((c) => escopoDe(c, eu, filas) === 'minhas').length;
  const daEquipe = abertas.filter((c) => c.responsavel && c.responsavel.id !== eu).length;
  const atalhos: { titulo: string; texto: string; escopo: Escopo }[] = [
    { titulo: 'Não atribuídas', texto: textoNaoAtribuidas(semResponsavel), escopo: filas ? 'fila' : 'equipe' },
    { titulo: 'Minhas abertas', texto: contar(minhas), escopo: 'minhas' },
    { titulo: 'Com a equipe', texto: contar(daEquipe), escopo: 'equipe' },
  ];
  return (
    <section className="painel-conversa painel-centro" aria-labelledby="atalhos-titulo">
      <div className="atalhos">
        <h2 id="atalhos-titulo" className="atalhos-titulo">
          Escolha uma conversa para começar
        </h2>
        <div className="atalhos-grade">
          {atalhos.map((a) => (
            <button key={a.titulo} type="button" className="atalho cartao" onClick={() => mudarVisao({ escopo: a.escopo, estado: 'abertas' })}>
              <span className="atalho-titulo">{a.titulo}</span>
              <span className="atalho-texto">{a.texto}</span>
            </button>
          ))}
        </div>
      </div>
    </section>
  );
}

const contar = (n: number) => (n === 0 ? 'Nenhuma conversa' : n === 1 ? '1 conversa em aberto' : `${n} conversas em aberto`);
