import * as z from 'zod/mini';
import { chamar } from './comandos';

function ipv4Privado(host: string): boolean {
  const partes = host.split('.');
  if (partes.length !== 4 || !partes.every((p) => /^\d{1,3}$/.test(p))) return false;
  const [a, b] = partes.map(Number) as [number, number];
  return (
    a === 0 ||
    a === 10 ||
    a === 127 ||
    (a === 169 && b === 254) ||
    (a === 172 && b >= 16 && b <= 31) ||
    (a === 192 && b === 168) ||
    (a === 100 && b >= 64 && b <= 127)
  );
}

// IPv4-mapped addresses come out of the URL parser in hex ("::ffff:7f00:1"):
// read them back as a dotted quad and judge them like any IPv4 address.
function ipv4Mapeado(h: string): string | null {
  const resto = h.slice('::ffff:'.length);
  if (resto.includes('.')) return resto;
  const grupos = resto.split(':');
  if (grupos.length !== 2 || !grupos.every((g) => /^[0-9a-f]{1,4}$/.test(g))) return null;
  const [alto, baixo] = grupos.map((g) => parseInt(g, 16)) as [number, number];
  return [alto >> 8, alto & 255, baixo >> 8, baixo & 255].join('.');
}

function ipv6Privado(host: string): boolean {
  if (!host.startsWith('[')) return false;
  const h = host.slice(1, -1);
  if (h.startsWith('::ffff:')) {
    const quad = ipv4Mapeado(h);
    return quad === null || ipv4Privado(quad);
  }
  return h === '::1' || h === '::' || ['fc', 'fd', 'fe80'].some((p) => h.startsWith(p));
}

/** The address the page may hand to the system opener, or null when it is dropped. */
export function enderecoParaAbrir(endereco: string): string | null {
  let url: URL;
  try {
    url = new URL(endereco);
  } catch {
    return null;
  }
  if (url.protocol === 'mailto:' || url.protocol === 'tel:') return endereco;
  if (url.protocol !== 'https:' || url.username || url.password) return null;
  const host = url.hostname.toLowerCase();
  if (
    !host ||
    host === 'localhost' ||
    ['.localhost', '.local', '.internal'].some((s) => host.endsWith(s)) ||
    ipv4Privado(host) ||
    ipv6Privado(host)
  )
    return null;
  return endereco;
}

/** Opens an address outside; dropped addresses and refusals give no feedback. */
export function abrirLink(endereco: string): void {
  const url = enderecoParaAbrir(endereco);
  if (url) chamar('abrir_link', z.unknown(), { url }).catch(() => undefined);
}
