import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { ApiError } from '../../api/erros';
import type { Conversa } from '../../conversas/api';
import { mostrarToast } from '../../ui/toasts';
import { chavesDeComplementos, type AtendimentoDoAgente } from './api';
import { textoDoErro, useRecarregarLista, useRequisicoes } from './useComplementos';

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
  const requisicoes = useRequisicoes();
  const consultas = useQueryClient();
  const recarregarLista = useRecarregarLista();
  // The holder and the agent's switch come with the list: a change there reloads the state.
  const chave = [...chavesDeComplementos.agente(conversa.id), conversa.agenteResponde, conversa.responsavel?.id ?? null];
  const agente = useQuery({
    queryKey: chave,
    queryFn: () => requisicoes.agente(conversa.id),
    enabled: conversa.agente !== null,
    retry: (n, erro) => !(erro instanceof ApiError && erro.status === 404) && n < 2,
  });
  const acao = useMutation({
    mutationFn: async (a: Acao): Promise<AtendimentoDoAgente | null> => {
      if (a === 'assumir') return (await requisicoes.assumir(conversa.id), null);
      return a === 'pausar' ? requisicoes.pausarAgente(conversa.id) : requisicoes.devolverAoAgente(conversa.id);
    },
    onSuccess: (novo, a) => {
      if (novo) consultas.setQueryData(chave, novo);
      if (a === 'assumir') mostrarToast({ tom: 'sucesso', titulo: 'Atendimento assumido.', texto: 'A conversa agora é sua; a fila foi avisada.' });
      else mostrarToast({ tom: 'sucesso', titulo: a === 'pausar' ? 'Agente pausado.' : 'Conversa devolvida ao agente.' });
    },
    onError: (erro, a) => {
      const corrida = a === 'assumir' && erro instanceof ApiError && erro.status === 409;
      mostrarToast({ tom: 'erro', titulo: corrida ? 'Outra pessoa assumiu antes.' : textoDoErro(erro, FALHAS[a]) });
    },
    onSettled: () => {
      recarregarLista();
      void consultas.invalidateQueries({ queryKey: chavesDeComplementos.agente(conversa.id) });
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
            <button type="button" className="botao botao-primario botao-pequeno" disabled={acao.isPending} onClick={() => acao.mutate('assumir')}>
              Assumir atendimento
            </button>
          )}
          {ativo && (
            <button type="button" className="botao botao-secundario botao-pequeno" disabled={acao.isPending} onClick={() => acao.mutate('pausar')}>
              Pausar o agente
            </button>
          )}
          {!ativo && (
            <button type="button" className="botao botao-secundario botao-pequeno" disabled={acao.isPending} onClick={() => acao.mutate('devolver')}>
              Devolver ao agente
            </button>
          )}
        </div>
      )}
    </section>
  );
}
