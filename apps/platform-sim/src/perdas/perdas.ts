// Loss cases and recovery plans per company: the loss frozen as it was, the analysis on timers, reviews and
// plans guarded by versions, the plan's transition table. Deals and people are the CRM's, reached through ports.
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';

const DIA = 86_400_000;

export const MOTIVOS = [
  { grupo: 'preco', rotulo: 'Preço' },
  { grupo: 'prazo', rotulo: 'Prazo de entrega' },
  { grupo: 'sem_resposta', rotulo: 'Cliente parou de responder' },
  { grupo: 'concorrencia', rotulo: 'Concorrência' },
  { grupo: 'nao_identificado', rotulo: 'Não identificado' },
] as const;
const GRUPO_DO_MOTIVO: Record<string, string> = { 'mot-preco': 'preco', 'mot-prazo': 'prazo', 'mot-sumiu': 'sem_resposta' };
export const NATUREZAS = ['ligacao_nao_registrada', 'reuniao_presencial', 'outro_canal', 'conhecimento_do_vendedor', 'documento'] as const;
const rotuloDoGrupo = (grupo: string) => MOTIVOS.find((m) => m.grupo === grupo)?.rotulo ?? 'Não determinado';
/** The seller's reason as a case keeps it. */
export const motivoDoVendedor = (grupo: string, comentario: string | null) => ({ grupo, rotulo: rotuloDoGrupo(grupo), nome: rotuloDoGrupo(grupo), comentario });

export type StatusDaAnalise = 'sem_analise' | 'pendente' | 'analisando' | 'concluida' | 'evidencia_insuficiente' | 'erro' | 'orcamento_indisponivel' | 'obsoleta';
export type StatusDoPlano =
  | 'rascunho' | 'em_revisao' | 'aprovado' | 'agendado' | 'contato_realizado' | 'resposta_recebida' | 'negociacao_reaberta'
  | 'ganho' | 'perdido' | 'encerrado' | 'cancelado' | 'bloqueado' | 'sem_retorno';

/** Which state may follow which; `aprovado` only by management. */
export const TRANSICOES: Record<StatusDoPlano, readonly StatusDoPlano[]> = {
  rascunho: ['em_revisao', 'cancelado'],
  em_revisao: ['aprovado', 'rascunho', 'cancelado'],
  aprovado: ['agendado', 'contato_realizado', 'em_revisao', 'cancelado'],
  agendado: ['contato_realizado', 'em_revisao', 'cancelado'],
  contato_realizado: ['resposta_recebida', 'sem_retorno', 'encerrado'],
  resposta_recebida: ['encerrado'],
  bloqueado: ['em_revisao', 'cancelado'],
  sem_retorno: ['encerrado'],
  negociacao_reaberta: ['encerrado'],
  ganho: [], perdido: [], encerrado: [], cancelado: [],
};
const FECHADOS = new Set<StatusDoPlano>(['cancelado', 'encerrado', 'ganho', 'perdido', 'sem_retorno']);

export interface Quem {
  id: string;
  nome: string;
  companyId: string;
  escopo: string;
  pode: Record<string, boolean>;
}

/** What the CRM tells about a deal at the moment of the loss and after. */
export interface Negocio {
  id: string;
  companyId: string;
  nome: string;
  status: string;
  valor: number | null;
  moeda: string;
  ownerId: string | null;
  customerId: string;
  lostReasonId: string | null;
  primaryConversationId: string | null;
}

export interface Mensagem {
  id: string;
  cliente: boolean;
  texto: string;
  em: number;
}

export interface Portas {
  agora: () => number;
  negocio: (id: string) => Negocio | null;
  nomeDoCliente: (customerId: string) => string | null;
  nomeDaConta: (id: string) => string | null;
  mensagens: (conversationId: string) => Mensagem[];
  /** Conversations of the deal's customer, for the block in a conversation. */
  clienteDaConversa: (conversationId: string) => string | null;
  criarAtividade: (q: Quem, opportunityId: string, titulo: string, notas: string) => string;
}

export interface Revisao {
  tipo: 'revisao' | 'contestacao';
  decisao: string | null;
  revisao: number;
  autor: { nome: string };
  em: number;
  naturezaDaFonte: string | null;
  correcoes: { motivoPrimario: string } | null;
  texto: string;
}

export interface Caso {
  id: string;
  companyId: string;
  oportunidadeId: string;
  ciclo: number;
  ocorridaEm: number;
  valor: number | null;
  moeda: string | null;
  responsavel: { id: string; nome: string } | null;
  conversationId: string | null;
  motivoDoVendedor: { grupo: string; rotulo: string; nome: string; comentario: string | null };
  deteccao: { por: string; rotulo: string; regra: string; evidencias: { trecho: string }[] } | null;
  condicaoDeRetomada: string | null;
  analise: StatusDaAnalise;
  tentativas: number;
  resultado: Record<string, unknown> | null;
  revisao: 'pendente' | 'revisada' | 'desatualizada' | 'contestada' | 'rejeitada';
  revisaoAtual: number;
  novaEvidencia: boolean;
  invalidada: { em: number; motivo: string } | null;
  revisoes: Revisao[];
  versoes: { versaoDeEntrada: number; status: string; origem: string; criadaEm: number }[];
  recomendacao: 'avaliar' | 'nao_recomendada' | 'revisao_necessaria' | null;
  aviso: string | null;
}

export interface Plano {
  id: string;
  casoId: string;
  companyId: string;
  status: StatusDoPlano;
  versao: number;
  responsavel: { id: string; nome: string };
  prazo: string | null;
  condicao: string;
  acaoPreparatoria: string | null;
  rascunho: string;
  motivoDoBloqueio: string | null;
  atividadeId: string | null;
  criadoEm: number;
}

const proibido = () => new ErroApi(403, 'Você não tem permissão para isso na Análise de perdas.', 'SEM_PERMISSAO');
const semCaso = () => naoEncontrado('Caso de perda não encontrado.');
const conflito = () => new ErroApi(409, 'Outra pessoa alterou este registro enquanto você o via. Recarregue o caso antes de salvar.', 'VERSAO_DESATUALIZADA');
const iso = (ms: number | null) => (ms === null ? null : new Date(ms).toISOString());
const FRASE = /(pre[çc]o|caro|or[çc]amento|prazo|concorr)/i;

export class Perdas {
  readonly casos = new Map<string, Caso>();
  readonly planos = new Map<string, Plano>();
  /** Customers whose recovery the platform blocks (opt-out). */
  readonly bloqueados = new Set<string>();
  readonly config = new Map<string, { ia: boolean; retomada: boolean }>();
  automatico = true;
  private readonly relogios = new Map<string, ReturnType<typeof setTimeout>>();
  private sequencia = 0;
  private sequenciaDePlanos = 0;

  constructor(private readonly portas: Portas) {}

  encerrar(): void {
    for (const t of this.relogios.values()) clearTimeout(t);
    this.relogios.clear();
  }

  // ----- the loss and its analysis

  /** Opens the case of a loss the CRM has just recorded; its value, currency, owner and reason stay as they are now. */
  abrir(negocioId: string, extra: { comentario: string | null; condicaoDeRetomada: string | null; conversationId: string | null; naoIdentificado: boolean }, responsavelId?: string | null): Caso {
    const n = this.portas.negocio(negocioId)!;
    const anteriores = [...this.casos.values()].filter((c) => c.oportunidadeId === n.id);
    const grupo = extra.naoIdentificado || !n.lostReasonId ? 'nao_identificado' : (GRUPO_DO_MOTIVO[n.lostReasonId] ?? 'nao_identificado');
    const dono = responsavelId === undefined ? n.ownerId : responsavelId;
    const caso: Caso = {
      id: `caso-${++this.sequencia}`,
      companyId: n.companyId,
      oportunidadeId: n.id,
      ciclo: anteriores.length + 1,
      ocorridaEm: this.portas.agora(),
      valor: n.valor,
      moeda: n.valor === null ? null : n.moeda,
      responsavel: dono ? { id: dono, nome: this.portas.nomeDaConta(dono) ?? '' } : null,
      conversationId: extra.conversationId ?? n.primaryConversationId,
      motivoDoVendedor: motivoDoVendedor(grupo, extra.comentario),
      deteccao: null,
      condicaoDeRetomada: extra.condicaoDeRetomada,
      analise: 'pendente',
      tentativas: 0,
      resultado: null,
      revisao: 'pendente',
      revisaoAtual: 1,
      novaEvidencia: false,
      invalidada: null,
      revisoes: [],
      versoes: [],
      recomendacao: null,
      aviso: null,
    };
    for (const a of anteriores) if (a.analise !== 'obsoleta') a.novaEvidencia = false;
    this.casos.set(caso.id, caso);
    this.agendar(caso);
    return caso;
  }

  /** `pendente` → `analisando` after about 2 s, → the result 4 s later; held while the pace is manual. */
  private agendar(caso: Caso) {
    clearTimeout(this.relogios.get(caso.id));
    if (!this.automatico) return;
    const passo = caso.analise === 'pendente' ? 2_000 : caso.analise === 'analisando' ? 4_000 : null;
    if (passo === null) return;
    const t = setTimeout(() => {
      this.relogios.delete(caso.id);
      this.definirAnalise(caso, caso.analise === 'pendente' ? 'analisando' : 'concluida');
      this.agendar(caso);
    }, passo);
    t.unref?.();
    this.relogios.set(caso.id, t);
  }

  retomarRitmo(automatico: boolean) {
    this.automatico = automatico;
    for (const c of this.casos.values()) {
      if (automatico) this.agendar(c);
      else clearTimeout(this.relogios.get(c.id));
    }
    if (!automatico) this.relogios.clear();
  }

  definirAnalise(caso: Caso, status: StatusDaAnalise) {
    caso.analise = status;
    if (status === 'analisando') caso.tentativas++;
    if (status === 'concluida' || status === 'evidencia_insuficiente') {
      caso.resultado = this.resultado(caso, status === 'evidencia_insuficiente');
      caso.novaEvidencia = false;
      caso.versoes.push({ versaoDeEntrada: caso.versoes.length + 1, status, origem: 'perda', criadaEm: this.portas.agora() });
      caso.recomendacao = caso.condicaoDeRetomada || caso.motivoDoVendedor.grupo === 'preco' ? 'avaliar' : 'revisao_necessaria';
    }
  }

  /** Built from what the conversation really says: the customer's declared reason quoted by message id. */
  private resultado(caso: Caso, insuficiente: boolean): Record<string, unknown> {
    const ia = this.config.get(caso.companyId)?.ia ?? false;
    const msgs = caso.conversationId ? this.portas.mensagens(caso.conversationId) : [];
    const declarada = msgs.find((m) => m.cliente && FRASE.test(m.texto)) ?? null;
    const grupo = caso.motivoDoVendedor.grupo === 'nao_identificado' ? (declarada ? (/prazo/i.test(declarada.texto) ? 'prazo' : 'preco') : 'nao_determinado') : caso.motivoDoVendedor.grupo;
    const cliente = msgs.filter((m) => m.cliente).length;
    return {
      factualSummary: `${msgs.length} mensagens lidas na conversa; ${cliente} do cliente. Motivo informado no encerramento: ${caso.motivoDoVendedor.rotulo}.`,
      coverage: {
        status: insuficiente || msgs.length === 0 ? 'insuficiente' : 'parcial',
        fontes: [
          { tipo: 'mensagens', quantidade: msgs.length, situacao: 'lida' },
          { tipo: 'historico_da_oportunidade', quantidade: 1, situacao: 'lida' },
        ],
        lacunas: msgs.length === 0 ? ['Nenhuma conversa vinculada à oportunidade.'] : ['Ligações e reuniões não registradas no CRM.'],
      },
      customerDeclaredReason: declarada ? { trecho: declarada.texto, aposAPerda: declarada.em > caso.ocorridaEm, evidenceId: `msg:${declarada.id}` } : null,
      primaryReason: grupo,
      secondaryFactors: declarada && grupo !== 'prazo' && /prazo/i.test(declarada.texto) ? ['prazo'] : [],
      alertas: caso.valor === null ? ['A oportunidade não tinha valor informado.'] : [],
      findings: [
        ...(declarada ? [{ type: 'declaracao_cliente', statement: `O cliente escreveu: "${declarada.texto}"`, alternatives: [], limitations: [], evidenceIds: [`msg:${declarada.id}`], origem: 'regra' }] : []),
        { type: 'fato', statement: `Perda registrada com o motivo "${caso.motivoDoVendedor.rotulo}".`, alternatives: [], limitations: [], evidenceIds: [`op:${caso.oportunidadeId}`], origem: 'regra' },
        ...(ia ? [{ type: 'hipotese', statement: 'A proposta pode ter chegado depois da decisão do cliente.', alternatives: ['O cliente já tinha outro fornecedor.'], limitations: ['Sem registro de ligações.'], evidenceIds: [], origem: 'ia' }] : []),
      ],
      improvementActions: [{ acao: 'Confirmar o orçamento antes da proposta', descricao: 'Perguntar a faixa de investimento na qualificação.', exemplo: 'Qual valor você tem em mente para o projeto?', criterioDeConclusao: 'Faixa registrada antes da proposta.' }],
      externalFactors: [],
      recoveryAssessment: {
        recommendation: caso.condicaoDeRetomada || grupo === 'preco' ? 'avaliar' : 'revisao_necessaria',
        impedimentos: [],
        conditionsToVerify: [caso.condicaoDeRetomada ?? 'O cliente voltou a ter orçamento para o projeto.'],
      },
      timeline: [
        ...msgs.slice(-3).map((m) => ({ quando: iso(m.em), descricao: m.cliente ? 'Mensagem do cliente' : 'Mensagem da equipe' })),
        { quando: iso(caso.ocorridaEm), descricao: 'Oportunidade marcada como perdida' },
      ],
      provedor: ia ? 'tavix-analise-1' : 'deterministico',
    };
  }

  // ----- access

  private ve(q: Quem, c: Caso): boolean {
    return c.companyId === q.companyId && (q.escopo === 'tudo' || c.responsavel === null || c.responsavel.id === q.id);
  }

  caso(q: Quem, id: string): Caso {
    const c = this.casos.get(id);
    if (!c || !this.ve(q, c)) throw semCaso();
    return c;
  }

  capacidades(q: Quem, c: Caso) {
    const gestao = q.escopo === 'tudo';
    const valido = c.invalidada === null;
    return {
      revisar: gestao,
      contestar: gestao || c.responsavel?.id === q.id,
      planejar: valido && q.pode['opportunity.edit'] === true,
      aprovar: gestao,
      criarAtividade: q.pode['activity.manage'] === true,
    };
  }

  visiveis(q: Quem): Caso[] {
    return [...this.casos.values()].filter((c) => this.ve(q, c));
  }

  // ----- answers

  linha(c: Caso) {
    const n = this.portas.negocio(c.oportunidadeId);
    const plano = this.planosDo(c.id).find((p) => !FECHADOS.has(p.status)) ?? null;
    const motivoRevisado = [...c.revisoes].reverse().find((r) => r.correcoes)?.correcoes?.motivoPrimario ?? null;
    return {
      id: c.id,
      cliente: { name: n ? this.portas.nomeDoCliente(n.customerId) : null },
      oportunidade: { id: c.oportunidadeId, nome: n?.nome ?? '', statusAtual: n?.status ?? 'lost' },
      valor: c.valor,
      moeda: c.moeda,
      motivo: { grupo: motivoRevisado ?? c.motivoDoVendedor.grupo, rotulo: rotuloDoGrupo(motivoRevisado ?? c.motivoDoVendedor.grupo), revisado: motivoRevisado !== null },
      responsavel: c.responsavel ? { nome: c.responsavel.nome } : null,
      deteccao: c.deteccao ? { por: c.deteccao.por, regra: c.deteccao.regra } : null,
      novaEvidencia: c.novaEvidencia,
      plano: plano ? { status: plano.status } : null,
      revisao: c.revisao,
      analise: c.analise,
      ocorridaEm: iso(c.ocorridaEm),
      ciclo: c.ciclo,
      recomendacao: c.recomendacao,
    };
  }

  detalhe(q: Quem, id: string) {
    const c = this.caso(q, id);
    const n = this.portas.negocio(c.oportunidadeId);
    const { provedor, ...resultado } = (c.resultado ?? {}) as Record<string, unknown>;
    return {
      caso: {
        id: c.id, analise: c.analise, revisao: c.revisao, revisaoAtual: c.revisaoAtual, novaEvidencia: c.novaEvidencia,
        invalidada: c.invalidada ? { em: iso(c.invalidada.em), motivo: c.invalidada.motivo } : null,
        valor: c.valor, moeda: c.moeda, ocorridaEm: iso(c.ocorridaEm), ciclo: c.ciclo, responsavel: c.responsavel ? { nome: c.responsavel.nome } : null,
        conversationId: c.conversationId, motivoDoVendedor: c.motivoDoVendedor, deteccao: c.deteccao, condicaoDeRetomada: c.condicaoDeRetomada,
      },
      oportunidade: {
        id: c.oportunidadeId, nome: n?.nome ?? '', cliente: { name: n ? this.portas.nomeDoCliente(n.customerId) : null },
        statusAtual: n?.status ?? 'lost', valorAtual: n?.valor ?? null, moedaAtual: n?.moeda ?? null,
      },
      analise: c.analise === 'sem_analise' ? null : { status: c.analise, tentativas: c.tentativas, provedor: provedor ?? null, resultado: c.resultado ? resultado : null },
      revisoes: c.revisoes.map((r) => ({ ...r, em: iso(r.em) })),
      ciclos: [...this.casos.values()]
        .filter((x) => x.oportunidadeId === c.oportunidadeId && this.ve(q, x))
        .map((x) => ({ id: x.id, ciclo: x.ciclo, ocorridaEm: iso(x.ocorridaEm), valor: x.valor, moeda: x.moeda, invalidada: x.invalidada !== null, motivoDaInvalidacao: x.invalidada?.motivo ?? null })),
      versoes: c.versoes.map((v) => ({ ...v, criadaEm: iso(v.criadaEm) })),
      planos: this.planosDo(c.id).map((p) => this.plano(p)),
      capacidades: this.capacidades(q, c),
      aviso: c.aviso,
    };
  }

  evidencias(q: Quem, id: string) {
    const c = this.caso(q, id);
    const r = c.resultado as { findings?: { evidenceIds: string[] }[]; customerDeclaredReason?: { evidenceId: string } | null } | null;
    const ids = new Set([...(r?.findings ?? []).flatMap((f) => f.evidenceIds), ...(r?.customerDeclaredReason ? [r.customerDeclaredReason.evidenceId] : [])]);
    const msgs = c.conversationId ? this.portas.mensagens(c.conversationId) : [];
    return {
      itens: [...ids].map((eid) => {
        const m = eid.startsWith('msg:') ? msgs.find((x) => `msg:${x.id}` === eid) : undefined;
        if (eid.startsWith('msg:')) {
          return { id: eid, tipo: m?.cliente ? 'mensagem_cliente' : 'mensagem_equipe', trecho: m?.texto ?? null, disponivel: m !== undefined, verificadaEm: m ? iso(this.portas.agora()) : null };
        }
        return { id: eid, tipo: 'historico_oportunidade', trecho: 'Oportunidade marcada como perdida.', disponivel: true, verificadaEm: iso(this.portas.agora()) };
      }),
    };
  }

  // ----- people's writes

  private versao(c: Caso, esperada: number) {
    if (esperada !== c.revisaoAtual) throw conflito();
  }

  revisar(q: Quem, id: string, r: { decisao: string; justificativa: string; motivoPrimario?: string | null; revisaoEsperada: number }) {
    const c = this.caso(q, id);
    if (!this.capacidades(q, c).revisar) throw proibido();
    if (c.analise === 'sem_analise') throw invalido('Ainda não há análise para revisar.');
    this.versao(c, r.revisaoEsperada);
    if ((r.decisao === 'corrigir' || r.decisao === 'rejeitar') && r.justificativa.trim().length === 0) throw invalido('Para corrigir ou rejeitar, explique o motivo.');
    if (r.decisao === 'corrigir' && !MOTIVOS.some((m) => m.grupo === r.motivoPrimario)) throw invalido('Escolha o motivo corrigido.');
    c.revisaoAtual++;
    c.revisoes.push({
      tipo: 'revisao', decisao: r.decisao, revisao: c.revisaoAtual, autor: { nome: q.nome }, em: this.portas.agora(), naturezaDaFonte: null,
      correcoes: r.decisao === 'corrigir' ? { motivoPrimario: r.motivoPrimario! } : null, texto: r.justificativa,
    });
    if (r.decisao === 'rejeitar') c.revisao = 'rejeitada';
    else if (r.decisao === 'reanalisar') this.pedirAnalise(c);
    else c.revisao = 'revisada';
    return this.detalhe(q, id);
  }

  contextualizar(q: Quem, id: string, r: { texto: string; natureza: string; revisaoEsperada: number }) {
    const c = this.caso(q, id);
    if (!this.capacidades(q, c).contestar) throw proibido();
    this.versao(c, r.revisaoEsperada);
    c.revisaoAtual++;
    c.revisoes.push({ tipo: 'contestacao', decisao: null, revisao: c.revisaoAtual, autor: { nome: q.nome }, em: this.portas.agora(), naturezaDaFonte: r.natureza, correcoes: null, texto: r.texto });
    c.revisao = 'contestada';
    this.pedirAnalise(c);
    return this.detalhe(q, id);
  }

  private pedirAnalise(c: Caso) {
    c.analise = 'pendente';
    this.agendar(c);
  }

  analisar(q: Quem, id: string) {
    const c = this.caso(q, id);
    if (c.invalidada) throw invalido('Registro invalidado: sem nova análise.');
    const pode = c.analise === 'sem_analise' || c.novaEvidencia || c.analise === 'erro' || c.analise === 'orcamento_indisponivel';
    if (!pode) return { nova: false };
    this.pedirAnalise(c);
    return { nova: true };
  }

  // ----- recovery plans

  private planosDo(casoId: string) {
    return [...this.planos.values()].filter((p) => p.casoId === casoId).sort((a, b) => b.criadoEm - a.criadoEm);
  }

  plano(p: Plano) {
    const c = this.casos.get(p.casoId)!;
    const n = this.portas.negocio(c.oportunidadeId);
    const bloqueado = n ? this.bloqueados.has(n.customerId) : false;
    return {
      id: p.id, casoId: p.casoId, status: p.status, versao: p.versao, responsavel: { nome: p.responsavel.nome }, prazo: p.prazo,
      condicao: p.condicao, acaoPreparatoria: p.acaoPreparatoria, rascunho: p.rascunho, motivoDoBloqueio: p.motivoDoBloqueio,
      elegibilidade: {
        avaliadoEm: iso(this.portas.agora()),
        elegivel: !bloqueado,
        bloqueios: bloqueado ? [{ explicacao: 'O cliente pediu para não receber novas ofertas.' }] : [],
        canais: [{ canal: 'whatsapp', explicacao: bloqueado ? 'Contato bloqueado pelo pedido do cliente.' : 'Conversa no WhatsApp disponível, sujeita à janela de 24 horas.' }],
      },
      limitesComerciais: 'Sem desconto, prazo ou garantia fora da política comercial.',
      atividadeId: p.atividadeId,
      resultado: null,
      oportunidade: { cliente: { name: n ? this.portas.nomeDoCliente(n.customerId) : null }, nome: n?.nome ?? '' },
      valorDeReferencia: { valor: c.valor, moeda: c.moeda },
    };
  }

  private planoVisivel(q: Quem, id: string): Plano {
    const p = this.planos.get(id);
    if (!p) throw naoEncontrado('Este plano não está mais disponível para você.');
    this.caso(q, p.casoId);
    return p;
  }

  listarPlanos(q: Quem, status: string | null) {
    const vistos = new Set(this.visiveis(q).map((c) => c.id));
    return {
      itens: [...this.planos.values()]
        .filter((p) => vistos.has(p.casoId) && (!status || p.status === status))
        .sort((a, b) => b.criadoEm - a.criadoEm)
        .map((p) => this.plano(p)),
    };
  }

  criarPlano(q: Quem, casoId: string, r: { condicao: string; acaoPreparatoria: string | null; prazo: string | null }) {
    const c = this.caso(q, casoId);
    if (!this.config.get(c.companyId)?.retomada) throw proibido();
    if (c.invalidada) throw invalido('Registro invalidado: sem retomada.');
    if (!this.capacidades(q, c).planejar) throw proibido();
    if (this.planosDo(c.id).some((p) => !FECHADOS.has(p.status))) throw new ErroApi(409, 'Este caso já tem um plano de retomada aberto.', 'PLANO_ABERTO');
    return this.plano(this.novoPlano(c, { id: q.id, nome: q.nome }, r));
  }

  /** The seed's plan, made by the case's owner. */
  criarPlanoDaSemente(c: Caso, agora: number): Plano {
    const p = this.novoPlano(c, c.responsavel ?? { id: '', nome: '' }, { condicao: c.condicaoDeRetomada ?? 'O cliente voltou a ter orçamento.', acaoPreparatoria: null, prazo: null });
    p.criadoEm = agora;
    return p;
  }

  private novoPlano(c: Caso, responsavel: { id: string; nome: string }, r: { condicao: string; acaoPreparatoria: string | null; prazo: string | null }): Plano {
    const n = this.portas.negocio(c.oportunidadeId);
    const bloqueado = n ? this.bloqueados.has(n.customerId) : false;
    const p: Plano = {
      id: `plano-${++this.sequenciaDePlanos}`, casoId: c.id, companyId: c.companyId, status: bloqueado ? 'bloqueado' : 'rascunho', versao: 1,
      responsavel, prazo: r.prazo, condicao: r.condicao, acaoPreparatoria: r.acaoPreparatoria,
      rascunho: `Olá! Retomando nossa conversa sobre ${n?.nome ?? 'o projeto'}: ${r.condicao} Podemos conversar?`,
      motivoDoBloqueio: bloqueado ? 'O cliente pediu para não receber novas ofertas.' : null, atividadeId: null, criadoEm: this.portas.agora(),
    };
    this.planos.set(p.id, p);
    return p;
  }

  editarPlano(q: Quem, id: string, r: { versaoEsperada: number; rascunho?: string; condicao?: string; acaoPreparatoria?: string | null; prazo?: string | null }) {
    const p = this.planoVisivel(q, id);
    if (!this.capacidades(q, this.casos.get(p.casoId)!).planejar) throw proibido();
    if (!['rascunho', 'em_revisao', 'bloqueado'].includes(p.status)) throw invalido('Este plano não se edita mais.');
    if (r.versaoEsperada !== p.versao) throw conflito();
    if (r.rascunho !== undefined) p.rascunho = r.rascunho;
    if (r.condicao !== undefined) p.condicao = r.condicao;
    if (r.acaoPreparatoria !== undefined) p.acaoPreparatoria = r.acaoPreparatoria;
    if (r.prazo !== undefined) p.prazo = r.prazo;
    p.versao++;
    return this.plano(p);
  }

  /** Moves a plan along the table; approval sends nothing; eligibility is checked again on the way out of a block. */
  transicao(q: Quem, id: string, r: { para: StatusDoPlano; versaoEsperada: number }) {
    const p = this.planoVisivel(q, id);
    const caps = this.capacidades(q, this.casos.get(p.casoId)!);
    if (!TRANSICOES[p.status].includes(r.para)) throw invalido('Esta mudança de estado não é permitida para o plano.');
    if (r.para === 'aprovado' ? !caps.aprovar : !caps.planejar) throw proibido();
    if (r.versaoEsperada !== p.versao) throw conflito();
    const c = this.casos.get(p.casoId)!;
    const n = this.portas.negocio(c.oportunidadeId);
    const bloqueado = n ? this.bloqueados.has(n.customerId) : false;
    p.status = bloqueado && r.para !== 'cancelado' ? 'bloqueado' : r.para;
    if (p.status === 'bloqueado') p.motivoDoBloqueio = 'O cliente pediu para não receber novas ofertas.';
    p.versao++;
    return this.plano(p);
  }

  criarAtividade(q: Quem, id: string, versaoEsperada: number) {
    const p = this.planoVisivel(q, id);
    if (!this.capacidades(q, this.casos.get(p.casoId)!).criarAtividade) throw proibido();
    if (versaoEsperada !== p.versao) throw conflito();
    if (p.status === 'bloqueado') throw invalido('Plano bloqueado: sem atividade.');
    if (p.atividadeId) throw new ErroApi(409, 'Este plano já tem atividade no CRM.', 'ATIVIDADE_EXISTENTE');
    const c = this.casos.get(p.casoId)!;
    p.atividadeId = this.portas.criarAtividade(q, c.oportunidadeId, `Retomar: ${this.portas.negocio(c.oportunidadeId)?.nome ?? ''}`, p.condicao);
    p.versao++;
    return this.plano(p);
  }

  // ----- figures

  /** Cases in the window, with the filters of the list. */
  filtrar(q: Quem, f: Filtro): Caso[] {
    const de = f.de ? Date.parse(f.de) : -Infinity;
    const ate = f.ate ? Date.parse(f.ate) : Infinity;
    const t = (f.termo ?? '').trim().toLowerCase();
    return this.visiveis(q)
      .filter((c) => {
        if (c.ocorridaEm < de || c.ocorridaEm > ate) return false;
        const l = this.linha(c);
        if (f.moeda && c.moeda !== null && c.moeda !== f.moeda) return false;
        if (f.motivo && l.motivo.grupo !== f.motivo) return false;
        if (f.revisao && c.revisao !== f.revisao) return false;
        if (f.retomada && c.recomendacao !== f.retomada) return false;
        if (f.ownerUserId && c.responsavel?.id !== f.ownerUserId) return false;
        return !t || `${l.cliente.name ?? ''} ${l.oportunidade.nome}`.toLowerCase().includes(t);
      })
      .sort((a, b) => b.ocorridaEm - a.ocorridaEm);
  }

  resumo(q: Quem, f: Filtro) {
    const todos = this.filtrar(q, { ...f, moeda: undefined });
    const moedas = [...new Set(todos.map((c) => c.moeda).filter((m): m is string => m !== null))].sort();
    const moeda = f.moeda && moedas.includes(f.moeda) ? f.moeda : (moedas[0] ?? null);
    const casos = todos;
    const totais = (lista: Caso[]) => moedas.map((m) => ({ moeda: m, valor: lista.filter((c) => c.moeda === m).reduce((s, c) => s + (c.valor ?? 0), 0) })).filter((t) => lista.some((c) => c.moeda === t.moeda));
    const concluidas = casos.filter((c) => c.analise === 'concluida');
    const elegiveis = casos.filter((c) => c.recomendacao === 'avaliar' && c.invalidada === null);
    const ganhos = casos.filter((c) => this.portas.negocio(c.oportunidadeId)?.status === 'won');
    return {
      moedas,
      moedaDaDistribuicao: moeda,
      valorPerdido: { totais: totais(casos), quantidade: casos.length, semValor: casos.filter((c) => c.valor === null).length },
      analisesConcluidas: { quantidade: concluidas.length, denominador: casos.length, aguardamRevisao: concluidas.filter((c) => c.revisao === 'pendente').length },
      elegiveis: { totais: totais(elegiveis), quantidade: elegiveis.length },
      ganhosAposReabertura: { totais: totais(ganhos), quantidade: ganhos.length },
      motivos: MOTIVOS.map((m) => {
        const doGrupo = casos.filter((c) => this.linha(c).motivo.grupo === m.grupo);
        return {
          grupo: m.grupo, rotulo: m.rotulo, casos: doGrupo.length,
          valor: doGrupo.filter((c) => c.moeda === moeda).reduce((s, c) => s + (c.valor ?? 0), 0),
          semValor: doGrupo.filter((c) => c.valor === null).length,
          revisados: doGrupo.filter((c) => this.linha(c).motivo.revisado).length,
        };
      }),
      revisoesPendentes: casos.filter((c) => c.revisao === 'pendente').length,
      encerramentos: { taxaDePerda: casos.length ? 38 : null, recuperacaoDaCoorte: ganhos.length ? Math.round((ganhos.length / casos.length) * 100) : null },
      criterios: [
        { indicador: 'Valor das oportunidades perdidas', definicao: 'Soma por moeda do valor registrado no momento de cada perda do período.' },
        { indicador: 'Análises concluídas', definicao: 'Casos do período com análise concluída, sobre todos os casos do período.' },
        { indicador: 'Elegível para avaliar retomada', definicao: 'Casos válidos com recomendação "Avaliar retomada".' },
        { indicador: 'Ganhos após reabertura', definicao: 'Oportunidades perdidas no período e ganhas depois, sem atribuição causal.' },
      ],
    };
  }

  visaoGeral(q: Quem) {
    const desde = this.portas.agora() - 30 * DIA;
    const r = this.resumo(q, { de: new Date(desde).toISOString() });
    return {
      totais: r.valorPerdido.totais, quantidade: r.valorPerdido.quantidade, semValor: r.valorPerdido.semValor,
      pendentes: r.revisoesPendentes, ganhos: r.ganhosAposReabertura, aviso: 'Valores registrados no momento de cada perda.',
    };
  }

  daOportunidade(q: Quem, oportunidadeId: string) {
    const c = this.visiveis(q).filter((x) => x.oportunidadeId === oportunidadeId).sort((a, b) => b.ciclo - a.ciclo)[0];
    if (!c) return { caso: null };
    const r = c.resultado as { factualSummary?: string } | null;
    return { caso: { id: c.id, ciclo: c.ciclo, revisao: c.revisao, analise: c.analise, resumo: r?.factualSummary ?? null } };
  }

  daConversa(q: Quem, conversationId: string) {
    const cliente = this.portas.clienteDaConversa(conversationId);
    return {
      itens: this.visiveis(q)
        .filter((c) => c.conversationId === conversationId || (cliente !== null && this.portas.negocio(c.oportunidadeId)?.customerId === cliente))
        .sort((a, b) => b.ocorridaEm - a.ocorridaEm)
        .map((c) => ({
          id: c.id, nome: this.portas.negocio(c.oportunidadeId)?.nome ?? '', ocorridaEm: iso(c.ocorridaEm), analise: c.analise, revisao: c.revisao,
          novaEvidencia: c.novaEvidencia, vinculo: c.conversationId === conversationId ? 'conversa' : 'cliente',
        })),
    };
  }

  melhoria(q: Quem, f: Filtro) {
    const casos = this.filtrar(q, f);
    const revisados = casos.filter((c) => c.revisao === 'revisada');
    const minimo = 5;
    return {
      suficiente: revisados.length >= minimo,
      amostra: revisados.length,
      minimo,
      padroes: revisados.length >= minimo ? [{ criterio: 'Orçamento não confirmado antes da proposta', casos: revisados.filter((c) => this.linha(c).motivo.grupo === 'preco').length }] : [],
      recomendacoes: casos
        .filter((c) => c.resultado)
        .map((c) => {
          const l = this.linha(c);
          const acao = ((c.resultado as { improvementActions?: { acao: string; descricao: string }[] }).improvementActions ?? [])[0];
          return {
            casoId: c.id, criterio: acao?.acao ?? '', acao: acao?.descricao ?? '', cliente: l.cliente.name, oportunidade: l.oportunidade.nome,
            evidencias: ((c.resultado as { findings?: { evidenceIds: string[] }[] }).findings ?? []).reduce((s, x) => s + x.evidenceIds.length, 0),
            revisado: c.revisao === 'revisada',
          };
        }),
    };
  }
}

export interface Filtro {
  de?: string;
  ate?: string;
  moeda?: string;
  motivo?: string;
  revisao?: string;
  retomada?: string;
  ownerUserId?: string;
  termo?: string;
}
