// What the flow editor reads and asks of the platform: the register picks' lists and the AI build.
import { queryOptions, useMutation, useQuery } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../../api/chaves';
import type { ApiClient } from '../../api/cliente';
import { useApi } from '../../api/useApi';
import { useEstadoDaSessao } from '../../aplicacao/contexto';
import { temPermissao } from '../../lib/permissoes';
import type { ListaDeDestinos, RespostasDoAssistente } from '../fluxo';

export const chavesDoEditor = {
  destinos: [raizes.destinosDoFluxo] as const,
  assistente: [raizes.assistenteDeFluxo] as const,
};

const esquemaDoRegistro = z.object({ id: z.string().min(1), nome: z.string(), detalhe: z.string().nullish().transform((d) => d ?? undefined) });
export type RegistroDeDestino = z.infer<typeof esquemaDoRegistro>;
// One unreadable record must not empty its list.
const lista = z.array(z.unknown()).catch([]).transform((itens) => itens.flatMap((i) => {
  const r = esquemaDoRegistro.safeParse(i);
  return r.success ? [r.data] : [];
}));
const esquemaDosDestinos = z.object({ setores: lista, pessoas: lista, agentes: lista, formularios: lista, mensagensAprovadas: lista });
export type Destinos = Record<ListaDeDestinos, RegistroDeDestino[]>;

const esquemaDaMontagem = z.object({
  flow: z.unknown(),
  aviso: z.string().nullish(),
  creditosConsumidos: z.number().nullish(),
});
export type MontagemComIa = z.infer<typeof esquemaDaMontagem>;

export const FRESCOR_DOS_DESTINOS_MS = 30_000;

export const destinosQuery = (api: ApiClient, permitido: boolean) =>
  queryOptions({
    queryKey: chavesDoEditor.destinos,
    queryFn: () => api.get('/agents/destinos-do-fluxo', esquemaDosDestinos),
    staleTime: FRESCOR_DOS_DESTINOS_MS,
    enabled: permitido,
  });

/** Both permissions, `undefined` while either is unknown; the reason names what is missing. */
export function permissaoDosDestinos(setores: boolean | undefined, atendentes: boolean | undefined): { permitido: boolean | undefined; motivo: string | null } {
  if (setores === undefined || atendentes === undefined) return { permitido: undefined, motivo: null };
  if (setores && atendentes) return { permitido: true, motivo: null };
  const falta = !setores && !atendentes ? 'consultar setores e atendentes' : !atendentes ? 'consultar atendentes' : 'consultar setores';
  return { permitido: false, motivo: `Seu cargo não tem permissão para ${falta}. Solicite ao proprietário da empresa.` };
}

export function useDestinosDoFluxo() {
  const { permissions } = useEstadoDaSessao();
  const { permitido, motivo } = permissaoDosDestinos(temPermissao(permissions, 'view_sectors'), temPermissao(permissions, 'view_attendants'));
  const consulta = useQuery(destinosQuery(useApi(), permitido === true));
  return { permitido, motivo, consulta };
}

export function useMontarComIa() {
  const api = useApi();
  return useMutation({
    mutationKey: chavesDoEditor.assistente,
    mutationFn: (respostas: RespostasDoAssistente) =>
      api.post('/agents/assistente-de-fluxo', { respostas, usarIa: true }, esquemaDaMontagem),
  });
}
