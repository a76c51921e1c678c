// The shell's reads and writes on the platform.
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { useAplicacao } from '../aplicacao/contexto';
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
export type ItemDeEmpresa = z.infer<typeof itemDeEmpresa>;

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

export function useMe() {
  const { sessao } = useAplicacao();
  return useQuery({ queryKey: ['me'], queryFn: () => sessao.api.get('/users/me', esquemaDoMe) });
}

export function useAlterarPresenca() {
  const { sessao } = useAplicacao();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (status: Presenca) => sessao.api.patch('/users/me/status', { status }),
    onSuccess: async () => {
      await Promise.all([
        consultas.invalidateQueries({ queryKey: ['me'] }),
        consultas.invalidateQueries({ queryKey: ['company-roles', 'members'] }),
      ]);
    },
    onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível alterar a presença.' }),
  });
}

export function useEmpresas(ativo: boolean) {
  const { sessao } = useAplicacao();
  return useQuery({
    queryKey: ['empresas', 'painel'],
    queryFn: () => sessao.api.get('/empresas', esquemaDasEmpresas),
    staleTime: 15_000,
    retry: false,
    enabled: ativo,
  });
}

export function useBuscaRemota(q: string) {
  const { sessao } = useAplicacao();
  return useQuery({
    queryKey: ['busca-global', q],
    queryFn: ({ signal }) => sessao.api.request({ method: 'GET', path: '/busca', query: { q }, signal }, esquemaDaBusca),
    staleTime: 10_000,
    retry: false,
    enabled: q.length >= 2,
  });
}

export function usePropriedade() {
  const { sessao } = useAplicacao();
  return useQuery({ queryKey: ['empresa', 'propriedade'], queryFn: () => sessao.api.get('/empresa/propriedade', esquemaDaPropriedade) });
}

/** "{apiUrl}/users/{id}/avatar" or the company logo, with the record's version for cache busting. */
export function urlDeImagem(apiUrl: string, tipo: 'users' | 'companies', id: string, versao?: string | number | null): string {
  const url = `${apiUrl}/${tipo}/${encodeURIComponent(id)}/${tipo === 'users' ? 'avatar' : 'logo'}`;
  return versao != null && versao !== '' ? `${url}?v=${encodeURIComponent(String(versao))}` : url;
}
