// The question assistant: cleaning its answers and building a flow from them locally.
import type { AgentFlow } from './tipos.js';
import { minutosDaHora } from './horario.js';
import { lerFluxo } from './leitura.js';
import { acrescentarAbaixo, NOTA_FORA_DO_HORARIO, PERGUNTA_MAIS_ALGO, textoForaDoHorario } from './modelos.js';
import type { EtapaDoModelo, LigacaoDoModelo } from './tiposDosModelos.js';
import { DESPEDIDA_PADRAO, modelosDeSegmento } from './modelosDeSegmento.js';
import { segmentos } from './segmentos.js';
import { cortar, dobrar, limparTexto, semSufixoDeCorte } from './texto.js';

export type SituacaoDeTransferencia = 'pedido' | 'reclamacao' | 'compra';
export const situacoes: readonly { id: SituacaoDeTransferencia; rotulo: string }[] = [
  { id: 'pedido', rotulo: 'Quando o cliente pedir para falar com uma pessoa' },
  { id: 'reclamacao', rotulo: 'Quando o cliente fizer uma reclamação' },
  { id: 'compra', rotulo: 'Quando o cliente quiser comprar ou contratar' },
];

export interface Duvida {
  pergunta: string;
  resposta: string;
}

export interface Destino {
  tipo: 'setor' | 'pessoa';
  id: string;
  nome: string;
}

export interface RespostasDoAssistente {
  /** A segment id, or null for "Outro segmento". */
  segmento: string | null;
  oQueFaz: string;
  duvidas: Duvida[];
  transferirQuando: SituacaoDeTransferencia[];
  destino: Destino | null;
  inicio: string;
  fim: string;
  dias: string;
}

export const LIMITES = { oQueFaz: 400, pergunta: 60, resposta: 600, dias: 80, nomeDoDestino: 120, duvidas: 4 };
const FALAR_COM_PESSOA = 'Falar com uma pessoa da equipe';
const QUERO_COMPRAR = 'Quero comprar ou contratar';

const ehObjeto = (valor: unknown): valor is Record<string, unknown> =>
  valor !== null && typeof valor === 'object' && !Array.isArray(valor);

/** Markup out, the flow's text clean-up, and the cut; a question becomes one line. */
function limpar(valor: unknown, limite: number, umaLinha = false): string {
  if (typeof valor !== 'string') return '';
  let texto = semSufixoDeCorte(limparTexto(valor.replace(/\{\{|\}\}|[<>]/g, '')));
  if (umaLinha) texto = texto.replace(/\s+/g, ' ');
  return cortar(texto, limite).trim();
}

/** The answers as the build reads them: cleaned, de-duplicated, unknown values dropped. */
export function limparRespostas(bruto: unknown): RespostasDoAssistente {
  const r = ehObjeto(bruto) ? bruto : {};
  const vistas = new Set([dobrar(FALAR_COM_PESSOA), dobrar(QUERO_COMPRAR)]);
  const duvidas: Duvida[] = [];
  for (const item of Array.isArray(r.duvidas) ? r.duvidas : []) {
    if (!ehObjeto(item) || duvidas.length === LIMITES.duvidas) continue;
    const pergunta = limpar(item.pergunta, LIMITES.pergunta, true);
    const resposta = limpar(item.resposta, LIMITES.resposta);
    if (!pergunta || !resposta || vistas.has(dobrar(pergunta))) continue;
    vistas.add(dobrar(pergunta));
    duvidas.push({ pergunta, resposta });
  }
  const escolhidas = Array.isArray(r.transferirQuando) ? r.transferirQuando : ['pedido'];
  const transferirQuando = situacoes.map((s) => s.id).filter((id) => escolhidas.includes(id));
  let destino: Destino | null = null;
  if (ehObjeto(r.destino) && (r.destino.tipo === 'setor' || r.destino.tipo === 'pessoa') && typeof r.destino.id === 'string' && r.destino.id.trim()) {
    const id = r.destino.id.trim();
    destino = { tipo: r.destino.tipo, id, nome: limpar(r.destino.nome, LIMITES.nomeDoDestino, true) || id };
  }
  const hora = (valor: unknown, padrao: string) => (typeof valor === 'string' && minutosDaHora(valor) !== null ? valor.trim() : padrao);
  return {
    segmento: segmentos.some((s) => s.id === r.segmento) ? (r.segmento as string) : null,
    oQueFaz: limpar(r.oQueFaz, LIMITES.oQueFaz),
    duvidas,
    transferirQuando,
    destino,
    inicio: hora(r.inicio, '08:00'),
    fim: hora(r.fim, '18:00'),
    dias: limpar(r.dias ?? 'de segunda-feira a sexta-feira', LIMITES.dias, true),
  };
}

/** What blocks building: the company description and at least one doubt. */
export function achadosDoAssistente(respostas: RespostasDoAssistente): string[] {
  const achados: string[] = [];
  if (!respostas.oQueFaz) achados.push('Descreva o que a sua empresa faz.');
  if (respostas.duvidas.length === 0) achados.push('Escreva ao menos uma dúvida comum dos clientes e a resposta dela.');
  return achados;
}

/** "8 horas", or "8 horas e 30 minutos". */
function horaPorExtenso(hora: string): string {
  const minutos = minutosDaHora(hora) ?? 0;
  const h = Math.floor(minutos / 60);
  const m = minutos % 60;
  return m === 0 ? `${h} horas` : `${h} horas e ${m} minutos`;
}

const comPontoFinal = (texto: string) => (/[.!?…]$/.test(texto) ? texto : `${texto}.`);

/** The steps and links of the local build, in columns and rows. */
export function montarEtapas(respostas: RespostasDoAssistente): { etapas: EtapaDoModelo[]; ligacoes: LigacaoDoModelo[] } {
  const etapas: EtapaDoModelo[] = [];
  const ligacoes: LigacaoDoModelo[] = [];
  const etapa = (tipo: string, coluna: number, linha: number, dados: Record<string, unknown> = {}) =>
    etapas.push({ tipo, coluna, linha, dados }) - 1;
  const ligar = (de: number, para: number, saida?: string) => ligacoes.push(saida ? { de, para, saida } : { de, para });
  const m = Math.max(1, respostas.duvidas.length);

  const entrega = etapa('enviar_mensagem', 8, m + 1, {
    mensagem: 'A sua conversa será encaminhada a uma pessoa da nossa equipe, que dará continuidade ao atendimento em instantes.',
  });
  const { destino } = respostas;
  const transferencia =
    destino?.tipo === 'setor'
      ? etapa('transferir_setor', 9, m + 1, { setor: destino.id, setorNome: destino.nome })
      : destino?.tipo === 'pessoa'
        ? etapa('transferir_atendente', 9, m + 1, { atendente: destino.id, atendenteNome: destino.nome })
        : etapa('notificar_atendente', 9, m + 1, {
            mensagem: 'O cliente pediu atendimento de uma pessoa da equipe. Assuma a conversa assim que possível.',
          });
  ligar(entrega, transferencia);

  let anterior = etapa('inicio_canal', 0, 1, { canais: ['whatsapp'] });
  let saidaAnterior: string | undefined;
  let b = 1;
  const verificar = (palavras: string[]) => {
    const verificacao = etapa('mensagem_contem', b, 1, { palavras, modo: 'qualquer' });
    ligar(anterior, verificacao, saidaAnterior);
    anterior = verificacao;
    saidaAnterior = 'nao';
    return verificacao;
  };
  if (respostas.transferirQuando.includes('pedido')) {
    ligar(verificar(['atendente', 'pessoa', 'humano', 'falar com alguém', 'falar com alguem']), entrega, 'sim');
    b++;
  }
  if (respostas.transferirQuando.includes('reclamacao')) {
    const verificacao = verificar(['reclamação', 'reclamacao', 'problema', 'insatisfeito', 'insatisfeita']);
    const desculpas = etapa('enviar_mensagem', b, 0, {
      mensagem: 'Lamentamos o ocorrido e agradecemos por nos informar. Vamos tratar a sua situação com prioridade.',
    });
    ligar(verificacao, desculpas, 'sim');
    ligar(desculpas, entrega);
    b++;
  }

  const horario = etapa('horarios', b, 1, { inicio: respostas.inicio, fim: respostas.fim });
  ligar(anterior, horario, saidaAnterior);
  const textoDoHorario = `${respostas.dias}, das ${horaPorExtenso(respostas.inicio)} às ${horaPorExtenso(respostas.fim)}`;
  const fora = etapa('enviar_mensagem', b + 1, m + 2, { mensagem: textoForaDoHorario(textoDoHorario) });
  const notaFora = etapa('criar_nota', b + 2, m + 2, { nota: NOTA_FORA_DO_HORARIO });
  const fimFora = etapa('finalizar_conversa', b + 3, m + 2);
  ligar(horario, fora, 'nao');
  ligar(fora, notaFora);
  ligar(notaFora, fimFora);
  const boasVindas = etapa('enviar_mensagem', b + 1, 1, {
    mensagem: `Olá. Agradecemos o seu contato. ${comPontoFinal(respostas.oQueFaz)} Este é o atendimento automático, e vou ajudar você a encontrar a informação que procura.`,
  });
  ligar(horario, boasVindas, 'sim');

  const compra = respostas.transferirQuando.includes('compra');
  const opcoes = [...respostas.duvidas.map((d) => d.pergunta), ...(compra ? [QUERO_COMPRAR] : []), FALAR_COM_PESSOA];
  const menu = etapa('pedir_escolher', b + 2, 1, { pergunta: 'Sobre qual assunto você deseja informação?', opcoes });
  ligar(boasVindas, menu);

  const maisAlgo = etapa('pedir_escolher', b + 4, 1, { pergunta: PERGUNTA_MAIS_ALGO, opcoes: ['Não, obrigado', FALAR_COM_PESSOA] });
  const despedidaDoSegmento = modelosDeSegmento.find((modelo) => modelo.segmento === respostas.segmento)?.despedida;
  const despedida = etapa('enviar_mensagem', b + 5, 0, { mensagem: despedidaDoSegmento ?? DESPEDIDA_PADRAO });
  const fim = etapa('finalizar_conversa', b + 6, 0);
  respostas.duvidas.forEach((duvida, i) => {
    const resposta = etapa('enviar_mensagem', b + 3, i, { mensagem: duvida.resposta });
    ligar(menu, resposta, `opcao:${duvida.pergunta}`);
    ligar(resposta, maisAlgo);
  });
  ligar(maisAlgo, despedida, 'opcao:Não, obrigado');
  ligar(maisAlgo, entrega, `opcao:${FALAR_COM_PESSOA}`);
  ligar(despedida, fim);
  if (compra) {
    const interesse = etapa('pedir_digitar', b + 3, m, {
      pergunta: 'Para agilizar o atendimento, informe, por favor, o seu nome completo e o que deseja comprar ou contratar.',
      salvarEm: 'interesse_de_compra',
    });
    ligar(menu, interesse, `opcao:${QUERO_COMPRAR}`);
    ligar(interesse, entrega);
  }
  ligar(menu, entrega, `opcao:${FALAR_COM_PESSOA}`);
  return { etapas, ligacoes };
}

export const RELATO_DA_MONTAGEM_LOCAL =
  'O fluxo foi montado com os textos das suas respostas, sem custo. Revise cada etapa antes de salvar.';

/** "Montar o fluxo": the local build appended below the existing steps, or the findings that block it. */
export function montarFluxoLocal(
  fluxo: AgentFlow,
  bruto: unknown,
): { fluxo: AgentFlow; relato: string; achados: [] } | { achados: string[] } {
  const respostas = limparRespostas(bruto);
  const achados = achadosDoAssistente(respostas);
  if (achados.length > 0) return { achados };
  const { etapas, ligacoes } = montarEtapas(respostas);
  return { fluxo: acrescentarAbaixo(fluxo, etapas, ligacoes, 'assistente').fluxo, relato: RELATO_DA_MONTAGEM_LOCAL, achados: [] };
}

/** A flow built by the platform's assistant, appended like a template: fresh ids, loose links dropped. */
export function acrescentarFluxoConstruido(fluxo: AgentFlow, construido: unknown): AgentFlow {
  const lido = lerFluxo(construido);
  const posicoes = new Map(lido.nodes.map((etapa, i) => [etapa.id, i]));
  const etapas = lido.nodes.map((etapa) => ({
    tipo: etapa.type,
    coluna: (etapa.position.x - 48) / 300,
    linha: (etapa.position.y - 56) / 176,
    dados: etapa.data,
  }));
  const ligacoes = lido.edges.flatMap((ligacao) => {
    const de = posicoes.get(ligacao.source);
    const para = posicoes.get(ligacao.target);
    if (de === undefined || para === undefined) return [];
    return [ligacao.sourceHandle ? { de, para, saida: ligacao.sourceHandle } : { de, para }];
  });
  return acrescentarAbaixo(fluxo, etapas, ligacoes, 'assistente').fluxo;
}
