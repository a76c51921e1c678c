// The platform web origin over HTTPS: the hand-off page "/passagem" that the desktop client opens in its
// fenced connection window. It stands in for Meta's embedded signup with three buttons and ends at the
// loopback completion address, where the shell closes the window.
import { constants } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { createServer, type Server } from 'node:https';
import type { IncomingMessage, ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import type { Mundo } from '../mundo.js';
import { whatsapp as moduloDoWhatsApp } from './modulo.js';
import { Bancada } from './bancada.js';
import type { Modo } from './whatsapp.js';

export const ENDERECO_DE_CONCLUSAO = 'http://127.0.0.1/conectar-whatsapp/concluido';

export interface OpcoesDaOrigemWeb {
  porta: number;
  certificado: string;
  chave: string;
}

const CABECALHOS = {
  'Cache-Control': 'no-store',
  'Referrer-Policy': 'no-referrer',
  'X-Content-Type-Options': 'nosniff',
  'Content-Security-Policy': "default-src 'none'; style-src 'self'; form-action 'self' http://127.0.0.1; frame-ancestors 'none'; base-uri 'none'",
};

// The product's palette, light and dark, so the window reads as part of the client.
const ESTILO = `:root{color-scheme:light dark;--fundo:#f4f7f6;--superficie:#fff;--borda:#d5dfdb;--texto:#14201c;--texto-2:#4a5a55;--acento:#0b7a68;--sobre-acento:#fff;--perigo:#c4322b}
@media (prefers-color-scheme:dark){:root{--fundo:#0d1513;--superficie:#141f1c;--borda:#2a3b36;--texto:#e6efec;--texto-2:#aebdb8;--acento:#2bbfa4;--sobre-acento:#04201b;--perigo:#f0716a}}
body{font:15px/1.5 system-ui,sans-serif;margin:0;background:var(--fundo);color:var(--texto)}
main{max-width:28rem;margin:2rem auto;padding:1.75rem;background:var(--superficie);border:1px solid var(--borda);border-radius:12px}
h1{font-size:1.35rem;margin:0 0 .5rem}p{color:var(--texto-2);margin:0 0 1rem}
fieldset{border:1px solid var(--borda);border-radius:8px;margin:0 0 1.25rem;padding:.75rem 1rem}legend{font-weight:600;padding:0 .25rem}
label{display:flex;gap:.5rem;align-items:center;padding:.25rem 0}
.acoes{display:flex;gap:.5rem;flex-wrap:wrap}
button{font:inherit;padding:.55rem 1rem;border-radius:8px;border:1px solid var(--borda);background:var(--superficie);color:var(--texto);cursor:pointer}
button[value=concluir]{background:var(--acento);border-color:var(--acento);color:var(--sobre-acento);font-weight:600}
button[value=erro]{color:var(--perigo)}:focus-visible{outline:2px solid var(--acento);outline-offset:2px}`;

const escapar = (t: string) => t.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

function pagina(titulo: string, corpo: string): string {
  return `<!doctype html><html lang="pt-BR"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>${escapar(titulo)} · Vorlane</title><link rel="stylesheet" href="/passagem.css"></head><body><main>${corpo}</main></body></html>`;
}

function paginaDeCadastro(etapa: string, empresa: string): string {
  return pagina(
    'Conectar WhatsApp Business',
    `<h1>Conectar WhatsApp Business</h1><p>Cadastro simulado da Meta para <strong>${escapar(empresa)}</strong>.</p>
<form method="post" action="/passagem/concluir"><input type="hidden" name="etapa" value="${escapar(etapa)}">
<fieldset><legend>Qual número deseja conectar</legend>
<label><input type="radio" name="mode" value="COEXISTENCE" checked> Número do aplicativo WhatsApp Business</label><br>
<label><input type="radio" name="mode" value="CLOUD_API"> Número novo</label></fieldset>
<div class="acoes"><button name="resultado" value="concluir" autofocus>Concluir cadastro</button>
<button name="resultado" value="cancelar">Cancelar</button><button name="resultado" value="erro">Simular erro da Meta</button></div></form>`,
  );
}

const recusa = pagina('Endereço inválido', '<h1>Endereço inválido</h1><p>Este endereço de conexão já foi usado ou expirou. Volte ao aplicativo e comece de novo.</p>');

async function lerFormulario(req: IncomingMessage): Promise<URLSearchParams> {
  let texto = '';
  for await (const parte of req) {
    texto += (parte as Buffer).toString('utf8');
    if (texto.length > 10_000) throw new Error('corpo grande demais');
  }
  return new URLSearchParams(texto);
}

export async function servirOrigemWeb(mundo: () => Mundo, ganchosDeTeste: boolean, opcoes: OpcoesDaOrigemWeb, registrar: (linha: string) => void) {
  const bancada = ganchosDeTeste ? new Bancada() : null;
  const enviar = (res: ServerResponse, status: number, tipo: string, corpo: string): void =>
    void res.writeHead(status, { ...CABECALHOS, 'Content-Type': `${tipo}; charset=utf-8` }).end(corpo);

  async function atender(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const url = new URL(req.url ?? '/', 'https://127.0.0.1');
    // The query carries the one-time token: only the path is ever written down.
    res.on('finish', () => {
      registrar(`[web] ${req.method} ${url.pathname} ${res.statusCode}`);
      bancada?.anotar(url.pathname, res.statusCode);
    });
    if (await bancada?.atender(req, res, url)) return;
    const whatsapp = mundo().de(moduloDoWhatsApp);
    const auth = mundo().sessoes;
    if (req.method === 'GET' && url.pathname === '/passagem.css') return enviar(res, 200, 'text/css', ESTILO);
    if (req.method === 'GET' && url.pathname === '/passagem') {
      const passagem = url.searchParams.get('destino') === 'conectar-whatsapp' ? whatsapp.usarPassagem(url.searchParams.get('token') ?? '') : null;
      if (!passagem) return enviar(res, 410, 'text/html', recusa);
      const empresa = auth.empresas.get(passagem.companyId)?.name ?? '';
      return enviar(res, 200, 'text/html', paginaDeCadastro(whatsapp.abrirEtapa(passagem), empresa));
    }
    if (req.method === 'POST' && url.pathname === '/passagem/concluir') {
      const form = await lerFormulario(req);
      const passagem = whatsapp.usarEtapa(form.get('etapa') ?? '');
      if (!passagem) return enviar(res, 410, 'text/html', recusa);
      const mode: Modo = form.get('mode') === 'CLOUD_API' ? 'CLOUD_API' : 'COEXISTENCE';
      const resultado = form.get('resultado');
      const ids = { wabaId: `waba-${passagem.companyId}`, phoneNumberId: `pn-${passagem.companyId}` };
      if (resultado === 'concluir') whatsapp.aplicarCodigo(passagem.companyId, 'passagem', mode, ids);
      else if (resultado === 'erro') whatsapp.aplicarCodigo(passagem.companyId, 'falha-passagem', mode, ids);
      res.writeHead(303, { ...CABECALHOS, Location: ENDERECO_DE_CONCLUSAO }).end();
      return;
    }
    enviar(res, 404, 'text/html', pagina('Não encontrado', '<h1>Página não encontrada</h1>'));
  }

  // No TLS session resumption: a resumed session skips the certificate check, so a client that trusts
  // this origin per connection (the desktop test build's connection window) would see a page load
  // and then have the page's own requests refused.
  const tls = { cert: readFileSync(opcoes.certificado), key: readFileSync(opcoes.chave), secureOptions: constants.SSL_OP_NO_TICKET };
  const servidor: Server = createServer(tls, (req, res) => {
    atender(req, res).catch(() => {
      if (!res.headersSent) res.writeHead(400, CABECALHOS).end();
    });
  });
  await new Promise<void>((resolve, reject) => {
    servidor.once('error', reject);
    servidor.listen(opcoes.porta, '127.0.0.1', resolve);
  });
  return {
    origem: `https://127.0.0.1:${(servidor.address() as AddressInfo).port}`,
    fechar: () => new Promise<void>((resolve) => {
      servidor.closeAllConnections();
      servidor.close(() => resolve());
    }),
  };
}
