// Ready-made templates and the placement of built steps below an existing flow.
import type { AgentFlow, Etapa, Ligacao } from './tipos.js';
import { dadosIniciais, saidasDe } from './catalogo.js';
import { criarGeradorDeIds } from './ids.js';
import { normalizarLigacoes } from './ligacoes.js';
import { modelosGerais } from './modelosGerais.js';
import type { EtapaDoModelo, LigacaoDoModelo, Modelo } from './tiposDosModelos.js';
import { DESPEDIDA_PADRAO, HORARIO_PADRAO, modelosDeSegmento, type ModeloDeSegmento } from './modelosDeSegmento.js';
import { acharSetor, segmentos, type Registro } from './segmentos.js';
import { aspas, dobrar, lerTexto } from './texto.js';

export const LARGURA_DO_CARTAO = 248;
const CABECALHO = 38;
const LINHA_DE_SAIDA = 26;
const PASSO_X = 300;
const PASSO_Y = 176;

export const alturaDoCartao = (etapa: Pick<Etapa, 'type' | 'data'>): number =>
  CABECALHO + LINHA_DE_SAIDA * Math.max(1, saidasDe(etapa).length);

export function sobrepoe(a: Etapa, b: Etapa): boolean {
  return (
    a.position.x < b.position.x + LARGURA_DO_CARTAO &&
    b.position.x < a.position.x + LARGURA_DO_CARTAO &&
    a.position.y < b.position.y + alturaDoCartao(b) &&
    b.position.y < a.position.y + alturaDoCartao(a)
  );
}

export const textoForaDoHorario = (horario: string): string =>
  `Agradecemos o seu contato. No momento, estamos fora do horário de atendimento, que é ${horario}. A sua mensagem ficou registrada e será respondida assim que o atendimento for retomado.`;
export const NOTA_FORA_DO_HORARIO =
  'O cliente entrou em contato fora do horário de atendimento. Retornar a conversa na abertura do próximo expediente.';
export const PERGUNTA_MAIS_ALGO = 'Posso ajudar com mais alguma informação?';

/** Builds the graph of a segment template from its texts. */
function modeloDoSegmento(base: ModeloDeSegmento): Modelo {
  const etapas: EtapaDoModelo[] = [];
  const ligacoes: LigacaoDoModelo[] = [];
  const etapa = (tipo: string, coluna: number, linha: number, dados: Record<string, unknown> = {}) =>
    etapas.push({ tipo, coluna, linha, dados }) - 1;
  const ligar = (de: number, para: number, saida?: string) => ligacoes.push(saida ? { de, para, saida } : { de, para });
  const horario = base.horario ?? HORARIO_PADRAO;
  const c = base.opcoes.length;
  const f = Math.max(1, Math.floor(c / 2));
  const linhaDoFim = Math.max(0, f - 1);

  const inicio = etapa('inicio_canal', 0, f, { canais: ['whatsapp'] });
  const hora = etapa('horarios', 1, f, { inicio: horario.inicio, fim: horario.fim });
  const boasVindas = etapa('enviar_mensagem', 2, f, { mensagem: base.boasVindas });
  const menu = etapa('pedir_escolher', 3, f, { pergunta: base.pergunta, opcoes: base.opcoes.map((opcao) => opcao.rotulo) });
  const fora = etapa('enviar_mensagem', 2, c + 1, { mensagem: textoForaDoHorario(horario.texto) });
  const notaFora = etapa('criar_nota', 3, c + 1, { nota: NOTA_FORA_DO_HORARIO });
  const fimFora = etapa('finalizar_conversa', 4, c + 1);
  const maisAlgo = etapa('pedir_escolher', 5, f, { pergunta: PERGUNTA_MAIS_ALGO, opcoes: ['Não, obrigado', 'Desejo falar com a equipe'] });
  const despedida = etapa('enviar_mensagem', 6, linhaDoFim, { mensagem: base.despedida ?? DESPEDIDA_PADRAO });
  const fim = etapa('finalizar_conversa', 7, linhaDoFim);
  ligar(inicio, hora);
  ligar(hora, boasVindas, 'sim');
  ligar(hora, fora, 'nao');
  ligar(boasVindas, menu);
  ligar(fora, notaFora);
  ligar(notaFora, fimFora);

  const setores = new Map<string, number>();
  const transferencia = (nome: string) => {
    const chave = dobrar(nome);
    let posicao = setores.get(chave);
    if (posicao === undefined) {
      posicao = etapa('transferir_setor', 7, setores.size + f, { setor: nome });
      setores.set(chave, posicao);
    }
    return posicao;
  };
  base.opcoes.forEach((opcao, i) => {
    const cadeia: number[] = [];
    if (opcao.resposta) cadeia.push(etapa('enviar_mensagem', 4, i, { mensagem: opcao.resposta }));
    if (opcao.coleta) cadeia.push(etapa('pedir_digitar', 5, i, { ...opcao.coleta }));
    if (opcao.setor && opcao.coleta) {
      cadeia.push(
        etapa('enviar_mensagem', 6, i, {
          mensagem: 'Agradecemos as informações. A sua conversa será encaminhada à equipe responsável, que dará continuidade ao atendimento em instantes.',
        }),
      );
    }
    cadeia.push(opcao.setor ? transferencia(opcao.setor) : maisAlgo);
    ligar(menu, cadeia[0]!, `opcao:${opcao.rotulo}`);
    for (let j = 1; j < cadeia.length; j++) ligar(cadeia[j - 1]!, cadeia[j]!);
  });
  ligar(maisAlgo, despedida, 'opcao:Não, obrigado');
  ligar(maisAlgo, transferencia(base.setorPrincipal), 'opcao:Desejo falar com a equipe');
  ligar(despedida, fim);

  return {
    id: `segmento-${base.segmento}`,
    nome: base.nome,
    segmento: base.segmento,
    resumo: base.resumo,
    quandoUsar: base.quandoUsar,
    etapas,
    ligacoes,
  };
}

export const modelos: readonly Modelo[] = [...modelosGerais, ...modelosDeSegmento.map(modeloDoSegmento)];

export const nomeDoSegmento = (id: string | undefined): string | null =>
  segmentos.find((segmento) => segmento.id === id)?.nome ?? null;

/** For a known segment its template and the general ones; otherwise all 20. */
export function modelosSugeridos(segmento: string | null): Modelo[] {
  const doSegmento = modelos.filter((modelo) => segmento !== null && modelo.segmento === segmento);
  return doSegmento.length > 0 ? [...doSegmento, ...modelosGerais] : [...modelos];
}

export interface Acrescimo {
  fluxo: AgentFlow;
  /** Ids of the new steps, in the template's order. */
  novas: string[];
}

/**
 * Appends steps below the existing ones (the lowest card's bottom plus a gap, at least the lowest
 * y plus 220) with fresh ids; a card that would overlap another moves down a row until it fits.
 */
export function acrescentarAbaixo(
  fluxo: AgentFlow,
  etapas: readonly EtapaDoModelo[],
  ligacoes: readonly LigacaoDoModelo[],
  instancia: string,
): Acrescimo {
  const ids = criarGeradorDeIds(instancia, fluxo);
  const deslocamento =
    fluxo.nodes.length === 0
      ? 0
      : Math.max(...fluxo.nodes.map((etapa) => Math.max(etapa.position.y + 220, etapa.position.y + alturaDoCartao(etapa) + 24)));
  const ocupadas: Etapa[] = [...fluxo.nodes];
  const novas = etapas.map((modelo): Etapa => {
    const nova: Etapa = {
      id: ids.etapa(),
      type: modelo.tipo,
      position: { x: 48 + modelo.coluna * PASSO_X, y: 56 + modelo.linha * PASSO_Y + deslocamento },
      data: { ...dadosIniciais(modelo.tipo), ...(JSON.parse(JSON.stringify(modelo.dados)) as Record<string, unknown>) },
    };
    while (ocupadas.some((outra) => sobrepoe(nova, outra))) nova.position.y += PASSO_Y;
    ocupadas.push(nova);
    return nova;
  });
  const novasLigacoes = ligacoes.flatMap((ligacao): Ligacao[] => {
    const origem = novas[ligacao.de];
    const alvo = novas[ligacao.para];
    if (!origem || !alvo) return [];
    const nova: Ligacao = { id: ids.ligacao(), source: origem.id, target: alvo.id };
    if (ligacao.saida) nova.sourceHandle = ligacao.saida;
    return [nova];
  });
  return {
    fluxo: normalizarLigacoes({ nodes: [...fluxo.nodes, ...novas], edges: [...fluxo.edges, ...novasLigacoes] }),
    novas: novas.map((etapa) => etapa.id),
  };
}

export interface ModeloAplicado {
  fluxo: AgentFlow;
  /** The notice about suggested sectors the company does not have, or null. */
  aviso: string | null;
  /** The step to select: the first with a missing sector, else the first new one. */
  selecionar: string | null;
}

/** Puts each suggested sector on the company's sector of the same id or name, else leaves it suggested. */
function ligarSetores(etapas: Etapa[], setores: readonly Registro[]): string[] {
  const faltando: string[] = [];
  for (const etapa of etapas) {
    if (etapa.type !== 'transferir_setor') continue;
    const sugerido = lerTexto(etapa.data.setor);
    if (!sugerido) continue;
    const setor = acharSetor(setores, sugerido);
    if (setor) {
      etapa.data = { ...etapa.data, setor: setor.id, setorNome: setor.nome };
    } else {
      etapa.data = { ...etapa.data, setor: '', setorSugerido: sugerido };
      if (!faltando.includes(sugerido)) faltando.push(sugerido);
    }
  }
  return faltando;
}

export function avisoDeSetoresFaltando(faltando: readonly string[]): string | null {
  if (faltando.length === 0) return null;
  const inicio = faltando.length === 1 ? 'O modelo sugere o setor ' : 'O modelo sugere os setores ';
  return `${inicio}${faltando.map(aspas).join(', ')}, que a empresa ainda não possui. Abra cada etapa “Transferir para um setor” marcada com campo em branco e escolha um setor da lista.`;
}

export function aplicarModelo(
  fluxo: AgentFlow,
  modelo: Modelo,
  opcoes: { setores?: readonly Registro[]; instancia: string },
): ModeloAplicado {
  const { fluxo: novo, novas } = acrescentarAbaixo(fluxo, modelo.etapas, modelo.ligacoes, opcoes.instancia);
  const etapasNovas = novo.nodes.slice(fluxo.nodes.length);
  const faltando = ligarSetores(etapasNovas, opcoes.setores ?? []);
  const semSetor = etapasNovas.find((etapa) => etapa.type === 'transferir_setor' && lerTexto(etapa.data.setorSugerido));
  return { fluxo: novo, aviso: avisoDeSetoresFaltando(faltando), selecionar: semSetor?.id ?? novas[0] ?? null };
}
