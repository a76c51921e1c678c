// The loopback listener: CORS for the client's origins, fault switches, body reading, routing, answers.
// It knows no feature: routes come in as a table, the signed-in person through `quem`.
import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { ErroApi } from './erros.js';
import { atinge, type Falhas } from './falhas.js';
import { Binario, EmFluxo } from './respostas.js';
import { achar, type Contexto, type Rota } from './rota.js';

export interface Requisicao {
  metodo: string;
  caminho: string;
  instante: number;
  status: number | null;
}

export type Tratador<Quem> = (ctx: Contexto<Quem>) => unknown;

/** What the stand-in resets: the fault switches, the request log, the clock. */
export interface Controle {
  falhas: Falhas;
  requisicoes: Requisicao[];
  agora(): number;
}

export interface OpcoesDoOuvinte<Quem> {
  porta: number;
  origens: ReadonlySet<string>;
  registrar: (linha: string) => void;
  controle(): Controle;
  rotas(): readonly Rota<Tratador<Quem>>[];
  /** Routes under "/__test/"; empty without test hooks. */
  ganchos(): readonly Rota<Tratador<Quem>>[];
  /** The person the Authorization header names; throws the 401 answer. */
  quem(autorizacao: string | undefined): Quem;
  /** After every answer outside the test hooks. */
  depoisDaResposta(): void;
}

const LIMITE_DO_CORPO = 1_000_000;

const grandeDemais = () => new ErroApi(413, 'Corpo grande demais.', 'CORPO_GRANDE_DEMAIS');

async function lerBytes(req: IncomingMessage, limite: number): Promise<Buffer> {
  if (Number(req.headers['content-length'] ?? 0) > limite) throw grandeDemais();
  const partes: Buffer[] = [];
  let tamanho = 0;
  for await (const parte of req) {
    tamanho += (parte as Buffer).length;
    if (tamanho > limite) throw grandeDemais();
    partes.push(parte as Buffer);
  }
  return Buffer.concat(partes);
}

/** Text fields into `corpo`, files apart; parsed by the platform's own form-data reader. */
async function lerFormulario(req: IncomingMessage, bytes: Buffer): Promise<Pick<Contexto, 'corpo' | 'arquivos' | 'partes'>> {
  const tipo = req.headers['content-type'] ?? '';
  if (!/^multipart\/form-data;/i.test(tipo)) throw new ErroApi(415, 'Envie o arquivo como multipart/form-data.', 'TIPO_NAO_SUPORTADO');
  let form: FormData;
  try {
    form = await new Response(bytes, { headers: { 'Content-Type': tipo } }).formData();
  } catch {
    throw new ErroApi(400, 'Formulário multipart inválido.', 'MULTIPART_INVALIDO');
  }
  const corpo: Record<string, unknown> = {};
  const arquivos = new Map<string, File>();
  const partes: [string, File][] = [];
  for (const [nome, valor] of form) {
    if (typeof valor === 'string') corpo[nome] = valor;
    else {
      arquivos.set(nome, valor);
      partes.push([nome, valor]);
    }
  }
  return { corpo, arquivos, partes };
}

async function lerCorpo(req: IncomingMessage, limite: number): Promise<Record<string, unknown>> {
  const bytes = await lerBytes(req, limite);
  if (bytes.length === 0) return {};
  try {
    const valor: unknown = JSON.parse(bytes.toString('utf8'));
    if (valor && typeof valor === 'object' && !Array.isArray(valor)) return valor as Record<string, unknown>;
  } catch {
    // falls through to the same answer as a non-object body
  }
  throw new ErroApi(400, 'Corpo JSON inválido.', 'JSON_INVALIDO');
}

function responder(res: ServerResponse, status: number, corpo?: unknown): void {
  if (corpo === undefined) {
    res.writeHead(status === 200 ? 204 : status).end();
    return;
  }
  const texto = JSON.stringify(corpo);
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Cache-Control': 'no-store' }).end(texto);
}

function responderBinario(res: ServerResponse, { tipo, dados, nome, anexo }: Binario): void {
  const cabecalhos: Record<string, string | number> = {
    'Content-Type': tipo,
    'Content-Length': dados.length,
    'Cache-Control': 'private, no-store',
    'X-Content-Type-Options': 'nosniff',
    // Uploaded bytes opened directly must never run as a page of this origin.
    'Content-Security-Policy': "sandbox; default-src 'none'",
  };
  const disposicao = anexo ? 'attachment' : 'inline';
  // RFC 8187 leaves no room for the quote and brackets that encodeURIComponent keeps.
  const codificado = nome && encodeURIComponent(nome).replace(/['()*]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);
  cabecalhos['Content-Disposition'] = codificado ? `${disposicao}; filename*=UTF-8''${codificado}` : disposicao;
  res.writeHead(200, cabecalhos).end(dados);
}

function cabecalhosCors(req: IncomingMessage, res: ServerResponse, origens: ReadonlySet<string>): boolean {
  const origem = req.headers.origin;
  res.setHeader('Vary', 'Origin');
  if (!origem || !origens.has(origem)) return false;
  res.setHeader('Access-Control-Allow-Origin', origem);
  res.setHeader('Access-Control-Allow-Credentials', 'true');
  return true;
}

const esperar = (ms: number) => new Promise((r) => setTimeout(r, ms));

export async function ouvir<Quem>(opcoes: OpcoesDoOuvinte<Quem>) {
  const { origens } = opcoes;

  async function atender(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const url = new URL(req.url ?? '/', 'http://127.0.0.1');
    const caminho = url.pathname;
    const metodo = req.method ?? 'GET';
    const deTeste = caminho.startsWith('/__test/');
    const origemAceita = cabecalhosCors(req, res, origens);

    if (!deTeste) {
      const { falhas, requisicoes, agora } = opcoes.controle();
      const registro: Requisicao = { metodo, caminho, instante: agora(), status: null };
      requisicoes.push(registro);
      if (requisicoes.length > 1000) requisicoes.shift();
      res.on('finish', () => {
        registro.status = res.statusCode;
        // A sign-out (or any ending of a session) closes that session's streams at once.
        opcoes.depoisDaResposta();
        if (metodo !== 'OPTIONS') opcoes.registrar(`${metodo} ${caminho} ${res.statusCode} ${agora() - registro.instante}ms`);
      });
      if (falhas.latenciaMs > 0) await esperar(falhas.latenciaMs);
      if (atinge(falhas, 'derrubar', caminho)) {
        req.socket.destroy();
        return;
      }
      if (metodo !== 'OPTIONS' && atinge(falhas, 'erro5xx', caminho)) {
        return responder(res, 503, { message: 'Serviço temporariamente indisponível.', statusCode: 503 });
      }
      if (metodo !== 'OPTIONS' && req.headers.authorization && atinge(falhas, 'tempestade401', caminho)) {
        return responder(res, 401, { message: 'Token de acesso expirado.', codigo: 'TOKEN_EXPIRADO', statusCode: 401 });
      }
    }

    if (metodo === 'OPTIONS') {
      if (!origemAceita) return responder(res, 403, { message: 'Origem não permitida.', statusCode: 403 });
      res.setHeader('Access-Control-Allow-Methods', 'GET, POST, PUT, PATCH, DELETE, OPTIONS');
      res.setHeader('Access-Control-Allow-Headers', 'Authorization, Content-Type, x-device-id');
      res.setHeader('Access-Control-Max-Age', '600');
      return responder(res, 204);
    }

    const achado = achar(deTeste ? opcoes.ganchos() : opcoes.rotas(), metodo, caminho);
    if (achado === 'metodo') return responder(res, 405, { message: 'Método não permitido.', statusCode: 405 });
    if (!achado) return responder(res, 404, { message: 'Recurso não encontrado.', codigo: 'NAO_ENCONTRADO', statusCode: 404 });
    const { rota: achada, params } = achado;

    // Large uploads are read only for a signed-in person.
    if (achada[3]?.multipart) opcoes.quem(req.headers.authorization);
    const limite = achada[3]?.limite ?? LIMITE_DO_CORPO;
    const semCorpo = metodo === 'GET' || metodo === 'HEAD';
    const { corpo, arquivos, partes } = semCorpo
      ? { corpo: {}, arquivos: new Map<string, File>(), partes: [] }
      : achada[3]?.multipart
        ? await lerFormulario(req, await lerBytes(req, limite))
        : { corpo: await lerCorpo(req, limite), arquivos: new Map<string, File>(), partes: [] };
    const dispositivo = {
      deviceId: typeof req.headers['x-device-id'] === 'string' ? req.headers['x-device-id'].slice(0, 200) : null,
      userAgent: req.headers['user-agent'] ?? null,
      ip: req.socket.remoteAddress ?? null,
    };
    const ctx: Contexto<Quem> = {
      corpo,
      arquivos,
      partes,
      params,
      query: url.searchParams,
      dispositivo,
      origem: typeof req.headers.origin === 'string' && origens.has(req.headers.origin) ? req.headers.origin : null,
      quem: () => opcoes.quem(req.headers.authorization),
    };
    const resposta = await achada[2](ctx);
    if (resposta instanceof EmFluxo) return resposta.abrir(req, res);
    if (resposta instanceof Binario) return responderBinario(res, resposta);
    responder(res, 200, resposta);
  }

  const servidor = createServer((req, res) => {
    atender(req, res).catch((erro: unknown) => {
      if (erro instanceof ErroApi) return responder(res, erro.status, erro.corpo());
      opcoes.registrar(`[erro] ${req.method} ${req.url}: ${erro instanceof Error ? erro.stack : String(erro)}`);
      responder(res, 500, { message: 'Erro interno do servidor.', statusCode: 500 });
    });
  });

  await new Promise<void>((resolve, reject) => {
    servidor.once('error', reject);
    servidor.listen(opcoes.porta, '127.0.0.1', resolve);
  });
  return {
    porta: (servidor.address() as AddressInfo).port,
    fechar: () =>
      new Promise<void>((resolve) => {
        servidor.closeAllConnections();
        servidor.close(() => resolve());
      }),
  };
}
