// What the flow editor asks of the platform: the records its register picks choose from, and the
// assistant's build. The stand-in has no AI: the build is the engine's local one, said so in `aviso`.
import { montarFluxoLocal } from '@vorlane/fluxo';
import { z } from 'zod';
import { agentes } from '../agentes/modulo.js';
import { conversas } from '../conversas/modulo.js';
import { ehGestao } from '../conversas/modelo.js';
import { SETORES } from '../conversas/semente.js';
import { ErroApi, invalido } from '../http/erros.js';
import { validar } from '../http/validar.js';
import { modulo, type Contexto } from '../modulo.js';
import type { Mundo } from '../mundo.js';

export const AVISO_DA_MONTAGEM = 'Simulador local (sem IA): o fluxo foi montado com os textos das suas respostas, sem revisão do Tavix.';

const PedidoDeMontagem = z.object({ respostas: z.looseObject({}), usarIa: z.boolean().optional() });

interface Registro {
  id: string;
  nome: string;
  detalhe?: string;
}

/** Management, or a person with both permissions, as the client's own rule reads them. */
function podeVerDestinos(ctx: Contexto) {
  const { vinculo } = ctx.quem();
  if (ehGestao(vinculo.role) || (vinculo.permissoes.includes('view_sectors') && vinculo.permissoes.includes('view_attendants'))) return;
  throw new ErroApi(403, 'Seu cargo não tem permissão para consultar setores e atendentes. Solicite ao proprietário da empresa.', 'SEM_PERMISSAO');
}

const contasDa = (mundo: Mundo, empresa: string) =>
  [...mundo.sessoes.contas.values()].flatMap((conta) => {
    const v = conta.vinculos.find((x) => x.companyId === empresa);
    return v && conta.situacao !== 'convidada' ? [{ conta, setor: v.sectorId }] : [];
  });

/** A company's sectors: those its people or conversations belong to. */
export function setoresDaEmpresa(mundo: Mundo, empresa: string): Registro[] {
  const usados = new Set(contasDa(mundo, empresa).map((c) => c.setor));
  for (const c of mundo.de(conversas).conversas.porId.values()) if (c.companyId === empresa) usados.add(c.sectorId);
  return Object.entries(SETORES)
    .filter(([id]) => usados.has(id))
    .map(([id, nome]) => ({ id, nome }));
}

function destinos(mundo: Mundo, empresa: string) {
  const contas = contasDa(mundo, empresa);
  const setores = setoresDaEmpresa(mundo, empresa);
  const pessoas: Registro[] = contas.map(({ conta, setor }) => ({
    id: conta.id,
    nome: conta.name,
    ...(setor && SETORES[setor] ? { detalhe: SETORES[setor] } : {}),
  }));
  const agentesDaEmpresa: Registro[] = mundo
    .de(agentes)
    .daEmpresa(empresa)
    .map((r) => ({ id: r.campos.id, nome: typeof r.campos.name === 'string' ? r.campos.name : r.campos.id }));
  const mensagensAprovadas: Registro[] = mundo
    .de(conversas)
    .conversas.modelos.filter((m) => m.companyId === empresa && m.status === 'APPROVED')
    .map((m) => ({ id: m.id, nome: m.name, detalhe: m.language }));
  // The stand-in has no WhatsApp forms.
  return { setores, pessoas, agentes: agentesDaEmpresa, formularios: [] as Registro[], mensagensAprovadas };
}

export const fluxos = modulo({
  nome: 'fluxos',
  criar: () => null,
  rotas: [
    [
      'GET',
      '/agents/destinos-do-fluxo',
      (ctx, _estado, mundo) => {
        podeVerDestinos(ctx);
        return destinos(mundo, ctx.quem().empresa.id);
      },
    ],
    [
      'POST',
      '/agents/assistente-de-fluxo',
      (ctx) => {
        ctx.quem();
        const { respostas } = validar(PedidoDeMontagem, ctx.corpo);
        const montagem = montarFluxoLocal({ nodes: [], edges: [] }, respostas);
        if (montagem.achados.length > 0) throw invalido(montagem.achados[0]!);
        const { fluxo } = montagem as Extract<typeof montagem, { fluxo: unknown }>;
        return { flow: fluxo, aviso: AVISO_DA_MONTAGEM, creditosConsumidos: 0 };
      },
      { limite: 64 * 1024 },
    ],
  ],
});
