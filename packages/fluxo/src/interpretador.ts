// The guaranteed-mode interpreter: one run of a conversation through its flow, as a pure function.
import type { Etapa } from './tipos.js';
import { dadosDe, nomeDaEtapa, nomeDoCadastro, numeroDeGrupos, saidasDe } from './catalogo.js';
import {
  DECISOES_DO_MOTOR,
  ESPERA_MAXIMA_MS,
  PERGUNTAS,
  agenteEscolhido,
  esperaEmMs,
  fluxoExecutavel,
  ligacaoSeguida,
} from './execucao.js';
import { fnv1a } from './hash.js';
import { FUSO_PADRAO, dentroDoHorario, diaDaSemana } from './horario.js';
import { mensagemContem, reconhecerOpcao, textoDaPergunta, type Reconhecimento } from './reconhecimento.js';
import { aspas, cortar, lerLista, lerTexto } from './texto.js';

export type Situacao = 'ativo' | 'transferido' | 'encerrado' | 'concluido';

export interface GuaranteedFlowState {
  etapaAtualId: string | null;
  aguardando: 'espera' | 'resposta' | null;
  retomarEm: string | null;
  /** Answers by field name; without a prototype, so "__proto__" is a field like any other. */
  campos: Record<string, string>;
  situacao: Situacao;
  foraDoRoteiroSeguidas: number;
}

export type Acao =
  | { tipo: 'enviar'; etapaId: string; texto: string }
  | { tipo: 'nota'; etapaId: string; texto: string }
  | { tipo: 'gravar_campo'; etapaId: string; campo: string; valor: string }
  | { tipo: 'etiquetas'; etapaId: string; acao: 'adicionar' | 'remover'; etiquetas: string[] }
  | { tipo: 'enviar_template'; etapaId: string; templateId: string; nome: string }
  | { tipo: 'transferir_setor'; etapaId: string; setorId: string; setorNome: string }
  | { tipo: 'transferir_pessoa'; etapaId: string; userId: string; nome: string }
  | { tipo: 'transferir_equipe'; etapaId: string | null; motivo: string }
  | { tipo: 'responder_com_tavix'; etapaId: string | null; mensagemDoCliente: string }
  | { tipo: 'encerrar'; etapaId: string };

export type MotivoDaParada =
  | 'sem_inicio'
  | 'inativo'
  | 'fora_do_roteiro'
  | 'transferido'
  | 'fim_do_caminho'
  | 'em_espera'
  | 'aguardando_resposta'
  | 'encerrado'
  | 'limite_de_etapas';

export type ForaDoRoteiro = 'tavix' | 'pessoa';

/** Answers the index of the option the message picks, or nothing. */
export type Classificador = (mensagem: string, opcoes: readonly string[]) => unknown;

/** What a run reads from outside the flow; every field may be left out. */
export interface ContextoDaExecucao {
  /** IANA zone of the company; default and fall-back "America/Sao_Paulo". */
  fusoHorario?: string;
  /** The conversation's channel; default "whatsapp". */
  canal?: string;
  /** Whether this is the customer's first conversation; default false. */
  primeiraConversa?: boolean;
  /** Identifies the customer for group splits; default "". */
  chaveDeDistribuicao?: string;
  /** Off-script choice; default "tavix". */
  foraDoRoteiro?: ForaDoRoteiro;
  /** The company's sectors, to name a transfer by the sector's current name; default none. */
  setores?: readonly { id: string; nome: string }[];
  /** Recognises an option with AI when the text rules do not; default none. */
  classificador?: Classificador;
}

export interface EntradaDaExecucao {
  fluxo: unknown;
  /** The stored state; none (or null) for a new conversation. */
  estado?: unknown;
  /** The customer's latest message; null or absent when the run is not triggered by a message. */
  mensagem?: unknown;
  /** The instant of the run (Date, ISO text or milliseconds); the current time when absent or invalid. */
  agora?: unknown;
  contexto?: ContextoDaExecucao;
}

export interface ResultadoDaExecucao {
  acoes: Acao[];
  estado: GuaranteedFlowState;
  /** Why the run stopped; `motivo` carries the same value. */
  parada: MotivoDaParada;
  motivo: MotivoDaParada;
  etapasPercorridas: string[];
  reconhecimento: Reconhecimento | null;
}

export const LIMITE_DE_ETAPAS = 60;
export const LIMITE_FORA_DO_ROTEIRO = 3;
const LIMITE_DA_RESPOSTA = 2000;
const LIMITE_DO_NOME_DO_CAMPO = 60;

export const estadoInicial = (): GuaranteedFlowState => ({
  etapaAtualId: null,
  aguardando: null,
  retomarEm: null,
  campos: Object.create(null) as Record<string, string>,
  situacao: 'ativo',
  foraDoRoteiroSeguidas: 0,
});

const ehObjeto = (valor: unknown): valor is Record<string, unknown> =>
  valor !== null && typeof valor === 'object' && !Array.isArray(valor);

const INSTANTE_MAXIMO = 8.64e15 - ESPERA_MAXIMA_MS;

function lerInstante(valor: unknown): number {
  const ms =
    valor instanceof Date ? valor.getTime() : typeof valor === 'string' ? Date.parse(valor) : typeof valor === 'number' ? valor : Number.NaN;
  return Number.isFinite(ms) && Math.abs(ms) <= INSTANTE_MAXIMO ? ms : Date.now();
}

/** The stored state made consistent: a malformed field falls back to its initial value. */
function lerEstado(valor: unknown, agora: number): GuaranteedFlowState {
  const estado = estadoInicial();
  if (!ehObjeto(valor)) return estado;
  if (typeof valor.etapaAtualId === 'string') estado.etapaAtualId = valor.etapaAtualId;
  if (ehObjeto(valor.campos)) {
    for (const [campo, texto] of Object.entries(valor.campos)) if (typeof texto === 'string') estado.campos[campo] = texto;
  }
  if (valor.situacao === 'transferido' || valor.situacao === 'encerrado' || valor.situacao === 'concluido') {
    estado.situacao = valor.situacao;
  }
  const seguidas = valor.foraDoRoteiroSeguidas;
  // Three in a row always hands over, so a live state never holds more than two.
  if (typeof seguidas === 'number' && Number.isInteger(seguidas)) {
    estado.foraDoRoteiroSeguidas = Math.min(Math.max(seguidas, 0), LIMITE_FORA_DO_ROTEIRO - 1);
  }
  if (estado.situacao === 'ativo' && estado.etapaAtualId !== null) {
    if (valor.aguardando === 'resposta') estado.aguardando = 'resposta';
    if (valor.aguardando === 'espera') {
      estado.aguardando = 'espera';
      const retomar = typeof valor.retomarEm === 'string' ? Date.parse(valor.retomarEm) : Number.NaN;
      if (Number.isFinite(retomar)) estado.retomarEm = new Date(Math.min(retomar, agora + ESPERA_MAXIMA_MS)).toISOString();
    }
  }
  return estado;
}

function lerContexto(contexto: unknown) {
  const c = ehObjeto(contexto) ? contexto : {};
  return {
    fusoHorario: typeof c.fusoHorario === 'string' && c.fusoHorario !== '' ? c.fusoHorario : FUSO_PADRAO,
    canal: typeof c.canal === 'string' ? c.canal : 'whatsapp',
    primeiraConversa: c.primeiraConversa === true,
    chaveDeDistribuicao: typeof c.chaveDeDistribuicao === 'string' ? c.chaveDeDistribuicao : '',
    foraDoRoteiro: c.foraDoRoteiro === 'pessoa' ? ('pessoa' as const) : ('tavix' as const),
    setores: Array.isArray(c.setores) ? c.setores.filter(ehObjeto) : [],
    classificador: typeof c.classificador === 'function' ? (c.classificador as Classificador) : undefined,
  };
}

/** The name a free question saves its answer under. */
export function nomeDoCampo(etapa: Etapa): string {
  const nome = cortar(lerTexto(dadosDe(etapa).salvarEm).replace(/[^\p{L}\p{N}_.-]/gu, '_'), LIMITE_DO_NOME_DO_CAMPO);
  if (nome) return nome;
  if (etapa.type === 'pedir_avaliar' || etapa.type === 'rating') return 'avaliacao';
  if (etapa.type === 'pedir_feedback') return 'comentario';
  return cortar(`resposta_${etapa.id}`, LIMITE_DO_NOME_DO_CAMPO);
}

/** The classifier's question: which option, if any, the message picks. */
export interface PedidoDeClassificacao {
  mensagem: string;
  opcoes: string[];
}

const TEXTOS = {
  pessoa: 'O cliente fez uma pergunta fora do fluxo, e o agente está configurado para transferir para uma pessoa da equipe.',
  seguidas: `O cliente respondeu ${LIMITE_FORA_DO_ROTEIRO} vezes seguidas fora do fluxo.`,
  etapaSumiu: 'O fluxo do agente foi alterado e a etapa em que a conversa estava não existe mais.',
  outroAgente: 'A transferência para outro agente não é executada no modo garantido.',
  circulo: 'O fluxo percorreu etapas demais sem aguardar o cliente, o que indica uma ligação em círculo.',
  longo: `O fluxo percorreu ${LIMITE_DE_ETAPAS} etapas seguidas sem aguardar o cliente, o limite de uma execução.`,
  feedback: 'Poderia nos contar, por escrito, a sua opinião sobre o atendimento?',
  avaliacao: 'Como você avalia este atendimento, em uma nota de 1 a 5?',
  aviso: 'o fluxo pediu a atenção da equipe nesta conversa.',
};
const naoExecutada = (etapa: Etapa) => `A etapa ${aspas(nomeDaEtapa(etapa))} não é executada no modo garantido.`;
const semDestino = (etapa: Etapa) =>
  `A etapa ${aspas(nomeDaEtapa(etapa))} está sem destino configurado, e a conversa foi encaminhada para a equipe.`;

type Efeito = { saida: string | null } | { parada: MotivoDaParada };

/**
 * One run as a generator: it yields when an option needs the classifier and receives its answer,
 * so the same rules serve the synchronous and the awaiting callers.
 */
export function* execucao(
  entrada: EntradaDaExecucao,
): Generator<PedidoDeClassificacao, ResultadoDaExecucao, unknown> {
  const executavel = fluxoExecutavel(entrada.fluxo);
  const { porId } = executavel;
  const agora = lerInstante(entrada.agora);
  const contexto = lerContexto(entrada.contexto);
  const estado = lerEstado(entrada.estado, agora);
  const mensagem = typeof entrada.mensagem === 'string' ? entrada.mensagem.trim() : null;
  const acoes: Acao[] = [];
  const etapasPercorridas: string[] = [];
  let reconhecimento: Reconhecimento | null = null;

  const parar = (motivo: MotivoDaParada): ResultadoDaExecucao => ({
    acoes,
    estado,
    parada: motivo,
    motivo,
    etapasPercorridas,
    reconhecimento,
  });
  const entregarAEquipe = (etapaId: string | null, motivo: string) => {
    acoes.push({ tipo: 'transferir_equipe', etapaId, motivo });
    transferir();
  };
  const transferir = () => {
    estado.situacao = 'transferido';
    estado.aguardando = null;
    estado.retomarEm = null;
  };
  const foraDoRoteiro = (etapaId: string | null, repetir: string | null): ResultadoDaExecucao => {
    estado.foraDoRoteiroSeguidas++;
    reconhecimento = null;
    if (contexto.foraDoRoteiro === 'pessoa' || estado.foraDoRoteiroSeguidas >= LIMITE_FORA_DO_ROTEIRO) {
      entregarAEquipe(etapaId, contexto.foraDoRoteiro === 'pessoa' ? TEXTOS.pessoa : TEXTOS.seguidas);
      return parar('transferido');
    }
    acoes.push({ tipo: 'responder_com_tavix', etapaId, mensagemDoCliente: mensagem ?? '' });
    if (repetir !== null && etapaId !== null) acoes.push({ tipo: 'enviar', etapaId, texto: repetir });
    return parar('fora_do_roteiro');
  };
  const seguir = (etapaId: string, saida: string | null) => ligacaoSeguida(executavel, etapaId, saida)?.target ?? null;

  if (executavel.fluxo.nodes.length === 0) {
    // No step is left to wait at; where the conversation was and its answers are kept.
    Object.assign(estado, { aguardando: null, retomarEm: null });
    return parar('sem_inicio');
  }
  if (estado.situacao === 'transferido' || estado.situacao === 'encerrado') return parar('inativo');
  if (estado.situacao === 'concluido') {
    return mensagem !== null ? foraDoRoteiro(estado.etapaAtualId, null) : parar('fim_do_caminho');
  }

  let proxima: string | null;
  const atual = estado.etapaAtualId;
  if (atual !== null && estado.aguardando === 'espera') {
    const retomar = Date.parse(estado.retomarEm ?? '');
    if (Number.isFinite(retomar) && retomar > agora) return parar('em_espera');
    estado.aguardando = null;
    estado.retomarEm = null;
    proxima = seguir(atual, null);
  } else if (atual !== null && estado.aguardando === 'resposta') {
    const pergunta = porId.get(atual);
    // A step replaced by another kind under the same id is as gone as a removed one.
    if (!pergunta || !PERGUNTAS.has(pergunta.type)) {
      entregarAEquipe(atual, TEXTOS.etapaSumiu);
      return parar('transferido');
    }
    if (mensagem === null) return parar('aguardando_resposta');
    if (pergunta.type === 'pedir_escolher') {
      const opcoes = saidasDe(pergunta).map((saida) => saida.rotulo);
      let escolha = reconhecerOpcao(mensagem, opcoes);
      if (!escolha && opcoes.length > 0) {
        const indice = yield { mensagem, opcoes: [...opcoes] };
        if (Number.isInteger(indice) && (indice as number) >= 0 && (indice as number) < opcoes.length) {
          escolha = { indice: indice as number, reconhecimento: 'ia' };
        }
      }
      if (!escolha) return foraDoRoteiro(pergunta.id, textoDaPergunta(lerTexto(dadosDe(pergunta).pergunta), opcoes));
      reconhecimento = escolha.reconhecimento;
      proxima = seguir(pergunta.id, `opcao:${opcoes[escolha.indice]}`);
    } else {
      const campo = nomeDoCampo(pergunta);
      const valor = cortar(mensagem, LIMITE_DA_RESPOSTA);
      estado.campos[campo] = valor;
      acoes.push({ tipo: 'gravar_campo', etapaId: pergunta.id, campo, valor });
      proxima = seguir(pergunta.id, null);
    }
    estado.aguardando = null;
    estado.foraDoRoteiroSeguidas = 0;
  } else if (atual !== null) {
    proxima = seguir(atual, null);
  } else {
    // A customer's message starts only a channel start; the team's trigger (no message) only a manual one.
    const etapas = executavel.fluxo.nodes;
    const inicio =
      mensagem !== null
        ? (etapas.find((etapa) => etapa.type === 'inicio_canal') ?? etapas.find((etapa) => etapa.type === 'start'))
        : etapas.find((etapa) => etapa.type === 'inicio_manual');
    if (!inicio) return parar('sem_inicio');
    proxima = inicio.id;
  }

  const executar = (etapa: Etapa): Efeito => {
    const dados = dadosDe(etapa);
    const esperarResposta = (texto: string): Efeito => {
      acoes.push({ tipo: 'enviar', etapaId: etapa.id, texto });
      estado.aguardando = 'resposta';
      return { parada: 'aguardando_resposta' };
    };
    const semDestinoConfigurado = (): Efeito => {
      entregarAEquipe(etapa.id, semDestino(etapa));
      return { parada: 'transferido' };
    };
    if (DECISOES_DO_MOTOR.has(etapa.type)) return { saida: decidir(etapa) };
    switch (etapa.type) {
      case 'inicio_canal':
      case 'inicio_manual':
      case 'start':
      case 'bloco_notas':
        return { saida: null };
      case 'enviar_mensagem':
      case 'message': {
        const texto = lerTexto(dados.mensagem) || lerTexto(dados.text) || lerTexto(dados.content);
        if (texto) acoes.push({ tipo: 'enviar', etapaId: etapa.id, texto });
        return { saida: null };
      }
      case 'criar_nota':
      case 'note': {
        const texto = lerTexto(dados.nota) || lerTexto(dados.text);
        if (texto) acoes.push({ tipo: 'nota', etapaId: etapa.id, texto });
        return { saida: null };
      }
      case 'notificar_atendente':
        acoes.push({ tipo: 'nota', etapaId: etapa.id, texto: `Aviso para o atendente: ${lerTexto(dados.mensagem) || TEXTOS.aviso}` });
        return { saida: null };
      case 'pedir_escolher':
        return esperarResposta(textoDaPergunta(lerTexto(dados.pergunta), saidasDe(etapa).map((saida) => saida.rotulo)));
      case 'pedir_digitar':
      case 'pedir_feedback':
        return esperarResposta(lerTexto(dados.pergunta) || TEXTOS.feedback);
      case 'pedir_avaliar':
      case 'rating':
        return esperarResposta(lerTexto(dados.mensagem) || TEXTOS.avaliacao);
      case 'aguardar_intervalo': {
        const espera = esperaEmMs(etapa);
        if (espera <= 0) return { saida: null };
        estado.aguardando = 'espera';
        estado.retomarEm = new Date(agora + espera).toISOString();
        return { parada: 'em_espera' };
      }
      case 'editar_etiquetas': {
        const etiquetas = lerLista(dados.etiquetas);
        if (etiquetas.length > 0) {
          acoes.push({ tipo: 'etiquetas', etapaId: etapa.id, acao: dados.acao === 'remover' ? 'remover' : 'adicionar', etiquetas });
        }
        return { saida: null };
      }
      case 'enviar_template': {
        const templateId = lerTexto(dados.template);
        if (!templateId) return semDestinoConfigurado();
        acoes.push({ tipo: 'enviar_template', etapaId: etapa.id, templateId, nome: nomeDoCadastro(dados, 'template') });
        return { saida: null };
      }
      case 'transferir_setor': {
        const setorId = lerTexto(dados.setor);
        if (!setorId) return semDestinoConfigurado();
        const cadastrado = contexto.setores.find((setor) => setor.id === setorId);
        const setorNome = lerTexto(cadastrado?.nome) || nomeDoCadastro(dados, 'setor');
        acoes.push({ tipo: 'transferir_setor', etapaId: etapa.id, setorId, setorNome });
        transferir();
        return { parada: 'transferido' };
      }
      case 'transferir_atendente': {
        const userId = lerTexto(dados.atendente);
        if (!userId) return semDestinoConfigurado();
        acoes.push({ tipo: 'transferir_pessoa', etapaId: etapa.id, userId, nome: nomeDoCadastro(dados, 'atendente') });
        transferir();
        return { parada: 'transferido' };
      }
      case 'transferir_ia':
        if (!agenteEscolhido(etapa)) return { saida: null };
        entregarAEquipe(etapa.id, TEXTOS.outroAgente);
        return { parada: 'transferido' };
      case 'finalizar_conversa':
        acoes.push({ tipo: 'encerrar', etapaId: etapa.id });
        estado.situacao = 'encerrado';
        return { parada: 'encerrado' };
      default:
        entregarAEquipe(etapa.id, naoExecutada(etapa));
        return { parada: 'transferido' };
    }
  };

  const decidir = (etapa: Etapa): string => {
    const dados = dadosDe(etapa);
    const simOuNao = (condicao: boolean) => (condicao ? 'sim' : 'nao');
    switch (etapa.type) {
      case 'horarios':
        return simOuNao(dentroDoHorario(lerTexto(dados.inicio), lerTexto(dados.fim), new Date(agora), contexto.fusoHorario));
      case 'dias_semana':
        return simOuNao(lerLista(dados.dias).includes(diaDaSemana(new Date(agora), contexto.fusoHorario)));
      case 'mensagem_contem':
        return simOuNao(mensagemContem(mensagem ?? '', lerLista(dados.palavras), dados.modo === 'todas'));
      case 'primeira_conversa':
        return simOuNao(contexto.primeiraConversa);
      case 'canal_conversa': {
        const canal = lerTexto(dados.canal);
        return simOuNao(canal !== '' && canal === contexto.canal);
      }
      case 'distribuir_fluxo':
        return `grupo:${(fnv1a(contexto.chaveDeDistribuicao) % numeroDeGrupos(dados.saidas)) + 1}`;
      default:
        return 'nao';
    }
  };

  while (proxima !== null) {
    const etapa = porId.get(proxima);
    if (!etapa) break;
    if (etapasPercorridas.length === LIMITE_DE_ETAPAS) {
      const emCirculo = new Set(etapasPercorridas).size < etapasPercorridas.length;
      entregarAEquipe(estado.etapaAtualId, emCirculo ? TEXTOS.circulo : TEXTOS.longo);
      return parar('limite_de_etapas');
    }
    estado.etapaAtualId = etapa.id;
    etapasPercorridas.push(etapa.id);
    const efeito = executar(etapa);
    if ('parada' in efeito) return parar(efeito.parada);
    proxima = seguir(etapa.id, efeito.saida);
  }
  estado.situacao = 'concluido';
  estado.aguardando = null;
  estado.retomarEm = null;
  return parar('fim_do_caminho');
}

function responder(classificador: Classificador | undefined, pedido: PedidoDeClassificacao): unknown {
  try {
    return classificador?.(pedido.mensagem, pedido.opcoes);
  } catch {
    return undefined; // a failing classifier recognises nothing
  }
}

/** One run with a synchronous classifier (or none): the actions, the new state and why it stopped. */
export function executarModoGarantido(entrada: EntradaDaExecucao): ResultadoDaExecucao {
  const passos = execucao(entrada);
  const { classificador } = lerContexto(entrada.contexto);
  let passo = passos.next();
  while (!passo.done) {
    const resposta = responder(classificador, passo.value);
    passo = passos.next(resposta instanceof Promise ? undefined : resposta);
  }
  return passo.value;
}

/** The same run awaiting an AI classifier; a rejected answer counts as no answer. */
export async function executarModoGarantidoComIa(entrada: EntradaDaExecucao): Promise<ResultadoDaExecucao> {
  const passos = execucao(entrada);
  const { classificador } = lerContexto(entrada.contexto);
  let passo = passos.next();
  while (!passo.done) {
    let resposta: unknown;
    try {
      resposta = await responder(classificador, passo.value);
    } catch {
      resposta = undefined;
    }
    passo = passos.next(resposta);
  }
  return passo.value;
}
