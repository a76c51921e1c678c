// How step 4 names an automation's moment and its action.
import type { Automacao } from './formulario';

const GATILHOS: Record<string, { nome: string; descricao: (limite: number) => string }> = {
  invalid_message: { nome: 'Formato não suportado', descricao: () => 'Vídeo, figurinha ou outro formato que o agente não processa' },
  response_limit: { nome: 'Limite de respostas atingido', descricao: (limite) => `Ao atingir ${limite} respostas do agente na conversa` },
  conversation_end: { nome: 'Atendimento concluído', descricao: () => 'Quando a solicitação for finalizada' },
  transfer_human: { nome: 'Transferência solicitada', descricao: () => 'Quando for necessário atendimento humano' },
};

/** The moment's name and description; any other trigger is known only by the automation's title. */
export function gatilhoDaAutomacao(r: Pick<Automacao, 'trigger' | 'title'>, maxResponses: number): { nome: string; descricao: string | null } {
  const g = GATILHOS[r.trigger];
  return g ? { nome: g.nome, descricao: g.descricao(maxResponses) } : { nome: r.title, descricao: null };
}

/** The two actions a person can choose. */
export const ACOES_OFERECIDAS = [
  ['transfer_human', 'Encaminhar para humano'],
  ['end_chat', 'Encerrar conversa'],
] as const;

const ROTULOS_DAS_ACOES: Record<string, string> = { ...Object.fromEntries(ACOES_OFERECIDAS), send_message: 'Enviar mensagem', custom: 'Ação personalizada' };

export const rotuloDaAcao = (acao: string): string => ROTULOS_DAS_ACOES[acao] ?? acao;

/** A new custom automation, named by the moment it is added. */
export const novaAutomacao = (agora: number): Automacao => ({ id: `custom-${agora}`, title: 'Nova automação', trigger: 'custom', action: 'transfer_human', targetLabel: 'Encaminhar para humano' });

export const quantidadeDeRegras = (n: number): string => `${n} ${n === 1 ? 'regra' : 'regras'}`;
