import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import type { AgentFlow } from '../fluxo';
import { aplicarModelo, modelos, saidasDe } from '../fluxo';
import { editar, estadoInicial, LIMITE_DO_HISTORICO, type Acao, type EstadoDoEditor } from './edicao';

const etapa = (id: string, type: string, data: Record<string, unknown> = {}) => ({ id, type, position: { x: 10, y: 10 }, data });

const base = (): AgentFlow => ({
  nodes: [
    etapa('ini', 'inicio_canal', { canais: ['whatsapp'] }),
    etapa('perg', 'pedir_escolher', { pergunta: 'Qual?', opcoes: ['A', 'B'] }),
    etapa('msg', 'enviar_mensagem', { mensagem: 'Olá' }),
    etapa('fim', 'finalizar_conversa'),
  ],
  edges: [],
});

const aplicar = (estado: EstadoDoEditor, ...acoes: Acao[]) => acoes.reduce(editar, estado);
const dadosDe = (estado: EstadoDoEditor, id: string) => estado.fluxo.nodes.find((e) => e.id === id)?.data;
const ligacoes = (estado: EstadoDoEditor) => estado.fluxo.edges.map((l) => `${l.source}:${l.sourceHandle ?? '-'}>${l.target}`).sort();

describe('history', () => {
  it.each<[string, Acao[], { ids: string[]; mensagem: string }]>([
    ['add, edit, undo: the step goes, the edit stays', [
      { tipo: 'adicionar', tipoDaEtapa: 'criar_nota' },
      { tipo: 'editar', id: 'msg', chave: 'mensagem', valor: 'Editada' },
      { tipo: 'desfazer' },
    ], { ids: ['ini', 'perg', 'msg', 'fim'], mensagem: 'Editada' }],
    ['add, edit, undo, redo: the step is back, the edit stays', [
      { tipo: 'adicionar', tipoDaEtapa: 'criar_nota' },
      { tipo: 'editar', id: 'msg', chave: 'mensagem', valor: 'Editada' },
      { tipo: 'desfazer' },
      { tipo: 'refazer' },
    ], { ids: ['ini', 'perg', 'msg', 'fim', 'novo'], mensagem: 'Editada' }],
    ['add, undo, edit, redo: the edit made between survives the redo', [
      { tipo: 'adicionar', tipoDaEtapa: 'criar_nota' },
      { tipo: 'desfazer' },
      { tipo: 'editar', id: 'msg', chave: 'mensagem', valor: 'Depois' },
      { tipo: 'refazer' },
    ], { ids: ['ini', 'perg', 'msg', 'fim', 'novo'], mensagem: 'Depois' }],
    ['add, undo, add: the redo stack is gone', [
      { tipo: 'adicionar', tipoDaEtapa: 'criar_nota' },
      { tipo: 'desfazer' },
      { tipo: 'adicionar', tipoDaEtapa: 'bloco_notas' },
      { tipo: 'refazer' },
    ], { ids: ['ini', 'perg', 'msg', 'fim', 'novo'], mensagem: 'Olá' }],
  ])('%s', (_, acoes, esperado) => {
    const fim = aplicar(estadoInicial(base(), 'x'), ...acoes);
    expect(fim.fluxo.nodes.map((e) => (['ini', 'perg', 'msg', 'fim'].includes(e.id) ? e.id : 'novo'))).toEqual(esperado.ids);
    expect(dadosDe(fim, 'msg')?.mensagem).toBe(esperado.mensagem);
  });

  it('a field edit is no history entry, and undo drops links of outputs the current data lost', () => {
    const ligado = aplicar(estadoInicial(base(), 'x'), { tipo: 'ligar', origem: 'perg', saida: 'opcao:B', alvo: 'msg' }, { tipo: 'adicionar', tipoDaEtapa: 'criar_nota' });
    const editado = editar(ligado, { tipo: 'editar', id: 'perg', chave: 'opcoes', valor: ['A', 'C'] });
    expect(editado.passado).toHaveLength(ligado.passado.length);
    expect(ligacoes(editado)).toEqual([]);
    // Undoing the add must not bring back the link of the vanished option "B".
    expect(ligacoes(editar(editado, { tipo: 'desfazer' }))).toEqual([]);
  });

  it('a removed step comes back with the data it had, and the history is capped', () => {
    const removido = aplicar(estadoInicial(base(), 'x'), { tipo: 'editar', id: 'msg', chave: 'mensagem', valor: 'Guardada' }, { tipo: 'remover-etapa', id: 'msg' });
    expect(dadosDe(editar(removido, { tipo: 'desfazer' }), 'msg')?.mensagem).toBe('Guardada');
    const muitos = aplicar(estadoInicial(base(), 'x'), ...Array.from({ length: LIMITE_DO_HISTORICO + 5 }, (): Acao => ({ tipo: 'adicionar', tipoDaEtapa: 'criar_nota' })));
    expect(muitos.passado).toHaveLength(LIMITE_DO_HISTORICO);
  });
});

describe('connecting', () => {
  it.each<[string, Acao[], string[]]>([
    ['a plain link', [{ tipo: 'ligar', origem: 'ini', saida: undefined, alvo: 'perg' }], ['ini:->perg']],
    ['the same plain link twice is one', [
      { tipo: 'ligar', origem: 'msg', saida: undefined, alvo: 'fim' },
      { tipo: 'ligar', origem: 'msg', saida: undefined, alvo: 'fim' },
    ], ['msg:->fim']],
    ['a plain output may have several links', [
      { tipo: 'ligar', origem: 'msg', saida: undefined, alvo: 'fim' },
      { tipo: 'ligar', origem: 'msg', saida: undefined, alvo: 'perg' },
    ], ['msg:->fim', 'msg:->perg']],
    ['a named output keeps one link: the new replaces the old', [
      { tipo: 'ligar', origem: 'perg', saida: 'opcao:A', alvo: 'msg' },
      { tipo: 'ligar', origem: 'perg', saida: 'opcao:A', alvo: 'fim' },
    ], ['perg:opcao:A>fim']],
    ['never to itself', [{ tipo: 'ligar', origem: 'msg', saida: undefined, alvo: 'msg' }], []],
    ['never into a start', [{ tipo: 'ligar', origem: 'msg', saida: undefined, alvo: 'ini' }], []],
    ['never out of the end', [{ tipo: 'ligar', origem: 'fim', saida: undefined, alvo: 'msg' }], []],
    ['never from an output the step lacks', [
      { tipo: 'ligar', origem: 'ini', saida: 'opcao:A', alvo: 'msg' },
      { tipo: 'ligar', origem: 'perg', saida: undefined, alvo: 'msg' },
      { tipo: 'ligar', origem: 'perg', saida: 'opcao:Z', alvo: 'msg' },
    ], []],
    ['removing a step removes its links', [
      { tipo: 'ligar', origem: 'ini', saida: undefined, alvo: 'msg' },
      { tipo: 'ligar', origem: 'msg', saida: undefined, alvo: 'fim' },
      { tipo: 'ligar', origem: 'perg', saida: 'opcao:A', alvo: 'fim' },
      { tipo: 'remover-etapa', id: 'msg' },
    ], ['perg:opcao:A>fim']],
    ['renaming option B keeps the link from A and drops the one from B', [
      { tipo: 'ligar', origem: 'perg', saida: 'opcao:A', alvo: 'msg' },
      { tipo: 'ligar', origem: 'perg', saida: 'opcao:B', alvo: 'fim' },
      { tipo: 'editar', id: 'perg', chave: 'opcoes', valor: ['A', 'B2'] },
    ], ['perg:opcao:A>msg']],
  ])('%s', (_, acoes, esperado) => {
    expect(ligacoes(aplicar(estadoInicial(base(), 'x'), ...acoes))).toEqual(esperado);
  });

  it('refused links and unmoved drags leave no history entry', () => {
    const inicio = estadoInicial(base(), 'x');
    for (const acao of [
      { tipo: 'ligar', origem: 'msg', saida: undefined, alvo: 'msg' },
      { tipo: 'mover', id: 'msg', x: 10, y: 10 },
      { tipo: 'remover-ligacao', id: 'nenhuma' },
    ] satisfies Acao[]) {
      expect(editar(inicio, acao)).toBe(inicio);
    }
  });
});

describe('steps and picks', () => {
  it('places new steps on the five-slot diagonal and selects them', () => {
    const vazio = estadoInicial({ nodes: [], edges: [] }, 'x');
    const posicoes = [];
    let estado = vazio;
    for (let i = 0; i < 6; i++) {
      estado = editar(estado, { tipo: 'adicionar', tipoDaEtapa: 'enviar_mensagem' });
      posicoes.push(estado.fluxo.nodes.at(-1)?.position);
      expect(estado.selecionada).toBe(estado.fluxo.nodes.at(-1)?.id);
    }
    expect(posicoes).toEqual([
      { x: 120, y: 100 }, { x: 168, y: 140 }, { x: 216, y: 180 }, { x: 264, y: 220 }, { x: 312, y: 260 }, { x: 120, y: 100 },
    ]);
    expect(estado.fluxo.nodes.at(-1)?.data).toMatchObject({ title: 'Enviar uma mensagem', mensagem: 'Olá!', ativarSeNaoEntregue: false });
  });

  it('a sector pick stores id and name and clears the suggestion; emptying keeps it', () => {
    const comSugestao = estadoInicial({ nodes: [etapa('t', 'transferir_setor', { setor: '', setorSugerido: 'Recepção' })], edges: [] }, 'x');
    expect(dadosDe(editar(comSugestao, { tipo: 'escolher', id: 't', chave: 'setor', registro: { id: 's1', nome: 'Recepcao' } }), 't')).toEqual({ setor: 's1', setorNome: 'Recepcao' });
    expect(dadosDe(editar(comSugestao, { tipo: 'escolher', id: 't', chave: 'setor', registro: null }), 't')).toMatchObject({ setor: '', setorSugerido: 'Recepção' });
  });

  it('drags never go below zero', () => {
    const movido = editar(estadoInicial(base(), 'x'), { tipo: 'mover', id: 'msg', x: -30, y: 55 });
    expect(movido.fluxo.nodes.find((e) => e.id === 'msg')?.position).toEqual({ x: 0, y: 55 });
    expect(movido.passado).toHaveLength(1);
  });

  it('a loaded flow with repeated ids gets fresh ones after the first', () => {
    const repetido: AgentFlow = {
      nodes: [etapa('a', 'inicio_canal'), etapa('a', 'enviar_mensagem')],
      edges: [{ id: 'l', source: 'a', target: 'a' }, { id: 'l', source: 'a', target: 'a' }],
    };
    const { fluxo } = estadoInicial(repetido, 'x');
    expect(new Set(fluxo.nodes.map((e) => e.id)).size).toBe(2);
    expect(new Set(fluxo.edges.map((l) => l.id)).size).toBe(2);
    expect(fluxo.nodes[0]?.id).toBe('a');
  });
});

describe('properties', () => {
  type Passo = Acao | { tipo: 'modelo'; indice: number };
  const ids = ['ini', 'perg', 'msg', 'fim', ...Array.from({ length: 8 }, (_, i) => `n-x-${i + 1}`)];
  const qualquer = fc.constantFrom(...ids);
  const passo: fc.Arbitrary<Passo> = fc.oneof(
    fc.constantFrom('enviar_mensagem', 'pedir_escolher', 'horarios', 'finalizar_conversa', 'inicio_canal').map((tipoDaEtapa): Passo => ({ tipo: 'adicionar', tipoDaEtapa })),
    fc.record({ origem: qualquer, alvo: qualquer, saida: fc.constantFrom(undefined, 'opcao:A', 'opcao:B', 'sim') }).map((l): Passo => ({ tipo: 'ligar', ...l })),
    qualquer.map((id): Passo => ({ tipo: 'remover-etapa', id })),
    fc.record({ id: qualquer, x: fc.integer({ min: -500, max: 2000 }), y: fc.integer({ min: -500, max: 2000 }) }).map((m): Passo => ({ tipo: 'mover', ...m })),
    qualquer.map((id): Passo => ({ tipo: 'editar', id, chave: 'opcoes', valor: ['A'] })),
    fc.constant<Passo>({ tipo: 'desfazer' }),
    fc.constant<Passo>({ tipo: 'refazer' }),
    fc.integer({ min: 0, max: modelos.length - 1 }).map((indice): Passo => ({ tipo: 'modelo', indice })),
  );

  it('after any edits, templates, undos and redos: unique ids, positions ≥ 0, links only between present steps and outputs', () => {
    fc.assert(
      fc.property(fc.array(passo, { maxLength: 40 }), (passos) => {
        let estado = estadoInicial(base(), 'x');
        for (const p of passos) {
          const modelo = p.tipo === 'modelo' ? modelos[p.indice] : undefined;
          estado = p.tipo !== 'modelo'
            ? editar(estado, p)
            : modelo ? editar(estado, { tipo: 'substituir', fluxo: aplicarModelo(estado.fluxo, modelo, { instancia: estado.instancia }).fluxo, selecionar: null }) : estado;
        }
        const { nodes, edges } = estado.fluxo;
        expect(new Set(nodes.map((e) => e.id)).size).toBe(nodes.length);
        expect(new Set(edges.map((l) => l.id)).size).toBe(edges.length);
        for (const e of nodes) expect(Math.min(e.position.x, e.position.y)).toBeGreaterThanOrEqual(0);
        const porId = new Map(nodes.map((e) => [e.id, e]));
        for (const l of edges) {
          expect(porId.has(l.target)).toBe(true);
          const origem = porId.get(l.source);
          expect(origem).toBeDefined();
          if (origem && l.sourceHandle !== undefined) expect(saidasDe(origem).map((s) => s.id)).toContain(l.sourceHandle);
        }
      }),
    );
  });
});
