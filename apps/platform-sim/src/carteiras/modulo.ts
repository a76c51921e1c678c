// Customer portfolios: the ones a person may add to, one portfolio, adding the selected customers and a
// new portfolio with them; a hook shows what a portfolio holds.
import type { Autenticado } from '../autenticacao/autenticacao.js';
import { clientes } from '../clientes/modulo.js';
import { crm } from '../crm/modulo.js';
import { validar } from '../http/validar.js';
import { modulo, type Contexto } from '../modulo.js';
import type { Mundo } from '../mundo.js';
import { pessoaDe } from '../tempoReal/tempoReal.js';
import { Adicao, BuscaDeCarteiras, Carteiras, NovaCarteira, type Quem } from './carteiras.js';
import { carteirasDaSemente } from './semente.js';

/** The capabilities come from the CRM's rules by role, whether or not the company uses the CRM. */
function quem(c: Contexto, mundo: Mundo): Quem {
  const a: Autenticado = c.quem();
  const capacidades = mundo.de(crm).capacidades({ id: a.conta.id, nome: a.conta.name, role: a.vinculo.role, companyId: a.empresa.id });
  return { pessoa: pessoaDe(a), companyId: a.empresa.id, capacidades };
}

export const carteiras = modulo<Carteiras>({
  nome: 'carteiras',
  criar: (mundo) => new Carteiras(carteirasDaSemente(), mundo.de(clientes), (id) => mundo.sessoes.contas.get(id)?.name ?? null),
  rotas: [
    ['GET', '/carteiras/onde-posso-adicionar', (c, k, mundo) => k.ondePossoAdicionar(quem(c, mundo), validar(BuscaDeCarteiras, Object.fromEntries(c.query)))],
    ['POST', '/carteiras', (c, k, mundo) => k.criar(quem(c, mundo), validar(NovaCarteira, c.corpo))],
    ['GET', '/carteiras/:id', (c, k, mundo) => k.um(quem(c, mundo), c.params.id!)],
    ['POST', '/carteiras/:id/clientes', (c, k, mundo) => {
      const q = quem(c, mundo);
      k.um(q, c.params.id!); // 403/404 before reading the body
      return k.adicionar(q, c.params.id!, validar(Adicao, c.corpo).customerIds);
    }],
  ],
  ganchos: [['GET', '/__test/carteiras/:id', (c, k) => k.paraTeste(c.params.id!)]],
});
