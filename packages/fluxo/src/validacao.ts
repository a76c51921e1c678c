// Flow validation: the findings that block saving the flow and publishing the agent.
import type { Achado, AgentFlow, Etapa } from './tipos.js';
import { dadosDe, ehInicio, nomeDaEtapa, saidasDe, tipoDe } from './catalogo.js';
import { etapasPorId, lerFluxo, ligacoesPorOrigem } from './leitura.js';
import { normalizarLigacoes } from './ligacoes.js';
import { aspas, lerLista, lerTexto } from './texto.js';

const NAO_PRECISAM_DE_LIGACAO = new Set(['bloco_notas', 'note']);
const ESPERAS = new Set(['aguardar_intervalo', 'aguardar_ate']);

/** Ids of the steps reached from the start steps by following links, breadth first. */
export function alcancaveis(fluxo: AgentFlow): Set<string> {
  const porOrigem = ligacoesPorOrigem(fluxo.edges);
  const existe = etapasPorId(fluxo.nodes);
  const vistos = new Set<string>();
  const fila: string[] = [];
  for (const etapa of fluxo.nodes) {
    if (ehInicio(etapa.type) && !vistos.has(etapa.id)) {
      vistos.add(etapa.id);
      fila.push(etapa.id);
    }
  }
  for (let i = 0; i < fila.length; i++) {
    for (const ligacao of porOrigem.get(fila[i]!) ?? []) {
      // A link into a step that is gone leads nowhere, whatever leaves a step of that id.
      if (existe.has(ligacao.target) && !vistos.has(ligacao.target)) {
        vistos.add(ligacao.target);
        fila.push(ligacao.target);
      }
    }
  }
  return vistos;
}

/** Findings in a fixed order: rule by rule, and within a rule in step order. */
export function validarFluxo(entrada: unknown): Achado[] {
  const fluxo = normalizarLigacoes(lerFluxo(entrada));
  if (fluxo.nodes.length === 0) return [];
  const achados: Achado[] = [];
  const achar = (etapa: Etapa | null, texto: string) => achados.push({ etapaId: etapa?.id ?? null, texto });
  const nome = (etapa: Etapa) => aspas(nomeDaEtapa(etapa));
  const porId = etapasPorId(fluxo.nodes);
  const porOrigem = ligacoesPorOrigem(fluxo.edges);

  if (!fluxo.nodes.some((etapa) => ehInicio(etapa.type))) {
    achar(
      null,
      'O fluxo não possui uma etapa de começo. Adicione a etapa “Começar quando o cliente enviar uma mensagem” ou “Começar quando a equipe acionar”.',
    );
  }

  const soltas = fluxo.edges.filter((ligacao) => !porId.has(ligacao.source) || !porId.has(ligacao.target)).length;
  if (soltas > 0) {
    const inicio = soltas === 1 ? 'Uma ligação aponta' : `${soltas} ligações apontam`;
    achar(null, `${inicio} para uma etapa que não existe mais. Remova a ligação e ligue novamente as etapas.`);
  }

  const alcancadas = alcancaveis(fluxo);
  for (const etapa of fluxo.nodes) {
    if (!alcancadas.has(etapa.id) && !NAO_PRECISAM_DE_LIGACAO.has(etapa.type)) {
      achar(etapa, `A etapa ${nome(etapa)} não está ligada ao começo do fluxo. Ligue-a a uma etapa anterior ou remova-a.`);
    }
  }

  for (const etapa of fluxo.nodes) {
    const dados = dadosDe(etapa);
    if ((etapa.type === 'pedir_escolher' || etapa.type === 'pedir_digitar') && !lerTexto(dados.pergunta)) {
      achar(etapa, `A etapa ${nome(etapa)} não possui a pergunta. Escreva a pergunta que será feita ao cliente.`);
    }
    if (etapa.type === 'pedir_escolher' && lerLista(dados.opcoes).length === 0) {
      achar(etapa, `A etapa ${nome(etapa)} não possui opções. Adicione ao menos uma opção.`);
    }
  }

  for (const etapa of fluxo.nodes) {
    if (etapa.type === 'enviar_mensagem' && !lerTexto(dadosDe(etapa).mensagem)) {
      achar(etapa, `A etapa ${nome(etapa)} está sem o texto da mensagem. Escreva a mensagem que será enviada.`);
    }
  }

  for (const etapa of fluxo.nodes) {
    if (etapa.type === 'transferir_setor' && !lerTexto(dadosDe(etapa).setor)) {
      achar(
        etapa,
        `Não é possível salvar o fluxo, pois a etapa ${nome(etapa)} está sem setor selecionado. Informe o setor de destino.`,
      );
    }
  }

  for (const etapa of fluxo.nodes) {
    if (etapa.type === 'transferir_atendente' && !lerTexto(dadosDe(etapa).atendente)) {
      achar(
        etapa,
        `Não é possível salvar o fluxo, pois a etapa ${nome(etapa)} está sem a pessoa de destino. Informe para quem a conversa será transferida.`,
      );
    }
  }

  for (const etapa of fluxo.nodes) {
    if (porId.get(etapa.id) !== etapa) continue;
    const saidas = saidasDe(etapa);
    if (saidas.length === 0) continue;
    const ids = new Set(saidas.map((saida) => saida.id));
    const orfas = (porOrigem.get(etapa.id) ?? []).filter(
      (ligacao) => ligacao.sourceHandle !== undefined && !ids.has(ligacao.sourceHandle),
    ).length;
    if (orfas > 0) {
      const quantas = orfas === 1 ? 'uma ligação que sai' : `${orfas} ligações que saem`;
      achar(etapa, `A etapa ${nome(etapa)} possui ${quantas} de uma opção que não existe mais. Remova a ligação ou ligue a opção correta.`);
    }
  }

  for (const etapa of fluxo.nodes) {
    const ehDecisao = tipoDe(etapa.type)?.categoria === 'condicao' && !ESPERAS.has(etapa.type);
    if (ehDecisao && (porOrigem.get(etapa.id) ?? []).length === 0) {
      achar(etapa, `A etapa ${nome(etapa)} é uma decisão sem nenhum caminho de saída. Ligue-a a pelo menos uma etapa seguinte.`);
    }
  }
  return achados;
}
