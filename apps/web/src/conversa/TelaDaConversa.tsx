// The open conversation: header, history, and the composer or what stands in its place.
import { useEffect, useState, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { ApiError, fraseDoServidor } from '../api/erros';
import { useEstadoDaSessao } from '../aplicacao/contexto';
import type { Conversa, Mensagem } from '../conversas/api';
import { useArmazemDeConversas, useFilasLigadas, useMensagens } from '../conversas/useConversas';
import { mostrarToast } from '../ui/toasts';
import { useAssumir } from './api';
import { chaveLocal } from './Bolha';
import { BuscaNaConversa } from './BuscaNaConversa';
import { BandaDoTavix, GravadorDeVoz, TextosDoPerfil, useClipesNoHistorico } from './complementos';
import { Cabecalho, type AcaoDoCabecalho } from './Cabecalho';
import { Compositor } from './Compositor';
import { useEnvios } from './envio';
import { Historico } from './Historico';
import { locais, type Citacao } from './locais';
import { ModeloDialogo } from './ModeloDialogo';
import { TransferenciaDialogo } from './TransferenciaDialogo';
import { useJanelaDeAtendimento } from './useJanelaDeAtendimento';
import { usePaginaAtiva } from './usePaginaAtiva';
import './conversa.css';

const DESTAQUE_MS = 2_200;

const NOTA_DE_CONSULTA = {
  compartilhamento:
    'Você consulta esta conversa por compartilhamento: pode ler, buscar e abrir as mídias, mas não responder. Quem compartilhou pode passar o acesso para “colaborar”.',
  fila: 'Esta conversa está na fila, sem responsável. Você a vê pela política de acesso da empresa; para responder, assuma o atendimento.',
  politica:
    'Você consulta esta conversa pela política de acesso da empresa: pode ler, buscar e abrir as mídias, mas não responder. Responder passa por transferência, compartilhamento ou pela política com “pode responder”.',
};

interface Props {
  conversa: Conversa;
  voltar: boolean;
  contexto?: { aberto: boolean; alternar: () => void };
  /** Room for pieces other parts add: header actions, bands above the history. */
  acoes?: ReactNode;
  faixas?: ReactNode;
}

export function TelaDaConversa({ conversa: c, voltar, contexto, acoes, faixas }: Props) {
  const { user, company } = useEstadoDaSessao();
  const armazem = useArmazemDeConversas();
  const navegar = useNavigate();
  const filasLigadas = useFilasLigadas();
  const envios = useEnvios();
  const assuncao = useAssumir();
  const { data: janela } = useMensagens(c.id);
  const [carregandoAnteriores, setCarregandoAnteriores] = useState(false);
  const [dialogo, setDialogo] = useState<'modelo' | 'transferencia' | null>(null);
  const [buscando, setBuscando] = useState(false);
  const [avisoDaBusca, setAvisoDaBusca] = useState<string | null>(null);
  const [destaque, setDestaque] = useState<string | null>(null);
  const [citacao, setCitacao] = useState<Citacao | null>(null);
  const [sugestao, setSugestao] = useState<{ conversationId: string; texto: string } | null>(null);
  const ativa = usePaginaAtiva();
  const janela24h = useJanelaDeAtendimento(c, janela, armazem);
  const clipes = useClipesNoHistorico(c.id);
  const pessoa = user?.id ?? '';
  const somenteLeitura = c.acesso.nivel === 'consultar';

  // Read marks go to the customer: only while someone can be reading, and again when that resumes.
  const naoLidas = c.unreadCount > 0;
  useEffect(() => {
    if (!ativa || !pessoa) return;
    armazem.esquecerNaoLida(c.id);
    if (naoLidas) void armazem.marcarLida(c.id);
  }, [ativa, naoLidas, armazem, c.id, pessoa]);

  useEffect(() => {
    if (!destaque) return;
    const t = setTimeout(() => setDestaque(null), DESTAQUE_MS);
    return () => clearTimeout(t);
  }, [destaque]);

  const carregarAnteriores = () => {
    setCarregandoAnteriores(true);
    void armazem.carregarAnteriores(c.id).finally(() => setCarregandoAnteriores(false));
  };

  async function irPara(messageId: string) {
    setAvisoDaBusca(null);
    if (await armazem.carregarAteMensagem(c.id, messageId)) setDestaque(messageId);
    else setAvisoDaBusca('Mensagem não encontrada. Ela pode ter sido removida.');
  }

  async function alterarEstado(acao: 'concluir' | 'reabrir') {
    const concluir = acao === 'concluir';
    try {
      await (concluir ? armazem.concluir(c.id) : armazem.reabrir(c.id));
      mostrarToast({ tom: 'sucesso', titulo: concluir ? 'Atendimento concluído.' : 'Atendimento reaberto.' });
    } catch (e) {
      mostrarToast({ tom: 'erro', titulo: fraseDoServidor(e, concluir ? 'Não foi possível concluir.' : 'Não foi possível reabrir.') });
    }
  }

  const assumir = () =>
    assuncao.mutate(c.id, {
      onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: 'Atendimento assumido.', texto: 'A conversa agora é sua; a fila foi avisada.' }),
      onError: (e) =>
        mostrarToast({ tom: 'erro', titulo: e instanceof ApiError && e.status === 409 ? 'Outra pessoa assumiu antes.' : fraseDoServidor(e, 'Não foi possível assumir agora.') }),
    });

  function agir(acao: AcaoDoCabecalho) {
    if (acao === 'assumir') assumir();
    else if (acao === 'transferir') setDialogo('transferencia');
    else if (acao === 'concluir' || acao === 'reabrir') void alterarEstado(acao);
    else if (acao === 'buscar') setBuscando((b) => !b);
    else if (acao === 'fixar') armazem.fixar(c.id, !c.pinned);
    else {
      armazem.marcarNaoLida(c);
      void navegar('/onboarding/app/inbox');
    }
  }

  function agirNaMensagem(m: Mensagem, acao: string) {
    const chave = chaveLocal(m);
    if (acao.startsWith('reacao:')) locais.reagir(chave, acao.slice('reacao:'.length));
    else if (acao === 'responder') setCitacao({ autor: m.sender === 'customer' ? c.contact.name : 'Você', conteudo: m.content });
    else if (acao === 'apagar-mim') locais.mudar(chave, { apagada: 'mim' });
    else if (acao === 'apagar-todos') locais.mudar(chave, { apagada: 'todos' });
  }

  let rodape: ReactNode;
  if (somenteLeitura) {
    const origem = c.acesso.origem === 'compartilhamento' ? 'compartilhamento' : c.acesso.origem === 'fila' ? 'fila' : 'politica';
    rodape = (
      <div className="conversa-nota-de-acesso">
        <p>{NOTA_DE_CONSULTA[origem]}</p>
        {origem === 'fila' && (
          <button type="button" className="botao botao-primario" onClick={assumir} disabled={assuncao.isPending}>
            Assumir atendimento
          </button>
        )}
      </div>
    );
  } else if (c.status === 'closed') {
    rodape = (
      <div className="conversa-nota-de-acesso">
        <p>
          <strong>Atendimento concluído.</strong> O histórico fica; para responder de novo, reabra.
        </p>
      </div>
    );
  } else if (janela24h.aberta !== true) {
    rodape = (
      <div className="conversa-faixa-modelo" role="region" aria-label="Janela de 24 horas">
        {janela24h.aberta === null ? (
          <span className="girando" role="status" aria-label="Conferindo a janela de 24 horas" />
        ) : (
          <>
            <p>Faz mais de 24 horas desde a última mensagem do cliente. Para retomar a conversa, envie um modelo aprovado pela Meta.</p>
            <button type="button" className="botao botao-primario" onClick={() => setDialogo('modelo')}>
              Enviar modelo aprovado
            </button>
          </>
        )}
      </div>
    );
  } else {
    rodape = (
      <>
        <p className="conversa-dica-modelo">
          Você também pode enviar um modelo aprovado pela Meta nesta conversa.{' '}
          <button type="button" className="botao botao-texto botao-pequeno" onClick={() => setDialogo('modelo')}>
            Enviar modelo aprovado
          </button>
        </p>
        <Compositor
          key={c.id}
          conversationId={c.id}
          envios={envios}
          citacao={citacao}
          aoCancelarCitacao={() => setCitacao(null)}
          sugestaoInserida={sugestao?.conversationId === c.id ? sugestao.texto : null}
          topo={(campo) => (
            <BandaDoTavix
              conversa={c}
              textoDoComposer={campo.texto}
              aoInserir={(texto) => {
                campo.inserir(texto);
                setSugestao({ conversationId: c.id, texto });
              }}
            />
          )}
          ferramentas={<GravadorDeVoz conversationId={c.id} />}
          ferramentasDeTexto={(inserir) => <TextosDoPerfil aoInserir={inserir} />}
        />
      </>
    );
  }

  return (
    <section className="painel-conversa tela-da-conversa" aria-labelledby="conversa-nome">
      <Cabecalho c={c} voltar={voltar} somenteLeitura={somenteLeitura} contexto={contexto} aoAgir={agir}>
        {acoes}
      </Cabecalho>
      {buscando && (
        <BuscaNaConversa conversationId={c.id} aoEscolher={(id) => void irPara(id)} aoFechar={() => setBuscando(false)} aviso={avisoDaBusca} />
      )}
      {faixas && <div className="conversa-faixas">{faixas}</div>}
      <Historico
        janela={janela}
        carregandoAnteriores={carregandoAnteriores}
        aoCarregarAnteriores={carregarAnteriores}
        destaque={destaque}
        nomeDaEmpresa={company?.name ?? 'Empresa'}
        podeResponder={!somenteLeitura && c.status !== 'closed'}
        aoReenviar={(m) => void envios.reenviar(c.id, m)}
        aoAgir={agirNaMensagem}
        extras={clipes}
      />
      <div className="conversa-rodape">{rodape}</div>
      {dialogo === 'modelo' && <ModeloDialogo conversationId={c.id} envios={envios} aoFechar={() => setDialogo(null)} />}
      {dialogo === 'transferencia' && (
        <TransferenciaDialogo
          conversationId={c.id}
          filasLigadas={filasLigadas}
          aoFechar={() => setDialogo(null)}
          aoTransferir={() => setDialogo(null)}
        />
      )}
    </section>
  );
}
