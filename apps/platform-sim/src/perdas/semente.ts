// The seed's loss cases, all on Aurora's demo deals: a case keeps the deal as it was at the loss, so a deal that
// is open or won today carries an earlier loss ("Reaberta", "Ganha depois").
import { motivoDoVendedor, type Perdas, type StatusDaAnalise } from './perdas.js';

const DIA = 86_400_000;

interface Semente {
  negocio: string;
  /** The seller's reason group; the deal's own when absent. */
  motivo?: string;
  diasAtras: number;
  analise: StatusDaAnalise;
  valor?: number | null;
  moeda?: string | null;
  revisao?: 'pendente' | 'revisada' | 'desatualizada';
  novaEvidencia?: boolean;
  invalidada?: string;
  tentativas?: number;
  condicao?: string;
  aviso?: string;
  achado?: string;
  plano?: 'em_revisao';
}

const SEMENTES: Semente[] = [
  { negocio: 'op-10', diasAtras: 150, analise: 'concluida', revisao: 'revisada', motivo: 'preco' },
  { negocio: 'op-6', diasAtras: 170, analise: 'sem_analise', motivo: 'sem_resposta' },
  { negocio: 'op-3', diasAtras: 100, analise: 'orcamento_indisponivel', moeda: 'R$', valor: 7_200, motivo: 'concorrencia' },
  { negocio: 'op-10', diasAtras: 70, analise: 'concluida', revisao: 'desatualizada', novaEvidencia: true, motivo: 'prazo' },
  { negocio: 'op-9', diasAtras: 60, analise: 'erro', tentativas: 2, motivo: 'prazo' },
  {
    negocio: 'op-8', diasAtras: 40, analise: 'concluida', revisao: 'revisada', motivo: 'preco', condicao: 'Câmbio abaixo de R$ 5,00 para a importação.', plano: 'em_revisao',
    achado: 'O cliente citou o frete <img src=x onerror="window.__achadoExecutou=true"> como impeditivo.',
  },
  { negocio: 'op-2', diasAtras: 30, analise: 'concluida', motivo: 'sem_resposta', invalidada: 'Perda registrada por engano; a oportunidade seguiu aberta.' },
  { negocio: 'op-4', diasAtras: 20, analise: 'evidencia_insuficiente', valor: null },
  { negocio: 'op-11', diasAtras: 10, analise: 'concluida', aviso: 'Parte do histórico desta conversa foi arquivada.' },
];

/** Customers whose recovery is blocked (the customer asked for no new offers). */
export const CLIENTES_BLOQUEADOS = ['cli-conv-4'];

export function semear(perdas: Perdas, agora: number): void {
  for (const s of SEMENTES) {
    const caso = perdas.abrir(s.negocio, { comentario: null, condicaoDeRetomada: s.condicao ?? null, conversationId: null, naoIdentificado: false });
    caso.ocorridaEm = agora - s.diasAtras * DIA;
    if (s.motivo) caso.motivoDoVendedor = motivoDoVendedor(s.motivo, null);
    if (s.valor !== undefined) caso.valor = s.valor;
    if (s.moeda !== undefined) caso.moeda = s.moeda;
    if (caso.valor === null) caso.moeda = null;
    caso.aviso = s.aviso ?? null;
    if (s.analise === 'sem_analise' || s.analise === 'erro' || s.analise === 'orcamento_indisponivel') {
      caso.analise = s.analise;
      caso.tentativas = s.tentativas ?? (s.analise === 'sem_analise' ? 0 : 1);
    } else {
      perdas.definirAnalise(caso, 'analisando');
      perdas.definirAnalise(caso, s.analise);
    }
    if (s.achado) (caso.resultado!.findings as { statement: string }[])[0]!.statement = s.achado;
    if (s.revisao) caso.revisao = s.revisao;
    caso.novaEvidencia = s.novaEvidencia ?? false;
    if (s.invalidada) caso.invalidada = { em: caso.ocorridaEm + 2 * DIA, motivo: s.invalidada };
    if (s.plano) {
      const plano = perdas.planos.get(perdas.criarPlanoDaSemente(caso, agora).id)!;
      plano.status = s.plano;
    }
  }
  // Nothing seeded keeps running: only losses made after the seed analyse on the clock.
  perdas.encerrar();
  for (const c of CLIENTES_BLOQUEADOS) perdas.bloqueados.add(c);
}

const ESCALA: { negocio: string; moeda: string }[] = [
  { negocio: 'op-1', moeda: 'BRL' }, { negocio: 'op-3', moeda: 'BRL' }, { negocio: 'op-5', moeda: 'BRL' }, { negocio: 'op-7', moeda: 'BRL' }, { negocio: 'op-9', moeda: 'USD' },
];
const ESTADOS: StatusDaAnalise[] = ['concluida', 'concluida', 'concluida', 'evidencia_insuficiente', 'erro'];
const GRUPOS = ['preco', 'prazo', 'sem_resposta', 'concorrencia'];

/** `--perdas N`: N more analysed cases in Aurora over the last 180 days, the same for the same N. */
export function semearEmEscala(perdas: Perdas, n: number, agora: number): void {
  for (let i = 0; i < n; i++) {
    const s = ESCALA[i % ESCALA.length]!;
    const caso = perdas.abrir(s.negocio, { comentario: null, condicaoDeRetomada: i % 3 === 0 ? 'Orçamento aprovado no próximo trimestre.' : null, conversationId: null, naoIdentificado: false });
    caso.ocorridaEm = agora - ((i * 7_919) % (180 * DIA));
    caso.valor = 1_000 + ((i * 104_729) % 90_000);
    caso.moeda = s.moeda;
    caso.motivoDoVendedor = motivoDoVendedor(GRUPOS[i % GRUPOS.length]!, null);
    perdas.definirAnalise(caso, 'analisando');
    const fim = ESTADOS[i % ESTADOS.length]!;
    if (fim === 'erro') caso.analise = 'erro';
    else perdas.definirAnalise(caso, fim);
  }
  perdas.encerrar();
}

