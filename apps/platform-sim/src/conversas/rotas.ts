// Endpoints of the inbox: conversations, messages, labels, bulk deletion, the real-time stream.
import type { Contexto, Rota } from '../rotas.js';
import { EmFluxo } from '../respostas.js';
import { pessoaDe } from '../tempoReal.js';
import { LIMITE_POR_TIPO } from './midias.js';
import type { Pessoa } from './modelo.js';

/** The largest file (a 100 MB document) plus room for the other fields and the multipart framing. */
const LIMITE_DO_ENVIO = LIMITE_POR_TIPO.document + 64 * 1024;

/** The signed-in person and their current company. */
function eu(ctx: Contexto): [Pessoa, string] {
  const quem = ctx.quem();
  return [pessoaDe(quem), quem.empresa.id];
}

export const ROTAS_DE_CONVERSAS: Rota[] = [
  ['GET', '/conversations', (ctx, { conversas }) => conversas.listar(...eu(ctx))],
  [
    'GET',
    '/conversations/resumo-de-acesso',
    (ctx, { conversas }) => ({ visiveis: conversas.contarVisiveis(...eu(ctx)) }),
  ],
  ['GET', '/conversations/:id/messages', (ctx, { conversas }) => conversas.mensagens(...eu(ctx), ctx.params.id!, ctx.query)],
  ['GET', '/conversations/:id/messages/busca', (ctx, { conversas }) => conversas.buscar(...eu(ctx), ctx.params.id!, ctx.query)],
  ['POST', '/conversations/:id/read', (ctx, { conversas }) => conversas.marcarLida(...eu(ctx), ctx.params.id!)],
  ['POST', '/conversations/:id/concluir', (ctx, { conversas }) => conversas.concluir(...eu(ctx), ctx.params.id!)],
  ['POST', '/conversations/:id/reabrir', (ctx, { conversas }) => conversas.reabrir(...eu(ctx), ctx.params.id!)],
  ['POST', '/conversations/:id/assumir', (ctx, { conversas }) => conversas.assumir(...eu(ctx), ctx.params.id!)],
  ['POST', '/conversations/:id/notas', (ctx, { conversas }) => conversas.anotar(...eu(ctx), ctx.params.id!, ctx.corpo), { limite: 64 * 1024 }],

  ['GET', '/etiquetas/disponiveis', (ctx, { conversas }) => conversas.etiquetasDisponiveis(eu(ctx)[1], ctx.query.get('destino'))],
  ['POST', '/etiquetas', (ctx, { conversas }) => conversas.criarEtiqueta(eu(ctx)[1], ctx.corpo)],
  ['POST', '/etiquetas/:id/arquivar', (ctx, { conversas }) => conversas.arquivarEtiqueta(...eu(ctx), ctx.params.id!)],
  ['POST', '/etiquetas/conversas/:id', (ctx, { conversas }) => conversas.etiquetar(...eu(ctx), ctx.params.id!, ctx.corpo)],
  ['DELETE', '/etiquetas/conversas/:id/:etiquetaId', (ctx, { conversas }) => conversas.desetiquetar(...eu(ctx), ctx.params.id!, ctx.params.etiquetaId!)],

  ['POST', '/exclusoes/previa', (ctx, { conversas }) => conversas.previaDeExclusao(...eu(ctx), ctx.corpo)],
  ['POST', '/exclusoes', (ctx, { conversas }) => conversas.excluir(...eu(ctx), ctx.corpo)],

  [
    'GET',
    '/empresa/recursos',
    (ctx) => Object.entries(ctx.quem().empresa.recursos).map(([chave, ligado]) => ({ chave, ligado })),
  ],

  ['GET', '/whatsapp/media/:messageId', (ctx, { conversas }) => conversas.midia(...eu(ctx), ctx.params.messageId!)],
  [
    'POST',
    '/whatsapp/messages/media',
    (ctx, { conversas }) => conversas.enviarMidia(...eu(ctx), ctx.corpo, ctx.arquivos.get('file')),
    { multipart: true, limite: LIMITE_DO_ENVIO },
  ],

  [
    'GET',
    '/realtime/stream',
    (ctx, { tempoReal }) => {
      const quem = ctx.quem();
      return new EmFluxo((req, res) => tempoReal.abrir(quem, req, res));
    },
  ],
];
