// CNPJ of customer companies, numeric or alphanumeric (issued from July 2026): 12 characters of
// [0-9A-Z] and two check digits, mod 11 over each character's code minus 48.

/** Upper-cased, without ". / -" and spaces: what is checked and sent. */
export const limparCnpj = (t: string) => t.toUpperCase().replace(/[./\-\s]/g, '');

function digito(base: string): number {
  let soma = 0;
  for (let i = 0; i < base.length; i++) soma += (base.charCodeAt(base.length - 1 - i) - 48) * ((i % 8) + 2);
  const resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

/** The two check digits of a 12-character base. */
export function digitosDoCnpj(base: string): string {
  const primeiro = digito(base);
  return `${primeiro}${digito(base + primeiro)}`;
}

export function cnpjValido(t: string): boolean {
  const c = limparCnpj(t);
  return /^[0-9A-Z]{12}\d{2}$/.test(c) && !/^(\d)\1{13}$/.test(c) && digitosDoCnpj(c.slice(0, 12)) === c.slice(12);
}

/** "12.ABC.345/01DE-35"; anything that is not 14 characters is shown as it came. */
export function formatarCnpj(t: string | null | undefined): string {
  const c = limparCnpj(t ?? '');
  return c.length === 14 ? `${c.slice(0, 2)}.${c.slice(2, 5)}.${c.slice(5, 8)}/${c.slice(8, 12)}-${c.slice(12)}` : (t ?? '');
}
