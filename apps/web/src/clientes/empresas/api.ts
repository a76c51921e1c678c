// Customer companies' writes and the registry lookup of "Preencher pelo CNPJ". Every write marks the
// CRM stale: the list, the record and the people's company column all follow.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { useAplicacao } from '../../aplicacao/contexto';
import type { ApiClient } from '../../api/cliente';
import { useApi } from '../../api/useApi';
import { marcarCrmComoVelho } from '../../crm/api';

/** The form's body; empty optional fields go as null. */
export interface CamposDaEmpresa {
  legalName: string;
  tradeName: string | null;
  cnpj: string | null;
  domain: string | null;
  website: string | null;
  sector: string | null;
  size: string | null;
  city: string | null;
  state: string | null;
  notes: string | null;
  contractStart: string | null;
  contractEnd: string | null;
  renewalDate: string | null;
}

export interface Vinculo {
  customerId: string;
  jobTitle: string | null;
  department: string | null;
  buyingRole: string;
  influence: number;
  isDecisionMaker: boolean;
}

const caminho = (id: string, resto = '') => `/crm/organizations/${encodeURIComponent(id)}${resto}`;
const criada = z.object({ id: z.string().min(1) });

function useEscritaDaEmpresa<V, R>(executar: (api: ApiClient, v: V) => Promise<R>) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({ mutationFn: (v: V) => executar(api, v), onSettled: () => marcarCrmComoVelho(consultas) });
}

/** Creates without `id`; edits with it, sending only what changed. */
export const useSalvarEmpresa = () =>
  useEscritaDaEmpresa((api, { id, campos }: { id: string | null; campos: Partial<CamposDaEmpresa> }) =>
    id ? api.patch(caminho(id), campos, criada) : api.post('/crm/organizations', campos, criada),
  );
export const useArquivarEmpresa = () => useEscritaDaEmpresa((api, id: string) => api.delete(caminho(id), z.unknown()));
export const useVincularPessoa = () =>
  useEscritaDaEmpresa((api, { id, vinculo }: { id: string; vinculo: Vinculo }) =>
    // The role itself says decision maker, tick or not.
    api.put(caminho(id, '/contacts'), { ...vinculo, isDecisionMaker: vinculo.isDecisionMaker || vinculo.buyingRole === 'decision_maker' }, z.unknown()),
  );
export const useDesvincularPessoa = () =>
  useEscritaDaEmpresa((api, { id, customerId }: { id: string; customerId: string }) => api.delete(caminho(id, `/contacts/${encodeURIComponent(customerId)}`), z.unknown()));

const esquemaDoRegistro = z.object({
  razao_social: z.string().nullish().catch(null),
  nome_fantasia: z.string().nullish().catch(null),
  municipio: z.string().nullish().catch(null),
  uf: z.string().nullish().catch(null),
});
export interface Registrada {
  legalName: string | null;
  tradeName: string | null;
  city: string | null;
  state: string | null;
}

/**
 * The public registry's entry for a checked CNPJ (14 characters). A plain request with no credentials:
 * the session's token never leaves for another origin.
 */
export function useConsultaDoCnpj() {
  const { cnpjApiOrigin } = useAplicacao().config;
  return useMutation({
    mutationFn: async (cnpj: string): Promise<Registrada> => {
      const resposta = await fetch(`${cnpjApiOrigin}/api/cnpj/v1/${encodeURIComponent(cnpj)}`, { credentials: 'omit', signal: AbortSignal.timeout(10_000) });
      if (!resposta.ok) throw new Error(`registro respondeu ${resposta.status}`);
      const r = esquemaDoRegistro.parse(await resposta.json());
      const t = (v: string | null | undefined) => v?.trim() || null;
      return { legalName: t(r.razao_social), tradeName: t(r.nome_fantasia), city: t(r.municipio), state: t(r.uf)?.toUpperCase() ?? null };
    },
  });
}
