// The one way a customer's number is stored: "+" and the digits with the country code. Inbound messages,
// the contact form and imports all match on this form, so one person is never stored twice.

/** The stored form of a typed or imported number; null when it has no digits; 'invalido' when it cannot be a phone. */
export function normalizarTelefone(texto: string | null | undefined): string | null | 'invalido' {
  const limpo = (texto ?? '').trim();
  const digitos = limpo.replace(/\D/g, '');
  if (!digitos) return null;
  // "+": the country code is there already. Without it, a Brazilian number with or without its 55.
  const comCodigo = limpo.startsWith('+') || (digitos.startsWith('55') && digitos.length >= 12) || (digitos.length !== 10 && digitos.length !== 11) ? digitos : `55${digitos}`;
  return comCodigo.length < 8 || comCodigo.length > 15 ? 'invalido' : `+${comCodigo}`;
}

/** The digits a search compares with, whatever the stored form. */
export const digitosDoTelefone = (t: string) => t.replace(/\D/g, '');
