// Demo records the global search looks through, per company.
export type TipoDeItem = 'cliente' | 'empresa_cliente' | 'conversa' | 'oportunidade' | 'atividade' | 'conhecimento';

export interface ItemDeBusca {
  companyId: string;
  tipo: TipoDeItem;
  id: string;
  titulo: string;
  detalhe: string | null;
  em: string | null;
  href: string;
}

const A = 'emp-aurora-moveis';
const I = 'emp-ipe-alimentos';
const app = '/onboarding/app';

export const ITENS_DE_BUSCA: ItemDeBusca[] = [
  { companyId: A, tipo: 'cliente', id: 'cli-1', titulo: 'Mariana Teixeira', detalhe: '(11) 98765-4321', em: null, href: `${app}/clientes/cli-1` },
  { companyId: A, tipo: 'cliente', id: 'cli-2', titulo: 'Rafael Conceição', detalhe: 'rafael.conceicao@exemplo.com.br', em: null, href: `${app}/clientes/cli-2` },
  { companyId: A, tipo: 'cliente', id: 'cli-3', titulo: 'Conrado Pires', detalhe: '(21) 99123-0045', em: null, href: `${app}/clientes/cli-3` },
  { companyId: A, tipo: 'empresa_cliente', id: 'org-1', titulo: 'Construtora Horizonte', detalhe: '12 contatos', em: null, href: `${app}/crm/clientes/organizacao/org-1` },
  { companyId: A, tipo: 'conversa', id: 'conv-1', titulo: 'Mariana Teixeira', detalhe: 'Orçamento da cozinha planejada', em: '2026-12-14T15:20:00.000Z', href: `${app}/inbox/conv-1` },
  { companyId: A, tipo: 'conversa', id: 'conv-2', titulo: 'Rafael Conceição', detalhe: 'Prazo de entrega do guarda-roupa', em: '2026-12-12T10:05:00.000Z', href: `${app}/inbox/conv-2` },
  { companyId: A, tipo: 'oportunidade', id: 'op-1', titulo: 'Cozinha completa — Construtora Horizonte', detalhe: 'R$ 48.900,00', em: '2026-12-10T12:00:00.000Z', href: `${app}/crm/oportunidades?abrir=op-1` },
  { companyId: A, tipo: 'atividade', id: 'atv-1', titulo: 'Ligar para confirmar medição', detalhe: 'Mariana Teixeira', em: '2026-12-16T13:00:00.000Z', href: `${app}/crm/atividades?id=atv-1` },
  { companyId: A, tipo: 'conhecimento', id: 'kb-1', titulo: 'Condições de pagamento e parcelamento', detalhe: 'Base comercial', em: null, href: `${app}/conhecimento?doc=kb-1` },
  { companyId: I, tipo: 'cliente', id: 'cli-10', titulo: 'Mercado Bom Preço', detalhe: '(31) 3555-0101', em: null, href: `${app}/clientes/cli-10` },
  { companyId: I, tipo: 'conversa', id: 'conv-10', titulo: 'Mercado Bom Preço', detalhe: 'Reposição de conservas', em: '2026-12-13T09:40:00.000Z', href: `${app}/inbox/conv-10` },
];

const normalizar = (t: string) => t.normalize('NFD').replace(/\p{Diacritic}/gu, '').toLowerCase();

/** Items of the company whose title or detail contains the text, ignoring case and accents. */
export function buscar(companyId: string, q: string): ItemDeBusca[] {
  const alvo = normalizar(q.trim());
  if (alvo.length < 2) return [];
  return ITENS_DE_BUSCA.filter(
    (i) => i.companyId === companyId && (normalizar(i.titulo).includes(alvo) || normalizar(i.detalhe ?? '').includes(alvo)),
  );
}
