// Field schemas the conversation routes share.
import { z } from 'zod';

/** Required text, trimmed: "Informe {campo}." when blank, "{Campo} passa de N caracteres." when long. */
export const texto = (campo: string, maximo: number) =>
  z
    .string({ error: `Informe ${campo}.` })
    .trim()
    .min(1, { error: `Informe ${campo}.` })
    .max(maximo, { error: `${campo[0]!.toUpperCase()}${campo.slice(1)} passa de ${maximo} caracteres.` });

/** A conversation named in a body: anything but text names none, so it answers the same 404. */
export const idDaConversa = z.string().catch('');
