import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { acrescentarFluxoConstruido, limparRespostas, montarFluxoLocal } from './assistente.js';
import { criarGeradorDeIds } from './ids.js';
import { aplicarModelo, modelos, modelosSugeridos, sobrepoe } from './modelos.js';
import { verificarModoGarantido } from './garantido.js';
import { detectarSegmento } from './segmentos.js';
import type { AgentFlow, Etapa } from './tipos.js';
import { validarFluxo } from './validacao.js';

const NOMES_DE_SETOR = [
  'Comercial', 'Suporte', 'Financeiro', 'Atendimento', 'Agendamento', 'Recepção', 'Assistência técnica', 'Fiscal',
  'Departamento pessoal', 'Vendas', 'Locação', 'Captação', 'Logística', 'Qualidade', 'Pedidos', 'Reservas', 'Operações',
  'Matrículas', 'Secretaria',
];
// The company writes its sectors without accents and in lower case.
const setores = NOMES_DE_SETOR.map((nome, i) => ({ id: `s${i}`, nome: nome.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase() }));
const vazio: AgentFlow = { nodes: [], edges: [] };
const existente: AgentFlow = {
  nodes: [
    { id: 'n-x-1', type: 'inicio_canal', position: { x: 48, y: 56 }, data: {} },
    { id: 'n-x-2', type: 'pedir_escolher', position: { x: 40, y: 300 }, data: { pergunta: 'p', opcoes: ['1', '2', '3', '4', '5', '6', '7', '8'] } },
  ],
  edges: [{ id: 'e-x-1', source: 'n-x-1', target: 'n-x-2' }],
};

const sobreposicoes = (etapas: Etapa[]) =>
  etapas.flatMap((a, i) => etapas.slice(i + 1).filter((b) => sobrepoe(a, b)).map((b) => [a.id, b.id]));
/** Findings the templates carry on purpose: steps that only the AI-adapted mode runs. */
const ESPERADOS: Record<string, string[]> = {
  'status-pedido': ['Consultar um sistema externo'],
  'retomar-conversa': ['Verificar se o cliente respondeu recentemente'],
};

describe('ready-made templates', () => {
  it('there are 8 general and 12 segment templates', () => {
    expect(modelos.filter((m) => !m.segmento)).toHaveLength(8);
    expect(modelos.filter((m) => m.segmento).map((m) => m.id)).toHaveLength(12);
  });

  it.each(modelos.map((m) => [m.id, m] as const))('%s applies cleanly on an empty and on an existing flow', (id, modelo) => {
    for (const base of [vazio, existente]) {
      const { fluxo, aviso, selecionar } = aplicarModelo(base, modelo, { setores, instancia: 'x' });
      expect(aviso).toBeNull();
      expect(fluxo.nodes.slice(0, base.nodes.length)).toEqual(base.nodes);
      expect(new Set(fluxo.nodes.map((n) => n.id)).size).toBe(fluxo.nodes.length);
      expect(new Set(fluxo.edges.map((l) => l.id)).size).toBe(fluxo.edges.length);
      expect(selecionar).toBe(fluxo.nodes[base.nodes.length]!.id);
      expect(sobreposicoes(fluxo.nodes)).toEqual([]);
      const novas = { nodes: fluxo.nodes.slice(base.nodes.length), edges: fluxo.edges.slice(base.edges.length) };
      expect(validarFluxo(novas)).toEqual([]);
      const achados = verificarModoGarantido(novas).map((a) => a.texto);
      expect(achados).toHaveLength((ESPERADOS[id] ?? []).length);
      (ESPERADOS[id] ?? []).forEach((nome, i) => expect(achados[i]).toContain(`(${nome}) não está disponível`));
    }
  });

  it('the academy template: its two sectors, matched by name whatever the accents and case', () => {
    const academia = modelos.find((m) => m.id === 'segmento-academias')!;
    const { fluxo } = aplicarModelo(vazio, academia, { setores: [{ id: 'r1', nome: 'recepcao' }, { id: 'f1', nome: ' FINANCEIRO ' }], instancia: 'x' });
    const transferencias = fluxo.nodes.filter((n) => n.type === 'transferir_setor').map((n) => [n.data.setor, n.data.setorNome]);
    expect(transferencias).toEqual([['r1', 'recepcao'], ['f1', ' FINANCEIRO ']]);
  });

  it('a sector the company lacks is left suggested, with the notice, and its step is selected', () => {
    const menu = modelos.find((m) => m.id === 'boas-vindas-menu')!;
    const { fluxo, aviso, selecionar } = aplicarModelo(vazio, menu, { setores: [{ id: 'c', nome: 'Comercial' }], instancia: 'x' });
    const suporte = fluxo.nodes.find((n) => n.data.setorSugerido === 'Suporte')!;
    expect(suporte.data.setor).toBe('');
    expect(selecionar).toBe(suporte.id);
    expect(aviso).toBe(
      'O modelo sugere os setores “Suporte”, “Financeiro”, que a empresa ainda não possui. Abra cada etapa “Transferir para um setor” marcada com campo em branco e escolha um setor da lista.',
    );
  });

  it('the menu links go to the options in order and the hours check links go to sim then nao', () => {
    const { fluxo } = aplicarModelo(vazio, modelos.find((m) => m.id === 'boas-vindas-menu')!, { setores, instancia: 'x' });
    expect(fluxo.edges.slice(2).map((l) => l.sourceHandle)).toEqual(['opcao:Quero comprar', 'opcao:Já sou cliente', 'opcao:Financeiro', 'opcao:Outro assunto']);
    const { fluxo: horario } = aplicarModelo(vazio, modelos.find((m) => m.id === 'fora-do-horario')!, { setores, instancia: 'x' });
    expect(horario.edges.slice(1, 3).map((l) => l.sourceHandle)).toEqual(['sim', 'nao']);
  });

  it('a known segment suggests its template and the general ones', () => {
    expect(modelosSugeridos('academias').map((m) => m.id)).toEqual(['segmento-academias', ...modelos.filter((m) => !m.segmento).map((m) => m.id)]);
    expect(modelosSugeridos(null)).toHaveLength(20);
  });
});

describe('the company segment', () => {
  it.each<[(string | null)[], string | null]>([
    [['Academia & Esporte'], 'academias'],
    [['Clínica odontológica'], 'odontologia'],
    [['Clínica'], 'clinicas'],
    [['Bar e petiscaria'], 'restaurantes'],
    [['Barbearia'], null],
    [['Outro / Geral', 'Comércio de roupas'], 'varejo'],
    [[null, 'Materiais de construção'], 'varejo'],
    [['Software'], null],
  ])('%j → %s', (textos, segmento) => {
    expect(detectarSegmento(...textos)?.id ?? null).toBe(segmento);
  });
});

describe('new ids', () => {
  it('never repeat an id the flow already has, also after a reload with the same instance', () => {
    const gerador = criarGeradorDeIds('assistente', existente, { nodes: [], edges: [{ id: 'e-assistente-1', source: 'a', target: 'b' }] });
    expect([gerador.etapa(), gerador.etapa(), gerador.ligacao()]).toEqual(['n-assistente-1', 'n-assistente-2', 'e-assistente-3']);
    const recarregado = criarGeradorDeIds('x', existente);
    expect([recarregado.etapa(), recarregado.ligacao()]).toEqual(['n-x-3', 'e-x-4']);
  });
});

describe('the question assistant', () => {
  const respostasValidas = fc.record({
    segmento: fc.constantFrom('academias', 'outro', null, 'varejo'),
    oQueFaz: fc.string({ minLength: 1, maxLength: 500 }).filter((t) => /\p{L}/u.test(t)),
    duvidas: fc.array(
      fc.record({ pergunta: fc.string({ maxLength: 80 }), resposta: fc.string({ maxLength: 700 }) }),
      { minLength: 1, maxLength: 6 },
    ),
    transferirQuando: fc.subarray(['pedido', 'reclamacao', 'compra', 'outra']),
    destino: fc.oneof(
      fc.constant(null),
      fc.record({ tipo: fc.constantFrom('setor', 'pessoa'), id: fc.constantFrom('s1', 'u1'), nome: fc.string({ maxLength: 140 }) }),
    ),
    inicio: fc.constantFrom('08:00', '07:30', '25:00', ''),
    fim: fc.constantFrom('18:00', '17:45', 'x'),
    dias: fc.string({ maxLength: 100 }),
  });

  it('builds, for any answers it accepts, a flow that passes validation and the check without overlapping cards', () => {
    fc.assert(
      fc.property(respostasValidas, fc.constantFrom(vazio, existente), (respostas, base) => {
        const resultado = montarFluxoLocal(base, respostas);
        fc.pre('fluxo' in resultado);
        if (!('fluxo' in resultado)) return;
        const { fluxo } = resultado;
        const novas = { nodes: fluxo.nodes.slice(base.nodes.length), edges: fluxo.edges.slice(base.edges.length) };
        expect(validarFluxo(novas)).toEqual([]);
        expect(verificarModoGarantido(novas)).toEqual([]);
        expect(sobreposicoes(fluxo.nodes)).toEqual([]);
        expect(novas.nodes.every((n) => n.id.startsWith('n-assistente-'))).toBe(true);
      }),
    );
  });

  it('cleans the answers: markup out, limits by character, repeated and reserved doubts dropped, bad times replaced', () => {
    const limpas = limparRespostas({
      segmento: 'inventado',
      oQueFaz: '# <b>Vendemos</b> {{bolos}}\r\n\r\n\r\nem Recife',
      duvidas: [
        { pergunta: 'Entregam?', resposta: 'Sim' },
        { pergunta: 'ENTREGAM?', resposta: 'De novo' },
        { pergunta: 'Falar com uma pessoa da equipe', resposta: 'x' },
        { pergunta: 'Vazia', resposta: ' ' },
        { pergunta: `Linha\numa ${'😀'.repeat(70)}`, resposta: 'ok' },
      ],
      transferirQuando: ['compra', 'x'],
      destino: { tipo: 'setor', id: 's1', nome: '' },
      inicio: '7:00',
      fim: '19:00',
    });
    expect(limpas).toEqual({
      segmento: null,
      oQueFaz: 'bVendemos/b bolos\n\nem Recife',
      duvidas: [
        { pergunta: 'Entregam?', resposta: 'Sim' },
        { pergunta: `Linha uma ${'😀'.repeat(50)}`, resposta: 'ok' },
      ],
      transferirQuando: ['compra'],
      destino: { tipo: 'setor', id: 's1', nome: 's1' },
      inicio: '08:00',
      fim: '19:00',
      dias: 'de segunda-feira a sexta-feira',
    });
    expect(montarFluxoLocal(vazio, { oQueFaz: ' ', duvidas: [] })).toEqual({
      achados: ['Descreva o que a sua empresa faz.', 'Escreva ao menos uma dúvida comum dos clientes e a resposta dela.'],
    });
  });

  it('appends a flow built by the platform with fresh ids and without loose links', () => {
    const construido = {
      nodes: [
        { id: 'n-x-1', type: 'inicio_canal', position: { x: 48, y: 56 }, data: {} },
        { id: 'b', type: 'finalizar_conversa', position: { x: 348, y: 56 }, data: {} },
      ],
      edges: [{ id: 'l', source: 'n-x-1', target: 'b' }, { id: 'solta', source: 'b', target: 'fora' }],
    };
    const fluxo = acrescentarFluxoConstruido(existente, construido);
    expect(fluxo.nodes).toHaveLength(4);
    expect(fluxo.edges.slice(1)).toEqual([{ id: 'e-assistente-3', source: 'n-assistente-1', target: 'n-assistente-2' }]);
    expect(sobreposicoes(fluxo.nodes)).toEqual([]);
  });
});
