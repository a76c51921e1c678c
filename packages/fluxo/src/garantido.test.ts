import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { ENVIOS, esperaEmMs, fluxoExecutavel } from './execucao.js';
import { ligacoesSeguiveis, verificarModoGarantido, type AchadoDeCirculo } from './garantido.js';
import { fluxo as fluxoArb, fluxoAceitavel } from './testes/geradores.js';
import type { AgentFlow, Etapa } from './tipos.js';

const etapa = (id: string, type: string, data: Record<string, unknown> = {}): Etapa => ({ id, type, position: { x: 0, y: 0 }, data });
const liga = (source: string, target: string, sourceHandle?: string) => ({ id: `${source}>${target}`, source, target, ...(sourceHandle ? { sourceHandle } : {}) });
const comInicio = (...nodes: Etapa[]): AgentFlow => ({ nodes: [etapa('i', 'inicio_canal'), ...nodes], edges: nodes[0] ? [liga('i', nodes[0].id)] : [] });
const sufixo = '. Ajuste ou remova a etapa, ou escolha “Usar o fluxo como roteiro (o Tavix adapta)”.';

describe('the guaranteed-mode check', () => {
  it('an empty flow gets one finding', () => {
    expect(verificarModoGarantido({ nodes: [], edges: [] })).toEqual([
      {
        etapaId: null,
        texto: 'O modo garantido precisa de um fluxo com etapas. Monte o fluxo ou escolha “Usar o fluxo como roteiro (o Tavix adapta)”.',
      },
    ]);
  });

  it.each<[string, Record<string, unknown>, string]>([
    ['webhook', { url: 'https://x' }, 'a consulta a um sistema externo não é executada no modo garantido, porque o sistema ainda não possui um mecanismo seguro para chamar endereços configurados no fluxo'],
    ['transferir_ia', { agente: 'ag-1' }, 'a transferência para outro agente de inteligência artificial ainda não é executada no modo garantido; deixe o campo em branco para continuar com este agente'],
    ['transfer_sector', {}, 'esta etapa é da primeira versão do editor e não possui um destino escolhido em lista; substitua-a por “Transferir para um setor” ou “Transferir para uma pessoa da equipe”'],
    ['horarios', { inicio: '8:00', fim: '18:00' }, 'o horário de início e o horário de fim precisam estar preenchidos no formato de horas e minutos'],
    ['aguardar_intervalo', { quantidade: 0 }, 'informe por quanto tempo o fluxo deve aguardar'],
    ['enviar_template', { template: ' ' }, 'escolha a mensagem aprovada do WhatsApp que será enviada'],
    ['contato_ativo', {}, 'esta etapa ainda não é executada pelo motor do modo garantido'],
    ['tipo_inventado', {}, 'esta etapa ainda não é executada pelo motor do modo garantido'],
  ])('%s %j is blocked with its reason', (tipo, data, motivo) => {
    const [achado] = verificarModoGarantido(comInicio(etapa('x', tipo, { title: 'X', ...data })));
    expect(achado?.etapaId).toBe('x');
    expect(achado?.texto).toMatch(/^A etapa “X” \(.+\) não está disponível no modo garantido: /);
    expect(achado?.texto.endsWith(`: ${motivo}${sufixo}`)).toBe(true);
  });

  it('accepts steps that run as built, numbers given as text included', () => {
    const fluxo = comInicio(etapa('w', 'aguardar_intervalo', { quantidade: '2' }), etapa('h', 'horarios', { inicio: '22:00', fim: '06:00' }));
    fluxo.edges.push(liga('w', 'h'), liga('h', 'f', 'sim'));
    fluxo.nodes.push(etapa('f', 'finalizar_conversa'));
    expect(verificarModoGarantido(fluxo)).toEqual([]);
  });

  it('asks for a start step', () => {
    expect(verificarModoGarantido({ nodes: [etapa('m', 'enviar_mensagem', { mensagem: 'x' })], edges: [] })).toEqual([
      { etapaId: null, texto: 'O modo garantido precisa de uma etapa de começo. Adicione “Começar quando o cliente enviar uma mensagem”.' },
    ]);
  });

  it('reports links a run would never follow', () => {
    const fluxo: AgentFlow = {
      nodes: [etapa('i', 'inicio_canal'), etapa('h', 'horarios', { inicio: '08:00', fim: '18:00' }), etapa('a', 'finalizar_conversa'), etapa('b', 'finalizar_conversa')],
      edges: [liga('i', 'a'), liga('i', 'h'), liga('h', 'a'), liga('h', 'b'), liga('h', 'b')],
    };
    expect(verificarModoGarantido(fluxo).map((a) => [a.etapaId, a.texto])).toEqual([
      ['i', expect.stringContaining('possui 2 ligações de saída, mas no modo garantido só a primeira seria seguida')],
      ['h', expect.stringContaining('possui uma ligação que não sai de nenhuma das suas saídas')],
    ]);
  });

  it.each<[string, Etapa[], [string, string][], string | null]>([
    ['a loop of notes', [etapa('a', 'criar_nota'), etapa('b', 'bloco_notas')], [['a', 'b'], ['b', 'a']], 'sem nenhuma pergunta ou espera'],
    ['a step linked to itself', [etapa('a', 'enviar_mensagem', { mensagem: 'x' })], [['a', 'a']], 'sem nenhuma pergunta ou espera'],
    ['a loop through a message and a wait', [etapa('a', 'enviar_mensagem', { mensagem: 'x' }), etapa('w', 'aguardar_intervalo', { quantidade: 5 })], [['a', 'w'], ['w', 'a']], 'a mensagem seria enviada de novo'],
    ['a timer-only loop through a decision', [etapa('w', 'aguardar_intervalo', { quantidade: 5 }), etapa('h', 'horarios', { inicio: '08:00', fim: '18:00' })], [['w', 'h'], ['h', 'w']], null],
    ['a loop through a question', [etapa('a', 'enviar_mensagem', { mensagem: 'x' }), etapa('q', 'pedir_digitar', { pergunta: 'x' })], [['a', 'q'], ['q', 'a']], null],
  ])('%s', (_, nodes, ligacoes, trecho) => {
    const fluxo = comInicio(...nodes);
    fluxo.edges.push(...ligacoes.map(([de, para]) => liga(de, para)));
    const circulos = verificarModoGarantido(fluxo).filter((a) => 'circulo' in a);
    expect(circulos.map((a) => a.texto.includes(trecho ?? '\u0000'))).toEqual(trecho ? [true] : []);
  });

  it('names every step of a loop', () => {
    const fluxo = comInicio(etapa('a', 'criar_nota', { title: 'Nota' }), etapa('b', 'bloco_notas', { title: 'Lembrete' }));
    fluxo.edges.push(liga('a', 'b'), liga('b', 'a'));
    expect(verificarModoGarantido(fluxo)[0]).toEqual({
      etapaId: 'a',
      circulo: ['a', 'b'],
      texto:
        'O caminho que passa pelas etapas “Nota” e “Lembrete” volta ao mesmo ponto sem nenhuma pergunta ou espera, e o fluxo repetiria essas etapas sem parar. Inclua uma pergunta ou uma espera no caminho, ou remova a ligação que fecha o círculo.',
    });
  });

  it('loop findings match a brute-force enumeration of simple cycles', () => {
    const ciclosSimples = (ids: string[], seguintes: (id: string) => string[]) => {
      const ciclos: string[][] = [];
      ids.forEach((raiz, r) => {
        const andar = (caminho: string[]) => {
          for (const alvo of seguintes(caminho.at(-1)!)) {
            if (alvo === raiz) ciclos.push([...caminho]);
            else if (ids.indexOf(alvo) > r && !caminho.includes(alvo)) andar([...caminho, alvo]);
          }
        };
        andar([raiz]);
      });
      return ciclos;
    };
    fc.assert(
      fc.property(fc.oneof(fluxoAceitavel, fluxoArb), (fluxo) => {
        const executavel = fluxoExecutavel(fluxo);
        const etapas = [...executavel.porId.values()];
        const ciclos = ciclosSimples(
          etapas.map((e) => e.id),
          (id) => ligacoesSeguiveis(executavel, executavel.porId.get(id)!),
        ).map((ciclo) => ciclo.map((id) => executavel.porId.get(id)!));
        const espera = (e: Etapa) => e.type === 'aguardar_intervalo' && esperaEmMs(e) > 0;
        const semEspera = ciclos.filter((c) => !c.some(espera)).map((c) => c.map((e) => e.id));
        const comEnvio = ciclos.filter((c) => c.some((e) => ENVIOS.has(e.type))).map((c) => c.map((e) => e.id));

        const achados = verificarModoGarantido(fluxo).filter((a): a is AchadoDeCirculo => 'circulo' in a);
        const doTipo = (trecho: string) => achados.filter((a) => a.texto.includes(trecho)).map((a) => a.circulo);
        const grupos = { semEspera: doTipo('sem nenhuma pergunta ou espera'), comEnvio: doTipo('a mensagem seria enviada') };
        const contido = (ciclo: string[], grupo: string[]) => ciclo.every((id) => grupo.includes(id));

        for (const ciclo of semEspera) expect(grupos.semEspera.some((g) => contido(ciclo, g))).toBe(true);
        for (const ciclo of comEnvio) {
          const grupo = semEspera.some((c) => c.join() === ciclo.join()) ? grupos.semEspera : grupos.comEnvio;
          expect(grupo.some((g) => contido(ciclo, g))).toBe(true);
        }
        for (const grupo of grupos.semEspera) {
          expect(new Set(semEspera.filter((c) => contido(c, grupo)).flat())).toEqual(new Set(grupo));
        }
        for (const grupo of grupos.comEnvio) expect(comEnvio.some((c) => contido(c, grupo))).toBe(true);
      }),
    );
  });
});
