// How the stand-in answers a test conversation, without any model: a `garantido` agent through the
// engine's interpreter, a `roteiro` agent with the passage its documents retrieve, the flow's step kept
// by the same interpreter in the shadow. Every answer says it comes from the local simulator.
import {
  apresentacao,
  executarModoGarantido,
  lerFluxo,
  numerarEtapas,
  previaDaPrimeiraMensagem,
  type Acao,
  type ForaDoRoteiro,
  type GuaranteedFlowState,
  type MotivoDaParada,
} from '@vorlane/fluxo';

export const RESPOSTA_SEM_TRECHO = 'Simulador local (sem IA): nenhum trecho dos documentos corresponde à mensagem.';
export const SUGESTAO_SEM_IA = 'Simulador local: nenhuma sugestão foi gerada (sem IA).';
export const MODELO = 'simulador-local (sem IA)';
const LIMITE_DO_TRECHO = 400;
const FUSO = 'America/Sao_Paulo';
const CANAL = 'whatsapp';

export interface Mensagem {
  id: string;
  senderType: 'agent' | 'system' | 'user';
  messageType: 'texto' | 'nota_interna';
  content: string;
  createdAt: string;
}

/** One interpreter run as the test hook shows it. */
export interface Rodada {
  mensagem: string | null;
  agora: string;
  contexto: Record<string, unknown>;
  acoes: Acao[];
  parada: MotivoDaParada;
}

export interface ConversaDeTeste {
  id: string;
  empresa: string;
  agenteId: string;
  primeiraConversa: boolean;
  mensagens: Mensagem[];
  rodadas: Rodada[];
  /** The interpreter's state: the real one in `garantido`, the shadow's in `roteiro`. */
  estado: GuaranteedFlowState | null;
  /** Whether the agent has spoken yet: its first message carries the identification. */
  identificada: boolean;
}

export interface Passagem {
  id: string;
  documento: string;
  trecho: string;
}

export interface Agente {
  campos: Record<string, unknown>;
  /** The signed-in company's name, when the agent names none. */
  nomeDaEmpresa: string;
  setores: readonly { id: string; nome: string }[];
}

export interface Resposta {
  novas: Omit<Mensagem, 'id' | 'createdAt'>[];
  ragContext: { id: string; documentName: string; content: string }[];
  fluxoComEtapas: boolean;
  etapaAtual: { numero: number; nome: string; etapaId: string } | null;
  modoGarantido: boolean;
  recusasDoFluxo: string[];
}

const texto = (v: unknown) => (typeof v === 'string' && v.trim() ? v.trim() : null);
const cortarEm = (t: string, limite: number) => Array.from(t).slice(0, limite).join('');

const ehGarantido = (agente: Agente) => agente.campos.modoDoFluxo === 'garantido';

/** The prompt's blocks as this agent's configuration fills them. */
export function blocosDoPrompt(agente: Agente, temDocumentos: boolean): string[] {
  const c = agente.campos;
  const blocos = ['Identidade do agente'];
  if (texto(c.objective) || texto(c.functionRole)) blocos.push('Objetivo e função');
  if (texto(c.communicationTone) || texto(c.conversationPace) || texto(c.emojiUsage)) blocos.push('Estilo de comunicação');
  if (texto(c.instructions)) blocos.push('Instruções');
  if (lerFluxo(c.flow).nodes.length > 0) blocos.push(ehGarantido(agente) ? 'Fluxo (modo garantido)' : 'Fluxo (roteiro)');
  if (temDocumentos) blocos.push('Documentos do agente (RAG)');
  return blocos;
}

/** A system line for each action that is not a message to the customer. */
function linhaDaAcao(acao: Acao): Omit<Mensagem, 'id' | 'createdAt'> | null {
  const sistema = (content: string, messageType: Mensagem['messageType'] = 'texto') => ({ senderType: 'system' as const, messageType, content });
  switch (acao.tipo) {
    case 'enviar':
      return null;
    case 'nota':
      return sistema(acao.texto, 'nota_interna');
    case 'responder_com_tavix':
      return sistema(SUGESTAO_SEM_IA, 'nota_interna');
    case 'gravar_campo':
      return sistema(`Resposta guardada em “${acao.campo}”: ${acao.valor}`);
    case 'etiquetas':
      return sistema(`${acao.acao === 'adicionar' ? 'Etiquetas adicionadas' : 'Etiquetas removidas'}: ${acao.etiquetas.join(', ')}`);
    case 'enviar_template':
      return sistema(`Mensagem aprovada do WhatsApp enviada: ${acao.nome}`);
    case 'transferir_setor':
      return sistema(`Conversa transferida para o setor ${acao.setorNome}.`);
    case 'transferir_pessoa':
      return sistema(`Conversa transferida para ${acao.nome}.`);
    case 'transferir_equipe':
      return sistema(`Conversa transferida para a equipe: ${acao.motivo}`);
    case 'encerrar':
      return sistema('Conversa encerrada.');
  }
}

/** The step the conversation waits at; none once the flow has ended, handed over or closed. */
function etapaDe(fluxo: unknown, estado: GuaranteedFlowState) {
  if (!estado.etapaAtualId || estado.aguardando === null || estado.situacao !== 'ativo') return null;
  const etapa = numerarEtapas(fluxo).find((e) => e.id === estado.etapaAtualId);
  return etapa ? { numero: etapa.numero, nome: etapa.nome, etapaId: etapa.id } : null;
}

/** One run of the interpreter over the conversation's state; recorded for the test hook. */
function rodar(agente: Agente, conversa: ConversaDeTeste, mensagem: string | null, agora: Date) {
  const contexto = {
    fusoHorario: FUSO,
    canal: CANAL,
    primeiraConversa: conversa.primeiraConversa,
    chaveDeDistribuicao: conversa.id,
    foraDoRoteiro: (agente.campos.foraDoRoteiro === 'pessoa' ? 'pessoa' : 'tavix') as ForaDoRoteiro,
    setores: agente.setores,
  };
  const r = executarModoGarantido({ fluxo: agente.campos.flow, estado: conversa.estado ?? undefined, mensagem, agora, contexto });
  conversa.estado = r.estado;
  conversa.rodadas.push({ mensagem, agora: agora.toISOString(), contexto: { ...contexto, setores: contexto.setores.map((s) => s.id) }, acoes: r.acoes, parada: r.parada });
  return r;
}

/** The interpreter's actions as the conversation's lines; the agent's first message identifies it. */
function linhasDasAcoes(agente: Agente, conversa: ConversaDeTeste, acoes: readonly Acao[]) {
  const linhas: Resposta['novas'] = [];
  for (const acao of acoes) {
    if (acao.tipo !== 'enviar') {
      const linha = linhaDaAcao(acao);
      if (linha) linhas.push(linha);
      continue;
    }
    let content = acao.texto;
    if (!conversa.identificada) {
      const empresa = texto(agente.campos.companyName) ?? agente.nomeDaEmpresa;
      content = previaDaPrimeiraMensagem(acao.texto, apresentacao(empresa, texto(agente.campos.presentationLabel))).texto;
      conversa.identificada = true;
    }
    linhas.push({ senderType: 'agent', messageType: 'texto', content });
  }
  return linhas;
}

/** The refusals of a run: hand-overs of steps the mode could not carry out (off-script ones keep the count). */
const recusas = (acoes: readonly Acao[], estado: GuaranteedFlowState) =>
  estado.foraDoRoteiroSeguidas === 0 ? acoes.flatMap((a) => (a.tipo === 'transferir_equipe' ? [a.motivo] : [])) : [];

/** The answer to the tester's message. `recuperar` gives the agent's passages that match, best first. */
export function responder(agente: Agente, conversa: ConversaDeTeste, mensagem: string, agora: Date, recuperar: (m: string) => Passagem[]): Resposta {
  const fluxo = lerFluxo(agente.campos.flow);
  const fluxoComEtapas = fluxo.nodes.length > 0;
  if (ehGarantido(agente) && fluxoComEtapas) {
    const r = rodar(agente, conversa, mensagem, agora);
    return {
      novas: linhasDasAcoes(agente, conversa, r.acoes),
      ragContext: [],
      fluxoComEtapas,
      etapaAtual: etapaDe(fluxo, r.estado),
      modoGarantido: true,
      recusasDoFluxo: recusas(r.acoes, r.estado),
    };
  }
  const passagens = recuperar(mensagem);
  const melhor = passagens[0];
  const content = melhor ? `Simulador local (sem IA). Trecho de “${melhor.documento}”: ${cortarEm(melhor.trecho, LIMITE_DO_TRECHO)}` : RESPOSTA_SEM_TRECHO;
  // The script is followed in the shadow only to tell where the conversation is.
  const etapaAtual = fluxoComEtapas ? etapaDe(fluxo, rodar(agente, conversa, mensagem, agora).estado) : null;
  conversa.identificada = true;
  return {
    novas: [{ senderType: 'agent', messageType: 'texto', content }],
    ragContext: passagens.map((p) => ({ id: p.id, documentName: p.documento, content: p.trecho })),
    fluxoComEtapas,
    etapaAtual,
    modoGarantido: false,
    recusasDoFluxo: [],
  };
}

/** A `garantido` wait that has ended by `agora` runs on; its lines are what the wait let out. */
export function retomarEspera(agente: Agente, conversa: ConversaDeTeste, agora: Date): Resposta['novas'] {
  const e = conversa.estado;
  if (!ehGarantido(agente) || !e || e.aguardando !== 'espera' || e.retomarEm === null || Date.parse(e.retomarEm) > agora.getTime()) return [];
  return linhasDasAcoes(agente, conversa, rodar(agente, conversa, null, agora).acoes);
}
