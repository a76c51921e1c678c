// Password rules and the strength meter of the recovery screen.

export const ROTULOS_DA_FORCA = ['Muito fraca', 'Fraca', 'Razoável', 'Forte', 'Muito forte'] as const;

/** 0 for empty; a point each for ≥ 8, ≥ 12, two classes, three classes (lower, upper, digit, other). */
export function forcaDaSenha(senha: string): number {
  if (!senha) return 0;
  const classes = [/[a-z]/, /[A-Z]/, /\d/, /[^a-zA-Z\d]/].filter((r) => r.test(senha)).length;
  return Math.min(4, [senha.length >= 8, senha.length >= 12, classes >= 2, classes >= 3].filter(Boolean).length);
}

/** The recovery and password-change rules, as checklist lines. */
export function regrasDaSenha(senha: string): { texto: string; ok: boolean }[] {
  return [
    { texto: 'Pelo menos 8 caracteres', ok: senha.length >= 8 },
    { texto: 'Uma letra', ok: /\p{L}/u.test(senha) },
    { texto: 'Um número', ok: /\d/.test(senha) },
  ];
}

export const senhaValida = (senha: string) => regrasDaSenha(senha).every((r) => r.ok);
