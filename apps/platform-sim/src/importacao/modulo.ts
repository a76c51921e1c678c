// Customers tagged in bulk; customer imports (the preview of a CSV file and the simple import, over the customers' own records) and
// deals from CSV rows, over the CRM's.
import { etiquetarEmMassa, PedidoDeEtiquetasEmMassa } from '../clientes/emMassa.js';
import { clientes } from '../clientes/modulo.js';
import { crm } from '../crm/modulo.js';
import { validar } from '../http/validar.js';
import { modulo } from '../modulo.js';
import { pessoaDe } from '../tempoReal/tempoReal.js';
import { Importacoes, PedidoDeImportacao, PedidoDePrevia } from './importacao.js';
import { importarOportunidades, PedidoDeOportunidades } from './oportunidades.js';

// A 2 MB file grows when sent as JSON text (quotes and accents escaped).
const ARQUIVO = { limite: 3 * 1024 * 1024 };

export const importacao = modulo<Importacoes>({
  nome: 'importacao',
  criar: (mundo) => new Importacoes(mundo.de(clientes)),
  rotas: [
    ['POST', '/dados-do-cliente/clientes/importar/previa', (c, im) => im.previa(c.quem().empresa.id, validar(PedidoDePrevia, c.corpo).texto), ARQUIVO],
    ['POST', '/dados-do-cliente/clientes/importar', (c, im) => im.importar(pessoaDe(c.quem()), c.quem().empresa.id, validar(PedidoDeImportacao, c.corpo)), ARQUIVO],
    ['POST', '/etiquetas/massa', (c, _im, mundo) => etiquetarEmMassa(mundo.de(clientes), pessoaDe(c.quem()), c.quem().empresa.id, validar(PedidoDeEtiquetasEmMassa, c.corpo))],
    ['POST', '/crm/opportunities/importar', (c, _im, mundo) => {
      const { conta, vinculo, empresa } = c.quem();
      const quem = { id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa.id };
      return importarOportunidades(mundo.de(crm), mundo.de(clientes), quem, pessoaDe(c.quem()), validar(PedidoDeOportunidades, c.corpo));
    }, ARQUIVO],
  ],
});
