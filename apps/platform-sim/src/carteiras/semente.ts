// The demo's portfolios: Ana's own shared with Carla for editing, Carla's, Bruno's small pilot that is
// nearly full, an archived one and one in Ipê.
import { AURORA, IPE } from '../crm/semente.js';
import type { Carteira } from './carteiras.js';

export const carteirasDaSemente = (): Carteira[] => [
  { id: 'cart-estrategicos', companyId: AURORA, nome: 'Clientes estratégicos', donoId: 'usr-ana-souza', clienteIds: ['cli-vip'], limite: null, ativa: true, editores: ['usr-carla-mendes'] },
  { id: 'cart-carla-vendas', companyId: AURORA, nome: 'Vendas da Carla', donoId: 'usr-carla-mendes', clienteIds: [], limite: null, ativa: true, editores: [] },
  { id: 'cart-piloto', companyId: AURORA, nome: 'Piloto de reativação', donoId: 'usr-bruno-carvalho', clienteIds: ['cli-sem-nome', 'cli-eua'], limite: 3, ativa: true, editores: [] },
  { id: 'cart-campanha-2025', companyId: AURORA, nome: 'Campanha 2025', donoId: 'usr-ana-souza', clienteIds: [], limite: null, ativa: false, editores: [] },
  { id: 'cart-atacado-sul', companyId: IPE, nome: 'Atacado Sul', donoId: 'usr-igor-almeida', clienteIds: [], limite: null, ativa: true, editores: [] },
];
