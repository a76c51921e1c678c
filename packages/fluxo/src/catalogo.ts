// The step kinds: labels, categories, fields with defaults, and the named outputs of each step.
import { lerLista, lerNumero, lerTexto } from './texto.js';

export type Categoria = 'inicio' | 'condicao' | 'acao' | 'finalizacao' | 'utilitarios' | 'integracoes';

export const categorias: readonly { id: Categoria; rotulo: string }[] = [
  { id: 'inicio', rotulo: 'Começo' },
  { id: 'condicao', rotulo: 'Decisões' },
  { id: 'acao', rotulo: 'Ações' },
  { id: 'finalizacao', rotulo: 'Encerramento' },
  { id: 'utilitarios', rotulo: 'Anotações' },
  { id: 'integracoes', rotulo: 'Outros sistemas' },
];

export type ListaDeDestinos = 'setores' | 'pessoas' | 'agentes' | 'formularios' | 'mensagensAprovadas';

export type Campo =
  | { chave: string; tipo: 'texto' | 'texto_longo' | 'hora' | 'tags'; rotulo?: string; padrao?: string; ajuda?: string }
  | { chave: string; tipo: 'numero'; padrao: number; ajuda?: string }
  | { chave: string; tipo: 'interruptor'; rotulo: string; padrao: boolean }
  | { chave: string; tipo: 'multipla' | 'escolha'; opcoes: readonly Opcao[]; padrao?: string; ajuda?: string }
  | { chave: string; tipo: 'comparacao'; padrao: string }
  | { chave: string; tipo: 'canal'; padrao: string }
  | { chave: string; tipo: 'cadastro'; lista: ListaDeDestinos };

export interface Opcao {
  valor: string;
  rotulo: string;
}

export interface Tipo {
  rotulo: string;
  categoria: Categoria;
  avancado: boolean;
  campos: readonly Campo[];
}

const op = (...pares: [string, string][]): Opcao[] => pares.map(([valor, rotulo]) => ({ valor, rotulo }));
const texto = (chave: string, padrao?: string): Campo => ({ chave, tipo: 'texto', ...(padrao ? { padrao } : {}) });
const cadastro = (chave: string, lista: ListaDeDestinos): Campo => ({ chave, tipo: 'cadastro', lista });
const tags = (chave: string): Campo => ({ chave, tipo: 'tags' });

export const canais = op(['whatsapp', 'WhatsApp'], ['instagram', 'Instagram'], ['telegram', 'Telegram']);

export const comparacoes = op(
  ['igual', 'É igual a'],
  ['diferente', 'É diferente de'],
  ['contem', 'Contém'],
  ['nao_contem', 'Não contém'],
  ['maior', 'É maior que'],
  ['menor', 'É menor que'],
  ['existe', 'Existe'],
);

export const diasDaSemana = op(
  ['seg', 'Segunda-feira'],
  ['ter', 'Terça-feira'],
  ['qua', 'Quarta-feira'],
  ['qui', 'Quinta-feira'],
  ['sex', 'Sexta-feira'],
  ['sab', 'Sábado'],
  ['dom', 'Domingo'],
);

const tipo = (rotulo: string, categoria: Categoria, avancado: boolean, campos: Campo[] = []): Tipo => ({
  rotulo,
  categoria,
  avancado,
  campos,
});

export const tipos: Readonly<Record<string, Tipo>> = {
  inicio_canal: tipo('Começar quando o cliente enviar uma mensagem', 'inicio', false, [
    { chave: 'canais', tipo: 'multipla', opcoes: canais, ajuda: 'Selecione ao menos um canal.' },
  ]),
  inicio_manual: tipo('Começar quando a equipe acionar', 'inicio', false, [
    texto('titulo', 'Início'),
    { chave: 'naoListado', tipo: 'interruptor', rotulo: 'Ocultar da lista de fluxos da equipe', padrao: false },
  ]),
  dias_semana: tipo('Separar por dia da semana', 'condicao', false, [
    { chave: 'dias', tipo: 'multipla', opcoes: diasDaSemana },
  ]),
  horarios: tipo('Separar por horário de atendimento', 'condicao', false, [
    { chave: 'inicio', tipo: 'hora', rotulo: 'Das' },
    { chave: 'fim', tipo: 'hora', rotulo: 'Até' },
  ]),
  definir_condicao: tipo('Verificar uma informação do cliente', 'condicao', true, [
    texto('campo'),
    { chave: 'operador', tipo: 'comparacao', padrao: 'igual' },
    texto('valor'),
  ]),
  multi_condicional: tipo('Separar por várias respostas', 'condicao', true, [tags('regras')]),
  aguardar_intervalo: tipo('Aguardar um tempo', 'condicao', false, [
    { chave: 'quantidade', tipo: 'numero', padrao: 5 },
    {
      chave: 'unidade',
      tipo: 'escolha',
      opcoes: op(['segundos', 'Segundos'], ['minutos', 'Minutos'], ['horas', 'Horas'], ['dias', 'Dias']),
      padrao: 'minutos',
    },
  ]),
  aguardar_ate: tipo('Aguardar até uma data', 'condicao', true, [texto('dataHora')]),
  distribuir_fluxo: tipo('Dividir os clientes em grupos', 'condicao', true, [
    { chave: 'saidas', tipo: 'numero', padrao: 2, ajuda: 'Os clientes são divididos igualmente entre os grupos.' },
  ]),
  contato_ativo: tipo('Verificar se o cliente respondeu recentemente', 'condicao', false, [
    { chave: 'janelaHoras', tipo: 'numero', padrao: 24 },
  ]),
  cond_etiquetas: tipo('Verificar as etiquetas do cliente', 'condicao', true, [
    { chave: 'condicao', tipo: 'escolha', opcoes: op(['possui', 'Possui'], ['nao_possui', 'Não possui']), padrao: 'possui' },
    tags('etiquetas'),
  ]),
  e_grupo: tipo('Verificar se a conversa é de um grupo', 'condicao', true),
  primeira_conversa: tipo('Verificar se é o primeiro contato do cliente', 'condicao', false),
  cond_campo_contato: tipo('Verificar um dado do cadastro do cliente', 'condicao', true, [
    texto('campo'),
    { chave: 'operador', tipo: 'comparacao', padrao: 'existe' },
    texto('valor'),
  ]),
  setor_conversa: tipo('Verificar o setor da conversa', 'condicao', true, [cadastro('setor', 'setores')]),
  canal_conversa: tipo('Verificar o canal da conversa', 'condicao', true, [
    { chave: 'canal', tipo: 'canal', padrao: 'whatsapp' },
  ]),
  atendente_conversa: tipo('Verificar o atendente da conversa', 'condicao', true, [cadastro('atendente', 'pessoas')]),
  presenca_atendente: tipo('Verificar se há atendente disponível', 'condicao', false, [
    { chave: 'estado', tipo: 'escolha', opcoes: op(['online', 'Disponível'], ['offline', 'Indisponível']), padrao: 'online' },
  ]),
  mensagem_contem: tipo('Verificar palavras na mensagem do cliente', 'condicao', false, [
    tags('palavras'),
    {
      chave: 'modo',
      tipo: 'escolha',
      opcoes: op(['qualquer', 'Qualquer palavra'], ['todas', 'Todas as palavras']),
      padrao: 'qualquer',
    },
  ]),
  valor: tipo('Comparar um valor', 'condicao', true, [texto('expressao')]),
  bot_paralelo: tipo('Verificar se outro atendimento automático está em andamento', 'condicao', true),
  enviar_mensagem: tipo('Enviar uma mensagem', 'acao', false, [
    { chave: 'mensagem', tipo: 'texto_longo', padrao: 'Olá!' },
    {
      chave: 'ativarSeNaoEntregue',
      tipo: 'interruptor',
      rotulo: 'Seguir o fluxo mesmo se a mensagem não for entregue',
      padrao: false,
    },
  ]),
  criar_nota: tipo('Escrever uma anotação para a equipe', 'acao', false, [{ chave: 'nota', tipo: 'texto_longo' }]),
  transferir_setor: tipo('Transferir para um setor', 'acao', false, [cadastro('setor', 'setores')]),
  editar_etiquetas: tipo('Adicionar ou remover etiquetas', 'acao', false, [
    { chave: 'acao', tipo: 'escolha', opcoes: op(['adicionar', 'Adicionar'], ['remover', 'Remover']), padrao: 'adicionar' },
    tags('etiquetas'),
  ]),
  transferir_atendente: tipo('Transferir para uma pessoa da equipe', 'acao', false, [cadastro('atendente', 'pessoas')]),
  transferir_ia: tipo('Transferir para um agente de inteligência artificial', 'acao', false, [
    cadastro('agente', 'agentes'),
  ]),
  privar_liberar: tipo('Restringir ou liberar o atendimento', 'acao', true, [
    { chave: 'acao', tipo: 'escolha', opcoes: op(['privar', 'Restringir'], ['liberar', 'Liberar']), padrao: 'privar' },
  ]),
  pedir_escolher: tipo('Fazer uma pergunta com opções', 'acao', false, [
    texto('pergunta'),
    {
      chave: 'opcoes',
      tipo: 'tags',
      ajuda: 'Cada opção ganha a sua própria saída no cartão. Ligue cada saída à etapa que deve vir depois dela.',
    },
  ]),
  pedir_digitar: tipo('Fazer uma pergunta com resposta livre', 'acao', false, [
    texto('pergunta'),
    { chave: 'salvarEm', tipo: 'texto', rotulo: 'Guardar a resposta como' },
  ]),
  enviar_template: tipo('Enviar uma mensagem aprovada do WhatsApp', 'acao', true, [
    cadastro('template', 'mensagensAprovadas'),
  ]),
  enviar_formulario: tipo('Enviar um formulário do WhatsApp', 'acao', true, [cadastro('formulario', 'formularios')]),
  acionar_fluxo: tipo('Iniciar outro fluxo', 'acao', true, [texto('fluxo')]),
  status_esperando: tipo('Alterar a situação da conversa', 'acao', true, [
    {
      chave: 'status',
      tipo: 'escolha',
      opcoes: op(['esperando', 'Esperando'], ['em_atendimento', 'Em atendimento']),
      padrao: 'esperando',
    },
  ]),
  pedir_avaliar: tipo('Pedir uma nota de avaliação', 'acao', false, [texto('mensagem')]),
  pedir_feedback: tipo('Pedir um comentário por escrito', 'acao', false, [texto('pergunta')]),
  acao_campo_contato: tipo('Atualizar um dado do cadastro do cliente', 'acao', true, [texto('campo'), texto('valor')]),
  fluxo_espera: tipo('Ativar ou desativar a mensagem de espera', 'acao', true, [
    { chave: 'ativo', tipo: 'interruptor', rotulo: 'Mensagem de espera ativa', padrao: true },
  ]),
  notificar_atendente: tipo('Avisar o atendente da conversa', 'acao', false, [texto('mensagem')]),
  visibilidade_conversa: tipo('Mostrar ou ocultar a conversa', 'acao', true, [
    {
      chave: 'visibilidade',
      tipo: 'escolha',
      opcoes: op(['visivel', 'Visível'], ['oculta', 'Oculta']),
      padrao: 'visivel',
    },
  ]),
  finalizar_conversa: tipo('Encerrar a conversa', 'finalizacao', false),
  bloco_notas: tipo('Anotação sobre o fluxo', 'utilitarios', false, [{ chave: 'nota', tipo: 'texto_longo' }]),
  webhook: tipo('Consultar um sistema externo', 'integracoes', true, [
    {
      chave: 'metodo',
      tipo: 'escolha',
      opcoes: op(['GET', 'GET'], ['POST', 'POST'], ['PUT', 'PUT'], ['DELETE', 'DELETE']),
      padrao: 'POST',
    },
    { chave: 'url', tipo: 'texto', rotulo: 'Endereço do sistema' },
  ]),
};

/** Kinds of the first editor version: still understood, no field editor. */
export const tiposAntigos: Readonly<Record<string, Tipo>> = {
  start: tipo('Iniciar atendimento', 'inicio', false),
  message: tipo('Enviar mensagem', 'acao', false),
  rating: tipo('Pedir avaliação', 'acao', false),
  transfer_agent: tipo('Transferir para um atendente', 'acao', false),
  transfer_sector: tipo('Transferir para o setor responsável', 'acao', false),
  note: tipo('Registrar nota interna', 'acao', false),
};

export const ROTULO_DESCONHECIDO = 'Etapa de tipo não reconhecido';
export const AJUDA_DESCONHECIDO = [
  'Esta etapa faz parte de uma versão anterior do editor.',
  'Substitua-a por uma etapa equivalente da lista atual.',
] as const;

const temChave = (registro: object, chave: string) => Object.prototype.hasOwnProperty.call(registro, chave);

export function tipoDe(nome: string): Tipo | undefined {
  if (temChave(tipos, nome)) return tipos[nome];
  if (temChave(tiposAntigos, nome)) return tiposAntigos[nome];
  return undefined;
}

export const rotuloDoTipo = (nome: string): string => tipoDe(nome)?.rotulo ?? ROTULO_DESCONHECIDO;

export function ehInicio(nome: string): boolean {
  return tipoDe(nome)?.categoria === 'inicio' || nome.startsWith('inicio');
}

const CONDICOES_SIM_NAO = new Set([
  'horarios',
  'definir_condicao',
  'cond_campo_contato',
  'contato_ativo',
  'cond_etiquetas',
  'e_grupo',
  'primeira_conversa',
  'setor_conversa',
  'canal_conversa',
  'atendente_conversa',
  'presenca_atendente',
  'mensagem_contem',
  'valor',
  'bot_paralelo',
  'dias_semana',
]);

export interface Saida {
  id: string;
  rotulo: string;
}

export const dadosDe = (etapa: { data?: unknown }): Record<string, unknown> =>
  etapa.data !== null && typeof etapa.data === 'object' && !Array.isArray(etapa.data)
    ? (etapa.data as Record<string, unknown>)
    : {};

export function numeroDeGrupos(saidas: unknown): number {
  const n = Math.trunc(lerNumero(saidas));
  if (!Number.isFinite(n) || n === 0) return 2;
  return Math.min(10, Math.max(2, n));
}

/** The named outputs of a step; none means a single plain output. */
export function saidasDe(etapa: { type?: unknown; data?: unknown }): Saida[] {
  const dados = dadosDe(etapa);
  switch (etapa.type) {
    case 'pedir_escolher':
      return semRepetir(lerLista(dados.opcoes).map((opcao) => ({ id: `opcao:${opcao}`, rotulo: opcao })));
    case 'multi_condicional': {
      const regras = semRepetir(lerLista(dados.regras).map((regra) => ({ id: `regra:${regra}`, rotulo: regra })));
      return regras.length === 0 ? [] : [...regras, { id: 'outra', rotulo: 'Nenhuma das respostas' }];
    }
    case 'distribuir_fluxo':
      return Array.from({ length: numeroDeGrupos(dados.saidas) }, (_, i) => ({
        id: `grupo:${i + 1}`,
        rotulo: `Grupo ${i + 1}`,
      }));
    default:
      return typeof etapa.type === 'string' && CONDICOES_SIM_NAO.has(etapa.type)
        ? [
            { id: 'sim', rotulo: 'Atendida' },
            { id: 'nao', rotulo: 'Não atendida' },
          ]
        : [];
  }
}

// Two equal options would share one output id; the card shows it once.
function semRepetir(saidas: Saida[]): Saida[] {
  const vistas = new Set<string>();
  return saidas.filter((saida) => !vistas.has(saida.id) && vistas.add(saida.id));
}

/** The step's name: its title or label, trimmed, else its kind's label. */
export function nomeDaEtapa(etapa: { type?: unknown; data?: unknown }): string {
  const dados = dadosDe(etapa);
  return lerTexto(dados.title) || lerTexto(dados.label) || rotuloDoTipo(String(etapa.type ?? ''));
}

/** `data` of a new step: the title plus every field's default. */
export function dadosIniciais(nome: string): Record<string, unknown> {
  const tipoDaEtapa = tipoDe(nome);
  const dados: Record<string, unknown> = { title: rotuloDoTipo(nome) };
  for (const campo of tipoDaEtapa?.campos ?? []) {
    if (campo.tipo === 'multipla' || campo.tipo === 'tags') dados[campo.chave] = [];
    else if (campo.tipo === 'interruptor' || campo.tipo === 'numero') dados[campo.chave] = campo.padrao;
    else dados[campo.chave] = ('padrao' in campo && campo.padrao) || '';
  }
  return dados;
}

/** The display name of a register pick: the companion name, else the stored value. */
export function nomeDoCadastro(dados: Record<string, unknown>, chave: string): string {
  return lerTexto(dados[`${chave}Nome`]) || lerTexto(dados[chave]);
}
