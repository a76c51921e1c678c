// The CRM people's filters as a saved view keeps them, and the campaign audience they describe.
import { VISOES_DO_CRM, type SituacaoNoCrm, type VisaoDoCrm } from './api';
import { SITUACOES_NO_CRM } from './textos';

export interface FiltrosDePessoas {
  visao: VisaoDoCrm;
  ownerUserId?: string;
  crmStatus?: SituacaoNoCrm;
}

export const visaoDe = (v: unknown): VisaoDoCrm => VISOES_DO_CRM.find(([k]) => k === v)?.[0] ?? 'todos';

/** A saved view's filter back into the list's filters; a member that cannot be read is left out. */
export function filtrosDaView(f: Record<string, unknown>): FiltrosDePessoas {
  const dono = typeof f.ownerUserId === 'string' && f.ownerUserId ? f.ownerUserId : undefined;
  const situacao = SITUACOES_NO_CRM.find(([k]) => k === f.crmStatus)?.[0];
  return { visao: visaoDe(f.visao), ...(dono ? { ownerUserId: dono } : {}), ...(situacao ? { crmStatus: situacao } : {}) };
}

/**
 * "/onboarding/app/marketing/nova?crm=" with the members that are set, or null when none is: an archived
 * status does not make an audience, and idle people need the settings' idle days.
 */
export function caminhoDoPublico(f: FiltrosDePessoas, diasSemInteracao: number | null): string | null {
  const publico = {
    ...(f.ownerUserId ? { ownerUserId: f.ownerUserId } : {}),
    ...(f.crmStatus && f.crmStatus !== 'archived' ? { crmStatus: f.crmStatus } : {}),
    ...(f.visao === 'sem_interacao' && diasSemInteracao ? { semInteracaoDias: diasSemInteracao } : {}),
  };
  return Object.keys(publico).length ? `/onboarding/app/marketing/nova?crm=${encodeURIComponent(JSON.stringify(publico))}` : null;
}
