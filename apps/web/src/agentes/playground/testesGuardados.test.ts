import { afterEach, describe, expect, it } from 'vitest';
import { LIMITE_DE_TESTES, apagarTeste, fraseDaComparacao, guardarTeste, repetirTeste, type TesteGuardado } from './testesGuardados';

const no = (id: string, type: string, data: Record<string, unknown>) => ({ id, type, position: { x: 0, y: 0 }, data });
const ETAPAS = [
  no('inicio', 'inicio_canal', { canais: ['whatsapp'] }),
  no('oi', 'enviar_mensagem', { title: 'Boas-vindas', mensagem: 'Olá!' }),
  no('menu', 'pedir_escolher', { title: 'Menu', pergunta: 'Sobre o quê?', opcoes: ['Prazo', 'Pagamento'] }),
  no('prazo', 'enviar_mensagem', { title: 'Prazo', mensagem: 'Leva 30 dias.' }),
  no('pagamento', 'enviar_mensagem', { title: 'Pagamento', mensagem: 'Pix ou cartão.' }),
];
const LIGACOES = [
  { id: 'e1', source: 'inicio', target: 'oi' },
  { id: 'e2', source: 'oi', target: 'menu' },
  { id: 'e3', source: 'menu', target: 'prazo', sourceHandle: 'opcao:Prazo' },
  { id: 'e4', source: 'menu', target: 'pagamento', sourceHandle: 'opcao:Pagamento' },
];
const FLUXO = { nodes: ETAPAS, edges: LIGACOES };
const trocar = (id: string, target: string) => ({ nodes: ETAPAS, edges: LIGACOES.map((l) => (l.id === id ? { ...l, target } : l)) });

const teste = (mensagens: string[]): TesteGuardado => ({ id: 't', criadoEm: '2026-03-01T12:00:00.000Z', mensagens, fluxo: FLUXO, foraDoRoteiro: 'tavix' });
const AGORA = new Date('2026-03-02T15:00:00.000Z');

describe('repeating a saved test on the current flow', () => {
  it.each([
    ['the same flow takes the same path', FLUXO, 'Mesmo caminho: o fluxo atual percorre as mesmas etapas do fluxo guardado.'],
    [
      'the chosen branch now leads elsewhere',
      trocar('e4', 'prazo'),
      'Os caminhos se separam depois da etapa 3: Menu. No fluxo guardado vinha “Pagamento”; no fluxo atual vem “Prazo”.',
    ],
    [
      'a step skipped from the start on',
      trocar('e1', 'menu'),
      'Os caminhos se separam depois da etapa 1: Começar quando o cliente enviar uma mensagem. No fluxo guardado vinha “Boas-vindas”; no fluxo atual vem “Menu”.',
    ],
    [
      'the branch taken lost its link',
      { nodes: ETAPAS, edges: LIGACOES.filter((l) => l.id !== 'e4') },
      'Os caminhos se separam depois da etapa 3: Menu. No fluxo guardado vinha “Pagamento”; no fluxo atual vem o fim do caminho.',
    ],
    [
      'the flow was cleared',
      { nodes: [], edges: [] },
      'Os caminhos se separam logo na primeira etapa. No fluxo guardado vinha “Começar quando o cliente enviar uma mensagem”; no fluxo atual vem o fim do caminho.',
    ],
  ])('%s', (_caso, atual, frase) => {
    expect(fraseDaComparacao(repetirTeste(teste(['Olá', '2']), { fluxo: atual, foraDoRoteiro: 'tavix' }, AGORA))).toBe(frase);
  });

  it('an agent now handing off-script questions to a person stops where the saved one went on', () => {
    const r = repetirTeste(teste(['Olá', 'Qual a cor do céu?', '2']), { fluxo: FLUXO, foraDoRoteiro: 'pessoa' }, AGORA);
    expect(r).toEqual({ igual: false, depoisDe: { numero: 3, nome: 'Menu' }, antes: { numero: 5, nome: 'Pagamento' }, agora: null });
  });

  it('a later line that the new flow no longer waits for shows where the paths part', () => {
    // The saved flow ended after the greeting; the current one asks, so the second line picks a branch.
    const curto = { nodes: ETAPAS.slice(0, 2), edges: LIGACOES.slice(0, 1) };
    const r = repetirTeste({ ...teste(['Olá', 'Prazo']), fluxo: curto }, { fluxo: FLUXO, foraDoRoteiro: 'tavix' }, AGORA);
    expect(r).toEqual({ igual: false, depoisDe: { numero: 2, nome: 'Boas-vindas' }, antes: null, agora: { numero: 3, nome: 'Menu' } });
  });
});

describe('saved tests on this device', () => {
  afterEach(() => {
    for (const chave of Object.keys(localStorage)) localStorage.removeItem(chave);
  });
  const guardar = (agente: string, mensagens = ['Olá']) => guardarTeste(agente, { criadoEm: new Date().toISOString(), mensagens, fluxo: FLUXO, foraDoRoteiro: 'tavix' });
  const lidos = (agente: string) => JSON.parse(localStorage.getItem(`vorlane.playground.testes.${agente}`) ?? '[]') as TesteGuardado[];

  it('keeps at most ten per agent, refuses an empty conversation, and a deleted one frees a place', () => {
    for (let i = 0; i < LIMITE_DE_TESTES; i++) expect(guardar('a1', [`mensagem ${i}`])).toBe('guardado');
    expect(guardar('a1')).toBe('cheio');
    expect(guardar('a2')).toBe('guardado');
    expect(guardar('a2', [])).toBe('vazio');
    const guardados = lidos('a1');
    expect(guardados.map((t) => t.mensagens[0])).toEqual(Array.from({ length: LIMITE_DE_TESTES }, (_, i) => `mensagem ${i}`));
    apagarTeste('a1', guardados[3]!.id);
    expect(lidos('a1').map((t) => t.mensagens[0])).not.toContain('mensagem 3');
    expect(guardar('a1', ['de novo'])).toBe('guardado');
    expect(lidos('a1').at(-1)?.mensagens).toEqual(['de novo']);
  });
});
