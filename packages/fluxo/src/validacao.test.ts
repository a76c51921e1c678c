import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { ehInicio, saidasDe } from './catalogo.js';
import { lerFluxo } from './leitura.js';
import { normalizarLigacoes } from './ligacoes.js';
import { numerarEtapas } from './numeracao.js';
import { fluxo as fluxoArb } from './testes/geradores.js';
import type { AgentFlow, Etapa } from './tipos.js';
import { validarFluxo } from './validacao.js';

const etapa = (id: string, type: string, data: Record<string, unknown> = {}): Etapa => ({ id, type, position: { x: 0, y: 0 }, data });
const liga = (source: string, target: string, sourceHandle?: string) => ({ id: `${source}>${target}`, source, target, ...(sourceHandle ? { sourceHandle } : {}) });

describe('named outputs', () => {
  it.each<[string, Record<string, unknown>, string[]]>([
    ['distribuir_fluxo', { saidas: 15 }, ['grupo:1', 'grupo:2', 'grupo:3', 'grupo:4', 'grupo:5', 'grupo:6', 'grupo:7', 'grupo:8', 'grupo:9', 'grupo:10']],
    ['distribuir_fluxo', { saidas: 0 }, ['grupo:1', 'grupo:2']],
    ['distribuir_fluxo', {}, ['grupo:1', 'grupo:2']],
    ['distribuir_fluxo', { saidas: '3.9' }, ['grupo:1', 'grupo:2', 'grupo:3']],
    ['multi_condicional', {}, []],
    ['multi_condicional', { regras: ['vip'] }, ['regra:vip', 'outra']],
    ['pedir_escolher', { opcoes: [' A ', '', 2, null] }, ['opcao:A', 'opcao:2']],
    ['horarios', {}, ['sim', 'nao']],
    ['enviar_mensagem', {}, []],
  ])('%s %j', (tipo, data, ids) => {
    expect(saidasDe(etapa('x', tipo, data)).map((s) => s.id)).toEqual(ids);
  });
});

describe('normalising links', () => {
  it('attaches plain links of a question to its options in order; a third stays plain', () => {
    const fluxo: AgentFlow = {
      nodes: [etapa('p', 'pedir_escolher', { opcoes: ['A', 'B'] }), etapa('x', 'bloco_notas'), etapa('y', 'bloco_notas'), etapa('z', 'bloco_notas')],
      edges: [liga('p', 'x'), liga('p', 'y'), liga('p', 'z')],
    };
    expect(normalizarLigacoes(fluxo).edges.map((l) => l.sourceHandle)).toEqual(['opcao:A', 'opcao:B', undefined]);
  });

  it('an output already taken is skipped', () => {
    const fluxo: AgentFlow = {
      nodes: [etapa('h', 'horarios')],
      edges: [liga('h', 'a'), liga('h', 'b', 'sim')],
    };
    expect(normalizarLigacoes(fluxo).edges.map((l) => l.sourceHandle)).toEqual(['nao', 'sim']);
  });

  it('is idempotent and never changes where a link goes', () => {
    fc.assert(
      fc.property(fluxoArb, (fluxo) => {
        const uma = normalizarLigacoes(fluxo);
        expect(normalizarLigacoes(uma)).toEqual(uma);
        expect(uma.edges.map((l) => [l.id, l.source, l.target])).toEqual(fluxo.edges.map((l) => [l.id, l.source, l.target]));
        uma.edges.forEach((l, i) => fluxo.edges[i]!.sourceHandle !== undefined && expect(l.sourceHandle).toBe(fluxo.edges[i]!.sourceHandle));
      }),
    );
  });
});

describe('flow validation', () => {
  it('lists every finding in rule order, then step order', () => {
    const fluxo = {
      nodes: [
        etapa('p', 'pedir_escolher', { title: ' Menu ', opcoes: ['A'] }),
        etapa('m', 'enviar_mensagem', { mensagem: ' ' }),
        etapa('s', 'transferir_setor'),
        etapa('t', 'transferir_atendente'),
        etapa('d', 'dias_semana'),
        etapa('n', 'bloco_notas'),
        etapa('q', 'pedir_digitar'),
      ],
      edges: [liga('p', 'm', 'opcao:B'), liga('p', 'x'), liga('y', 'm')],
    };
    expect(validarFluxo(fluxo)).toEqual([
      {
        etapaId: null,
        texto: 'O fluxo não possui uma etapa de começo. Adicione a etapa “Começar quando o cliente enviar uma mensagem” ou “Começar quando a equipe acionar”.',
      },
      { etapaId: null, texto: '2 ligações apontam para uma etapa que não existe mais. Remova a ligação e ligue novamente as etapas.' },
      ...['p', 'm', 's', 't', 'd', 'q'].map((id) => ({ etapaId: id, texto: expect.stringContaining('não está ligada ao começo do fluxo') })),
      { etapaId: 'p', texto: 'A etapa “Menu” não possui a pergunta. Escreva a pergunta que será feita ao cliente.' },
      { etapaId: 'q', texto: 'A etapa “Fazer uma pergunta com resposta livre” não possui a pergunta. Escreva a pergunta que será feita ao cliente.' },
      { etapaId: 'm', texto: 'A etapa “Enviar uma mensagem” está sem o texto da mensagem. Escreva a mensagem que será enviada.' },
      {
        etapaId: 's',
        texto: 'Não é possível salvar o fluxo, pois a etapa “Transferir para um setor” está sem setor selecionado. Informe o setor de destino.',
      },
      {
        etapaId: 't',
        texto:
          'Não é possível salvar o fluxo, pois a etapa “Transferir para uma pessoa da equipe” está sem a pessoa de destino. Informe para quem a conversa será transferida.',
      },
      {
        etapaId: 'p',
        texto: 'A etapa “Menu” possui uma ligação que sai de uma opção que não existe mais. Remova a ligação ou ligue a opção correta.',
      },
      {
        etapaId: 'd',
        texto: 'A etapa “Separar por dia da semana” é uma decisão sem nenhum caminho de saída. Ligue-a a pelo menos uma etapa seguinte.',
      },
    ]);
  });

  it('a flow of only a note reports only the missing start; an empty flow reports nothing', () => {
    expect(validarFluxo({ nodes: [etapa('n', 'bloco_notas')], edges: [] }).map((a) => a.etapaId)).toEqual([null]);
    expect(validarFluxo({ nodes: [], edges: [] })).toEqual([]);
    expect(validarFluxo('não é um fluxo')).toEqual([]);
  });

  it('unreachable findings match an independent reachability oracle', () => {
    // Oracle: repeat "a step is reached when a link enters it from a reached step" until nothing changes.
    const alcancadasPorPontoFixo = (fluxo: AgentFlow) => {
      const ids = new Set(fluxo.nodes.map((n) => n.id));
      const alcancadas = new Set(fluxo.nodes.filter((n) => ehInicio(n.type)).map((n) => n.id));
      for (let mudou = true; mudou; ) {
        mudou = false;
        for (const l of fluxo.edges) {
          if (alcancadas.has(l.source) && ids.has(l.target) && !alcancadas.has(l.target)) {
            alcancadas.add(l.target);
            mudou = true;
          }
        }
      }
      return alcancadas;
    };
    fc.assert(
      fc.property(fluxoArb, (bruto) => {
        const fluxo = lerFluxo(bruto);
        const alcancadas = alcancadasPorPontoFixo(fluxo);
        const esperadas = fluxo.nodes.filter((n) => !alcancadas.has(n.id) && n.type !== 'bloco_notas' && n.type !== 'note').map((n) => n.id);
        const achadas = validarFluxo(fluxo)
          .filter((a) => a.texto.includes('não está ligada ao começo do fluxo'))
          .map((a) => a.etapaId);
        expect(achadas).toEqual(esperadas);
      }),
    );
  });
});

describe('numbering the steps', () => {
  it('walks depth first from the start, options in their order, plain links last, unreached steps at the end', () => {
    const fluxo: AgentFlow = {
      nodes: [
        etapa('solta', 'bloco_notas'),
        etapa('i', 'inicio_canal'),
        etapa('p', 'pedir_escolher', { opcoes: ['A', 'B'] }),
        etapa('b', 'enviar_mensagem'),
        etapa('a', 'enviar_mensagem'),
        etapa('a2', 'finalizar_conversa'),
        etapa('plana', 'enviar_mensagem'),
      ],
      edges: [liga('i', 'p'), { ...liga('p', 'plana'), id: 'x' }, liga('p', 'b', 'opcao:B'), liga('p', 'a', 'opcao:A'), liga('a', 'a2')],
    };
    expect(numerarEtapas(fluxo).map((e) => [e.numero, e.id, e.alcancada])).toEqual([
      [1, 'i', true],
      [2, 'p', true],
      [3, 'a', true],
      [4, 'a2', true],
      [5, 'b', true],
      [6, 'plana', true],
      [7, 'solta', false],
    ]);
  });

  it('is a stable permutation of the steps', () => {
    const unicas = fluxoArb.map((f) => ({ ...f, nodes: f.nodes.filter((n, i) => f.nodes.findIndex((m) => m.id === n.id) === i) }));
    fc.assert(
      fc.property(unicas, (bruto) => {
        const fluxo = lerFluxo(bruto);
        const numeradas = numerarEtapas(fluxo);
        expect(numeradas.map((e) => e.numero)).toEqual(numeradas.map((_, i) => i + 1));
        expect(numeradas.map((e) => e.id).sort()).toEqual(fluxo.nodes.map((n) => n.id).sort());
        expect(numerarEtapas(structuredCloneJson(fluxo))).toEqual(numeradas);
      }),
    );
  });

  it('numbers a chain of 5,000 steps without exhausting the stack', () => {
    const nodes = [etapa('n0', 'inicio_canal'), ...Array.from({ length: 4999 }, (_, i) => etapa(`n${i + 1}`, 'bloco_notas'))];
    const edges = nodes.slice(1).map((n, i) => liga(`n${i}`, n.id));
    const numeradas = numerarEtapas({ nodes, edges });
    expect(numeradas.at(-1)).toMatchObject({ numero: 5000, id: 'n4999', alcancada: true });
  });
});

const structuredCloneJson = <T>(valor: T): T => JSON.parse(JSON.stringify(valor)) as T;
