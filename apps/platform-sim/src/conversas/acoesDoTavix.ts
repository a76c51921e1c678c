// The sales actions the assistant proposes in a conversation: link the deal, create follow-up tasks,
// move a proposal on, update the CRM record, look up and confirm a measurement visit.
import { z } from 'zod';
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';
import type { Conversa } from './modelo.js';

type SituacaoDaProposta = 'rascunho' | 'enviada' | 'aceita' | 'recusada';
const PROXIMAS: Record<SituacaoDaProposta, SituacaoDaProposta[]> = { rascunho: ['enviada'], enviada: ['aceita', 'recusada'], aceita: [], recusada: [] };

interface Horario {
  id: string;
  inicio: string;
  fim: string;
}

interface Estado {
  oportunidades: { id: string; titulo: string; etapa: string; valorCentavos: number }[];
  oportunidadeVinculada: string | null;
  tarefas: { chave: string; titulo: string; prazo: string; criada: boolean }[];
  propostas: { id: string; titulo: string; valorCentavos: number; situacao: SituacaoDaProposta }[];
  crm: { campos: { campo: string; rotulo: string; valor: string }[]; atualizadoEm: string | null };
  agenda: { horarios: Horario[]; confirmado: Horario | null };
}

export const Vinculo = z.object({ oportunidadeId: z.string().optional().catch(undefined) });
const TAREFAS = 'Escolha ao menos uma das tarefas sugeridas.';
export const NovasTarefas = z.object({ chaves: z.array(z.string({ error: TAREFAS }), { error: TAREFAS }).min(1, { error: TAREFAS }) });
export const MudancaDeProposta = z.object({
  para: z.enum(['rascunho', 'enviada', 'aceita', 'recusada'] satisfies SituacaoDaProposta[], { error: 'Situação inválida: use enviada, aceita ou recusada.' }),
});
const DIA_MS = 86_400_000;
const iso = (ms: number) => new Date(ms).toISOString();

/** 9:00 and 14:00 in São Paulo (UTC−3) on the next three weekdays. */
function horariosLivres(agora: number, conversa: string): Horario[] {
  const horarios: Horario[] = [];
  for (let dia = 1; horarios.length < 6; dia++) {
    const data = new Date(agora + dia * DIA_MS);
    if (data.getUTCDay() === 0 || data.getUTCDay() === 6) continue;
    for (const hora of [12, 17]) {
      const inicio = Date.UTC(data.getUTCFullYear(), data.getUTCMonth(), data.getUTCDate(), hora);
      horarios.push({ id: `hor-${conversa}-${inicio.toString(36)}`, inicio: iso(inicio), fim: iso(inicio + 90 * 60_000) });
    }
  }
  return horarios;
}

export class AcoesDoTavix {
  private readonly estados = new Map<string, Estado>();

  constructor(private readonly agora: () => number) {}

  private de(c: Conversa): Estado {
    let e = this.estados.get(c.id);
    if (!e) {
      const nome = c.cliente.nome ?? 'cliente';
      const agora = this.agora();
      e = {
        oportunidades: [
          { id: `opo-${c.id}-cozinha`, titulo: `Cozinha planejada · ${nome}`, etapa: 'Proposta', valorCentavos: 12_890_00 },
          { id: `opo-${c.id}-dormitorio`, titulo: `Dormitório casal · ${nome}`, etapa: 'Qualificação', valorCentavos: 7_450_00 },
        ],
        oportunidadeVinculada: null,
        tarefas: [
          { chave: 'enviar-proposta', titulo: 'Enviar a proposta com o parcelamento em 10 vezes', prazo: iso(agora + DIA_MS), criada: false },
          { chave: 'confirmar-medicao', titulo: 'Confirmar a data da medição', prazo: iso(agora + 2 * DIA_MS), criada: false },
        ],
        propostas: [{ id: `prop-${c.id}-1`, titulo: 'Proposta da cozinha · revisão 2', valorCentavos: 12_890_00, situacao: 'enviada' }],
        crm: {
          campos: [
            { campo: 'formaDePagamento', rotulo: 'Forma de pagamento', valor: 'Cartão em 10 vezes sem juros' },
            { campo: 'temperatura', rotulo: 'Temperatura', valor: 'Quente' },
          ],
          atualizadoEm: null,
        },
        agenda: { horarios: [], confirmado: null },
      };
      this.estados.set(c.id, e);
    }
    return e;
  }

  estado(c: Conversa): Estado {
    return this.de(c);
  }

  vincular(c: Conversa, { oportunidadeId }: z.infer<typeof Vinculo>): Estado {
    const e = this.de(c);
    const oportunidade = e.oportunidades.find((o) => o.id === oportunidadeId);
    if (!oportunidade) throw invalido('Escolha uma oportunidade deste cliente.');
    e.oportunidadeVinculada = oportunidade.id;
    return e;
  }

  /** Creating a task twice leaves one task. */
  criarTarefas(c: Conversa, { chaves }: z.infer<typeof NovasTarefas>): Estado {
    const e = this.de(c);
    if (!chaves.every((k) => e.tarefas.some((t) => t.chave === k))) throw invalido(TAREFAS);
    for (const t of e.tarefas) if (chaves.includes(t.chave)) t.criada = true;
    return e;
  }

  mudarProposta(c: Conversa, propostaId: string, { para }: z.infer<typeof MudancaDeProposta>): Estado {
    const e = this.de(c);
    const p = e.propostas.find((x) => x.id === propostaId);
    if (!p) throw naoEncontrado('Proposta não encontrada.');
    if (!PROXIMAS[p.situacao].includes(para)) throw new ErroApi(409, 'A proposta já mudou de situação. Recarregue e confira.', 'SITUACAO_DA_PROPOSTA');
    p.situacao = para;
    return e;
  }

  atualizarCrm(c: Conversa): Estado {
    const e = this.de(c);
    e.crm.atualizadoEm = iso(this.agora());
    return e;
  }

  consultarAgenda(c: Conversa): Estado {
    const e = this.de(c);
    if (e.agenda.confirmado) throw new ErroApi(409, 'A visita já está agendada.', 'JA_AGENDADO');
    e.agenda.horarios = horariosLivres(this.agora(), c.id);
    return e;
  }

  confirmarHorario(c: Conversa, horarioId: string): Estado {
    const e = this.de(c);
    if (e.agenda.confirmado) throw new ErroApi(409, 'A visita já está agendada.', 'JA_AGENDADO');
    const h = e.agenda.horarios.find((x) => x.id === horarioId);
    if (!h) throw naoEncontrado('Horário não encontrado. Consulte a agenda de novo.');
    e.agenda = { horarios: [], confirmado: h };
    return e;
  }
}
