import { describe, expect, it } from 'vitest';
import { permissaoDosDestinos, type Destinos, type RegistroDeDestino } from './api';
import { relatoDaIa } from './Assistente';
import { achadosDosCadastros, lerEscolha, primeiraEntrada, textoDoRegistro } from './cadastro';
import { gruposDaPaleta } from './paleta';
import { resumoDaEtapa } from './resumo';
import { marcarTourVisto, tourVisto } from './tour';
import { comNovaVersao } from './versoes';

const setores: RegistroDeDestino[] = [
  { id: 's1', nome: 'Recepção', detalhe: 'Térreo' },
  { id: 's2', nome: 'Financeiro', detalhe: undefined },
];

describe('register picks', () => {
  it.each<[string, Record<string, unknown>, string | null, string]>([
    ['by id', { setor: 's2', setorNome: 'Outro nome' }, 's2', 'Outro nome'],
    ['by the companion name, without accents or case', { setor: 'x9', setorNome: 'recepcao' }, 's1', 'recepcao'],
    ['by the stored value as a name', { setor: 'FINANCEIRO' }, 's2', 'FINANCEIRO'],
    ['matching nothing', { setor: 'x9', setorNome: 'Vendas' }, null, 'Vendas'],
    ['nothing stored', { setor: '' }, null, ''],
  ])('finds the stored value %s', (_, dados, id, guardado) => {
    const lida = lerEscolha(setores, dados, 'setor');
    expect(lida.registro?.id ?? null).toBe(id);
    expect(lida.guardado).toBe(guardado);
  });

  it('names entries with their detail and starts with the right first entry', () => {
    expect(setores.map(textoDoRegistro)).toEqual(['Recepção (Térreo)', 'Financeiro']);
    expect(['setores', 'pessoas', 'agentes', 'mensagensAprovadas'].map((l) => primeiraEntrada(l as 'setores'))).toEqual([
      'Escolha o setor',
      'Escolha a pessoa da equipe',
      'Continuar com este mesmo agente',
      'Escolha a mensagem aprovada do WhatsApp',
    ]);
  });

  it.each<[boolean | undefined, boolean | undefined, boolean | undefined, string | null]>([
    [true, true, true, null],
    [undefined, true, undefined, null],
    [false, false, false, 'Seu cargo não tem permissão para consultar setores e atendentes. Solicite ao proprietário da empresa.'],
    [true, false, false, 'Seu cargo não tem permissão para consultar atendentes. Solicite ao proprietário da empresa.'],
    [false, true, false, 'Seu cargo não tem permissão para consultar setores. Solicite ao proprietário da empresa.'],
  ])('sectors %s and attendants %s: allowed %s', (s, a, permitido, motivo) => {
    expect(permissaoDosDestinos(s, a)).toEqual({ permitido, motivo });
  });

  it('a pick matching no record is a finding; an empty one is left to the flow rules', () => {
    const destinos: Destinos = { setores, pessoas: [], agentes: [], formularios: [], mensagensAprovadas: [] };
    const fluxo = {
      nodes: [
        { id: 'a', type: 'transferir_setor', position: { x: 0, y: 0 }, data: { setor: 'x9', setorNome: 'Vendas' } },
        { id: 'b', type: 'transferir_setor', position: { x: 0, y: 0 }, data: { setor: 's1', setorNome: 'Recepção' } },
        { id: 'c', type: 'transferir_setor', position: { x: 0, y: 0 }, data: { setor: '', setorSugerido: 'Vendas' } },
      ],
      edges: [],
    };
    expect(achadosDosCadastros(fluxo, destinos)).toEqual([
      { etapaId: 'a', texto: 'O valor “Vendas” não corresponde a nenhum cadastro desta empresa. Escolha uma opção da lista para salvar o fluxo.' },
    ]);
  });
});

describe('card summary', () => {
  it.each<[string, string, Record<string, unknown>, { texto: string; descricao: boolean; emBranco: number }]>([
    ['the first field with a value', 'enviar_mensagem', { mensagem: ' Olá ', ativarSeNaoEntregue: false }, { texto: 'Olá', descricao: false, emBranco: 0 }],
    ['lists joined', 'pedir_escolher', { pergunta: '', opcoes: ['A', ' ', 'B'] }, { texto: 'A · B', descricao: false, emBranco: 1 }],
    ['picks by name', 'transferir_setor', { setor: 's1', setorNome: 'Recepção' }, { texto: 'Recepção', descricao: false, emBranco: 0 }],
    ['choices by label', 'inicio_canal', { canais: ['whatsapp', 'telegram'] }, { texto: 'WhatsApp · Telegram', descricao: false, emBranco: 0 }],
    ['unconfigured: the description', 'criar_nota', { nota: '' }, { texto: 'Escreve uma anotação interna na conversa, visível só para a equipe.', descricao: true, emBranco: 1 }],
    ['an empty agent pick is not blank', 'transferir_ia', { agente: '' }, { texto: 'Passa a conversa para um agente de inteligência artificial.', descricao: true, emBranco: 0 }],
    ['a kind of the first version', 'message', {}, { texto: 'Esta etapa faz parte da primeira versão do editor e continua funcionando como foi montada.', descricao: true, emBranco: 0 }],
    ['an unknown kind', 'sei_la', {}, { texto: 'Esta etapa faz parte de uma versão anterior do editor.', descricao: true, emBranco: 0 }],
  ])('%s', (_, type, data, esperado) => expect(resumoDaEtapa({ type, data })).toEqual(esperado));
});

describe('palette', () => {
  const rotulos = (busca: string, avancados = false) => gruposDaPaleta(busca, avancados).flatMap((g) => g.tipos.map((t) => t.rotulo));

  it('hides advanced kinds until asked, searches labels and descriptions without accents', () => {
    expect(rotulos('')).not.toContain('Consultar um sistema externo');
    expect(rotulos('', true)).toContain('Consultar um sistema externo');
    expect(rotulos('TRANSFERENCIA')).toEqual([]);
    expect(rotulos('transferir setor')).toEqual(['Transferir para um setor']);
    expect(rotulos('visível só para a equipe')).toEqual(['Escrever uma anotação para a equipe']);
    expect(gruposDaPaleta('', false).map((g) => g.rotulo)).toEqual(['Começo', 'Decisões', 'Ações', 'Encerramento', 'Anotações']);
  });
});

describe('tour storage', () => {
  it.each<[string, Pick<Storage, 'getItem'>, boolean]>([
    ['nothing stored', { getItem: () => null }, false],
    ['the mark', { getItem: () => 'visto' }, true],
    ['another value', { getItem: () => 'sim' }, false],
    ['storage that throws', { getItem: () => { throw new Error('negado'); } }, true],
  ])('%s', (_, armazenamento, visto) => expect(tourVisto(armazenamento)).toBe(visto));

  it('stores the mark, and a failing storage is no error', () => {
    marcarTourVisto();
    expect(tourVisto()).toBe(true);
    expect(() => marcarTourVisto({ setItem: () => { throw new Error('cheio'); } })).not.toThrow();
  });
});

describe('AI build report', () => {
  it.each([
    [{ aviso: 'Simulador local: o fluxo foi montado sem IA.', creditosConsumidos: 0 }, 'Simulador local: o fluxo foi montado sem IA. Nenhum crédito de IA foi consumido. Revise cada etapa antes de salvar.'],
    [{ aviso: null, creditosConsumidos: 1 }, 'O Tavix revisou os textos do fluxo. Foi consumido 1 crédito de IA. Revise cada etapa antes de salvar.'],
    [{}, 'O Tavix revisou os textos do fluxo. Nenhum crédito de IA foi consumido. Revise cada etapa antes de salvar.'],
  ])('%j', (m, texto) => expect(relatoDaIa(m)).toBe(texto));
});

describe('saved versions', () => {
  const versao = (salvaEm: number) => ({ agenteId: 'a1', salvaEm, fluxo: { nodes: [], edges: [] } });
  it.each<[string, number[], number, number, number[]]>([
    ['the new one first', [2, 1], 3, 20, [3, 2, 1]],
    ['beyond the limit the oldest go', [5, 4, 3], 6, 3, [6, 5, 4]],
    ['a clock that went back still sorts by time', [5, 4], 1, 20, [5, 4, 1]],
  ])('%s', (_, antigas, nova, limite, esperado) => {
    expect(comNovaVersao(antigas.map(versao), versao(nova), limite).map((v) => v.salvaEm)).toEqual(esperado);
  });
});
