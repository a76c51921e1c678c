import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { PERGUNTAS } from './execucao.js';
import { verificarModoGarantido } from './garantido.js';
import {
  executarModoGarantido,
  executarModoGarantidoComIa,
  type Acao,
  type EntradaDaExecucao,
  type ResultadoDaExecucao,
} from './interpretador.js';
import { lerFluxo } from './leitura.js';
import type { AgentFlow, Etapa } from './tipos.js';
import { agora, contextoQualquer, estadoQualquer, fluxo as fluxoArb, fluxoAceitavel, fluxoDenso, fluxoQualquer, mensagemQualquer } from './testes/geradores.js';

const AGORA = '2026-12-15T15:00:00.000Z'; // 12:00 in São Paulo, a Tuesday
const etapa = (id: string, type: string, data: Record<string, unknown> = {}): Etapa => ({ id, type, position: { x: 0, y: 0 }, data });
const liga = (source: string, target: string, sourceHandle?: string) => ({
  id: `${source}-${target}-${sourceHandle ?? ''}`,
  source,
  target,
  ...(sourceHandle ? { sourceHandle } : {}),
});
const rodar = (entrada: Partial<EntradaDaExecucao> & { fluxo: unknown }) => executarModoGarantido({ agora: AGORA, ...entrada });

/** Start, a three-option question, one message per option. */
const comPergunta: AgentFlow = {
  nodes: [
    etapa('i', 'inicio_canal'),
    etapa('p', 'pedir_escolher', { pergunta: 'Qual setor?', opcoes: ['Vendas', 'Suporte', 'Financeiro'] }),
    etapa('v', 'enviar_mensagem', { mensagem: 'vendas' }),
    etapa('s', 'enviar_mensagem', { mensagem: 'suporte' }),
    etapa('f', 'enviar_mensagem', { mensagem: 'financeiro' }),
  ],
  edges: [liga('i', 'p'), liga('p', 'v'), liga('p', 's'), liga('p', 'f')],
};
const naPergunta = { etapaAtualId: 'p', aguardando: 'resposta', situacao: 'ativo', foraDoRoteiroSeguidas: 0, campos: {} };

describe('a conversation through its flow', () => {
  it('starts at the channel start on a message and stops at the question with its numbered options', () => {
    const r = rodar({ fluxo: comPergunta, mensagem: '  Olá ' });
    expect(r.parada).toBe('aguardando_resposta');
    expect(r.motivo).toBe('aguardando_resposta');
    expect(r.etapasPercorridas).toEqual(['i', 'p']);
    expect(r.acoes).toEqual([
      {
        tipo: 'enviar',
        etapaId: 'p',
        texto: 'Qual setor?\n\n1. Vendas\n2. Suporte\n3. Financeiro\n\nResponda com o número ou com o texto da opção desejada.',
      },
    ]);
    expect(r.estado).toMatchObject({ etapaAtualId: 'p', aguardando: 'resposta', situacao: 'ativo' });
  });

  it.each([
    ['2', 's', 'numero'],
    ['opção 2)', 's', 'numero'],
    ['Suporte técnico, por favor', 's', 'texto'],
    ['FINANCEIRO', 'f', 'texto'],
  ])('the answer %j goes to %s (%s)', (mensagem, destino, reconhecimento) => {
    const r = rodar({ fluxo: comPergunta, estado: naPergunta, mensagem });
    expect(r.etapasPercorridas).toEqual([destino]);
    expect(r.reconhecimento).toBe(reconhecimento);
    expect(r.parada).toBe('fim_do_caminho');
    expect(r.estado.situacao).toBe('concluido');
  });

  it.each(['5', 'dois', 'vendas e suporte'])('the answer %j is off-script and the question is repeated', (mensagem) => {
    const r = rodar({ fluxo: comPergunta, estado: naPergunta, mensagem });
    expect(r.parada).toBe('fora_do_roteiro');
    expect(r.acoes.map((a) => a.tipo)).toEqual(['responder_com_tavix', 'enviar']);
    expect(r.estado).toMatchObject({ aguardando: 'resposta', foraDoRoteiroSeguidas: 1 });
  });

  it('hands over at the third off-script reply in a row, and a recognised answer resets the count', () => {
    let estado: unknown = naPergunta;
    const motivos = [];
    for (const mensagem of ['x', 'y', '1', 'x', 'y', 'z']) {
      const r = rodar({ fluxo: { ...comPergunta, edges: [liga('i', 'p'), liga('p', 'p2')] }, estado, mensagem });
      motivos.push(r.parada);
      estado = r.parada === 'fim_do_caminho' ? naPergunta : r.estado;
    }
    expect(motivos).toEqual(['fora_do_roteiro', 'fora_do_roteiro', 'fim_do_caminho', 'fora_do_roteiro', 'fora_do_roteiro', 'transferido']);
  });

  it('with the off-script choice "pessoa" hands over at once', () => {
    const r = rodar({ fluxo: comPergunta, estado: naPergunta, mensagem: 'hein?', contexto: { foraDoRoteiro: 'pessoa' } });
    expect(r.parada).toBe('transferido');
    expect(r.acoes).toEqual([
      {
        tipo: 'transferir_equipe',
        etapaId: 'p',
        motivo: 'O cliente fez uma pergunta fora do fluxo, e o agente está configurado para transferir para uma pessoa da equipe.',
      },
    ]);
  });

  it('a customer message starts only a channel start; the team trigger only a manual one', () => {
    const pesquisa: AgentFlow = {
      nodes: [etapa('m', 'inicio_manual'), etapa('r', 'pedir_avaliar')],
      edges: [liga('m', 'r')],
    };
    expect(rodar({ fluxo: pesquisa, mensagem: 'Olá' }).parada).toBe('sem_inicio');
    expect(rodar({ fluxo: pesquisa, mensagem: null }).acoes).toEqual([
      { tipo: 'enviar', etapaId: 'r', texto: 'Como você avalia este atendimento, em uma nota de 1 a 5?' },
    ]);
    const legado: AgentFlow = { nodes: [etapa('s', 'start'), etapa('x', 'message', { text: 'oi' })], edges: [liga('s', 'x')] };
    expect(rodar({ fluxo: legado, mensagem: 'Olá' }).acoes).toEqual([{ tipo: 'enviar', etapaId: 'x', texto: 'oi' }]);
    expect(rodar({ fluxo: legado, mensagem: null }).parada).toBe('sem_inicio');
  });

  it('waits are capped at 30 days and resume along the first link', () => {
    const espera: AgentFlow = {
      nodes: [etapa('i', 'inicio_canal'), etapa('w', 'aguardar_intervalo', { quantidade: 40, unidade: 'dias' }), etapa('f', 'finalizar_conversa')],
      edges: [liga('i', 'w'), liga('w', 'f')],
    };
    const primeira = rodar({ fluxo: espera, mensagem: 'oi' });
    expect(primeira.parada).toBe('em_espera');
    expect(primeira.estado.retomarEm).toBe('2027-01-14T15:00:00.000Z');
    expect(rodar({ fluxo: espera, estado: primeira.estado, agora: '2027-01-14T14:59:59.999Z' }).parada).toBe('em_espera');
    const depois = rodar({ fluxo: espera, estado: primeira.estado, agora: '2027-01-14T15:00:00.000Z' });
    expect(depois.parada).toBe('encerrado');
    expect(depois.acoes).toEqual([{ tipo: 'encerrar', etapaId: 'f' }]);
  });

  it('a transfer to an AI agent with no agent chosen goes on along the flow; with one it hands over', () => {
    const fluxo = (agente: string): AgentFlow => ({
      nodes: [etapa('i', 'inicio_canal'), etapa('t', 'transferir_ia', { agente }), etapa('m', 'enviar_mensagem', { mensagem: 'segue' })],
      edges: [liga('i', 't'), liga('t', 'm')],
    });
    expect(rodar({ fluxo: fluxo(''), mensagem: 'oi' }).acoes).toEqual([{ tipo: 'enviar', etapaId: 'm', texto: 'segue' }]);
    expect(rodar({ fluxo: fluxo('ag-2'), mensagem: 'oi' }).acoes).toEqual([
      { tipo: 'transferir_equipe', etapaId: 't', motivo: 'A transferência para outro agente não é executada no modo garantido.' },
    ]);
  });

  it('a loop without questions or waits stops at 60 steps and says it loops; a long chain does not claim a loop', () => {
    const circulo: AgentFlow = {
      nodes: [etapa('i', 'inicio_canal'), etapa('a', 'criar_nota', { nota: 'a' }), etapa('b', 'bloco_notas')],
      edges: [liga('i', 'a'), liga('a', 'b'), liga('b', 'a')],
    };
    const r = rodar({ fluxo: circulo, mensagem: 'oi' });
    expect(r.parada).toBe('limite_de_etapas');
    expect(r.etapasPercorridas).toHaveLength(60);
    expect(r.acoes.at(-1)).toMatchObject({ tipo: 'transferir_equipe', motivo: expect.stringContaining('ligação em círculo') });

    const nodes = [etapa('i', 'inicio_canal'), ...Array.from({ length: 70 }, (_, k) => etapa(`n${k}`, 'bloco_notas'))];
    const cadeia: AgentFlow = { nodes, edges: nodes.slice(1).map((n, k) => liga(nodes[k]!.id, n.id)) };
    const longa = rodar({ fluxo: cadeia, mensagem: 'oi' });
    expect(longa.parada).toBe('limite_de_etapas');
    expect(longa.acoes.at(-1)).toMatchObject({ motivo: 'O fluxo percorreu 60 etapas seguidas sem aguardar o cliente, o limite de uma execução.' });
  });

  it('a free answer is saved under a field without prototype, cut to 2,000 characters without splitting an emoji', () => {
    const fluxo = (salvarEm: string): AgentFlow => ({
      nodes: [etapa('i', 'inicio_canal'), etapa('q', 'pedir_digitar', { pergunta: 'Nome?', salvarEm })],
      edges: [liga('i', 'q')],
    });
    for (const campo of ['__proto__', 'constructor', 'toString']) {
      const r = rodar({ fluxo: fluxo(campo), estado: { etapaAtualId: 'q', aguardando: 'resposta' }, mensagem: 'Ana' });
      expect(Object.entries(r.estado.campos)).toEqual([[campo, 'Ana']]);
      expect(JSON.parse(JSON.stringify(r.estado)).campos).toEqual(JSON.parse(`{"${campo}":"Ana"}`));
    }
    const longa = `${'a'.repeat(1999)}😀😀`;
    const r = rodar({ fluxo: fluxo('ação de 😀 / x'), estado: { etapaAtualId: 'q', aguardando: 'resposta' }, mensagem: longa });
    expect(r.acoes[0]).toEqual({ tipo: 'gravar_campo', etapaId: 'q', campo: 'ação_de_____x', valor: `${'a'.repeat(1999)}😀` });
  });

  it('a conversation waiting at a step that is gone (or no longer a question) goes to the team', () => {
    for (const nodes of [[etapa('i', 'inicio_canal')], [etapa('i', 'inicio_canal'), etapa('p', 'enviar_mensagem', { mensagem: 'x' })]]) {
      const r = rodar({ fluxo: { nodes, edges: [] }, estado: naPergunta, mensagem: null });
      expect(r.parada).toBe('transferido');
      expect(r.acoes).toEqual([
        { tipo: 'transferir_equipe', etapaId: 'p', motivo: 'O fluxo do agente foi alterado e a etapa em que a conversa estava não existe mais.' },
      ]);
    }
  });

  it('decisions pick their output: hours, weekdays, keywords, channel, first conversation and groups', () => {
    const decisao = (tipo: string, data: Record<string, unknown>): AgentFlow => ({
      nodes: [
        etapa('i', 'inicio_canal'),
        etapa('d', tipo, data),
        etapa('sim', 'enviar_mensagem', { mensagem: 'sim' }),
        etapa('nao', 'enviar_mensagem', { mensagem: 'nao' }),
      ],
      edges: [liga('i', 'd'), liga('d', 'sim'), liga('d', 'nao')],
    });
    const casos: [string, Record<string, unknown>, string, Record<string, unknown>, string][] = [
      ['horarios', { inicio: '08:00', fim: '18:00' }, 'oi', {}, 'sim'],
      ['horarios', { inicio: '08:00', fim: '18:00' }, 'oi', { fusoHorario: 'Asia/Tokyo' }, 'nao'],
      ['horarios', { inicio: '08:00', fim: '18:00' }, 'oi', { fusoHorario: 'Nao/Existe' }, 'sim'],
      ['dias_semana', { dias: ['ter'] }, 'oi', {}, 'sim'],
      ['dias_semana', { dias: ['ter'] }, 'oi', { fusoHorario: 'Pacific/Kiritimati' }, 'nao'],
      ['mensagem_contem', { palavras: ['pessoa'] }, 'Bom dia pessoal', {}, 'nao'],
      ['mensagem_contem', { palavras: ['pessoa', 'atendente'], modo: 'todas' }, 'Quero uma PESSOA, um atendente', {}, 'sim'],
      ['mensagem_contem', { palavras: ['pessoa', 'atendente'], modo: 'todas' }, 'Quero uma pessoa', {}, 'nao'],
      ['mensagem_contem', { palavras: [] }, 'qualquer', {}, 'nao'],
      ['canal_conversa', { canal: 'instagram' }, 'oi', { canal: 'instagram' }, 'sim'],
      ['canal_conversa', { canal: 'instagram' }, 'oi', {}, 'nao'],
      ['primeira_conversa', {}, 'oi', { primeiraConversa: true }, 'sim'],
      ['e_grupo', {}, 'oi', {}, 'nao'],
      // FNV-1a("a") = 0xe40c292c, even: group 1; "b" = 0xe70c2de5, odd: group 2.
      ['distribuir_fluxo', {}, 'oi', { chaveDeDistribuicao: 'a' }, 'sim'],
      ['distribuir_fluxo', {}, 'oi', { chaveDeDistribuicao: 'b' }, 'nao'],
    ];
    for (const [tipo, data, mensagem, contexto, esperado] of casos) {
      const r = rodar({ fluxo: decisao(tipo, data), mensagem, contexto });
      expect([tipo, r.etapasPercorridas.at(-1)]).toEqual([tipo, esperado]);
    }
  });

  it('actions of the steps that act', () => {
    const fluxo: AgentFlow = {
      nodes: [
        etapa('i', 'inicio_canal'),
        etapa('n', 'notificar_atendente'),
        etapa('e', 'editar_etiquetas', { acao: 'remover', etiquetas: ['vip', ' ', 'novo'] }),
        etapa('t', 'enviar_template', { template: 't1', templateNome: 'Boas-vindas' }),
        etapa('s', 'transferir_setor', { setor: 's1', setorNome: 'Vendas (antigo)' }),
      ],
      edges: [liga('i', 'n'), liga('n', 'e'), liga('e', 't'), liga('t', 's')],
    };
    const r = rodar({ fluxo, mensagem: 'oi', contexto: { setores: [{ id: 's1', nome: 'Vendas' }] } });
    expect(r.acoes).toEqual<Acao[]>([
      { tipo: 'nota', etapaId: 'n', texto: 'Aviso para o atendente: o fluxo pediu a atenção da equipe nesta conversa.' },
      { tipo: 'etiquetas', etapaId: 'e', acao: 'remover', etiquetas: ['vip', 'novo'] },
      { tipo: 'enviar_template', etapaId: 't', templateId: 't1', nome: 'Boas-vindas' },
      { tipo: 'transferir_setor', etapaId: 's', setorId: 's1', setorNome: 'Vendas' },
    ]);
    expect(r.estado.situacao).toBe('transferido');
    expect(rodar({ fluxo, estado: r.estado, mensagem: 'oi?' }).parada).toBe('inativo');
  });
});

describe('the AI classifier', () => {
  const emAberto = { fluxo: comPergunta, estado: naPergunta, mensagem: 'o segundo, acho', agora: AGORA };
  it.each<[string, unknown, string]>([
    ['an index within the options picks it', 1, 'fim_do_caminho'],
    ['an index out of range is no answer', 3, 'fora_do_roteiro'],
    ['a fraction is no answer', 0.5, 'fora_do_roteiro'],
    ['nothing is no answer', null, 'fora_do_roteiro'],
  ])('%s', async (_, indice, parada) => {
    const sincrono = executarModoGarantido({ ...emAberto, contexto: { classificador: () => indice } });
    const assincrono = await executarModoGarantidoComIa({ ...emAberto, contexto: { classificador: async () => indice } });
    expect(sincrono.parada).toBe(parada);
    expect(assincrono).toEqual(sincrono);
    if (parada === 'fim_do_caminho') expect(sincrono.reconhecimento).toBe('ia');
  });

  it('a failing classifier counts as no answer', async () => {
    const falha = () => {
      throw new Error('fora do ar');
    };
    expect(executarModoGarantido({ ...emAberto, contexto: { classificador: falha } }).parada).toBe('fora_do_roteiro');
    const rejeita = { ...emAberto, contexto: { classificador: () => Promise.reject(new Error('x')) } };
    expect((await executarModoGarantidoComIa(rejeita)).parada).toBe('fora_do_roteiro');
  });

  it('is asked only when the text rules recognise nothing', () => {
    const perguntas: unknown[] = [];
    executarModoGarantido({ ...emAberto, mensagem: '2', contexto: { classificador: (...a: unknown[]) => perguntas.push(a) } });
    expect(perguntas).toEqual([]);
  });
});

const congelar = <T>(valor: T): T => {
  if (valor !== null && typeof valor === 'object') {
    Object.values(valor).forEach(congelar);
    Object.freeze(valor);
  }
  return valor;
};
const entradaQualquer = fc.record({
  fluxo: fluxoQualquer,
  estado: estadoQualquer,
  mensagem: mensagemQualquer,
  agora,
  contexto: contextoQualquer,
}) as fc.Arbitrary<EntradaDaExecucao>;

function bemFormado(r: ResultadoDaExecucao, entrada: EntradaDaExecucao): void {
  const { estado } = r;
  const etapas = lerFluxo(entrada.fluxo).nodes;
  const primeira = (id: string | null) => etapas.find((e) => e.id === id);
  expect(r.etapasPercorridas.length).toBeLessThanOrEqual(60);
  expect(r.motivo).toBe(r.parada);
  if (estado.aguardando === 'resposta') expect(PERGUNTAS.has(primeira(estado.etapaAtualId)?.type ?? '')).toBe(true);
  if (estado.retomarEm !== null) {
    expect(estado.aguardando).toBe('espera');
    expect(Date.parse(estado.retomarEm) - (entrada.agora as Date).getTime()).toBeLessThanOrEqual(30 * 86_400_000);
  }
  if (estado.situacao !== 'ativo') expect(estado.aguardando).toBeNull();
  expect(estado.foraDoRoteiroSeguidas).toBeGreaterThanOrEqual(0);
  expect(estado.foraDoRoteiroSeguidas).toBeLessThanOrEqual(3);
  expect(Object.values(estado.campos).every((v) => typeof v === 'string')).toBe(true);
  const ultima = r.acoes.at(-1)?.tipo;
  const esperada: Partial<Record<string, (string | undefined)[]>> = {
    transferido: ['transferir_setor', 'transferir_pessoa', 'transferir_equipe'],
    limite_de_etapas: ['transferir_equipe'],
    encerrado: ['encerrar'],
    aguardando_resposta: r.etapasPercorridas.length > 0 ? ['enviar'] : [undefined],
    fora_do_roteiro: ['responder_com_tavix', 'enviar'],
    sem_inicio: [undefined],
    inativo: [undefined],
  };
  if (esperada[r.parada]) expect(esperada[r.parada]).toContain(ultima);
  const situacaoDaParada: Partial<Record<string, string>> = {
    transferido: 'transferido',
    limite_de_etapas: 'transferido',
    encerrado: 'encerrado',
    fim_do_caminho: 'concluido',
  };
  if (situacaoDaParada[r.parada]) expect(estado.situacao).toBe(situacaoDaParada[r.parada]);
}

describe('properties of every run', () => {
  it('never throws, stops within 60 steps, is pure and leaves a well-formed state', () => {
    fc.assert(
      fc.property(entradaQualquer, (entrada) => {
        const congelada = congelar(entrada);
        const r = executarModoGarantido(congelada);
        expect(executarModoGarantido(congelada)).toEqual(r);
        bemFormado(r, entrada);
      }),
    );
  });

  it('a transferred or closed conversation absorbs every later input', () => {
    fc.assert(
      fc.property(entradaQualquer, fc.constantFrom('transferido', 'encerrado'), (entrada, situacao) => {
        const estado = { etapaAtualId: 'a', aguardando: null, retomarEm: null, campos: { nome: 'Ana' }, situacao, foraDoRoteiroSeguidas: 1 };
        const r = executarModoGarantido({ ...entrada, estado });
        const temEtapas = lerFluxo(entrada.fluxo).nodes.length > 0;
        expect(r.parada).toBe(temEtapas ? 'inativo' : 'sem_inicio');
        expect(r.acoes).toEqual([]);
        expect({ ...r.estado, campos: { ...r.estado.campos } }).toEqual(estado);
      }),
    );
  });

  it('off-script replies count as a three-line model says', () => {
    // The model: a recognised answer resets, an off-script one adds one, three hand over.
    const modelo = (respostas: boolean[]) => {
      let n = 0;
      for (const [i, reconhecida] of respostas.entries()) if ((n = reconhecida ? 0 : n + 1) === 3) return i;
      return -1;
    };
    const pergunta: AgentFlow = {
      nodes: [etapa('i', 'inicio_canal'), etapa('p', 'pedir_escolher', { pergunta: 'Sim ou não?', opcoes: ['Sim', 'Não'] })],
      edges: [liga('i', 'p'), liga('p', 'p'), liga('p', 'p')],
    };
    fc.assert(
      fc.property(fc.array(fc.boolean(), { maxLength: 12 }), (respostas) => {
        let estado: unknown = naPergunta;
        let entregue = -1;
        for (const [i, reconhecida] of respostas.entries()) {
          const r = rodar({ fluxo: pergunta, estado, mensagem: reconhecida ? 'sim' : 'talvez amanhã' });
          if (r.parada === 'transferido') {
            entregue = i;
            break;
          }
          expect(r.estado.foraDoRoteiroSeguidas).toBeLessThan(3);
          estado = r.estado;
        }
        expect(entregue).toBe(modelo(respostas));
      }),
    );
  });
});

describe('the check and the interpreter agree', () => {
  const naoExecutada = (r: ResultadoDaExecucao) =>
    r.acoes.some((a) => a.tipo === 'transferir_equipe' && a.motivo.includes('não é executada no modo garantido'));

  it('a flow the check accepts never hands over for a step the engine does not run', () => {
    fc.assert(
      fc.property(fc.oneof(fluxoAceitavel, fluxoArb), estadoQualquer, mensagemQualquer, agora, contextoQualquer, (fluxo, estado, mensagem, instante, contexto) => {
        fc.pre(verificarModoGarantido(fluxo).length === 0);
        const r = executarModoGarantido({ fluxo, estado, mensagem, agora: instante, contexto: contexto as EntradaDaExecucao['contexto'] });
        expect(naoExecutada(r)).toBe(false);
      }),
    );
  });

  it('a flow of at most 60 steps with no reported loop never stops at the step limit', () => {
    fc.assert(
      fc.property(fc.oneof(fluxoAceitavel, fluxoArb, fluxoDenso), estadoQualquer, mensagemQualquer, agora, contextoQualquer, (fluxo, estado, mensagem, instante, contexto) => {
        fc.pre(!verificarModoGarantido(fluxo).some((a) => 'circulo' in a));
        const r = executarModoGarantido({ fluxo, estado, mensagem, agora: instante, contexto: contexto as EntradaDaExecucao['contexto'] });
        expect(r.parada).not.toBe('limite_de_etapas');
      }),
    );
  });
});
