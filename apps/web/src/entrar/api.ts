// The requests of the screens without a session: password recovery and account activation.
import { queryOptions, useMutation, useQuery } from '@tanstack/react-query';
import * as z from 'zod/mini';
import type { ApiClient } from '../api/cliente';
import { useAplicacao } from '../aplicacao/contexto';
import { useApi } from '../api/useApi';
import { esquemaDeTokens } from '../sessao/esquemas';

export const chavesDeEntrada = {
  convite: (token: string) => ['ativacao', 'convite', token] as const,
};

const esquemaDoConvite = z.object({
  name: z.string(),
  email: z.string(),
  companyName: z.string(),
  planId: z.nullish(z.string()),
});
export type Convite = z.output<typeof esquemaDoConvite>;

export const consultasDeEntrada = {
  /** One inspection per link: a link that failed stays failed. */
  convite: (api: ApiClient, token: string) =>
    queryOptions({
      queryKey: chavesDeEntrada.convite(token),
      queryFn: () => api.post('/auth/activation/inspect', { token }, esquemaDoConvite),
      retry: false,
      staleTime: Infinity,
      gcTime: 0,
    }),
};


export function useConvite(token: string | null) {
  return useQuery({ ...consultasDeEntrada.convite(useApi(), token ?? ''), enabled: token !== null });
}

export function usePedirNovoLink() {
  const api = useApi();
  return useMutation({ mutationFn: (email: string) => api.post('/auth/activation/resend', { email }, z.unknown()) });
}

/** Creates the password and signs in with the tokens the activation answers. */
export function useConcluirAtivacao() {
  const api = useApi();
  const { tokens } = useAplicacao().sessao;
  return useMutation({
    mutationFn: async (dados: { token: string; password: string; name?: string }) => {
      const t = await api.post('/auth/activation/complete', { ...dados, acceptTerms: true, rememberMe: true }, esquemaDeTokens);
      await tokens.persistSession(t.accessToken, t.refreshToken, true);
    },
  });
}

export const recuperacao = {
  /** Same answer whether the account exists or not. */
  pedirCodigo: (api: ApiClient, email: string) => api.post('/auth/forgot-password', { email }, z.unknown()),
  verificarCodigo: async (api: ApiClient, email: string, code: string) =>
    (await api.post('/auth/verify-reset', { email, code }, z.object({ resetToken: z.string().check(z.minLength(1)) }))).resetToken,
  salvarSenha: (api: ApiClient, resetToken: string, newPassword: string) =>
    api.post('/auth/reset-password', { resetToken, newPassword }, z.unknown()),
};

export function useRecuperacao() {
  const api = useApi();
  return {
    pedirCodigo: (email: string) => recuperacao.pedirCodigo(api, email),
    verificarCodigo: (email: string, codigo: string) => recuperacao.verificarCodigo(api, email, codigo),
    salvarSenha: (resetToken: string, senha: string) => recuperacao.salvarSenha(api, resetToken, senha),
  };
}
