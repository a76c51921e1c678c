// Medians of validation + guaranteed-mode check + numbering of a 500-step flow, and of one
// interpreter run on it. Run: npm --prefix packages/fluxo run bench
import {
  executarModoGarantido,
  numerarEtapas,
  validarFluxo,
  verificarModoGarantido,
  type AgentFlow,
  type Etapa,
  type Ligacao,
} from '../src/index.js';

declare const performance: { now(): number };
declare const console: { log(...valores: unknown[]): void };

/** A start, then blocks of message → hours check → question with three options, chained. */
function fluxoDe(etapas: number): AgentFlow {
  const nodes: Etapa[] = [{ id: 'i', type: 'inicio_canal', position: { x: 0, y: 0 }, data: { canais: ['whatsapp'] } }];
  const edges: Ligacao[] = [];
  const ligar = (source: string, target: string, sourceHandle?: string) =>
    edges.push({ id: `e${edges.length}`, source, target, ...(sourceHandle ? { sourceHandle } : {}) });
  let anterior = 'i';
  for (let b = 0; nodes.length + 3 <= etapas; b++) {
    const [m, h, q] = [`m${b}`, `h${b}`, `q${b}`];
    nodes.push(
      { id: m, type: 'enviar_mensagem', position: { x: 0, y: b * 300 }, data: { mensagem: `Mensagem ${b}` } },
      { id: h, type: 'horarios', position: { x: 300, y: b * 300 }, data: { inicio: '08:00', fim: '18:00' } },
      { id: q, type: 'pedir_escolher', position: { x: 600, y: b * 300 }, data: { pergunta: 'Qual?', opcoes: ['Um', 'Dois', 'Três'] } },
    );
    ligar(anterior, m);
    ligar(m, h);
    ligar(h, q, 'sim');
    ligar(h, q, 'nao');
    anterior = q;
  }
  while (nodes.length < etapas) {
    const id = `n${nodes.length}`;
    nodes.push({ id, type: 'bloco_notas', position: { x: 900, y: nodes.length * 60 }, data: {} });
  }
  // Every option of a question leads on to the next block.
  return { nodes, edges: edges.flatMap((l) => (l.source.startsWith('q') ? ['Um', 'Dois', 'Três'].map((o) => ({ ...l, id: `${l.id}${o}`, sourceHandle: `opcao:${o}` })) : [l])) };
}

function mediana(amostras: number[]): number {
  const ordenadas = [...amostras].sort((a, b) => a - b);
  return ordenadas[Math.floor(ordenadas.length / 2)]!;
}

function medir(nome: string, repeticoes: number, trabalho: () => unknown): void {
  for (let i = 0; i < 20; i++) trabalho();
  const amostras = Array.from({ length: repeticoes }, () => {
    const inicio = performance.now();
    trabalho();
    return performance.now() - inicio;
  });
  console.log(`${nome}: mediana ${mediana(amostras).toFixed(3)} ms (${repeticoes} medições)`);
}

const fluxo = fluxoDe(500);
const achados = [...validarFluxo(fluxo), ...verificarModoGarantido(fluxo)];
console.log(`${fluxo.nodes.length} etapas, ${fluxo.edges.length} ligações, ${achados.length} achados`);
medir('validação + verificação do modo garantido + numeração', 200, () => {
  validarFluxo(fluxo);
  verificarModoGarantido(fluxo);
  numerarEtapas(fluxo);
});
medir('validação', 200, () => validarFluxo(fluxo));
medir('verificação do modo garantido', 200, () => verificarModoGarantido(fluxo));
medir('numeração', 200, () => numerarEtapas(fluxo));
const estado = { etapaAtualId: 'q80', aguardando: 'resposta', campos: {}, situacao: 'ativo', foraDoRoteiroSeguidas: 0 };
medir('uma execução do interpretador (resposta "2", até a pergunta seguinte)', 500, () =>
  executarModoGarantido({ fluxo, estado, mensagem: '2', agora: '2026-12-15T15:00:00Z' }),
);
