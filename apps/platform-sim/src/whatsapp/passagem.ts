// The platform web origin over HTTPS: the hand-off page "/passagem" that the desktop client opens in its
// fenced connection window. It stands in for Meta's embedded signup with three buttons and ends at the
// loopback completion address, where the shell closes the window.
import { readFileSync } from 'node:fs';
import { createServer, type Server } from 'node:https';
import type { IncomingMessage, ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import type { Plataforma } from '../servidor.js';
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

const ESTILO = `body{font:16px/1.5 system-ui,sans-serif;margin:0;background:#f6f7f9;color:#14171f}
main{max-width:30rem;margin:3rem auto;padding:2rem;background:#fff;border-radius:12px;box-shadow:0 1px 4px #0002}
h1{font-size:1.4rem;margin-top:0}fieldset{border:1px solid #d5d9e0;border-radius:8px;margin:1rem 0}
.acoes{display:flex;gap:.5rem;flex-wrap:wrap}button{font:inherit;padding:.6rem 1rem;border-radius:8px;border:1px solid #c4c9d2;background:#fff;cursor:pointer}
button[value=concluir]{background:#1f6feb;color:#fff;border-color:#1f6feb}`;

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
<div class="acoes"><button name="resultado" value="concluir">Concluir cadastro</button>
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

export async function servirOrigemWeb(plataforma: Plataforma, opcoes: OpcoesDaOrigemWeb, registrar: (linha: string) => void) {
  const enviar = (res: ServerResponse, status: number, tipo: string, corpo: string): void =>
    void res.writeHead(status, { ...CABECALHOS, 'Content-Type': `${tipo}; charset=utf-8` }).end(corpo);

  async function atender(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const url = new URL(req.url ?? '/', 'https://127.0.0.1');
    // The query carries the one-time token: only the path is ever written down.
    res.on('finish', () => registrar(`[web] ${req.method} ${url.pathname} ${res.statusCode}`));
    const { whatsapp, auth } = plataforma.estado;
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

  const servidor: Server = createServer({ cert: readFileSync(opcoes.certificado), key: readFileSync(opcoes.chave) }, (req, res) => {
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
