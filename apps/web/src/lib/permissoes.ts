import * as z from 'zod/mini';

// Company-role attendance permissions, in the order the screens list them.
export const PERMISSOES = [
  ['receive_conversations', 'Receber conversas'],
  ['transfer_conversations', 'Pode transferir'],
  ['transfer_to_sectors', 'Transferir para setor'],
  ['transfer_to_attendants', 'Transferir para atendente'],
  ['transfer_to_management', 'Transferir para gestão'],
  ['transfer_to_queue', 'Transferir para fila'],
  ['transfer_to_busy', 'Transferir para atendente ocupado'],
  ['cancel_transfer', 'Cancelar/reverter transferência'],
  ['view_attendants', 'Visualizar atendentes'],
  ['view_sectors', 'Visualizar setores'],
  ['view_channels', 'Visualizar canais'],
  ['receive_auto_distribution', 'Receber distribuição automática'],
] as const;

export type ChaveDePermissao = (typeof PERMISSOES)[number][0];
export type MapaDePermissoes = Record<ChaveDePermissao, boolean>;

/** Every key present, true only when the server sent exactly true; unknown keys dropped. */
export function normalizarPermissoes(bruto: unknown): MapaDePermissoes {
  const fonte = bruto !== null && typeof bruto === 'object' ? (bruto as Record<string, unknown>) : {};
  return Object.fromEntries(PERMISSOES.map(([chave]) => [chave, fonte[chave] === true])) as MapaDePermissoes;
}

// Absent maps read as all false.
const mapa = z.pipe(z.optional(z.unknown()), z.transform(normalizarPermissoes));

export const esquemaDePermissoes = z.object({
  userId: z.string(),
  companyId: z.string(),
  role: z.string(),
  managerial: z.boolean(),
  sectorId: z._default(z.nullable(z.string()), null),
  permissions: mapa,
  channelIds: z._default(z.array(z.string()), []),
});
export type RegistroDePermissoes = z.output<typeof esquemaDePermissoes>;

export const esquemaDePermissoesDaPessoa = z.extend(esquemaDePermissoes, {
  roles: z._default(
    z.array(
      z.object({
        id: z.string(),
        name: z.string(),
        color: z._default(z.string(), '#95a5a6'),
        grants: z._default(z.boolean(), false),
      }),
    ),
    [],
  ),
  fromRoles: z.pipe(z.optional(z.unknown()), z.transform((v) => (v == null ? null : normalizarPermissoes(v)))),
  overrides: mapa,
  totalChannels: z._default(z.int().check(z.nonnegative()), 0),
});

/** `undefined` while the record is unknown (loading or failed). */
export function temPermissao(
  registro: RegistroDePermissoes | null | undefined,
  chave: ChaveDePermissao,
): boolean | undefined {
  if (!registro) return undefined;
  return registro.managerial || registro.permissions[chave];
}
