// HTTP plumbing: loopback listener, CORS for the client's origins, fault switches, routing.
import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { Autenticacao, type Prazos } from './autenticacao.js';
import { Correio } from './correio.js';
import { ErroApi } from './erros.js';
import { atinge, semFalhas, type Falhas } from './falhas.js';
import { ganchosDeTeste } from './ganchos.js';
import { Conversas } from './conversas/conversas.js';
import { conversasDaSemente, conversasDeEscala } from './conversas/semente.js';
import { Simulador } from './conversas/simulador.js';
import { Binario, EmFluxo } from './respostas.js';
import { ROTAS, type Contexto, type Estado, type Rota } from './rotas.js';
import { TempoReal } from './tempoReal.js';
import { servirOrigemWeb, type OpcoesDaOrigemWeb } from './whatsapp/passagem.js';
import { WhatsApp } from './whatsapp/whatsapp.js';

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
  /** Extra Aurora conversations for the inbox benchmark (`--conversas N`). */
  conversasExtras?: number;
  /** Interval of the stream's heartbeat comment. */
  batidaMs?: number;
  /** Every this many ms a customer writes on their own (`--simular-clientes MS`); off when absent. */
  simularClientesMs?: number;
  /** The platform web origin over HTTPS with the hand-off page (`--web-https-port`); off when absent. */
  origemHttps?: OpcoesDaOrigemWeb;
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
const BATIDA_MS = 15_000;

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
  tempoReal!: TempoReal;
  /** Test hook: how far the stand-in's clock was moved ahead. */
  deslocamentoMs = 0;
  /** Where "/passagem" is served, once the HTTPS web origin listens. */
  origemDaPassagem: string | null = null;
  readonly agora: () => number;

  constructor(readonly opcoes: Opcoes) {
    const base = opcoes.agora ?? Date.now;
    this.agora = () => base() + this.deslocamentoMs;
  }

  async reiniciar(falhas: Falhas = semFalhas()): Promise<void> {
    const correio = new Correio(this.opcoes.registrar, this.opcoes.destacarCodigos, this.agora);
    const auth = await Autenticacao.criar(correio, this.agora, this.opcoes.prazos, this.opcoes.origemWeb);
    this.correio = correio;
    this.deslocamentoMs = 0;
    this.estado?.conversas.encerrar();
    this.estado?.simulador.parar();
    this.tempoReal?.encerrar();
    const tempoReal = new TempoReal((s) => auth.sessaoAtiva(s), this.agora, this.opcoes.batidaMs ?? BATIDA_MS);
    const inicio = this.agora();
    const whatsapp = new WhatsApp(this.agora, (id) => auth.empresas.get(id), () => this.origemDaPassagem);
    const conversas = new Conversas(
      [...conversasDaSemente(inicio), ...conversasDeEscala(this.opcoes.conversasExtras ?? 0, inicio)],
      this.agora,
      (id) => auth.contas.get(id) ?? null,
      (companyId, name, data, alcance) => tempoReal.publicar(companyId, name, data, alcance),
      (companyId) => whatsapp.nuncaConectado(companyId),
    );
    const simulador = new Simulador(conversas);
    if (this.opcoes.simularClientesMs) simulador.iniciar(this.opcoes.simularClientesMs);
    this.tempoReal = tempoReal;
    this.estado = { auth, revisoes: { acessoAsConversas: 1, visibilidade: 1 }, transferencias: [], conversas, tempoReal, simulador, whatsapp };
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
async function lerFormulario(req: IncomingMessage, bytes: Buffer): Promise<Pick<Contexto, 'corpo' | 'arquivos'>> {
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
  for (const [nome, valor] of form) {
    if (typeof valor === 'string') corpo[nome] = valor;
    else arquivos.set(nome, valor);
  }
  return { corpo, arquivos };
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
        // A sign-out (or any ending of a session) closes that session's streams at once.
        plataforma.tempoReal.conferirSessoes();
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

    // Large uploads are read only for a signed-in person.
    if (achada[3]?.multipart) plataforma.estado.auth.autenticar(req.headers.authorization);
    const limite = achada[3]?.limite ?? LIMITE_DO_CORPO;
    const semCorpo = metodo === 'GET' || metodo === 'HEAD';
    const { corpo, arquivos } = semCorpo
      ? { corpo: {}, arquivos: new Map<string, File>() }
      : achada[3]?.multipart
        ? await lerFormulario(req, await lerBytes(req, limite))
        : { corpo: await lerCorpo(req, limite), arquivos: new Map<string, File>() };
    const dispositivo = {
      deviceId: typeof req.headers['x-device-id'] === 'string' ? req.headers['x-device-id'].slice(0, 200) : null,
      userAgent: req.headers['user-agent'] ?? null,
      ip: req.socket.remoteAddress ?? null,
    };
    const ctx: Contexto = {
      corpo,
      arquivos,
      params: params!,
      query: url.searchParams,
      dispositivo,
      origem: typeof req.headers.origin === 'string' && origens.has(req.headers.origin) ? req.headers.origin : null,
      quem: () => plataforma.estado.auth.autenticar(req.headers.authorization),
    };
    const resposta = await achada[2](ctx, plataforma.estado);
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
  const origemWeb = opcoes.origemHttps ? await servirOrigemWeb(plataforma, opcoes.origemHttps, opcoes.registrar) : null;
  plataforma.origemDaPassagem = origemWeb?.origem ?? null;
  return {
    plataforma,
    porta: (servidor.address() as AddressInfo).port,
    fechar: () =>
      new Promise<void>((resolve) => {
        plataforma.tempoReal.encerrar();
        plataforma.estado.conversas.encerrar();
        plataforma.estado.simulador.parar();
        servidor.closeAllConnections();
        servidor.close(() => void (origemWeb ? origemWeb.fechar().then(resolve) : resolve()));
      }),
  };
}
