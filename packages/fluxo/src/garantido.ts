// The guaranteed-mode check: what keeps a flow from being saved or published in that mode.
import type { Achado, Etapa } from './tipos.js';
import { dadosDe, nomeDaEtapa, rotuloDoTipo, saidasDe } from './catalogo.js';
import {
  DECISOES_DO_MOTOR,
  ENVIOS,
  INICIOS_DO_MODO_GARANTIDO,
  PERGUNTAS,
  TIPOS_DO_MODO_GARANTIDO,
  agenteEscolhido,
  encerraAExecucao,
  esperaEmMs,
  fluxoExecutavel,
  ligacaoSeguida,
  type FluxoExecutavel,
} from './execucao.js';
import { minutosDaHora } from './horario.js';
import { aspas, lerNumero, lerTexto } from './texto.js';

export const ROTULO_ROTEIRO = 'Usar o fluxo como roteiro (o Tavix adapta)';
const ESCOLHER_ROTEIRO = `escolha ${aspas(ROTULO_ROTEIRO)}`;

function motivoDeBloqueio(etapa: Etapa): string | null {
  const dados = dadosDe(etapa);
  switch (etapa.type) {
    case 'webhook':
      return 'a consulta a um sistema externo não é executada no modo garantido, porque o sistema ainda não possui um mecanismo seguro para chamar endereços configurados no fluxo';
    case 'transfer_sector':
    case 'transfer_agent':
      return 'esta etapa é da primeira versão do editor e não possui um destino escolhido em lista; substitua-a por “Transferir para um setor” ou “Transferir para uma pessoa da equipe”';
  }
  if (etapa.type === 'transferir_ia' && agenteEscolhido(etapa)) {
    return 'a transferência para outro agente de inteligência artificial ainda não é executada no modo garantido; deixe o campo em branco para continuar com este agente';
  }
  if (etapa.type === 'horarios' && (minutosDaHora(lerTexto(dados.inicio)) === null || minutosDaHora(lerTexto(dados.fim)) === null)) {
    return 'o horário de início e o horário de fim precisam estar preenchidos no formato de horas e minutos';
  }
  if (etapa.type === 'aguardar_intervalo' && !(lerNumero(dados.quantidade) > 0)) {
    return 'informe por quanto tempo o fluxo deve aguardar';
  }
  if (etapa.type === 'enviar_template' && !lerTexto(dados.template)) {
    return 'escolha a mensagem aprovada do WhatsApp que será enviada';
  }
  if (!TIPOS_DO_MODO_GARANTIDO.has(etapa.type)) return 'esta etapa ainda não é executada pelo motor do modo garantido';
  return null;
}

/** The links a run can follow from a step; questions and final steps are left out of loops. */
export function ligacoesSeguiveis(executavel: FluxoExecutavel, etapa: Etapa): string[] {
  if (PERGUNTAS.has(etapa.type) || encerraAExecucao(etapa)) return [];
  const saidas = DECISOES_DO_MOTOR.has(etapa.type) ? saidasDe(etapa).map((saida) => saida.id) : [null];
  const alvos = saidas.map((saida) => ligacaoSeguida(executavel, etapa.id, saida)?.target);
  return [...new Set(alvos.filter((alvo): alvo is string => alvo !== undefined))];
}

/** Strongly connected groups of steps (iterative Tarjan) over the given followable links. */
function gruposEmCirculo(ids: readonly string[], seguintes: (id: string) => readonly string[]): string[][] {
  const indice = new Map<string, number>();
  const menor = new Map<string, number>();
  const naPilha = new Set<string>();
  const pilha: string[] = [];
  const grupos: string[][] = [];
  let contador = 0;
  for (const raiz of ids) {
    if (indice.has(raiz)) continue;
    const chamadas: { id: string; i: number }[] = [{ id: raiz, i: 0 }];
    indice.set(raiz, contador);
    menor.set(raiz, contador++);
    pilha.push(raiz);
    naPilha.add(raiz);
    while (chamadas.length > 0) {
      const quadro = chamadas[chamadas.length - 1]!;
      const proximos = seguintes(quadro.id);
      if (quadro.i < proximos.length) {
        const alvo = proximos[quadro.i++]!;
        if (!indice.has(alvo)) {
          indice.set(alvo, contador);
          menor.set(alvo, contador++);
          pilha.push(alvo);
          naPilha.add(alvo);
          chamadas.push({ id: alvo, i: 0 });
        } else if (naPilha.has(alvo)) {
          menor.set(quadro.id, Math.min(menor.get(quadro.id)!, indice.get(alvo)!));
        }
        continue;
      }
      chamadas.pop();
      const pai = chamadas[chamadas.length - 1];
      if (pai) menor.set(pai.id, Math.min(menor.get(pai.id)!, menor.get(quadro.id)!));
      if (menor.get(quadro.id) === indice.get(quadro.id)) {
        const grupo: string[] = [];
        let id: string;
        do {
          id = pilha.pop()!;
          naPilha.delete(id);
          grupo.push(id);
        } while (id !== quadro.id);
        const fechaCirculo = grupo.length > 1 || seguintes(quadro.id).includes(quadro.id);
        if (fechaCirculo) grupos.push(grupo);
      }
    }
  }
  return grupos;
}

export interface AchadoDeCirculo extends Achado {
  /** Every step of the group of steps that loop, in list order. */
  circulo: string[];
}

function listaDeEtapas(etapas: readonly Etapa[]): string {
  const nomes = etapas.map((etapa) => aspas(nomeDaEtapa(etapa)));
  if (nomes.length === 1) return `pela etapa ${nomes[0]}`;
  return `pelas etapas ${nomes.slice(0, -1).join(', ')} e ${nomes[nomes.length - 1]}`;
}

/**
 * Loops a run can follow without a question: one that also has no positive wait repeats within a
 * run; one with a send messages the customer again at every resume. Timer-only loops stay allowed.
 */
export function circulosProibidos(executavel: FluxoExecutavel): AchadoDeCirculo[] {
  const { porId } = executavel;
  const etapas = [...porId.values()];
  const ordem = new Map(etapas.map((etapa, i) => [etapa.id, i]));
  const seguiveis = new Map(etapas.map((etapa) => [etapa.id, ligacoesSeguiveis(executavel, etapa)]));
  const emOrdem = (grupo: string[]) => grupo.sort((a, b) => ordem.get(a)! - ordem.get(b)!).map((id) => porId.get(id)!);
  const achado = (grupo: Etapa[], texto: string): AchadoDeCirculo => ({
    etapaId: grupo[0]!.id,
    texto,
    circulo: grupo.map((etapa) => etapa.id),
  });

  const espera = (etapa: Etapa) => etapa.type === 'aguardar_intervalo' && esperaEmMs(etapa) > 0;
  const semEspera = (id: string) => !espera(porId.get(id)!);
  const ids = etapas.map((etapa) => etapa.id);
  const semParar = gruposEmCirculo(ids.filter(semEspera), (id) => seguiveis.get(id)!.filter(semEspera)).map((grupo) => {
    const etapasDoGrupo = emOrdem(grupo);
    return achado(
      etapasDoGrupo,
      `O caminho que passa ${listaDeEtapas(etapasDoGrupo)} volta ao mesmo ponto sem nenhuma pergunta ou espera, e o fluxo repetiria essas etapas sem parar. Inclua uma pergunta ou uma espera no caminho, ou remova a ligação que fecha o círculo.`,
    );
  });
  const comEnvio = gruposEmCirculo(ids, (id) => seguiveis.get(id)!)
    .map(emOrdem)
    // Without a wait in the group its loops are already reported above.
    .filter((grupo) => grupo.some((etapa) => ENVIOS.has(etapa.type)) && grupo.some(espera))
    .map((grupo) =>
      achado(
        grupo,
        `O caminho que passa ${listaDeEtapas(grupo)} volta ao mesmo ponto sem nenhuma pergunta, e a mensagem seria enviada de novo ao cliente a cada volta. Inclua uma pergunta no caminho ou remova a ligação que fecha o círculo.`,
      ),
    );
  return [...semParar, ...comEnvio].sort((a, b) => ordem.get(a.etapaId!)! - ordem.get(b.etapaId!)!);
}

function ligacoesIgnoradas(executavel: FluxoExecutavel): Achado[] {
  const achados: Achado[] = [];
  for (const etapa of executavel.porId.values()) {
    const ligacoes = executavel.porOrigem.get(etapa.id) ?? [];
    const nome = aspas(nomeDaEtapa(etapa));
    if (saidasDe(etapa).length > 0) {
      if (ligacoes.some((ligacao) => ligacao.sourceHandle === undefined)) {
        achados.push({
          etapaId: etapa.id,
          texto: `A etapa ${nome} possui uma ligação que não sai de nenhuma das suas saídas, e ela nunca seria seguida no modo garantido. Ligue a ligação a uma saída livre ou remova-a.`,
        });
      }
    } else if (ligacoes.length > 1) {
      achados.push({
        etapaId: etapa.id,
        texto: `A etapa ${nome} possui ${ligacoes.length} ligações de saída, mas no modo garantido só a primeira seria seguida. Deixe apenas uma ligação saindo desta etapa.`,
      });
    }
  }
  return achados;
}

export function verificarModoGarantido(entrada: unknown): Achado[] {
  const executavel = fluxoExecutavel(entrada);
  const { nodes } = executavel.fluxo;
  if (nodes.length === 0) {
    return [
      {
        etapaId: null,
        texto: `O modo garantido precisa de um fluxo com etapas. Monte o fluxo ou ${ESCOLHER_ROTEIRO}.`,
      },
    ];
  }
  const achados: Achado[] = [];
  for (const etapa of nodes) {
    const motivo = motivoDeBloqueio(etapa);
    if (motivo) {
      achados.push({
        etapaId: etapa.id,
        texto: `A etapa ${aspas(nomeDaEtapa(etapa))} (${rotuloDoTipo(etapa.type)}) não está disponível no modo garantido: ${motivo}. Ajuste ou remova a etapa, ou ${ESCOLHER_ROTEIRO}.`,
      });
    }
  }
  if (!nodes.some((etapa) => INICIOS_DO_MODO_GARANTIDO.has(etapa.type))) {
    achados.push({
      etapaId: null,
      texto: 'O modo garantido precisa de uma etapa de começo. Adicione “Começar quando o cliente enviar uma mensagem”.',
    });
  }
  return [...achados, ...ligacoesIgnoradas(executavel), ...circulosProibidos(executavel)];
}
