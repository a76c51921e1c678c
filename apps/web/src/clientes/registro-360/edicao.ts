// What "Editar cliente no CRM" sends: the fields that changed, and never a status for an archived customer.
import type { MudancaNoCrm } from './api';

export interface CamposNoCrm {
  organizationId: string | null;
  email: string;
  crmStatus: string | null;
  isVip: boolean;
}

const STATUS_EDITAVEIS = ['lead', 'active', 'inactive'] as const;
type StatusEditavel = (typeof STATUS_EDITAVEIS)[number];
const editavel = (s: string | null): s is StatusEditavel => STATUS_EDITAVEIS.includes(s as StatusEditavel);

export function mudancaDaEdicao(antes: CamposNoCrm, depois: CamposNoCrm): MudancaNoCrm {
  const m: MudancaNoCrm = {};
  if (depois.organizationId !== antes.organizationId) m.organizationId = depois.organizationId;
  const email = depois.email.trim() || null;
  if (email !== (antes.email.trim() || null)) m.email = email;
  if (antes.crmStatus !== 'archived' && depois.crmStatus !== antes.crmStatus && editavel(depois.crmStatus)) m.crmStatus = depois.crmStatus;
  if (depois.isVip !== antes.isVip) m.isVip = depois.isVip;
  return m;
}
