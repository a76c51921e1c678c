// The company form's rules: the CNPJ mask as typed, the checks, the body sent, and what the registry fills.
import { cnpjValido, formatarCnpj, limparCnpj } from './cnpj';
import type { CamposDaEmpresa, Registrada } from './api';

export const ESTADOS: readonly (readonly [string, string])[] = [
  ['AC', 'Acre'], ['AL', 'Alagoas'], ['AP', 'Amapá'], ['AM', 'Amazonas'], ['BA', 'Bahia'], ['CE', 'Ceará'], ['DF', 'Distrito Federal'],
  ['ES', 'Espírito Santo'], ['GO', 'Goiás'], ['MA', 'Maranhão'], ['MT', 'Mato Grosso'], ['MS', 'Mato Grosso do Sul'], ['MG', 'Minas Gerais'],
  ['PA', 'Pará'], ['PB', 'Paraíba'], ['PR', 'Paraná'], ['PE', 'Pernambuco'], ['PI', 'Piauí'], ['RJ', 'Rio de Janeiro'], ['RN', 'Rio Grande do Norte'],
  ['RS', 'Rio Grande do Sul'], ['RO', 'Rondônia'], ['RR', 'Roraima'], ['SC', 'Santa Catarina'], ['SP', 'São Paulo'], ['SE', 'Sergipe'], ['TO', 'Tocantins'],
];
export const PORTES = ['MEI', 'Micro', 'Pequena', 'Média', 'Grande'] as const;

/** What the inputs hold: text everywhere, "" for empty. */
export type Rascunho = Record<keyof CamposDaEmpresa, string>;

export const rascunhoVazio = (): Rascunho => ({
  legalName: '', tradeName: '', cnpj: '', domain: '', website: '', sector: '', size: '', city: '', state: '', notes: '', contractStart: '', contractEnd: '', renewalDate: '',
});

/** A stored company as the form shows it; a date-time keeps only its day. */
export function rascunhoDe(e: Partial<Record<keyof CamposDaEmpresa, string | null>>): Rascunho {
  const r = rascunhoVazio();
  for (const k of Object.keys(r) as (keyof Rascunho)[]) r[k] = e[k] ?? '';
  for (const k of ['contractStart', 'contractEnd', 'renewalDate'] as const) r[k] = r[k].slice(0, 10);
  r.cnpj = formatarCnpj(r.cnpj);
  return r;
}

/** "12.ABC.345/01DE-35" as it is typed: letters upper-cased, marks put back, 14 characters at most. */
export function mascararCnpj(t: string): string {
  const c = limparCnpj(t).replace(/[^0-9A-Z]/g, '').slice(0, 14);
  const partes = [c.slice(0, 2), c.slice(2, 5), c.slice(5, 8), c.slice(8, 12), c.slice(12)];
  return ['', '.', '.', '/', '-'].reduce((s, marca, i) => (partes[i] ? s + (i ? marca : '') + partes[i] : s), '');
}

/** The text under the CNPJ field, or null while it is blank or valid. */
export const erroDoCnpj = (t: string) => (t.trim() && !cnpjValido(t) ? 'CNPJ inválido.' : null);

/** The body of a create: trimmed, empty as null, the CNPJ as its 14 characters. */
export function corpoDe(r: Rascunho): CamposDaEmpresa {
  const corpo = Object.fromEntries(Object.entries(r).map(([k, v]) => [k, v.trim() || null])) as unknown as CamposDaEmpresa;
  return { ...corpo, legalName: r.legalName.trim(), cnpj: corpo.cnpj ? limparCnpj(corpo.cnpj) : null };
}

/** An edit sends only what changed, so a colleague's change to another field stays. */
export function mudancas(antes: Rascunho, depois: Rascunho): Partial<CamposDaEmpresa> {
  const a = corpoDe(antes);
  const d = corpoDe(depois);
  return Object.fromEntries(Object.entries(d).filter(([k, v]) => a[k as keyof CamposDaEmpresa] !== v));
}

/** The registry fills only what is still blank; a state it names outside the list is left out. */
export function preencher(r: Rascunho, achada: Registrada): Rascunho {
  const estado = ESTADOS.some(([uf]) => uf === achada.state) ? achada.state : null;
  const se = (atual: string, novo: string | null) => (atual.trim() ? atual : (novo ?? atual));
  return { ...r, legalName: se(r.legalName, achada.legalName), tradeName: se(r.tradeName, achada.tradeName), city: se(r.city, achada.city), state: se(r.state, estado) };
}
