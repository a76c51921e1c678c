// Customer imports: the preview of a CSV file and the simple import, over the customers' own records.
import { clientes } from '../clientes/modulo.js';
import { validar } from '../http/validar.js';
import { modulo } from '../modulo.js';
import { pessoaDe } from '../tempoReal.js';
import { Importacoes, PedidoDeImportacao, PedidoDePrevia } from './importacao.js';

// A 2 MB file grows when sent as JSON text (quotes and accents escaped).
const ARQUIVO = { limite: 3 * 1024 * 1024 };

export const importacao = modulo<Importacoes>({
  nome: 'importacao',
  criar: (mundo) => new Importacoes(mundo.de(clientes)),
  rotas: [
    ['POST', '/dados-do-cliente/clientes/importar/previa', (c, im) => im.previa(c.quem().empresa.id, validar(PedidoDePrevia, c.corpo).texto), ARQUIVO],
    ['POST', '/dados-do-cliente/clientes/importar', (c, im) => im.importar(pessoaDe(c.quem()), c.quem().empresa.id, validar(PedidoDeImportacao, c.corpo)), ARQUIVO],
  ],
});
