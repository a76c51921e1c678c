// The in-conversation sales assistant: its state, its current guidance for the conversation, and
// the person's feedback on it.
import { z } from 'zod';
import { ErroApi, naoEncontrado } from '../http/erros.js';
import { AcoesDoTavix } from './acoesDoTavix.js';
import type { Conversa, Pessoa } from './modelo.js';
import { iso, type Nucleo } from './nucleo.js';

const MOTIVOS_DE_AVALIACAO = ['mais_objetivo', 'esclarecer_ponto', 'resposta_alternativa', 'nao_se_aplica', 'fato_incorreto', 'tom_inadequado', 'ja_respondido', 'momento_incorreto'] as const;
const AVALIACAO_INVALIDA = 'Avaliação inválida: informe relevante (true/false) e motivos conhecidos.';
export const Avaliacao = z.object({
  relevante: z.boolean({ error: AVALIACAO_INVALIDA }),
  motivos: z.array(z.enum(MOTIVOS_DE_AVALIACAO, { error: AVALIACAO_INVALIDA }), { error: AVALIACAO_INVALIDA }).default([]),
});
const ALTERNATIVAS_POR_ORIENTACAO = 3;

const SUGESTOES = [
  'Oi, {nome}! Consigo sim: parcelamos em até 10 vezes sem juros no cartão. Quer que eu envie a proposta atualizada?',
  '{nome}, o parcelamento em 10 vezes sem juros vale para o projeto completo. Posso reservar a data da medição?',
  'Claro, {nome}! Em 10 vezes sem juros a parcela fica em torno de R$ 1.290,00. Envio o resumo por aqui?',
  'Perfeito, {nome}. Vou confirmar o parcelamento com o financeiro e te retorno ainda hoje.',
];

interface Orientacao {
  id: string;
  conversationId: string;
  versao: number;
  /** The newest message the guidance was made from: a newer one makes it out of date. */
  baseMessageId: string | null;
  alternativas: number;
  situacao: 'ativa' | 'inserida' | 'dispensada';
}

export class Tavix {
  private readonly orientacoes = new Map<string, Orientacao>();
  private readonly sinaisDispensados = new Set<string>();
  private sequencia = 0;
  private readonly acoes: AcoesDoTavix;

  constructor(
    private readonly conversas: Nucleo,
    agora: () => number,
  ) {
    this.acoes = new AcoesDoTavix(agora);
  }

  /** The conversation, when this agent is the one linked to it. */
  private daConversa(pessoa: Pessoa, companyId: string, agentId: string, id: string): Conversa {
    const { c } = this.conversas.alcancar(pessoa, companyId, id);
    if (c.agente?.id !== agentId) throw naoEncontrado('Assistente não vinculado a esta conversa.');
    return c;
  }

  private atual(c: Conversa): Orientacao {
    let o = this.orientacoes.get(c.id);
    if (!o) {
      this.sequencia += 1;
      o = { id: `ori-${this.sequencia}`, conversationId: c.id, versao: 0, baseMessageId: c.mensagens.at(-1)?.id ?? null, alternativas: 0, situacao: 'ativa' };
      this.orientacoes.set(c.id, o);
    }
    return o;
  }

  estado(pessoa: Pessoa, companyId: string, agentId: string, id: string) {
    const c = this.daConversa(pessoa, companyId, agentId, id);
    return { conversationId: c.id, status: 'idle', orientacaoId: this.atual(c).id };
  }

  orientacao(pessoa: Pessoa, companyId: string, agentId: string, id: string) {
    const c = this.daConversa(pessoa, companyId, agentId, id);
    const o = this.atual(c);
    const desatualizada = o.baseMessageId !== (c.mensagens.at(-1)?.id ?? null);
    const nome = c.cliente.nome?.split(/\s+/)[0] ?? 'tudo bem';
    return {
      id: o.id,
      conversationId: c.id,
      versao: o.versao,
      estado: desatualizada ? 'desatualizada' : 'pronta',
      situacao: o.situacao,
      sugestao: { texto: SUGESTOES[o.versao % SUGESTOES.length]!.replace('{nome}', nome), preliminar: null },
      porque: 'O cliente perguntou sobre parcelamento: responder com a condição e propor o próximo passo.',
      evidencias: c.mensagens.filter((m) => m.direction === 'INBOUND').slice(-2).map((m) => ({ messageId: m.id, trecho: m.content.slice(0, 160) })),
      pendencias: ['Confirmar a data da medição'],
      fontes: [{ titulo: 'Condições de pagamento 2026', tipo: 'politica_comercial' }],
      objecoes: c.objections,
      orientacaoDaGestao: 'Ofereça parcelamento antes de desconto.',
      resumo: `Conversa com ${c.cliente.nome ?? 'o cliente'} (${c.mensagens.length} mensagens).`,
    };
  }

  private daOrientacao(pessoa: Pessoa, companyId: string, agentId: string, id: string, orientacaoId: string) {
    const c = this.daConversa(pessoa, companyId, agentId, id);
    const o = this.atual(c);
    if (o.id !== orientacaoId) throw naoEncontrado('Orientação não encontrada.');
    return o;
  }

  /** An insertion or a dismissal changes the guidance; a rating (read at the route) only counts. */
  registrar(pessoa: Pessoa, companyId: string, agentId: string, id: string, orientacaoId: string, acao: 'insercao' | 'dispensa' | 'avaliacao'): void {
    const o = this.daOrientacao(pessoa, companyId, agentId, id, orientacaoId);
    if (acao === 'insercao') o.situacao = 'inserida';
    if (acao === 'dispensa') o.situacao = 'dispensada';
  }

  /** Another suggestion for the same guidance, a few times at most. */
  alternativa(pessoa: Pessoa, companyId: string, agentId: string, id: string) {
    const c = this.daConversa(pessoa, companyId, agentId, id);
    const o = this.atual(c);
    if (o.alternativas >= ALTERNATIVAS_POR_ORIENTACAO) throw new ErroApi(429, 'Limite de novas sugestões atingido. Aguarde alguns minutos.', 'LIMITE_DE_ALTERNATIVAS');
    o.alternativas += 1;
    o.versao += 1;
    o.situacao = 'ativa';
    o.baseMessageId = c.mensagens.at(-1)?.id ?? null;
    return this.orientacao(pessoa, companyId, agentId, id);
  }

  /** The sales actions of the conversation; changing them takes a person who collaborates. */
  acoesDeVenda(pessoa: Pessoa, companyId: string, agentId: string, id: string) {
    return this.acoes.estado(this.daConversa(pessoa, companyId, agentId, id));
  }

  agir(pessoa: Pessoa, companyId: string, agentId: string, id: string, fazer: (acoes: AcoesDoTavix, c: Conversa) => unknown) {
    const c = this.daConversa(pessoa, companyId, agentId, id);
    this.conversas.paraColaborar(pessoa, companyId, c.id);
    return fazer(this.acoes, c);
  }

  /** Commercial signals: hot conversations the person answers, until dismissed. */
  sinais(pessoa: Pessoa, companyId: string) {
    return this.conversas
      .alcancaveis(pessoa, companyId)
      .filter(({ c, acesso }) => c.leadTemperature === 'hot' && acesso.nivel === 'colaborar' && !this.sinaisDispensados.has(`${pessoa.id}:sinal-${c.id}`))
      .map(({ c }) => ({ id: `sinal-${c.id}`, conversationId: c.id, tipo: 'oportunidade', titulo: `${c.cliente.nome ?? 'Cliente'} está pronto para avançar`, criadoEm: iso(c.lastMessageAt) }));
  }

  dispensarSinal(pessoa: Pessoa, companyId: string, id: string): void {
    if (!this.sinais(pessoa, companyId).some((s) => s.id === id)) throw naoEncontrado('Sinal não encontrado.');
    this.sinaisDispensados.add(`${pessoa.id}:${id}`);
  }
}
