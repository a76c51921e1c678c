import * as z from 'zod/mini';
import { PAPEIS } from '../lib/papeis';

const textoPreenchido = z.string().check(z.minLength(1));

export const esquemaDeUsuario = z.object({
  id: z.string(),
  companyId: z.string(),
  name: z.string(),
  email: z.string(),
  role: z.enum(PAPEIS),
  avatarUrl: z.nullish(z.string()),
  createdAt: z.string(),
});
export type Usuario = z.output<typeof esquemaDeUsuario>;

export const esquemaDeTokens = z.object({
  accessToken: textoPreenchido,
  refreshToken: textoPreenchido,
  expiresAt: z.string(),
  user: esquemaDeUsuario,
});
export type TokensDeSessao = z.output<typeof esquemaDeTokens>;

/** A refresh may leave the refresh token as it was. */
export const esquemaDoRefresh = z.extend(esquemaDeTokens, { refreshToken: z.nullish(textoPreenchido) });

export const esquemaDaChecagem = z.object({
  // The role is checked by the restore, so an unknown role ends the session instead of failing.
  user: z.extend(esquemaDeUsuario, { role: z.string(), accountStatus: z.optional(z.string()) }),
  access: z.object({
    accountStatus: z.string(),
    allowed: z.optional(z.boolean()),
    mode: z.optional(z.enum(['full', 'limited', 'blocked'])),
  }),
});

const textoOuNulo = z._default(z.nullable(z.string()), null);

export const esquemaDaEmpresa = z.object({
  id: z.string(),
  name: z.string(),
  segment: textoOuNulo,
  cnpj: textoOuNulo,
  razaoSocial: textoOuNulo,
  inscricaoEstadual: textoOuNulo,
  isentoIE: z._default(z.boolean(), false),
  logoUrl: textoOuNulo,
  createdAt: z.string(),
  cadastralLockedAt: textoOuNulo,
  modulosOcultos: z._default(z.array(z.string()), []),
});
export type Empresa = z.output<typeof esquemaDaEmpresa>;

const desafio = z.object({
  challengeId: z.string(),
  next: z.enum(['otp', 'activation']),
  message: z.optional(z.string()),
  otpSentTo: z.nullish(z.string()),
  expiresInMinutes: z.number(),
});

export const esquemaDoLogin = z.discriminatedUnion('status', [
  z.extend(esquemaDeTokens, { status: z.literal('AUTHENTICATED'), factor: z.literal(1) }),
  z.extend(desafio, { status: z.literal('OTP_REQUIRED'), factor: z.literal(2) }),
  z.extend(desafio, { status: z.literal('ACTIVATION_REQUIRED'), factor: z.literal(2) }),
]);
export type RespostaDoLogin = z.output<typeof esquemaDoLogin>;
export type Desafio = z.output<typeof desafio>;

export const esquemaDoReenvio = z.object({ challengeId: z.string(), expiresInMinutes: z.number() });
