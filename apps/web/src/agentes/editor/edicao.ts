// The canvas's editing rules as a pure reducer: history, steps, links, fields, picks, drags, appends.
import { criarGeradorDeIds, dadosIniciais, ehInicio, saidasDe, type AgentFlow, type Etapa, type Ligacao } from '../fluxo';

/** Undo keeps this many structural changes; older ones are dropped. */
export const LIMITE_DO_HISTORICO = 100;

export interface EstadoDoEditor {
  fluxo: AgentFlow;
  passado: AgentFlow[];
  futuro: AgentFlow[];
  selecionada: string | null;
  /** Names the ids this editor makes; random per editor. */
  instancia: string;
}

export interface Registro {
  id: string;
  nome: string;
}

export type Acao =
  | { tipo: 'adicionar'; tipoDaEtapa: string }
  | { tipo: 'ligar'; origem: string; saida: string | undefined; alvo: string }
  | { tipo: 'remover-ligacao'; id: string }
  | { tipo: 'remover-etapa'; id: string }
  | { tipo: 'editar'; id: string; chave: string; valor: unknown }
  | { tipo: 'escolher'; id: string; chave: string; registro: Registro | null }
  | { tipo: 'mover'; id: string; x: number; y: number }
  | { tipo: 'substituir'; fluxo: AgentFlow; selecionar: string | null }
  | { tipo: 'selecionar'; id: string | null }
  | { tipo: 'desfazer' }
  | { tipo: 'refazer' };

export function novaInstancia(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(4));
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

/** A loaded flow with every repeated id after the first replaced by a fresh one. */
export function semIdsRepetidos(fluxo: AgentFlow, instancia: string): AgentFlow {
  const ids = criarGeradorDeIds(instancia, fluxo);
  const etapasVistas = new Set<string>();
  const nodes = fluxo.nodes.map((etapa) => {
    if (!etapasVistas.has(etapa.id)) {
      etapasVistas.add(etapa.id);
      return etapa;
    }
    return { ...etapa, id: ids.etapa() };
  });
  const ligacoesVistas = new Set<string>();
  const edges = fluxo.edges.map((ligacao) => {
    if (!ligacoesVistas.has(ligacao.id)) {
      ligacoesVistas.add(ligacao.id);
      return ligacao;
    }
    return { ...ligacao, id: ids.ligacao() };
  });
  return { nodes, edges };
}

export function estadoInicial(fluxo: AgentFlow, instancia: string): EstadoDoEditor {
  return { fluxo: semIdsRepetidos(fluxo, instancia), passado: [], futuro: [], selecionada: null, instancia };
}

/** Links from outputs a step no longer has are dropped; a step without named outputs keeps its plain links. */
export function semLigacoesDeSaidasSumidas(nodes: readonly Etapa[], edges: readonly Ligacao[]): Ligacao[] {
  const saidas = new Map(nodes.map((etapa) => [etapa.id, new Set(saidasDe(etapa).map((s) => s.id))]));
  return edges.filter((ligacao) => {
    if (ligacao.sourceHandle === undefined) return true;
    const daOrigem = saidas.get(ligacao.source);
    return daOrigem === undefined || daOrigem.has(ligacao.sourceHandle);
  });
}

/** Restores a structural snapshot, keeping the current data of every step present in both. */
function restaurar(alvo: AgentFlow, atual: AgentFlow): AgentFlow {
  const dados = new Map(atual.nodes.map((etapa) => [etapa.id, etapa.data]));
  const nodes = alvo.nodes.map((etapa) => {
    const atuais = dados.get(etapa.id);
    return atuais === undefined ? etapa : { ...etapa, data: atuais };
  });
  return { nodes, edges: semLigacoesDeSaidasSumidas(nodes, alvo.edges) };
}

function comHistorico(estado: EstadoDoEditor, fluxo: AgentFlow, selecionada = estado.selecionada): EstadoDoEditor {
  return {
    ...estado,
    fluxo,
    passado: [...estado.passado, estado.fluxo].slice(-LIMITE_DO_HISTORICO),
    futuro: [],
    selecionada,
  };
}

const comDados = (fluxo: AgentFlow, id: string, mudar: (dados: Record<string, unknown>) => Record<string, unknown>): AgentFlow => {
  const nodes = fluxo.nodes.map((etapa) => (etapa.id === id ? { ...etapa, data: mudar(etapa.data) } : etapa));
  return { nodes, edges: semLigacoesDeSaidasSumidas(nodes, fluxo.edges) };
};

const idsDe = (estado: EstadoDoEditor) => criarGeradorDeIds(estado.instancia, estado.fluxo, ...estado.passado, ...estado.futuro);

/**
 * Whether a link from this output to that step may be made: from an output the step has (the plain
 * one only when it has no named ones), never to itself, never into a start, never out of the end.
 */
export function podeLigar(fluxo: AgentFlow, origem: string, saida: string | undefined, alvo: string): boolean {
  if (origem === alvo) return false;
  const destino = fluxo.nodes.find((etapa) => etapa.id === alvo);
  const partida = fluxo.nodes.find((etapa) => etapa.id === origem);
  if (!destino || !partida || ehInicio(destino.type) || partida.type === 'finalizar_conversa') return false;
  const saidas = saidasDe(partida);
  return saida === undefined ? saidas.length === 0 : saidas.some((s) => s.id === saida);
}

function ligar(estado: EstadoDoEditor, origem: string, saida: string | undefined, alvo: string): EstadoDoEditor {
  const { fluxo } = estado;
  if (!podeLigar(fluxo, origem, saida, alvo)) return estado;
  if (saida === undefined) {
    const repetida = fluxo.edges.some((l) => l.source === origem && l.target === alvo && l.sourceHandle === undefined);
    if (repetida) return estado;
  } else {
    const atual = fluxo.edges.find((l) => l.source === origem && l.sourceHandle === saida);
    if (atual?.target === alvo) return estado;
  }
  const nova: Ligacao = { id: idsDe(estado).ligacao(), source: origem, target: alvo, ...(saida === undefined ? {} : { sourceHandle: saida }) };
  // A named output keeps one link: the new one replaces the old.
  const restantes = saida === undefined ? fluxo.edges : fluxo.edges.filter((l) => !(l.source === origem && l.sourceHandle === saida));
  return comHistorico(estado, { nodes: fluxo.nodes, edges: [...restantes, nova] });
}

export function editar(estado: EstadoDoEditor, acao: Acao): EstadoDoEditor {
  const { fluxo } = estado;
  switch (acao.tipo) {
    case 'adicionar': {
      const n = fluxo.nodes.length % 5;
      const etapa: Etapa = {
        id: idsDe(estado).etapa(),
        type: acao.tipoDaEtapa,
        position: { x: 120 + n * 48, y: 100 + n * 40 },
        data: dadosIniciais(acao.tipoDaEtapa),
      };
      return comHistorico(estado, { nodes: [...fluxo.nodes, etapa], edges: fluxo.edges }, etapa.id);
    }
    case 'ligar':
      return ligar(estado, acao.origem, acao.saida, acao.alvo);
    case 'remover-ligacao': {
      if (!fluxo.edges.some((l) => l.id === acao.id)) return estado;
      return comHistorico(estado, { nodes: fluxo.nodes, edges: fluxo.edges.filter((l) => l.id !== acao.id) });
    }
    case 'remover-etapa': {
      if (!fluxo.nodes.some((etapa) => etapa.id === acao.id)) return estado;
      const nodes = fluxo.nodes.filter((etapa) => etapa.id !== acao.id);
      const edges = fluxo.edges.filter((l) => l.source !== acao.id && l.target !== acao.id);
      return comHistorico(estado, { nodes, edges }, estado.selecionada === acao.id ? null : estado.selecionada);
    }
    case 'editar':
      return { ...estado, fluxo: comDados(fluxo, acao.id, (dados) => ({ ...dados, [acao.chave]: acao.valor })) };
    case 'escolher':
      return {
        ...estado,
        fluxo: comDados(fluxo, acao.id, (dados) => {
          const novos: Record<string, unknown> = {
            ...dados,
            [acao.chave]: acao.registro?.id ?? '',
            [`${acao.chave}Nome`]: acao.registro?.nome ?? '',
          };
          // A chosen sector answers the template's suggestion.
          if (acao.chave === 'setor' && acao.registro) delete novos.setorSugerido;
          return novos;
        }),
      };
    case 'mover': {
      const x = Math.max(0, acao.x);
      const y = Math.max(0, acao.y);
      const etapa = fluxo.nodes.find((e) => e.id === acao.id);
      if (!etapa || (etapa.position.x === x && etapa.position.y === y)) return estado;
      const nodes = fluxo.nodes.map((e) => (e.id === acao.id ? { ...e, position: { x, y } } : e));
      return comHistorico(estado, { nodes, edges: fluxo.edges });
    }
    case 'substituir':
      return comHistorico(estado, semIdsRepetidos(acao.fluxo, estado.instancia), acao.selecionar);
    case 'selecionar':
      return { ...estado, selecionada: acao.id };
    case 'desfazer': {
      const anterior = estado.passado.at(-1);
      if (!anterior) return estado;
      return {
        ...estado,
        fluxo: restaurar(anterior, fluxo),
        passado: estado.passado.slice(0, -1),
        futuro: [...estado.futuro, fluxo],
      };
    }
    case 'refazer': {
      const seguinte = estado.futuro.at(-1);
      if (!seguinte) return estado;
      return {
        ...estado,
        fluxo: restaurar(seguinte, fluxo),
        passado: [...estado.passado, fluxo],
        futuro: estado.futuro.slice(0, -1),
      };
    }
  }
}
