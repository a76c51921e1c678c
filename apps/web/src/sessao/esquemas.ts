import { z } from 'zod';
import { PAPEIS } from '../lib/papeis';

export const esquemaDeUsuario = z.object({
  id: z.string(),
  companyId: z.string(),
  name: z.string(),
  email: z.string(),
  role: z.enum(PAPEIS),
  avatarUrl: z.string().nullish(),
  createdAt: z.string(),
});
export type Usuario = z.infer<typeof esquemaDeUsuario>;

export const esquemaDeTokens = z.object({
  accessToken: z.string().min(1),
  refreshToken: z.string().min(1),
  expiresAt: z.string(),
  user: esquemaDeUsuario,
});
export type TokensDeSessao = z.infer<typeof esquemaDeTokens>;

/** A refresh may leave the refresh token as it was. */
export const esquemaDoRefresh = esquemaDeTokens.extend({ refreshToken: z.string().min(1).nullish() });

export const esquemaDaChecagem = z.object({
  // The role is checked by the restore, so an unknown role ends the session instead of failing.
  user: esquemaDeUsuario.extend({ role: z.string(), accountStatus: z.string().optional() }),
  access: z.object({
    accountStatus: z.string(),
    allowed: z.boolean().optional(),
    mode: z.enum(['full', 'limited', 'blocked']).optional(),
  }),
});

const textoOuNulo = z.string().nullable().default(null);

export const esquemaDaEmpresa = z.object({
  id: z.string(),
  name: z.string(),
  segment: textoOuNulo,
  cnpj: textoOuNulo,
  razaoSocial: textoOuNulo,
  inscricaoEstadual: textoOuNulo,
  isentoIE: z.boolean().default(false),
  logoUrl: z.string().nullable().default(null),
  createdAt: z.string(),
  cadastralLockedAt: z.string().nullable().default(null),
  modulosOcultos: z.array(z.string()).default([]),
});
export type Empresa = z.infer<typeof esquemaDaEmpresa>;

const desafio = z.object({
  challengeId: z.string(),
  next: z.enum(['otp', 'activation']),
  message: z.string().optional(),
  otpSentTo: z.string().nullish(),
  expiresInMinutes: z.number(),
});

export const esquemaDoLogin = z.discriminatedUnion('status', [
  esquemaDeTokens.extend({ status: z.literal('AUTHENTICATED'), factor: z.literal(1) }),
  desafio.extend({ status: z.literal('OTP_REQUIRED'), factor: z.literal(2) }),
  desafio.extend({ status: z.literal('ACTIVATION_REQUIRED'), factor: z.literal(2) }),
]);
export type RespostaDoLogin = z.infer<typeof esquemaDoLogin>;
export type Desafio = z.infer<typeof desafio>;

export const esquemaDoReenvio = z.object({ challengeId: z.string(), expiresInMinutes: z.number() });
