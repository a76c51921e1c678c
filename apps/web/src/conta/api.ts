// The account security panel's reads and writes: passkeys and recovery codes, connected devices, the password.
import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../api/chaves';
import type { ApiClient } from '../api/cliente';
import { useApi } from '../api/useApi';
import { mostrarToast } from '../ui/toasts';
import { autenticarComChave, criarChave, esquemaDasOpcoesDeAutenticacao, esquemaDasOpcoesDeCriacao } from '../sessao/webauthn';

export const chavesDaConta = {
  chavesDeAcesso: [raizes.chavesDeAcesso] as const,
  sessoes: [raizes.autenticacao, 'sessions'] as const,
};

const esquemaDasSessoes = z.array(
  z.object({
    id: z.string(),
    deviceId: z.string().nullish(),
    userAgent: z.string().nullish(),
    ip: z.string().nullish(),
    lastUsedAt: z.string(),
    createdAt: z.string(),
  }),
);

const esquemaDaChave = z.object({ id: z.string(), nickname: z.string(), createdAt: z.string(), lastUsedAt: z.string().nullish() });
export type ChaveDeAcesso = z.infer<typeof esquemaDaChave>;

const esquemaDasChaves = z.object({
  passkeys: z.array(esquemaDaChave),
  codigosDisponiveis: z.number().default(0),
  politica: z.object({ aviso: z.string().nullish() }).nullish(),
});

const desafioCom = <T extends z.ZodType>(opcoes: T) => z.object({ challengeId: z.string(), opcoes });
const esquemaDoTicket = z.object({ ticket: z.string().min(1) });
const esquemaDosCodigos = z.object({ codigosDeRecuperacao: z.array(z.string()) });

export const consultasDaConta = {
  chavesDeAcesso: (api: ApiClient) =>
    queryOptions({ queryKey: chavesDaConta.chavesDeAcesso, queryFn: () => api.get('/auth/passkeys', esquemaDasChaves) }),
  sessoes: (api: ApiClient) =>
    queryOptions({ queryKey: chavesDaConta.sessoes, queryFn: () => api.get('/auth/sessions', esquemaDasSessoes) }),
};

/** A passkey operation, allowed by a ticket that proves the person again. */
export type Operacao = { tipo: 'cadastrar'; apelido: string } | { tipo: 'gerar-codigos' } | { tipo: 'revogar'; id: string };

/** The ticket from the device's passkey. */
export async function ticketPorChave(api: ApiClient): Promise<string> {
  const { challengeId, opcoes } = await api.post('/auth/passkeys/confirmacao/opcoes', undefined, desafioCom(esquemaDasOpcoesDeAutenticacao));
  const resposta = await autenticarComChave(opcoes);
  return (await api.post('/auth/passkeys/confirmacao', { challengeId, resposta }, esquemaDoTicket)).ticket;
}

/** Sends an e-mailed code; its challenge is answered by `ticketPorCodigo`. */
export const pedirCodigoDeConfirmacao = async (api: ApiClient) =>
  (await api.post('/auth/passkeys/confirmacao/codigo', undefined, z.object({ challengeId: z.string() }))).challengeId;

export const ticketPorCodigo = async (api: ApiClient, challengeId: string, codigo: string) =>
  (await api.post('/auth/passkeys/confirmacao', { challengeId, codigo }, esquemaDoTicket)).ticket;

/** Runs the operation; answers the new recovery codes when it made some. */
export async function executarOperacao(api: ApiClient, op: Operacao, ticket: string): Promise<string[] | null> {
  if (op.tipo === 'cadastrar') {
    const { challengeId, opcoes } = await api.post('/auth/passkeys/registro/opcoes', { ticket }, desafioCom(esquemaDasOpcoesDeCriacao));
    const resposta = await criarChave(opcoes);
    const r = await api.post('/auth/passkeys/registro', { challengeId, resposta, apelido: op.apelido }, esquemaDosCodigos.partial());
    return r.codigosDeRecuperacao?.length ? r.codigosDeRecuperacao : null;
  }
  if (op.tipo === 'revogar') {
    await api.post(`/auth/passkeys/${encodeURIComponent(op.id)}/revogar`, { ticket }, z.unknown());
    return null;
  }
  return (await api.post('/auth/passkeys/codigos-de-recuperacao', { ticket }, esquemaDosCodigos)).codigosDeRecuperacao;
}


export function useChavesDeAcesso() {
  return useQuery(consultasDaConta.chavesDeAcesso(useApi()));
}

export function useSessoes() {
  return useQuery(consultasDaConta.sessoes(useApi()));
}

export function useRenomearChave(id: string) {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (apelido: string) => api.patch(`/auth/passkeys/${encodeURIComponent(id)}`, { apelido }, z.unknown()),
    onSuccess: () => consultas.invalidateQueries({ queryKey: chavesDaConta.chavesDeAcesso }),
    onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível renomear a chave de acesso.' }),
  });
}

export function useEncerrarSessao() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (id: string) => api.delete(`/auth/sessions/${encodeURIComponent(id)}`, z.unknown()),
    onSuccess: () => {
      mostrarToast({ tom: 'sucesso', titulo: 'Dispositivo desconectado.' });
      void consultas.invalidateQueries({ queryKey: chavesDaConta.sessoes });
    },
    onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível desconectar.' }),
  });
}

/** The password change ends every session, this one included. */
export function useTrocarSenha() {
  const api = useApi();
  return useMutation({
    mutationFn: (senhas: { currentPassword: string; newPassword: string }) => api.post('/auth/change-password', senhas, z.unknown()),
  });
}
