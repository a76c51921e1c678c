// Arbitraries shared by the property tests: flows that look like the stored ones, and raw JSON.
import fc from 'fast-check';
import { tipos, tiposAntigos } from '../catalogo.js';
import { TIPOS_DO_MODO_GARANTIDO } from '../execucao.js';
import type { AgentFlow } from '../tipos.js';

export const IDS = ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'];
const todosOsTipos = [...Object.keys(tipos), ...Object.keys(tiposAntigos), 'tipo_inventado', 'inicio_futuro'];

const json = fc.oneof(
  fc.string({ maxLength: 8 }),
  fc.integer({ min: -5, max: 70 }),
  fc.double(),
  fc.boolean(),
  fc.constant(null),
  fc.array(fc.string({ maxLength: 6 }), { maxLength: 4 }),
);

/** Field values that make the kinds do something, mixed with wrong types. */
const valoresDeCampo: Record<string, fc.Arbitrary<unknown>> = {
  mensagem: fc.oneof(fc.constantFrom('Olá!', '', '  '), json),
  pergunta: fc.oneof(fc.constantFrom('Qual?', ''), json),
  opcoes: fc.oneof(fc.array(fc.constantFrom('Sim', 'Não', 'A', 'B', '10', '20', ' ', 'Sim'), { maxLength: 4 }), json),
  regras: fc.array(fc.constantFrom('x', 'y'), { maxLength: 2 }),
  palavras: fc.array(fc.constantFrom('oi', 'preço', 'pessoa'), { maxLength: 2 }),
  modo: fc.constantFrom('todas', 'qualquer', 3),
  quantidade: fc.oneof(fc.constantFrom(0, 1, 5, 45, -1, '2', 'x'), json),
  unidade: fc.constantFrom('segundos', 'minutos', 'horas', 'dias', 'semanas', undefined),
  inicio: fc.constantFrom('08:00', '22:00', '24:00', '', 7),
  fim: fc.constantFrom('18:00', '06:00', '8:00', ''),
  dias: fc.array(fc.constantFrom('seg', 'ter', 'qua', 'qui', 'sex', 'sab', 'dom'), { maxLength: 3 }),
  saidas: fc.oneof(fc.integer({ min: -2, max: 15 }), json),
  agente: fc.constantFrom('', 'ag1', undefined),
  setor: fc.constantFrom('', 's1', undefined),
  atendente: fc.constantFrom('', 'u1'),
  template: fc.constantFrom('', 't1'),
  etiquetas: fc.array(fc.constantFrom('vip', ''), { maxLength: 2 }),
  salvarEm: fc.oneof(fc.constantFrom('__proto__', 'constructor', 'nome', '', 'ação de 😀'), json),
  canal: fc.constantFrom('whatsapp', 'instagram', ''),
  title: fc.oneof(fc.constantFrom('Etapa', ''), json),
};

const dados = fc.oneof(
  { weight: 8, arbitrary: fc.record(valoresDeCampo, { requiredKeys: [] }) },
  { weight: 1, arbitrary: json },
);

export const etapa = fc.record(
  {
    id: fc.constantFrom(...IDS),
    type: fc.oneof({ weight: 9, arbitrary: fc.constantFrom(...todosOsTipos) }, { weight: 1, arbitrary: json }),
    position: fc.record({ x: fc.integer({ min: 0, max: 2000 }), y: fc.integer({ min: 0, max: 2000 }) }),
    data: dados,
  },
  { requiredKeys: ['id', 'type'] },
);

const saidaQualquer = fc.constantFrom(
  undefined,
  'sim',
  'nao',
  'opcao:Sim',
  'opcao:Não',
  'opcao:A',
  'opcao:20',
  'grupo:1',
  'grupo:2',
  'regra:x',
  'outra',
  'opcao:velha',
);

export const ligacao = fc.record(
  {
    id: fc.string({ maxLength: 3 }),
    source: fc.constantFrom(...IDS, 'sumiu'),
    target: fc.constantFrom(...IDS, 'sumiu'),
    sourceHandle: saidaQualquer,
  },
  { requiredKeys: ['source', 'target'] },
);

/** Flows shaped like the stored ones (duplicate ids, dangling links and loops included). */
export const fluxo = fc.record({
  nodes: fc.array(etapa, { maxLength: 10 }),
  edges: fc.array(ligacao, { maxLength: 16 }),
}) as fc.Arbitrary<AgentFlow>;

/** Any JSON-shaped flow: mostly stored-like, sometimes anything at all. */
export const fluxoQualquer: fc.Arbitrary<unknown> = fc.oneof(
  { weight: 9, arbitrary: fluxo },
  { weight: 1, arbitrary: fc.jsonValue() },
);

export const estadoQualquer: fc.Arbitrary<unknown> = fc.oneof(
  fc.constant(undefined),
  fc.constant(null),
  fc.record(
    {
      etapaAtualId: fc.oneof(fc.constantFrom(...IDS, 'sumiu'), json),
      aguardando: fc.constantFrom('espera', 'resposta', null, 'x'),
      retomarEm: fc.oneof(
        fc.constantFrom('2026-01-01T00:00:00Z', '2030-01-01T00:00:00Z', 'x', null),
        fc.date({ noInvalidDate: true }).map((d) => d.toISOString()),
      ),
      campos: fc.oneof(fc.dictionary(fc.string({ maxLength: 4 }), fc.string({ maxLength: 4 })), json),
      situacao: fc.constantFrom('ativo', 'transferido', 'encerrado', 'concluido', 'x'),
      foraDoRoteiroSeguidas: fc.oneof(fc.integer({ min: -2, max: 9 }), json),
    },
    { requiredKeys: [] },
  ),
  fc.jsonValue(),
);

export const mensagemQualquer: fc.Arbitrary<unknown> = fc.oneof(
  fc.constant(null),
  fc.constantFrom('Olá', '2', 'opção 1)', 'sim', 'não sei', 'quero falar com uma pessoa', '20', ''),
  fc.string({ maxLength: 30 }),
  json,
);

export const agora = fc.date({ min: new Date('2020-01-01T00:00:00Z'), max: new Date('2035-01-01T00:00:00Z'), noInvalidDate: true });

export const contextoQualquer = fc.record(
  {
    fusoHorario: fc.constantFrom('America/Sao_Paulo', 'Europe/Lisbon', 'Nada/Existe', ''),
    canal: fc.constantFrom('whatsapp', 'instagram'),
    primeiraConversa: fc.boolean(),
    chaveDeDistribuicao: fc.string({ maxLength: 6 }),
    foraDoRoteiro: fc.constantFrom('tavix', 'pessoa', 'x'),
  },
  { requiredKeys: [] },
);

const tiposQueRodam = [...TIPOS_DO_MODO_GARANTIDO];

/** Flows of the kinds the engine runs, with sound fields: most of them pass the guaranteed-mode check. */
export const fluxoAceitavel = fc
  .record({
    nodes: fc.array(
      fc.record({
        id: fc.constantFrom(...IDS),
        type: fc.constantFrom(...tiposQueRodam),
        position: fc.constant({ x: 0, y: 0 }),
        data: fc.record(
          {
            ...valoresDeCampo,
            quantidade: fc.constantFrom(1, 5, 45),
            inicio: fc.constantFrom('08:00', '22:00'),
            fim: fc.constantFrom('18:00', '06:00'),
            agente: fc.constant(''),
            template: fc.constant('t1'),
          },
          { requiredKeys: ['quantidade', 'inicio', 'fim', 'template'] },
        ),
      }),
      { maxLength: 8 },
    ),
    edges: fc.array(
      fc.record({ id: fc.constant(''), source: fc.constantFrom(...IDS), target: fc.constantFrom(...IDS), sourceHandle: saidaQualquer }, {
        requiredKeys: ['source', 'target'],
      }),
      { maxLength: 8 },
    ),
  })
  .map((fluxo) => fluxo as AgentFlow);

/** Small, densely linked flows from a channel start through steps that do not stop: loops are common. */
export const fluxoDenso = fc
  .record({
    nodes: fc.array(
      fc.record({
        id: fc.constantFrom('b', 'c', 'd', 'e'),
        type: fc.constantFrom('bloco_notas', 'criar_nota', 'enviar_mensagem', 'horarios', 'distribuir_fluxo', 'aguardar_intervalo', 'transferir_ia', 'pedir_digitar'),
        position: fc.constant({ x: 0, y: 0 }),
        data: fc.record({ quantidade: fc.constantFrom(0, 5), inicio: fc.constant('08:00'), fim: fc.constant('18:00'), mensagem: fc.constant('Olá!') }),
      }),
      { minLength: 1, maxLength: 5 },
    ),
    edges: fc.array(
      fc.record({ id: fc.constant(''), source: fc.constantFrom('a', 'b', 'c', 'd', 'e'), target: fc.constantFrom('b', 'c', 'd', 'e'), sourceHandle: fc.constantFrom(undefined, 'sim', 'nao', 'grupo:1', 'grupo:2') }, {
        requiredKeys: ['source', 'target'],
      }),
      { minLength: 2, maxLength: 10 },
    ),
  })
  .map(({ nodes, edges }) => ({ nodes: [{ id: 'a', type: 'inicio_canal', position: { x: 0, y: 0 }, data: {} }, ...nodes], edges }) as AgentFlow);
