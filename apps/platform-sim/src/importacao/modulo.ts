// Customers tagged in bulk; customer imports (the preview of a CSV file, the simple import and the advanced
// import's jobs, over the customers' own records) and deals from CSV rows, over the CRM's.
import { z } from 'zod';
import { etiquetarEmMassa, PedidoDeEtiquetasEmMassa } from '../clientes/emMassa.js';
import { clientes } from '../clientes/modulo.js';
import { conversas } from '../conversas/modulo.js';
import { crm } from '../crm/modulo.js';
import { Binario } from '../http/respostas.js';
import { validar } from '../http/validar.js';
import { modulo } from '../modulo.js';
import { pessoaDe } from '../tempoReal/tempoReal.js';
import { Importacoes, PedidoDeImportacao, PedidoDePrevia } from './importacao.js';
import { importarOportunidades, PedidoDeOportunidades } from './oportunidades.js';
import { PedidoDePreviaDeTelefones, PedidoDeTrabalho, Trabalhos } from './trabalhos.js';

// A 2 MB file grows when sent as JSON text (quotes and accents escaped).
const ARQUIVO = { limite: 3 * 1024 * 1024 };

const TRABALHOS = '/dados-do-cliente/clientes/importacoes';

export const importacao = modulo({
  nome: 'importacao',
  criar: (mundo) => {
    const simples = new Importacoes(mundo.de(clientes));
    const { conversas: c } = mundo.de(conversas);
    const trabalhos = new Trabalhos(simples, {
      agora: mundo.agora,
      telefoneMascarado: (pessoa, companyId) => c.telefoneMascarado(pessoa, companyId),
      ehDaEmpresa: (companyId, contaId) => mundo.sessoes.contas.get(contaId)?.vinculos.some((v) => v.companyId === companyId) ?? false,
      etiquetasDeClientes: (companyId) => c.etiquetasDisponiveis(companyId, 'cliente').filter((e) => e.aplicacao !== 'conversas'),
    });
    return { simples, trabalhos };
  },
  encerrar: ({ trabalhos }) => trabalhos.encerrar(),
  rotas: [
    ['POST', '/dados-do-cliente/clientes/importar/previa', (c, { simples }) => simples.previa(c.quem().empresa.id, validar(PedidoDePrevia, c.corpo).texto), ARQUIVO],
    ['POST', '/dados-do-cliente/clientes/importar', (c, { simples }) => simples.importar(pessoaDe(c.quem()), c.quem().empresa.id, validar(PedidoDeImportacao, c.corpo)), ARQUIVO],
    ['POST', `${TRABALHOS}/previa-de-telefones`, (c, { trabalhos }) => trabalhos.previaDeTelefones(validar(PedidoDePreviaDeTelefones, c.corpo)), ARQUIVO],
    ['POST', TRABALHOS, (c, { trabalhos }) => trabalhos.preparar(pessoaDe(c.quem()), c.quem().empresa.id, validar(PedidoDeTrabalho, c.corpo)), ARQUIVO],
    ['GET', TRABALHOS, (c, { trabalhos }) => trabalhos.recentes(pessoaDe(c.quem()), c.quem().empresa.id)],
    ['GET', `${TRABALHOS}/:id`, (c, { trabalhos }) => trabalhos.um(pessoaDe(c.quem()), c.quem().empresa.id, c.params.id!)],
    ['POST', `${TRABALHOS}/:id/iniciar`, (c, { trabalhos }) => trabalhos.iniciar(pessoaDe(c.quem()), c.quem().empresa.id, c.params.id!)],
    ['POST', `${TRABALHOS}/:id/cancelar`, (c, { trabalhos }) => trabalhos.cancelar(pessoaDe(c.quem()), c.quem().empresa.id, c.params.id!)],
    ['POST', `${TRABALHOS}/:id/reprocessar`, (c, { trabalhos }) => trabalhos.reprocessar(pessoaDe(c.quem()), c.quem().empresa.id, c.params.id!)],
    ['DELETE', `${TRABALHOS}/:id`, (c, { trabalhos }) => trabalhos.descartar(pessoaDe(c.quem()), c.quem().empresa.id, c.params.id!)],
    ['GET', `${TRABALHOS}/:id/relatorio.csv`, (c, { trabalhos }) =>
      new Binario('text/csv; charset=utf-8', trabalhos.relatorio(pessoaDe(c.quem()), c.quem().empresa.id, c.params.id!), 'relatorio-da-importacao.csv', true)],
    ['POST', '/etiquetas/massa', (c, _im, mundo) => etiquetarEmMassa(mundo.de(clientes), pessoaDe(c.quem()), c.quem().empresa.id, validar(PedidoDeEtiquetasEmMassa, c.corpo))],
    ['POST', '/crm/opportunities/importar', (c, _im, mundo) => {
      const { conta, vinculo, empresa } = c.quem();
      const quem = { id: conta.id, nome: conta.name, role: vinculo.role, companyId: empresa.id };
      return importarOportunidades(mundo.de(crm), mundo.de(clientes), quem, pessoaDe(c.quem()), validar(PedidoDeOportunidades, c.corpo));
    }, ARQUIVO],
  ],
  ganchos: [
    ['POST', '/__test/importacoes/ritmo', (c, { trabalhos }) => void trabalhos.definirRitmo(validar(z.object({ automatico: z.boolean() }), c.corpo).automatico)],
    ['POST', '/__test/importacoes/:id/passo', (c, { trabalhos }) => trabalhos.passo(c.params.id!)],
    ['GET', '/__test/importacoes/:id', (c, { trabalhos }) => trabalhos.paraTeste(c.params.id!)],
  ],
});
