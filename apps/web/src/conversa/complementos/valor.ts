// Money as Brazilians type it: "1.250,00", "1250,5", "R$ 89" or "1250.50".

/** Cents of a typed amount in reais; null when it is not a positive amount with up to two decimals. */
export function centavosDeReais(digitado: string): number | null {
  let t = digitado.replace(/^\s*R\$\s*/i, '').trim();
  if (t.includes(',')) t = t.replace(/\.(?=\d{3}(\D|$))/g, '').replace(',', '.');
  else if (/^\d{1,3}(\.\d{3})+$/.test(t)) t = t.replace(/\./g, '');
  const m = /^(\d{1,10})(?:\.(\d{1,2}))?$/.exec(t);
  if (!m) return null;
  const centavos = Number(m[1]) * 100 + Number((m[2] ?? '').padEnd(2, '0'));
  return centavos > 0 ? centavos : null;
}

const reais = new Intl.NumberFormat('pt-BR', { style: 'currency', currency: 'BRL' });
export const formatarReais = (centavos: number) => reais.format(centavos / 100);
