// The agents' flow engine: flow rules, the guaranteed-mode check and its interpreter.
export type { Achado, AgentFlow, Etapa, Ligacao, Posicao } from './tipos.js';
export {
  AJUDA_DESCONHECIDO,
  ROTULO_DESCONHECIDO,
  canais,
  categorias,
  comparacoes,
  dadosIniciais,
  diasDaSemana,
  ehInicio,
  nomeDaEtapa,
  nomeDoCadastro,
  rotuloDoTipo,
  saidasDe,
  tipoDe,
  tipos,
  tiposAntigos,
  type Campo,
  type Categoria,
  type ListaDeDestinos,
  type Saida,
  type Tipo,
} from './catalogo.js';
export { criarGeradorDeIds, type GeradorDeIds } from './ids.js';
export { lerFluxo } from './leitura.js';
export { normalizarLigacoes } from './ligacoes.js';
export { validarFluxo } from './validacao.js';
export { numerarEtapas, type EtapaNumerada } from './numeracao.js';
export { dobrar, limparTexto } from './texto.js';
export { acharSetor, detectarSegmento, segmentos, type Registro, type Segmento } from './segmentos.js';
export {
  LARGURA_DO_CARTAO,
  aplicarModelo,
  alturaDoCartao,
  modelos,
  modelosSugeridos,
  nomeDoSegmento,
  type ModeloAplicado,
} from './modelos.js';
export type { Modelo } from './tiposDosModelos.js';
export {
  LIMITES as LIMITES_DO_ASSISTENTE,
  RELATO_DA_MONTAGEM_LOCAL,
  achadosDoAssistente,
  acrescentarFluxoConstruido,
  limparRespostas,
  montarFluxoLocal,
  situacoes,
  type Destino,
  type Duvida,
  type RespostasDoAssistente,
  type SituacaoDeTransferencia,
} from './assistente.js';
export { fnv1a } from './hash.js';
export { FUSO_PADRAO, dentroDoHorario, diaDaSemana, minutosDaHora } from './horario.js';
export { mensagemContem, reconhecerOpcao, textoDaPergunta, type OpcaoReconhecida, type Reconhecimento } from './reconhecimento.js';
export { TIPOS_DO_MODO_GARANTIDO } from './execucao.js';
export { ROTULO_ROTEIRO, verificarModoGarantido } from './garantido.js';
export { modosDoFluxo, opcoesForaDoRoteiro } from './modos.js';
export {
  LIMITE_DE_ETAPAS,
  LIMITE_FORA_DO_ROTEIRO,
  estadoInicial,
  executarModoGarantido,
  executarModoGarantidoComIa,
  type Acao,
  type Classificador,
  type ContextoDaExecucao,
  type EntradaDaExecucao,
  type ForaDoRoteiro,
  type GuaranteedFlowState,
  type MotivoDaParada,
  type ResultadoDaExecucao,
  type Situacao,
} from './interpretador.js';
export {
  apresentacao,
  jaSeIdentifica,
  previaDaPrimeiraMensagem,
  primeiraMensagemDoFluxo,
  type PreviaDaPrimeiraMensagem,
} from './primeiraMensagem.js';
export { achadosAoSalvar, avisoDosAchados, type ModoDoFluxo } from './salvar.js';
