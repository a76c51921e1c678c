// Customer numbers on screen and in the phone input. What is sent is always "+", the dialling code and
// the digits, the one form the platform matches people on.
import { BRASIL, PAISES, paisDoNumero, type Pais } from './paises';

export const digitosDe = (t: string | null | undefined) => (t ?? '').replace(/\D/g, '');

/** The local part of a Brazilian number, or null when the number is not one. */
function localBrasileiro(numero: string): string | null {
  const d = digitosDe(numero);
  if (d.startsWith('55') && (d.length === 12 || d.length === 13)) return d.slice(2);
  if (!numero.trim().startsWith('+') && (d.length === 10 || d.length === 11)) return d;
  return null;
}

const comDdd = (local: string) => `(${local.slice(0, 2)}) ${local.slice(2, local.length - 4)}-${local.slice(-4)}`;

/** How a stored number is shown in lists and panels; a masked one is shown unchanged. */
export function telefoneNaTela(numero: string | null | undefined, mascarado = false): string {
  if (!numero?.trim()) return 'Sem telefone';
  if (mascarado) return numero;
  const local = localBrasileiro(numero);
  return local ? comDdd(local) : `+${digitosDe(numero)}`;
}

/** The full number, for where it is printed whole. */
export function formaInternacional(numero: string | null | undefined): string {
  if (!numero?.trim()) return '';
  const local = localBrasileiro(numero);
  return local ? `+55 ${local.slice(0, 2)} ${local.slice(2, local.length - 4)}-${local.slice(-4)}` : `+${digitosDe(numero)}`;
}

/** How many digits the box takes under a country. */
export const maximoDeDigitos = (pais: Pais) => (pais === BRASIL ? 11 : Math.max(1, 15 - pais.codigo.length));

/** The box's text while typing: Brazilian numbers drawn with the area code, the rest bare. */
export function desenharDigitacao(pais: Pais, digitos: string): string {
  if (pais !== BRASIL || !digitos) return digitos;
  if (digitos.length <= 2) return `(${digitos}`;
  const [ddd, local] = [digitos.slice(0, 2), digitos.slice(2)];
  if (local.length <= 4) return `(${ddd}) ${local}`;
  const corte = local.length === 9 ? 5 : 4;
  return `(${ddd}) ${local.slice(0, corte)}-${local.slice(corte)}`;
}

/** What typing leaves in the box: digits only, cut to the country's length. */
export const digitar = (pais: Pais, texto: string) => digitosDe(texto).slice(0, maximoDeDigitos(pais));

export interface NumeroAberto {
  pais: Pais;
  digitos: string;
}

/**
 * A stored number as the input opens it, never cut: "+" takes the longest dialling code that matches;
 * without it, Brazil for 10–11 digits or 12–13 starting 55; anything else keeps its digits whole.
 */
export function abrirNumero(numero: string | null | undefined): NumeroAberto {
  const texto = (numero ?? '').trim();
  const d = digitosDe(texto);
  if (!d) return { pais: BRASIL, digitos: '' };
  if (!texto.startsWith('+')) {
    if (d.length === 10 || d.length === 11) return { pais: BRASIL, digitos: d };
    if (d.startsWith('55') && (d.length === 12 || d.length === 13)) return { pais: BRASIL, digitos: d.slice(2) };
    return { pais: BRASIL, digitos: d };
  }
  const pais = paisDoNumero(d);
  return pais ? { pais, digitos: d.slice(pais.codigo.length) } : { pais: BRASIL, digitos: d };
}

/** What is sent: "+" + code + digits, or empty. */
export const numeroParaEnviar = ({ pais, digitos }: NumeroAberto) => (digitos ? `+${pais.codigo}${digitos}` : '');

export const paisPorSigla = (sigla: string) => PAISES.find((p) => p.sigla === sigla) ?? BRASIL;
