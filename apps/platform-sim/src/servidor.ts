// HTTP plumbing: loopback listener, CORS for the client's origins, fault switches, routing.
import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { Autenticacao, type Prazos } from './autenticacao.js';
import { Correio } from './correio.js';
import { ErroApi } from './erros.js';
import { atinge, semFalhas, type Falhas } from './falhas.js';
import { ganchosDeTeste } from './ganchos.js';
import { ROTAS, type Contexto, type Estado, type Rota } from './rotas.js';

export interface Opcoes {
  porta: number;
  ganchosDeTeste: boolean;
  prazos: Prazos;
  /** Origins allowed to call with credentials (CORS). */
  origens: string[];
  /** Origin of the web client, for links in e-mails. */
  origemWeb: string;
  falhasIniciais: Falhas;
  destacarCodigos: boolean;
  registrar: (linha: string) => void;
  agora?: () => number;
}

export const ORIGENS_PADRAO = [
  'vorlane://app',
  'http://127.0.0.1:4173',
  'http://localhost:4173',
  'http://127.0.0.1:5173',
  'http://localhost:5173',
  // the web client's own dev server port
  'http://127.0.0.1:1420',
  'http://localhost:1420',
];

const LIMITE_DO_CORPO = 1_000_000;

export interface Requisicao {
  metodo: string;
  caminho: string;
  instante: number;
  status: number | null;
}

/** Everything that lives in memory; `reiniciar` returns it to the seed. */
export class Plataforma {
  estado!: Estado;
  correio!: Correio;
  falhas!: Falhas;
  requisicoes: Requisicao[] = [];
  readonly agora: () => number;

  constructor(readonly opcoes: Opcoes) {
    this.agora = opcoes.agora ?? Date.now;
  }

  async reiniciar(falhas: Falhas = semFalhas()): Promise<void> {
    const correio = new Correio(this.opcoes.registrar, this.opcoes.destacarCodigos, this.agora);
    const auth = await Autenticacao.criar(correio, this.agora, this.opcoes.prazos, this.opcoes.origemWeb);
    this.correio = correio;
    this.estado = { auth, revisoes: { acessoAsConversas: 1, visibilidade: 1 }, transferencias: [] };
    this.falhas = falhas;
    this.requisicoes = [];
  }
}

function casar(padrao: string, caminho: string): Record<string, string> | null {
  const a = padrao.split('/');
  const b = caminho.split('/');
  if (a.length !== b.length) return null;
  const params: Record<string, string> = {};
  for (let i = 0; i < a.length; i++) {
    if (a[i]!.startsWith(':')) {
      // A malformed escape names no resource; it must not become a 500.
      try {
        params[a[i]!.slice(1)] = decodeURIComponent(b[i]!);
      } catch {
        return null;
      }
    } else if (a[i] !== b[i]) return null;
  }
  return params;
}

async function lerCorpo(req: IncomingMessage): Promise<Record<string, unknown>> {
  const partes: Buffer[] = [];
  let tamanho = 0;
  for await (const parte of req) {
    tamanho += (parte as Buffer).length;
    if (tamanho > LIMITE_DO_CORPO) throw new ErroApi(413, 'Corpo grande demais.', 'CORPO_GRANDE_DEMAIS');
    partes.push(parte as Buffer);
  }
  if (tamanho === 0) return {};
  try {
    const valor: unknown = JSON.parse(Buffer.concat(partes).toString('utf8'));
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

function cabecalhosCors(req: IncomingMessage, res: ServerResponse, origens: Set<string>): boolean {
  const origem = req.headers.origin;
  res.setHeader('Vary', 'Origin');
  if (!origem || !origens.has(origem)) return false;
  res.setHeader('Access-Control-Allow-Origin', origem);
  res.setHeader('Access-Control-Allow-Credentials', 'true');
  return true;
}

const esperar = (ms: number) => new Promise((r) => setTimeout(r, ms));

export async function iniciar(opcoes: Opcoes) {
  const plataforma = new Plataforma(opcoes);
  await plataforma.reiniciar(opcoes.falhasIniciais);
  const origens = new Set(opcoes.origens);
  const ganchos = opcoes.ganchosDeTeste ? ganchosDeTeste(plataforma) : [];

  async function atender(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const url = new URL(req.url ?? '/', 'http://127.0.0.1');
    const caminho = url.pathname;
    const metodo = req.method ?? 'GET';
    const deTeste = caminho.startsWith('/__test/');
    const origemAceita = cabecalhosCors(req, res, origens);

    if (!deTeste) {
      const { falhas } = plataforma;
      const registro: Requisicao = { metodo, caminho, instante: plataforma.agora(), status: null };
      plataforma.requisicoes.push(registro);
      if (plataforma.requisicoes.length > 1000) plataforma.requisicoes.shift();
      res.on('finish', () => {
        registro.status = res.statusCode;
        if (metodo !== 'OPTIONS') opcoes.registrar(`${metodo} ${caminho} ${res.statusCode} ${plataforma.agora() - registro.instante}ms`);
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

    const rotas: Rota[] = deTeste ? ganchos : ROTAS;
    let params: Record<string, string> | null = null;
    let achada: Rota | undefined;
    let caminhoExiste = false;
    for (const rota of rotas) {
      const p = casar(rota[1], caminho);
      if (!p) continue;
      caminhoExiste = true;
      if (rota[0] === metodo) {
        achada = rota;
        params = p;
        break;
      }
    }
    if (!achada) {
      return caminhoExiste
        ? responder(res, 405, { message: 'Método não permitido.', statusCode: 405 })
        : responder(res, 404, { message: 'Recurso não encontrado.', codigo: 'NAO_ENCONTRADO', statusCode: 404 });
    }

    const corpo = metodo === 'GET' || metodo === 'HEAD' ? {} : await lerCorpo(req);
    const dispositivo = {
      deviceId: typeof req.headers['x-device-id'] === 'string' ? req.headers['x-device-id'].slice(0, 200) : null,
      userAgent: req.headers['user-agent'] ?? null,
      ip: req.socket.remoteAddress ?? null,
    };
    const ctx: Contexto = {
      corpo,
      params: params!,
      query: url.searchParams,
      dispositivo,
      origem: typeof req.headers.origin === 'string' && origens.has(req.headers.origin) ? req.headers.origin : null,
      quem: () => plataforma.estado.auth.autenticar(req.headers.authorization),
    };
    responder(res, 200, await achada[2](ctx, plataforma.estado));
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
    plataforma,
    porta: (servidor.address() as AddressInfo).port,
    fechar: () =>
      new Promise<void>((resolve) => {
        servidor.closeAllConnections();
        servidor.close(() => resolve());
      }),
  };
}
