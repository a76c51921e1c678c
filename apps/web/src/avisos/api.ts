// The platform's announcements and the agenda: answers, query keys and hooks.
import { infiniteQueryOptions, queryOptions, useInfiniteQuery, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../api/chaves';
import type { ApiClient } from '../api/cliente';
import { useApi } from '../api/useApi';

export const chavesDeAvisos = {
  agenda: [raizes.agenda, 'upcoming', 20] as const,
  notificacoes: [raizes.notificacoes] as const,
  naoLidas: [raizes.notificacoes, 'unread'] as const,
  novidades: [raizes.notificacoes, 'feed', 'WHAT_IS_NEW'] as const,
  banners: [raizes.notificacoes, 'banners'] as const,
  popups: [raizes.popups, 'active'] as const,
  topicos: [raizes.perfil, 'communication-preferences'] as const,
};

const texto = z.string().nullish().transform((v) => v ?? '');
const lista = z.array(z.string()).nullish().transform((v) => v ?? []);

const esquemaDoEvento = z.object({
  id: z.string(),
  title: z.string(),
  startAt: z.string(),
  allDay: z.boolean().catch(false),
  reminderMinutes: z.number().nullish().transform((v) => v ?? null),
  status: z.string(),
});

const esquemaDaNovidade = z.object({
  id: z.string(),
  title: z.string(),
  summary: texto,
  body: texto,
  version: texto,
  publishedAt: z.string(),
  read: z.boolean(),
  linkUrl: z.string().nullish(),
  imageUrls: lista,
  highlights: z
    .object({ features: lista, improvements: lista, fixes: lista })
    .nullish()
    .transform((v) => v ?? { features: [], improvements: [], fixes: [] }),
});
export type Novidade = z.infer<typeof esquemaDaNovidade>;

const esquemaDaPagina = z.object({
  items: z.array(esquemaDaNovidade),
  page: z.number(),
  totalPages: z.number(),
  unreadCount: z.number().catch(0),
});

const esquemaDoBanner = z.object({
  id: z.string(),
  type: z.string(),
  priority: z.string(),
  title: z.string(),
  summary: texto,
  linkUrl: z.string().nullish(),
  channels: lista,
});

const esquemaDoPopup = z.object({ id: z.string(), kind: z.string(), title: z.string(), message: texto, updatedAt: z.string() });

const esquemaDosTopicos = z.object({ features: z.boolean(), updates: z.boolean(), fixes: z.boolean(), announcements: z.boolean() });
export type Topicos = z.infer<typeof esquemaDosTopicos>;

export const ITENS_POR_PAGINA = 15;
const MINUTO = 60_000;

export const consultasDeAvisos = {
  agenda: (api: ApiClient) =>
    queryOptions({
      queryKey: chavesDeAvisos.agenda,
      queryFn: () => api.get('/agenda/upcoming', z.array(esquemaDoEvento), { limit: 20 }),
      refetchInterval: MINUTO,
    }),
  naoLidas: (api: ApiClient) =>
    queryOptions({
      queryKey: chavesDeAvisos.naoLidas,
      queryFn: async () => (await api.get('/platform-notifications', esquemaDaPagina, { page: 1, pageSize: 1 })).unreadCount,
      refetchInterval: MINUTO,
    }),
  novidades: (api: ApiClient) =>
    infiniteQueryOptions({
      queryKey: chavesDeAvisos.novidades,
      queryFn: ({ pageParam }) =>
        api.get('/platform-notifications', esquemaDaPagina, { page: pageParam, pageSize: ITENS_POR_PAGINA, channel: 'WHAT_IS_NEW' }),
      initialPageParam: 1,
      getNextPageParam: (ultima) => (ultima.page < ultima.totalPages ? ultima.page + 1 : undefined),
    }),
  banners: (api: ApiClient) =>
    queryOptions({
      queryKey: chavesDeAvisos.banners,
      queryFn: () => api.get('/platform-notifications/banners', z.array(esquemaDoBanner)),
      refetchInterval: 5 * MINUTO,
      staleTime: 5 * MINUTO,
      retry: false,
    }),
  popups: (api: ApiClient) =>
    queryOptions({
      queryKey: chavesDeAvisos.popups,
      queryFn: () => api.get('/system-popups/active', z.array(esquemaDoPopup)),
      refetchInterval: 5 * MINUTO,
      staleTime: MINUTO,
      refetchOnWindowFocus: false,
    }),
  topicos: (api: ApiClient) =>
    queryOptions({ queryKey: chavesDeAvisos.topicos, queryFn: () => api.get('/me/communication-preferences', esquemaDosTopicos) }),
};


export const useAgenda = () => useQuery(consultasDeAvisos.agenda(useApi()));
export const useNaoLidas = () => useQuery(consultasDeAvisos.naoLidas(useApi())).data ?? 0;
export const useNovidades = () => useInfiniteQuery(consultasDeAvisos.novidades(useApi()));
export const useBanners = () => useQuery(consultasDeAvisos.banners(useApi()));
export const usePopups = () => useQuery(consultasDeAvisos.popups(useApi()));
export const useTopicos = () => useQuery(consultasDeAvisos.topicos(useApi()));

/** Read marks: one item, or everything (news and activities). */
export function useMarcarLidas() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (id: string | null) =>
      api.post(id === null ? '/platform-notifications/read-all' : `/platform-notifications/${encodeURIComponent(id)}/read`, undefined, z.unknown()),
    onSettled: () => consultas.invalidateQueries({ queryKey: chavesDeAvisos.notificacoes }),
  });
}

export function useDispensarPopup() {
  const api = useApi();
  return useMutation({
    mutationFn: (id: string) => api.post(`/system-popups/${encodeURIComponent(id)}/dismiss`, undefined, z.unknown()),
  });
}

/** A failed save puts the previous values back. */
export function useSalvarTopicos() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (t: Topicos) => api.put('/me/communication-preferences', t, esquemaDosTopicos),
    onMutate: async (t) => {
      await consultas.cancelQueries({ queryKey: chavesDeAvisos.topicos });
      const anterior = consultas.getQueryData<Topicos>(chavesDeAvisos.topicos);
      consultas.setQueryData(chavesDeAvisos.topicos, t);
      return { anterior };
    },
    onError: (_e, _t, ctx) => consultas.setQueryData(chavesDeAvisos.topicos, ctx?.anterior),
    onSuccess: (salvos) => consultas.setQueryData(chavesDeAvisos.topicos, salvos),
  });
}
