// Customer companies' writes and their buying committee, and the stand-in of the public company
// registry that "Preencher pelo CNPJ" asks (test builds point the client's registry origin here).
import { clientes } from '../clientes/modulo.js';
import { crm } from '../crm/modulo.js';
import { ErroApi, naoEncontrado } from '../http/erros.js';
import { validar } from '../http/validar.js';
import { modulo, type Contexto } from '../modulo.js';
import type { Mundo } from '../mundo.js';
import { pessoaDe } from '../tempoReal/tempoReal.js';
import { cnpjValido, EdicaoDaEmpresa, EmpresasClientes, NovaEmpresa, Vinculo, type Acesso } from './empresas.js';
import { consultarRegistro } from './registro.js';

/** What the person may do in the CRM, checked here on every write whatever the screen showed. */
function acesso(c: Contexto, mundo: Mundo): Acesso {
  const autenticado = c.quem();
  const { conta, vinculo, empresa } = autenticado;
  const { enabled, capacidades } = mundo.de(crm).workspace({ id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa.id });
  return {
    companyId: empresa.id,
    contaId: conta.id,
    exigir: (capacidade) => {
      if (!enabled || capacidades.escopo === 'nenhum' || !capacidades.pode[capacidade]) throw new ErroApi(403, 'Você não tem permissão para isso no CRM.', 'SEM_PERMISSAO');
    },
    alcancar: (customerId) => void mundo.de(clientes).um(pessoaDe(autenticado), empresa.id, customerId),
  };
}

/** Every CRM screen of the others follows a company change. */
function avisar<T>(c: Contexto, mundo: Mundo, resultado: T): T {
  const quem = c.quem();
  void mundo.tempoReal.publicar(quem.empresa.id, 'crm.updated', {}, (p) => p.id !== quem.conta.id);
  return resultado;
}

export const empresasClientes = modulo<EmpresasClientes>({
  nome: 'empresasClientes',
  criar: (mundo) => new EmpresasClientes(mundo.de(clientes).organizacoes, mundo.agora),
  rotas: [
    ['POST', '/crm/organizations', (c, e, mundo) => avisar(c, mundo, e.criar(acesso(c, mundo), validar(NovaEmpresa, c.corpo)))],
    ['PATCH', '/crm/organizations/:id', (c, e, mundo) => avisar(c, mundo, e.editar(acesso(c, mundo), c.params.id!, validar(EdicaoDaEmpresa, c.corpo)))],
    ['DELETE', '/crm/organizations/:id', (c, e, mundo) => avisar(c, mundo, e.arquivar(acesso(c, mundo), c.params.id!))],
    ['PUT', '/crm/organizations/:id/contacts', (c, e, mundo) => avisar(c, mundo, e.vincular(acesso(c, mundo), c.params.id!, validar(Vinculo, c.corpo)))],
    ['DELETE', '/crm/organizations/:id/contacts/:customerId', (c, e, mundo) => avisar(c, mundo, e.desvincular(acesso(c, mundo), c.params.id!, c.params.customerId!))],
    // Public, as the registry is: no session, only the 14 characters.
    ['GET', '/api/cnpj/v1/:cnpj', (c) => {
      const cnpj = c.params.cnpj!.toUpperCase();
      if (!cnpjValido(cnpj)) throw new ErroApi(400, 'CNPJ inválido.', 'CNPJ_INVALIDO');
      const achada = consultarRegistro(cnpj);
      if (!achada) throw naoEncontrado('CNPJ não encontrado.');
      return achada;
    }],
  ],
});
