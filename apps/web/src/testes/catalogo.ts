import type { EntradasDoCatalogo } from '../workspace/catalogo';

/** A manager of a company on the newer chat and CRM, with nothing unread and nothing hidden. */
export const entradasDoCatalogo = (extra: Partial<EntradasDoCatalogo> = {}): EntradasDoCatalogo => ({
  role: 'manager',
  mencoesNaoLidas: 0,
  conversasNaoLidas: 0,
  zumraDisponivel: false,
  chatNovo: true,
  crmNovo: true,
  crmDaEquipe: true,
  buscadorAtivo: false,
  modulosOcultos: [],
  ...extra,
});
