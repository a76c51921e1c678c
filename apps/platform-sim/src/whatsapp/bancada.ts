// Test hooks of the HTTPS web origin, for the desktop client's connection-window tests: scripted pages
// that report what they can reach and try what the fence must stop, an attachment, and the log of what
// was asked. Paths only are logged: the hand-off token travels in the query.
import { createHash } from 'node:crypto';
import type { IncomingMessage, ServerResponse } from 'node:http';

// Tells the origin where the page is and what it reaches, then follows its script (the query's "roteiro").
const ROTEIRO = `const relatar = (extra) => fetch('/__test/relato', { method: 'POST', body: JSON.stringify(Object.assign({
  caminho: location.pathname + location.search,
  ipc: typeof window.__VORLANE_IPC__,
  webkit: typeof window.webkit,
  mensageiros: typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vorlane),
}, extra)) });
const consulta = new URLSearchParams(location.search);
const roteiro = consulta.get('roteiro');
// A pop-up needs a click: the test clicks the page, each click opens the next address.
if (roteiro === 'popup') {
  const alvos = consulta.getAll('alvo');
  let cliques = 0;
  document.addEventListener('DOMContentLoaded', () => {
    const botao = document.createElement('button');
    botao.style.cssText = 'position:fixed;inset:0;width:100%;height:100%';
    botao.onclick = () => {
      const alvo = alvos[cliques++];
      relatar({ alvo, aberta: window.open(alvo) !== null });
    };
    document.body.appendChild(botao);
  });
}
if (roteiro === 'permissao') {
  Notification.requestPermission().then((p) => relatar({ permissao: p }), (e) => relatar({ permissao: String(e) }));
}
relatar({}).then(() => {
  if (roteiro === 'anexo') location.href = '/anexo';
  if (roteiro === 'concluir') location.href = 'http://127.0.0.1/conectar-whatsapp/concluido?resultado=ok';
  if (roteiro === 'fora') {
    location.href = 'https://localhost:' + location.port + '/fora';
    setTimeout(() => relatar({ ficou: true }).then(() => { location.href = '/outra?roteiro=concluir'; }), 1500);
  }
});`;

const PAGINA = `<!doctype html><html lang="pt-BR"><meta charset="utf-8"><title>roteiro</title><body><script>${ROTEIRO}</script></body></html>`;
const POLITICA = `default-src 'none'; script-src 'sha256-${createHash('sha256').update(ROTEIRO).digest('base64')}'; connect-src 'self'`;
const LIMITE_DO_RELATO = 10_000;

export type Relato = Record<string, unknown>;

export class Bancada {
  readonly relatos: Relato[] = [];

  /** Every request but the hooks' own, by path and answer. */
  anotar(caminho: string, status: number): void {
    if (!caminho.startsWith('/__test/')) this.relatos.push({ pedido: caminho, status });
  }

  /** Answers the hooks' requests; false leaves the request to the origin's own pages. */
  async atender(req: IncomingMessage, res: ServerResponse, url: URL): Promise<boolean> {
    const responder = (status: number, cabecalhos: Record<string, string>, corpo = '') =>
      void res.writeHead(status, { 'Cache-Control': 'no-store', ...cabecalhos }).end(corpo);
    if (url.pathname === '/__test/relatos' && req.method === 'GET') responder(200, { 'Content-Type': 'application/json' }, JSON.stringify(this.relatos));
    else if (url.pathname === '/__test/relatos' && req.method === 'DELETE') {
      this.relatos.length = 0;
      responder(204, {});
    } else if (url.pathname === '/__test/relato' && req.method === 'POST') {
      let texto = '';
      for await (const parte of req) if ((texto += parte).length > LIMITE_DO_RELATO) throw new Error('relato grande demais');
      this.relatos.push(JSON.parse(texto) as Relato);
      responder(204, {});
    } else if (url.pathname === '/anexo') {
      // A download that no window may save anywhere.
      responder(200, { 'Content-Type': 'text/plain', 'Content-Disposition': 'attachment; filename="vorlane-anexo.txt"' }, 'conteúdo que não deve ser salvo\n');
    } else if (req.method === 'GET' && url.searchParams.has('roteiro')) {
      responder(200, { 'Content-Type': 'text/html; charset=utf-8', 'Content-Security-Policy': POLITICA }, PAGINA);
    } else return false;
    return true;
  }
}
