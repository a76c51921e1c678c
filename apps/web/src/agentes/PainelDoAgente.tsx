// The details of the card that was clicked: readiness, the next step and the way to the flow.
import { Dialog, Heading, Modal, ModalOverlay } from 'react-aria-components';
import { Link } from 'react-router';
import type { Agent } from './api';
import { useAcoesDoAgente } from './acoes';
import { caminhoDoFluxo, data, listaDeProntidao, palavraDoNivel, palavraDoStatus, prontidao, proximoPasso, setorEFuncao } from './regras';
import { Robo } from './Robo';

interface Props {
  agente: Agent;
  /** Below the side column's width the panel opens as a drawer over the list. */
  gaveta: boolean;
  aoFechar: () => void;
}

export function PainelDoAgente({ agente, gaveta, aoFechar }: Props) {
  if (!gaveta) {
    return (
      <aside className="cartao painel-do-agente" aria-labelledby="painel-do-agente-nome">
        <Conteudo agente={agente} aoFechar={aoFechar} />
      </aside>
    );
  }
  return (
    <ModalOverlay isOpen isDismissable onOpenChange={(a) => !a && aoFechar()} className="dialogo-veu">
      <Modal className="painel-do-agente gaveta">
        <Dialog aria-labelledby="painel-do-agente-nome" className="painel-do-agente-dialogo">
          <Conteudo agente={agente} aoFechar={aoFechar} />
        </Dialog>
      </Modal>
    </ModalOverlay>
  );
}

function Conteudo({ agente: a, aoFechar }: { agente: Agent; aoFechar: () => void }) {
  const acoes = useAcoesDoAgente();
  const passo = proximoPasso(a);
  const noAr = prontidao(a).noAr;
  return (
    <>
      <div className="painel-do-agente-topo">
        <Robo agente={a} tamanho={48} />
        <div>
          <Heading level={2} id="painel-do-agente-nome" className="painel-do-agente-nome">
            {a.name}
          </Heading>
          <p className="organizar-setor">{setorEFuncao(a)}</p>
          <p className="organizar-chips-do-cartao">
            <span className="chip">{palavraDoStatus(a.status)}</span>
            {a.agentTier && <span className="chip">{palavraDoNivel(a.agentTier)}</span>}
          </p>
        </div>
        <button type="button" className="botao botao-texto botao-pequeno" onClick={aoFechar} aria-label="Fechar detalhes">
          ✕
        </button>
      </div>
      <h3 className="painel-do-agente-titulo">{noAr ? 'Este agente está atendendo' : 'Preparação para publicar'}</h3>
      <p className="agentes-nota">
        {noAr ? 'Fluxo, canal e ativação estão em ordem — ele responde os clientes agora.' : 'Conclua os itens abaixo para colocar o seu agente no ar.'}
      </p>
      <ul className="painel-do-agente-lista">
        {listaDeProntidao(a).map((item) => (
          <li key={item.titulo} className={item.feito ? 'feito' : undefined}>
            <span className="painel-do-agente-marca" aria-hidden="true">
              {item.feito ? '✓' : '○'}
            </span>
            <div>
              <p className="painel-do-agente-item">
                {item.titulo}
                <span className="sr-only">{item.feito ? ' — concluído' : ' — pendente'}</span>
              </p>
              <p className="agentes-nota">{item.texto}</p>
            </div>
          </li>
        ))}
      </ul>
      <p className="organizar-passo">{passo.linha}</p>
      <div className="painel-do-agente-acoes">
        <button
          type="button"
          className={`botao ${passo.acao === 'pausar' ? 'botao-secundario' : 'botao-primario'}`}
          disabled={acoes.ocupadoId === a.id}
          onClick={() => acoes.proximoPasso(a, passo.acao)}
        >
          {passo.botao}
        </button>
        <Link to={caminhoDoFluxo(a.id)} className="botao botao-texto">
          {' '}Editar fluxo
        </Link>
      </div>
      <p className="agentes-nota">Última atualização: {data(a.updatedAt)}</p>
      {acoes.dialogos}
    </>
  );
}
