// The agents' knowledge: their documents, read for real, the library collections they consult, and the
// test hooks that drive both.
import { z } from 'zod';
import { agentes } from '../agentes/modulo.js';
import { empresaDoGancho } from '../ganchos.js';
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';
import { validar } from '../http/validar.js';
import { modulo, type Contexto } from '../modulo.js';
import type { Mundo } from '../mundo.js';
import { novoId } from '../segredos.js';
import { Bases } from './bases.js';
import { Central, LIMITE_DA_CENTRAL } from './central.js';
import { Colecoes, colecoesDaSemente } from './colecoes.js';
import { Documentos, LIMITE_DO_ARQUIVO, PROCESSAMENTO_PADRAO_MS } from './documentos.js';
import { SITE_DA_SEMENTE, WebFalsa } from './sites.js';

// The file plus the multipart framing around it; a larger body is refused before it is read.
const LIMITE_DO_ENVIO = LIMITE_DO_ARQUIVO + 64 * 1024;

const PedidoDeProcessamento = z.object({ documentoId: z.string().max(200).optional() });
const DocumentosDoGancho = z.object({ empresa: empresaDoGancho, quantidade: z.number().int().min(1).max(100) });
const EscolhaDeColecoes = z.object({
  modo: z.enum(['priorizar', 'somente'], { error: 'Modo deve ser "priorizar" ou "somente".' }),
  colecaoIds: z.array(z.string().max(200)).max(500),
  revisao: z.number().int().min(0),
});
const ColecoesDoGancho = z.object({
  empresa: empresaDoGancho,
  itens: z.array(z.object({ nome: z.string().min(1).max(200), visibilidade: z.enum(['empresa', 'pessoal']).default('empresa'), dono: z.string().nullable().default(null) })).max(500),
});

const GESTAO = new Set(['owner', 'manager', 'platform_admin']);
const texto = (max: number, vazio: string) => z.string().trim().min(1, vazio).max(max, `No máximo ${max} caracteres.`);
const NovaBase = z.object({
  nome: texto(80, 'Dê um nome à base.'),
  descricao: z.string().trim().max(500, 'No máximo 500 caracteres.').nullable().default(null).transform((d) => d || null),
  escopo: z.enum(['empresa', 'pessoal']).default('pessoal'),
});
const NovaPergunta = z.object({
  pergunta: texto(500, 'Escreva a pergunta.'),
  resposta: texto(8_000, 'Escreva a resposta.'),
  variacoes: z.array(z.string().trim().max(500)).max(50).default([]).transform((v) => v.filter(Boolean)),
});
const EdicaoDaPergunta = z.object({
  pergunta: NovaPergunta.shape.pergunta.optional(),
  resposta: NovaPergunta.shape.resposta.optional(),
  variacoes: z.array(z.string().trim().max(500)).max(50).transform((v) => v.filter(Boolean)).optional(),
});
const DocumentoDaBase = z.object({ arquivoId: z.string().min(1).max(200) });
const EscopoDoEnvio = z.object({ escopo: z.enum(['empresa', 'pessoal'], { error: 'Escopo deve ser "empresa" ou "pessoal".' }) });
const endereco = z.string().trim().min(1, 'Informe o endereço.').max(2_000);
const Descoberta = z.object({ url: endereco, escopo: z.literal('secao') });
const Importacao = z.object({ url: endereco, escopo: z.enum(['pagina', 'secao']), urls: z.array(z.string().max(2_000)).max(200).optional() });
const WebDoGancho = z.object({
  paginas: z.array(z.object({ url: z.string(), titulo: z.string(), texto: z.string() })).max(1_000),
  robots: z.record(z.string(), z.array(z.string())).optional(),
});
const Teste = z.object({ pergunta: texto(1_000, 'Escreva a pergunta.'), tipo: z.literal('agente'), alvoId: z.string().max(200) });

/** The company's bases are kept by its management; anyone else is refused, whatever the path. */
function gestao(ctx: Contexto) {
  const q = ctx.quem();
  if (!GESTAO.has(q.vinculo.role)) throw new ErroApi(403, 'Só a gestão da empresa mantém a base de conhecimento.', 'SOMENTE_GESTAO');
  return [q.empresa.id, q.conta.id] as const;
}

/** The agent of the path, checked against the signed-in person's company: another company's is not found. */
function agenteDe(ctx: Contexto, mundo: Mundo): string {
  const id = ctx.params.id!;
  mundo.de(agentes).um(ctx.quem().empresa.id, id);
  return id;
}

async function arquivoDe(ctx: Contexto) {
  const arquivo = ctx.arquivos.get('file');
  return arquivo && { nome: arquivo.name, dados: Buffer.from(await arquivo.arrayBuffer()) };
}

export const conhecimento = modulo({
  nome: 'conhecimento',
  criar: (mundo) => {
    const colecoes = new Colecoes();
    const web = new WebFalsa();
    web.substituir(SITE_DA_SEMENTE);
    const bases = new Bases({
      agora: mundo.agora,
      novoId,
      agentes: (empresa) => mundo.de(agentes).listar(empresa).map((a) => String(a.name ?? a.id)),
    });
    for (const c of colecoesDaSemente()) colecoes.acrescentar(c);
    return {
      documentos: new Documentos({ agora: mundo.agora, novoId: () => novoId('doc'), processamentoMs: mundo.opcoes.processamentoMs ?? PROCESSAMENTO_PADRAO_MS }),
      colecoes,
      bases,
      central: new Central(() => novoId('arq')),
      web,
    };
  },
  rotas: [
    ['GET', '/agents/:id/documents', (ctx, c, mundo) => c.documentos.listar(agenteDe(ctx, mundo))],
    [
      'POST',
      '/agents/:id/documents',
      async (ctx, c, mundo) => c.documentos.enviar(agenteDe(ctx, mundo), await arquivoDe(ctx)),
      { multipart: true, limite: LIMITE_DO_ENVIO },
    ],
    ['DELETE', '/agents/:id/documents/:documentoId', (ctx, c, mundo) => c.documentos.remover(agenteDe(ctx, mundo), ctx.params.documentoId!)],
    ['POST', '/agents/:id/documents/:documentoId/reprocess', (ctx, c, mundo) => c.documentos.reprocessar(agenteDe(ctx, mundo), ctx.params.documentoId!)],
    [
      'GET',
      '/colecoes',
      (ctx, c) => {
        const { conta, empresa } = ctx.quem();
        if (ctx.query.get('status') !== 'ativa') throw invalido('Só as coleções ativas são listadas aqui.');
        return c.colecoes.ativas(empresa.id, conta.id, ctx.query.get('cursor'));
      },
    ],
    ['GET', '/conhecimento/bases', (ctx, c) => c.bases.listar(...gestao(ctx), ctx.query.get('termo'))],
    ['POST', '/conhecimento/bases', (ctx, c) => c.bases.criar(...gestao(ctx), validar(NovaBase, ctx.corpo))],
    ['GET', '/conhecimento/bases/:id', (ctx, c) => c.bases.detalhe(...gestao(ctx), ctx.params.id!)],
    [
      'POST',
      '/conhecimento/bases/:id/documentos',
      (ctx, c) => {
        const [empresa, pessoa] = gestao(ctx);
        const arquivo = c.central.um(empresa, pessoa, validar(DocumentoDaBase, ctx.corpo).arquivoId);
        return c.bases.acrescentarDocumento(empresa, pessoa, ctx.params.id!, arquivo);
      },
    ],
    [
      'GET',
      '/arquivos',
      (ctx, c) => {
        const { empresa, conta } = ctx.quem();
        return c.central.listar(empresa.id, conta.id, ctx.query.get('visao'), ctx.query.get('q'), ctx.query.get('cursor'));
      },
    ],
    [
      'POST',
      '/arquivos',
      async (ctx, c) => {
        const { empresa, conta } = ctx.quem();
        const { escopo } = validar(EscopoDoEnvio, ctx.corpo);
        const arquivos = await Promise.all(ctx.partes.filter(([campo]) => campo === 'files').map(async ([, f]) => ({ nome: f.name, dados: Buffer.from(await f.arrayBuffer()) })));
        if (arquivos.length === 0) throw invalido('Envie ao menos um arquivo no campo "files".');
        return c.central.enviar(empresa.id, conta.id, escopo, arquivos);
      },
      { multipart: true, limite: LIMITE_DA_CENTRAL },
    ],
    ['POST', '/conhecimento/bases/:id/sites/descobrir', (ctx, c) => c.bases.descobrir(...gestao(ctx), ctx.params.id!, c.web, validar(Descoberta, ctx.corpo).url)],
    ['POST', '/conhecimento/bases/:id/sites', (ctx, c) => c.bases.importarSite(...gestao(ctx), ctx.params.id!, c.web, validar(Importacao, ctx.corpo)), { limite: 512 * 1024 }],
    ['POST', '/conhecimento/fontes/:id/atualizar', (ctx, c) => c.bases.atualizar(...gestao(ctx), ctx.params.id!, c.web)],
    ['POST', '/conhecimento/bases/:id/perguntas', (ctx, c) => c.bases.acrescentarPergunta(...gestao(ctx), ctx.params.id!, validar(NovaPergunta, ctx.corpo)), { limite: 64 * 1024 }],
    ['PUT', '/conhecimento/fontes/:id/pergunta', (ctx, c) => c.bases.editarPergunta(...gestao(ctx), ctx.params.id!, validar(EdicaoDaPergunta, ctx.corpo)), { limite: 64 * 1024 }],
    ['POST', '/conhecimento/fontes/:id/publicar', (ctx, c) => c.bases.publicar(...gestao(ctx), ctx.params.id!)],
    ['POST', '/conhecimento/fontes/:id/retirar', (ctx, c) => c.bases.retirar(...gestao(ctx), ctx.params.id!)],
    ['POST', '/conhecimento/fontes/:id/arquivar', (ctx, c) => c.bases.arquivar(...gestao(ctx), ctx.params.id!)],
    ['GET', '/conhecimento/fontes/:id/previa', (ctx, c) => c.bases.previa(...gestao(ctx), ctx.params.id!)],
    [
      'POST',
      '/conhecimento/testar',
      (ctx, c, mundo) => {
        const [empresa] = gestao(ctx);
        const { pergunta, alvoId } = validar(Teste, ctx.corpo);
        mundo.de(agentes).um(empresa, alvoId);
        return c.bases.testar(empresa, pergunta);
      },
    ],
    ['GET', '/colecoes/consumo/agente/:id', (ctx, c, mundo) => c.colecoes.doAgente(agenteDe(ctx, mundo))],
    ['PUT', '/colecoes/consumo/agente/:id', (ctx, c, mundo) => c.colecoes.salvar(ctx.quem().empresa.id, agenteDe(ctx, mundo), validar(EscolhaDeColecoes, ctx.corpo))],
  ],
  ganchos: [
    [
      'POST',
      '/__test/sites',
      ({ corpo }, c) => {
        const { paginas, robots } = validar(WebDoGancho, corpo);
        c.web.substituir(paginas, robots);
      },
      { limite: 4 * 1024 * 1024 },
    ],
    ['POST', '/__test/colecoes/consumo/agente/:id/revisao', ({ params }, c) => ({ revisao: c.colecoes.outraPessoaSalvou(params.id!) })],
    [
      'POST',
      '/__test/colecoes',
      ({ corpo }, c) => {
        const { empresa, itens } = validar(ColecoesDoGancho, corpo);
        const ids = itens.map((item) => {
          const id = novoId('col');
          c.colecoes.acrescentar({ ...item, id, empresa, status: 'ativa' });
          return id;
        });
        return { ids };
      },
    ],
    ['POST', '/__test/documentos/processar', ({ corpo }, c) => ({ terminados: c.documentos.terminar(validar(PedidoDeProcessamento, corpo).documentoId) })],
    [
      'POST',
      '/__test/agentes/:id/documentos',
      ({ corpo, params }, c, mundo) => {
        const { empresa, quantidade } = validar(DocumentosDoGancho, corpo);
        const id = params.id!;
        if (!mundo.de(agentes).daEmpresa(empresa).some((r) => r.campos.id === id)) throw naoEncontrado('Agente não encontrado.');
        const criados = Array.from({ length: quantidade }, (_, i) =>
          c.documentos.enviar(id, { nome: `documento-${i + 1}.txt`, dados: Buffer.from(`Documento de teste número ${i + 1}.`) }),
        );
        c.documentos.terminar();
        return { ids: criados.map((d) => d.id) };
      },
    ],
  ],
});
