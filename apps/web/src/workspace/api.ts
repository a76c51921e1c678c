// The workspace's reads and writes on the platform: who is signed in, presence, companies, search,
// ownership transfer, the heartbeat and the access-policy revisions.
import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../api/chaves';
import type { ApiClient } from '../api/cliente';
import { fraseDoServidor } from '../api/erros';
import { useAplicacao } from '../aplicacao/contexto';
import { useApi } from '../api/useApi';
import { chavesDeConversas } from '../conversas/api';
import { mostrarToast } from '../ui/toasts';

export const PRESENCAS = {
  available: 'Disponível',
  busy: 'Ocupado',
  away: 'Ausente',
  paused: 'Em pausa',
  offline: 'Offline',
  dnd: 'Não perturbar',
} as const;
export type Presenca = keyof typeof PRESENCAS;
export const PRESENCAS_ESCOLHIVEIS: Presenca[] = ['available', 'busy', 'away', 'paused', 'offline'];

export type Politica = 'acesso' | 'visibilidade';

export const chavesDoWorkspace = {
  me: [raizes.perfil] as const,
  empresas: [raizes.empresas, 'painel'] as const,
  busca: (q: string) => [raizes.buscaGlobal, q] as const,
  propriedade: [raizes.empresa, 'propriedade'] as const,
  politica: (p: Politica) => [raizes.politicas, p] as const,
  membros: [raizes.cargos, 'members'] as const,
};

const esquemaDoMe = z.object({
  id: z.string(),
  name: z.string().nullish(),
  email: z.string().nullish(),
  role: z.string(),
  status: z.enum(Object.keys(PRESENCAS) as [Presenca, ...Presenca[]]).catch('available'),
  avatarUrl: z.string().nullish(),
  avatarVersion: z.union([z.string(), z.number()]).nullish(),
});

const itemDeEmpresa = z.object({
  id: z.string(),
  nome: z.string(),
  papel: z.string(),
  ehMatriz: z.boolean().default(false),
  atual: z.boolean().default(false),
  podeEntrar: z.boolean().default(false),
});
const esquemaDasEmpresas = z.object({ empresas: z.array(itemDeEmpresa).default([]), externas: z.array(itemDeEmpresa).default([]) });

const esquemaDaBusca = z.object({
  itens: z.array(
    z.object({
      tipo: z.string(),
      id: z.string(),
      titulo: z.string(),
      detalhe: z.string().nullish(),
      em: z.string().nullish(),
      href: z.string(),
    }),
  ),
});

const esquemaDaPropriedade = z.object({
  pendente: z
    .object({ id: z.string(), de: z.object({ nome: z.string() }), para: z.object({ id: z.string() }), motivo: z.string().nullish() })
    .nullish(),
});

const esquemaDaRevisao = z.object({ revisao: z.unknown() });

// A policy decides which conversations a person reaches; everything read about them (shares, scheduled
// sends, the client record, the assistant) lives under the conversations' root.
export const POLITICAS: Record<Politica, { caminho: string; chaves: readonly (readonly string[])[] }> = {
  acesso: { caminho: '/acesso-as-conversas/minha', chaves: [chavesDeConversas.todas] },
  visibilidade: { caminho: '/visibilidade/minha', chaves: [chavesDeConversas.todas] },
};

export const INTERVALO_DAS_POLITICAS_MS = 60_000;

export const consultasDoWorkspace = {
  me: (api: ApiClient) => queryOptions({ queryKey: chavesDoWorkspace.me, queryFn: () => api.get('/users/me', esquemaDoMe) }),
  empresas: (api: ApiClient) =>
    queryOptions({
      queryKey: chavesDoWorkspace.empresas,
      queryFn: () => api.get('/empresas', esquemaDasEmpresas),
      staleTime: 15_000,
      retry: false,
    }),
  busca: (api: ApiClient, q: string) =>
    queryOptions({
      queryKey: chavesDoWorkspace.busca(q),
      queryFn: ({ signal }) => api.request({ method: 'GET', path: '/busca', query: { q }, signal }, esquemaDaBusca),
      staleTime: 10_000,
      retry: false,
    }),
  propriedade: (api: ApiClient) =>
    queryOptions({ queryKey: chavesDoWorkspace.propriedade, queryFn: () => api.get('/empresa/propriedade', esquemaDaPropriedade) }),
  politica: (api: ApiClient, p: Politica) =>
    queryOptions({
      queryKey: chavesDoWorkspace.politica(p),
      queryFn: () => api.get(POLITICAS[p].caminho, esquemaDaRevisao),
      refetchInterval: INTERVALO_DAS_POLITICAS_MS,
      staleTime: 30_000,
    }),
};

export const baterPresenca = (api: ApiClient) => api.post('/presence/heartbeat', undefined, z.unknown());


export function useMe() {
  return useQuery(consultasDoWorkspace.me(useApi()));
}

export function useAlterarPresenca() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (status: Presenca) => api.patch('/users/me/status', { status }, z.unknown()),
    onSuccess: async () => {
      await Promise.all([
        consultas.invalidateQueries({ queryKey: chavesDoWorkspace.me }),
        consultas.invalidateQueries({ queryKey: chavesDoWorkspace.membros }),
      ]);
    },
    onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível alterar a presença.' }),
  });
}

export function useEmpresas(ativo: boolean) {
  return useQuery({ ...consultasDoWorkspace.empresas(useApi()), enabled: ativo });
}

export function useBuscaRemota(q: string) {
  return useQuery({ ...consultasDoWorkspace.busca(useApi(), q), enabled: q.length >= 2 });
}

export function usePropriedade() {
  return useQuery(consultasDoWorkspace.propriedade(useApi()));
}

export function useRevisaoDaPolitica(p: Politica) {
  return useQuery(consultasDoWorkspace.politica(useApi(), p)).data?.revisao;
}

/** Answers a pending ownership transfer; accepting re-reads the session, since the role changed. */
export function useResponderTransferencia(id: string | undefined) {
  const api = useApi();
  const { sessao } = useAplicacao();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (acao: 'aceitar' | 'recusar') =>
      api.post(`/empresa/propriedade/transferencias/${encodeURIComponent(id ?? '')}/${acao}`, undefined, z.unknown()),
    onSuccess: (_r, acao) => {
      mostrarToast({ tom: 'sucesso', titulo: acao === 'aceitar' ? 'Você agora é a pessoa proprietária da empresa' : 'Transferência recusada' });
      void consultas.invalidateQueries({ queryKey: chavesDoWorkspace.propriedade });
      if (acao === 'aceitar') void sessao.restaurar(new AbortController().signal);
    },
    onError: (e, acao) =>
      mostrarToast({
        tom: 'erro',
        titulo: acao === 'aceitar' ? 'Não foi possível aceitar' : 'Não foi possível recusar',
        texto: fraseDoServidor(e, 'Tente de novo em instantes.'),
      }),
  });
}

/** "{apiUrl}/users/{id}/avatar" or the company logo, with the record's version for cache busting. */
export function urlDeImagem(apiUrl: string, tipo: 'users' | 'companies', id: string, versao?: string | number | null): string {
  const url = `${apiUrl}/${tipo}/${encodeURIComponent(id)}/${tipo === 'users' ? 'avatar' : 'logo'}`;
  return versao != null && versao !== '' ? `${url}?v=${encodeURIComponent(String(versao))}` : url;
}
