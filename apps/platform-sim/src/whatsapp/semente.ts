// Meta payment accounts of the demo companies: Aurora has one of every kind the screens tell apart.
export interface ContaDePagamento {
  wabaId: string;
  empresa: string;
  numeros: string[];
  modalidade: 'direta' | 'parceiro' | 'desconhecida';
  aviso: string;
  verificadoEm: string | null;
  podeVerificar: boolean;
  /** Not answered: whether a card is registered at Meta, which "verify again" then finds. */
  metodoCadastrado: boolean;
}

export const LINKS_DA_META = {
  painel: 'https://business.facebook.com/billing_hub/payment_settings',
  ajuda: 'https://www.facebook.com/business/help/488291839463771',
  tarifas: 'https://developers.facebook.com/docs/whatsapp/pricing',
};

const conta = (wabaId: string, empresa: string, numeros: string[], modalidade: ContaDePagamento['modalidade'], aviso: string, extra: Partial<ContaDePagamento> = {}): ContaDePagamento => ({
  wabaId,
  empresa,
  numeros,
  modalidade,
  aviso,
  verificadoEm: null,
  podeVerificar: modalidade === 'direta',
  metodoCadastrado: false,
  ...extra,
});

export function contasDePagamento(companyId: string): ContaDePagamento[] {
  if (companyId === 'emp-aurora-moveis') {
    return [
      conta('waba-aurora-principal', 'Aurora Móveis Planejados', ['+55 11 4002-8922'], 'direta', 'orientar', { metodoCadastrado: true }),
      conta('waba-aurora-outlet', 'Aurora Outlet', ['+55 11 4002-8933', '+55 11 4002-8944'], 'direta', 'falha', { verificadoEm: '2026-11-30T14:10:00.000Z' }),
      conta('waba-aurora-projetos', 'Aurora Projetos Corporativos', [], 'direta', 'consulta', { verificadoEm: '2026-12-01T09:00:00.000Z', podeVerificar: false }),
      conta('waba-aurora-franquias', 'Aurora Franquias', ['+55 21 3900-1200'], 'parceiro', 'parceiro'),
      conta('waba-aurora-lojas', 'Aurora Lojas', ['+55 41 3300-4500'], 'desconhecida', 'consulta'),
      conta('waba-aurora-showroom', 'Aurora Showroom', ['+55 11 4002-8955'], 'direta', 'sem-dados'),
    ];
  }
  if (companyId === 'emp-ipe-alimentos') return [conta('waba-ipe', 'Ipê Distribuidora de Alimentos', ['+55 31 3555-0100'], 'direta', 'orientar', { metodoCadastrado: true })];
  return [];
}
