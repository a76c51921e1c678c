import { ApiError, fraseDoServidor } from '../../api/erros';
import type { Conversa } from '../../conversas/api';
import { mostrarToast } from '../../ui/toasts';
import { useAcaoDoAgente, useAtendimentoDoAgente } from './api';

const ESTADOS: Record<string, string> = {
  PREPARADO: 'Preparado, ainda não iniciado',
  INICIANDO: 'Enviando a abertura',
  AGUARDANDO_RESPOSTA: 'Agente em atendimento, aguardando o cliente',
  PROCESSANDO: 'Agente em atendimento, respondendo',
  PAUSADO: 'Agente pausado',
  HUMANO: 'Atendimento com o vendedor',
  CONCLUIDO: 'Abordagem encerrada',
  DESCADASTRADO: 'Contato pediu para não receber mais mensagens',
  FALHOU: 'Falha no atendimento do agente',
  CANCELADO: 'Abordagem cancelada',
};
const ATIVOS = new Set(['INICIANDO', 'AGUARDANDO_RESPOSTA', 'PROCESSANDO']);
const ENCERRADOS = new Set(['CONCLUIDO', 'DESCADASTRADO', 'FALHOU', 'CANCELADO']);

type Acao = 'assumir' | 'pausar' | 'devolver';
const FALHAS: Record<Acao, string> = {
  assumir: 'Não foi possível assumir agora.',
  pausar: 'Não foi possível pausar o agente.',
  devolver: 'Não foi possível devolver ao agente.',
};

/** Above the history of a conversation an AI agent attends: its state and the hand-overs. */
export function FaixaDoAgente({ conversa }: { conversa: Conversa }) {
  const agente = useAtendimentoDoAgente(conversa.id, conversa.agenteResponde, conversa.responsavel?.id ?? null, conversa.agente !== null);
  const acao = useAcaoDoAgente(conversa);
  const agir = (a: Acao) =>
    acao.mutate(a, {
      onSuccess: () => {
        if (a === 'assumir') mostrarToast({ tom: 'sucesso', titulo: 'Atendimento assumido.', texto: 'A conversa agora é sua; a fila foi avisada.' });
        else mostrarToast({ tom: 'sucesso', titulo: a === 'pausar' ? 'Agente pausado.' : 'Conversa devolvida ao agente.' });
      },
      onError: (erro) => {
        const corrida = a === 'assumir' && erro instanceof ApiError && erro.status === 409;
        mostrarToast({ tom: 'erro', titulo: corrida ? 'Outra pessoa assumiu antes.' : fraseDoServidor(erro, FALHAS[a]) });
      },
    });

  if (!conversa.agente || !agente.data) return null;
  const estado = agente.data.estado;
  const nome = agente.data.agentName || conversa.agente.nome || 'Agente';
  const podeAgir = conversa.acesso.nivel === 'colaborar' && !ENCERRADOS.has(estado);
  const ativo = ATIVOS.has(estado);
  return (
    <section className={`faixa-agente${ativo ? ' faixa-agente-ativo' : ''}`} aria-label="Atendimento do agente">
      <span className="faixa-agente-selo" aria-hidden="true">
        IA
      </span>
      <p className="faixa-agente-texto" role="status">
        <strong>{nome}</strong>
        <span>{ESTADOS[estado] ?? 'Situação do agente indisponível'}</span>
      </p>
      {podeAgir && (
        <div className="faixa-agente-acoes">
          {/* A queue conversation already offers it in the header. */}
          {estado !== 'HUMANO' && conversa.acesso.origem !== 'fila' && (
            <button type="button" className="botao botao-primario botao-pequeno" disabled={acao.isPending} onClick={() => agir('assumir')}>
              Assumir atendimento
            </button>
          )}
          {ativo && (
            <button type="button" className="botao botao-secundario botao-pequeno" disabled={acao.isPending} onClick={() => agir('pausar')}>
              Pausar o agente
            </button>
          )}
          {!ativo && (
            <button type="button" className="botao botao-secundario botao-pequeno" disabled={acao.isPending} onClick={() => agir('devolver')}>
              Devolver ao agente
            </button>
          )}
        </div>
      )}
    </section>
  );
}
