import { lazy, Suspense, useCallback, useRef, useState } from 'react';
import { Link, useNavigate, useParams, useSearchParams } from 'react-router';
import { ApiError } from '../../api/erros';
import { Dialogo, RodapeDeConfirmacao } from '../../ui/Dialogo';
import { mostrarToast } from '../../ui/toasts';
import { pedeConfirmacaoDoModoGarantido, useAgente, useAtualizarAgente, type Agent } from '../api';
import { achadosAoSalvar, avisoDosAchados, normalizarLigacoes, type AgentFlow } from '../fluxo';
import { modoDoAgente, palavraDoStatus } from '../regras';
import { useDestinosDoFluxo } from './api';
import { achadosDosCadastros } from './cadastro';
import { TEXTOS_DO_FLUXO, useGuardaDeSaida } from './guardaDeSaida';
import { guardarVersao, type VersaoSalva } from './versoes';
import { VersoesSalvas } from './VersoesSalvas';
import './editor.css';

const CanvasDoFluxo = lazy(() => import('./CanvasDoFluxo'));

const AGENTES = '/onboarding/app/agentes';
export const GUIA =
  'Monte o roteiro: adicione as etapas, ligue a saída de cada etapa à entrada da etapa seguinte e ajuste o texto de cada uma. Nas perguntas com opções e nas decisões, cada opção tem a sua própria saída. Nada entra em vigor antes de salvar, e o teste do agente usa sempre a versão salva.';

function Editor({ agente }: { agente: Agent }) {
  const [busca] = useSearchParams();
  const atualizar = useAtualizarAgente();
  const navegar = useNavigate();
  const { consulta: destinos } = useDestinosDoFluxo();
  const modo = modoDoAgente(agente);
  const [fluxoInicial, setFluxoInicial] = useState(() => normalizarLigacoes(agente.flow));
  // A restored version starts the canvas afresh with it.
  const [edicao, setEdicao] = useState(0);
  const [versoes, setVersoes] = useState(false);
  // Local revisions: a save clears pending changes only if nothing changed after it was sent.
  const atual = useRef<AgentFlow>(fluxoInicial);
  const [revisao, setRevisao] = useState(0);
  const [salva, setSalva] = useState(0);
  const [confirmando, setConfirmando] = useState<{ testar: boolean } | null>(null);
  const pendente = revisao !== salva;
  const { seguirSalvo, dialogo } = useGuardaDeSaida(pendente, TEXTOS_DO_FLUXO);
  const playground = `${AGENTES}/${encodeURIComponent(agente.id)}/playground`;

  const aoMudar = useCallback((fluxo: AgentFlow) => {
    atual.current = fluxo;
    setRevisao((r) => r + 1);
  }, []);

  const enviar = (testar: boolean, confirmarModoGarantido: boolean) => {
    const enviada = revisao;
    const fluxo = atual.current;
    atualizar.mutate(
      { id: agente.id, campos: { flow: fluxo }, confirmarModoGarantido },
      {
        onSuccess: () => {
          void guardarVersao(agente.id, fluxo);
          setConfirmando(null);
          setSalva(enviada);
          mostrarToast({ tom: 'sucesso', titulo: 'Fluxo salvo.' });
          // Saved: nothing left to ask about, unless an edit was typed during the save.
          if (testar) (atual.current === fluxo ? seguirSalvo : navegar)(playground);
        },
        onError: (erro) => {
          if (!confirmarModoGarantido && pedeConfirmacaoDoModoGarantido(erro)) return setConfirmando({ testar });
          setConfirmando(null);
          mostrarToast({ tom: 'erro', titulo: (erro instanceof ApiError && erro.mensagemDoServidor) || 'Não foi possível salvar o fluxo.' });
        },
      },
    );
  };

  const salvar = (testar: boolean) => {
    const achados = [...achadosAoSalvar(atual.current, modo), ...(destinos.data ? achadosDosCadastros(atual.current, destinos.data) : [])];
    const aviso = avisoDosAchados(achados);
    if (aviso) return mostrarToast({ tom: 'erro', titulo: aviso.titulo, ...(aviso.descricao ? { texto: aviso.descricao } : {}) });
    enviar(testar, false);
  };

  const restaurar = (v: VersaoSalva) => {
    const fluxo = normalizarLigacoes(v.fluxo);
    atual.current = fluxo;
    setFluxoInicial(fluxo);
    setEdicao((n) => n + 1);
    setRevisao((r) => r + 1);
    setVersoes(false);
  };

  const testarOuSalvar = () => (pendente ? salvar(true) : void navegar(playground));

  return (
    <div className="tela-do-fluxo">
      <nav aria-label="Trilha" className="tela-do-fluxo-trilha">
        <span>Automação</span> / <Link to={AGENTES}>Agentes de IA</Link> / <span aria-current="page">Fluxo</span>
      </nav>
      <header className="tela-do-fluxo-topo">
        <div>
          <h1>Fluxo de conversa</h1>
          <p>
            <span className={`chip${agente.status === 'active' ? '' : ' chip-aviso'}`}>{palavraDoStatus(agente.status)}</span> {agente.name}
          </p>
        </div>
        <div className="tela-do-fluxo-acoes">
          <span className={`chip${pendente ? ' chip-aviso' : ''}`} role="status">
            {atualizar.isPending ? 'Salvando…' : pendente ? 'Alterações pendentes' : 'Tudo salvo'}
          </span>
          <button type="button" className="botao botao-secundario" onClick={testarOuSalvar} disabled={atualizar.isPending}>
            {pendente ? 'Salvar e testar' : 'Testar o agente'}
          </button>
          <button type="button" className="botao botao-primario" onClick={() => salvar(false)} disabled={!pendente || atualizar.isPending}>
            Salvar fluxo
          </button>
          <button type="button" className="botao botao-texto" onClick={() => setVersoes(true)}>
            Versões salvas
          </button>
          <button type="button" className="botao botao-texto" onClick={() => void navegar(AGENTES)}>
            Fechar
          </button>
        </div>
      </header>
      <p className="editor-nota">{GUIA}</p>
      <Suspense fallback={<p role="status">Carregando o editor do fluxo.</p>}>
        <CanvasDoFluxo key={edicao} fluxoInicial={fluxoInicial} aoMudar={aoMudar} etapaEmDestaque={busca.get('etapa')} setor={agente.sector ?? null} modo={modo} />
      </Suspense>
      {dialogo}
      {versoes && <VersoesSalvas agenteId={agente.id} aoRestaurar={restaurar} aoFechar={() => setVersoes(false)} />}
      {confirmando && (
        <Dialogo
          titulo="Salvar o fluxo no modo garantido"
          aoCancelar={atualizar.isPending ? undefined : () => setConfirmando(null)}
          rodape={
            <RodapeDeConfirmacao
              rotulo="Salvar e responder conforme o fluxo"
              rotuloOcupado="Salvando…"
              ocupado={atualizar.isPending}
              aoCancelar={() => setConfirmando(null)}
              aoConfirmar={() => enviar(confirmando.testar, true)}
            />
          }
        >
          <p>
            Este agente está ativo no modo garantido: a partir de agora, ele responde aos clientes exatamente conforme o fluxo salvo. Confirme somente se o fluxo estiver revisado e pronto para o
            atendimento real.
          </p>
        </Dialogo>
      )}
    </div>
  );
}

export default function TelaDoFluxo() {
  const { id = '' } = useParams();
  const agente = useAgente(id);
  if (agente.isPending) return <p role="status" className="tela-do-fluxo">Carregando o agente.</p>;
  if (agente.isError && !(agente.error instanceof ApiError && agente.error.status === 404)) {
    return (
      <div className="tela-do-fluxo" role="alert">
        <p>Não foi possível carregar o agente.</p>
        <button type="button" className="botao botao-secundario" onClick={() => void agente.refetch()}>
          Tentar novamente
        </button>
      </div>
    );
  }
  if (!agente.data) {
    return (
      <div className="tela-do-fluxo">
        <h1>Agente não encontrado.</h1>
        <p>Ele pode ter sido excluído, ou o endereço está incompleto.</p>
        <Link to={AGENTES} className="botao botao-secundario">
          Voltar para Agentes de IA
        </Link>
      </div>
    );
  }
  return <Editor key={agente.data.id} agente={agente.data} />;
}
