// The writes on customer companies: create, edit, archive, and the buying committee's links. The
// companies themselves are the customers' module's, which every read of them goes through.
import { z } from 'zod';
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';
import type { Contato, Organizacao } from '../clientes/organizacoes.js';

const UFS = [
  'AC', 'AL', 'AP', 'AM', 'BA', 'CE', 'DF', 'ES', 'GO', 'MA', 'MT', 'MS', 'MG', 'PA', 'PB', 'PR', 'PE', 'PI', 'RJ', 'RN', 'RS', 'RO', 'RR', 'SC', 'SP', 'SE', 'TO',
] as const;
const PORTES = ['MEI', 'Micro', 'Pequena', 'Média', 'Grande'] as const;
export const PAPEIS = ['decision_maker', 'influencer', 'end_user', 'finance', 'technical', 'other'] as const;

function digito(base: string): number {
  let soma = 0;
  for (let i = 0; i < base.length; i++) soma += (base.charCodeAt(base.length - 1 - i) - 48) * ((i % 8) + 2);
  const resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

/** 12 of [0-9A-Z] and two check digits (mod 11 over code − 48), as the registry issues them from July 2026. */
export function cnpjValido(c: string): boolean {
  if (!/^[0-9A-Z]{12}\d{2}$/.test(c) || /^(\d)\1{13}$/.test(c)) return false;
  const primeiro = digito(c.slice(0, 12));
  return `${primeiro}${digito(c.slice(0, 12) + primeiro)}` === c.slice(12);
}

const opcional = (max: number) => z.string().trim().max(max).nullish().transform((v) => v || null);
const data = z.string().regex(/^\d{4}-\d{2}-\d{2}$/, 'Data inválida.').nullish().transform((v) => v || null);
const cnpj = z
  .string()
  .nullish()
  .transform((v) => (v ?? '').toUpperCase().replace(/[./\-\s]/g, '') || null)
  .refine((v) => v === null || cnpjValido(v), 'CNPJ inválido.');

const campos = {
  legalName: z.string().trim().min(1, 'Informe a razão social.').max(200),
  tradeName: opcional(200),
  cnpj,
  domain: opcional(200),
  website: z.union([z.url({ protocol: /^https?$/, error: 'Site inválido.' }), z.literal('')]).nullish().transform((v) => v || null),
  sector: opcional(120),
  size: z.enum(PORTES).nullish().transform((v) => v ?? null),
  city: opcional(120),
  state: z.enum(UFS, 'Estado inválido.').nullish().transform((v) => v ?? null),
  notes: z.string().max(4000).nullish().transform((v) => v?.trim() || null),
  contractStart: data,
  contractEnd: data,
  renewalDate: data,
};
export const NovaEmpresa = z.object(campos).strict();
export const EdicaoDaEmpresa = z.object(campos).partial().strict();
export const Vinculo = z
  .object({
    customerId: z.string().min(1, 'Escolha a pessoa.').max(80),
    jobTitle: opcional(120),
    department: opcional(120),
    buyingRole: z.enum(PAPEIS).default('other'),
    influence: z.number().int().min(1).max(5).default(3),
    isDecisionMaker: z.boolean().default(false),
  })
  .strict();

export interface Acesso {
  companyId: string;
  contaId: string;
  /** Throws 403 unless the person holds the capability in the CRM. */
  exigir(capacidade: 'customer.create' | 'customer.edit' | 'customer.delete'): void;
  /** Throws unless the person can reach the customer. */
  alcancar(customerId: string): void;
}

export class EmpresasClientes {
  private proxima = 1;

  constructor(
    private readonly organizacoes: Organizacao[],
    private readonly agora: () => number,
  ) {}

  private da(a: Acesso, id: string): Organizacao {
    const o = this.organizacoes.find((x) => x.id === id && x.companyId === a.companyId);
    if (!o) throw naoEncontrado('Empresa cliente não encontrada.');
    return o;
  }

  /** One CNPJ names one company of the tenant, archived or not. */
  private semRepetir(a: Acesso, cnpj: string | null | undefined, exceto: string | null) {
    if (cnpj && this.organizacoes.some((o) => o.companyId === a.companyId && o.cnpj === cnpj && o.id !== exceto)) {
      throw new ErroApi(409, 'Já existe uma empresa cliente com este CNPJ.', 'CNPJ_REPETIDO');
    }
  }

  criar(a: Acesso, campos: z.infer<typeof NovaEmpresa>): { id: string } {
    a.exigir('customer.create');
    this.semRepetir(a, campos.cnpj, null);
    const o: Organizacao = { id: `org-n${this.proxima++}`, companyId: a.companyId, ...campos, ownerUserId: a.contaId, archivedAt: null, contatos: [] };
    this.organizacoes.push(o);
    return { id: o.id };
  }

  editar(a: Acesso, id: string, campos: z.infer<typeof EdicaoDaEmpresa>): { id: string } {
    a.exigir('customer.edit');
    const o = this.da(a, id);
    this.semRepetir(a, campos.cnpj, o.id);
    Object.assign(o, Object.fromEntries(Object.entries(campos).filter(([, v]) => v !== undefined)));
    return { id: o.id };
  }

  /** Archiving keeps the company, its people and its deals; it only leaves the lists. */
  arquivar(a: Acesso, id: string): void {
    a.exigir('customer.delete');
    const o = this.da(a, id);
    o.archivedAt ??= this.agora();
  }

  /**
   * Creates or updates the person's link. A person belongs to one company (the CRM update names one),
   * so a link here ends a link elsewhere. The role `decision_maker` is a decision maker whatever the tick.
   */
  vincular(a: Acesso, id: string, v: z.infer<typeof Vinculo>): Contato {
    a.exigir('customer.edit');
    const o = this.da(a, id);
    if (o.archivedAt !== null) throw invalido('Empresa cliente arquivada: não recebe novas pessoas.');
    try {
      a.alcancar(v.customerId);
    } catch {
      throw invalido('Escolha a pessoa.');
    }
    const contato: Contato = { ...v, isDecisionMaker: v.isDecisionMaker || v.buyingRole === 'decision_maker' };
    for (const outra of this.organizacoes) {
      if (outra.companyId === a.companyId && outra !== o) outra.contatos = outra.contatos.filter((c) => c.customerId !== v.customerId);
    }
    const i = o.contatos.findIndex((c) => c.customerId === v.customerId);
    if (i >= 0) o.contatos[i] = contato;
    else o.contatos.push(contato);
    return contato;
  }

  desvincular(a: Acesso, id: string, customerId: string): void {
    a.exigir('customer.edit');
    const o = this.da(a, id);
    if (!o.contatos.some((c) => c.customerId === customerId)) throw naoEncontrado('Esta pessoa não está vinculada a esta empresa cliente.');
    o.contatos = o.contatos.filter((c) => c.customerId !== customerId);
  }
}
