// Customer companies: the CRM's registry of the companies the customers belong to, with their buying
// committee. org-1 is the company the CRM's deals already name.
import { AURORA } from '../conversas/semente.js';

export interface Contato {
  customerId: string;
  jobTitle: string | null;
  department: string | null;
  buyingRole: 'decision_maker' | 'influencer' | 'end_user' | 'finance' | 'technical' | 'other';
  influence: number;
  isDecisionMaker: boolean;
}

export interface Organizacao {
  id: string;
  companyId: string;
  legalName: string;
  tradeName: string | null;
  cnpj: string | null;
  domain: string | null;
  website: string | null;
  sector: string | null;
  size: 'MEI' | 'Micro' | 'Pequena' | 'Média' | 'Grande' | null;
  city: string | null;
  state: string | null;
  notes: string | null;
  contractStart: string | null;
  contractEnd: string | null;
  renewalDate: string | null;
  ownerUserId: string | null;
  archivedAt: number | null;
  contatos: Contato[];
}

export const organizacoesDaSemente = (): Organizacao[] => [
  {
    id: 'org-1', companyId: AURORA, legalName: 'Horizonte Construções e Incorporações Ltda.', tradeName: 'Construtora Horizonte', cnpj: '11222333000181',
    domain: 'horizonte.com.br', website: 'https://horizonte.com.br', sector: 'Construção civil', size: 'Média', city: 'São Paulo', state: 'SP',
    notes: 'Compra por obra; o jurídico revisa todo contrato.', contractStart: '2026-07-01', contractEnd: '2027-06-30', renewalDate: '2027-06-30', ownerUserId: 'usr-bruno-carvalho', archivedAt: null,
    contatos: [
      { customerId: 'cli-conv-7', jobTitle: 'Diretor de obras', department: 'Engenharia', buyingRole: 'decision_maker', influence: 5, isDecisionMaker: true },
      { customerId: 'cli-vip', jobTitle: 'Assessora jurídica', department: 'Jurídico', buyingRole: 'influencer', influence: 3, isDecisionMaker: false },
    ],
  },
  {
    // An alphanumeric CNPJ, as issued from July 2026.
    id: 'org-2', companyId: AURORA, legalName: 'Ateliê Norte Design de Interiores Ltda.', tradeName: null, cnpj: '12ABC34501DE35',
    domain: null, website: null, sector: null, size: null, city: 'Campinas', state: 'SP', notes: null, contractStart: null, contractEnd: null, renewalDate: null, ownerUserId: null, archivedAt: null,
    // The role says decision maker while the flag was never set: the record still shows her as one.
    contatos: [{ customerId: 'cli-portugal', jobTitle: 'Sócia', department: null, buyingRole: 'decision_maker', influence: 4, isDecisionMaker: false }],
  },
];
