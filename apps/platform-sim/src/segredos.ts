// Random secrets and how the stand-in keeps them: only their SHA-256 is stored.
import { createHash, randomBytes, timingSafeEqual } from 'node:crypto';

export const hash = (texto: string) => createHash('sha256').update(texto).digest('hex');
export const token = (prefixo: string) => `${prefixo}_${randomBytes(32).toString('base64url')}`;
export const novoId = (prefixo: string) => `${prefixo}-${randomBytes(9).toString('base64url')}`;

export function mesmoHash(a: string, b: string): boolean {
  const x = Buffer.from(a, 'hex');
  const y = Buffer.from(b, 'hex');
  return x.length === y.length && timingSafeEqual(x, y);
}
