// The main webview's fences: downloads, and the bridge off the app origin.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer, type Server } from 'node:http';
import { Sessao, ate, esperar, arquivosChamados } from './apoio.ts';

// A page of another origin and an attachment, on loopback.
let servidor: Server;
let fora = '';
const pedidos: string[] = [];

before(async () => {
  servidor = createServer((pedido, resposta) => {
    pedidos.push(pedido.url ?? '');
    if (pedido.url === '/anexo') {
      resposta.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Disposition': 'attachment; filename="vorlane-anexo.txt"' });
      resposta.end('conteudo que nao deve ser salvo\n');
      return;
    }
    resposta.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    resposta.end('<!doctype html><title>fora</title><p>outra origem</p>');
  });
  await new Promise<void>((pronto) => servidor.listen(0, '127.0.0.1', pronto));
  fora = `http://127.0.0.1:${(servidor.address() as { port: number }).port}`;
});

after(() => servidor.close());

// Whether a 'vorlane:chamada' posted in that document gets any answer within a second.
const chamadaSemPonte = (documento: string) => `
  const doc = ${documento};
  let respondida = false;
  doc.addEventListener('vorlane:resposta', () => { respondida = true; });
  doc.dispatchEvent(new CustomEvent('vorlane:chamada',
    { detail: JSON.stringify({ id: 1, comando: 'janela|minimizar', args: {} }) }));
  setTimeout(() => pronto({ respondida, ipc: typeof ${documento}.defaultView.__VORLANE_IPC__,
    mensageiro: typeof ${documento}.defaultView.webkit?.messageHandlers?.vorlane }), 1000);`;

test('um anexo aberto na janela principal não é salvo em lugar nenhum', async () => {
  const s = await Sessao.abrir();
  try {
    await s.executar(`location.href = '${fora}/anexo'`);
    await ate(async () => pedidos.includes('/anexo'), 'pedido do anexo');
    await esperar(2000);
    assert.deepEqual(await arquivosChamados('vorlane-anexo'), []);
  } finally {
    await s.fechar();
  }
});

test('um iframe srcdoc na página do app não vê a ponte nem chega a um comando', async () => {
  const s = await Sessao.abrir();
  try {
    await s.executar(`const f = document.createElement('iframe'); f.id = 'teste'; f.srcdoc = '<p>oi</p>';
      document.body.appendChild(f);`);
    await ate(() => s.executar<boolean>(`return document.getElementById('teste').contentDocument?.readyState === 'complete'`),
      'iframe carregado');
    const r = await s.executarAssincrono(chamadaSemPonte(`document.getElementById('teste').contentDocument`));
    assert.deepEqual(r, { respondida: false, ipc: 'undefined', mensageiro: 'undefined' });
    assert.equal((await s.chamar<{ valor: boolean }>('janela|esta_maximizada')).valor, false, 'a ponte do topo segue viva');
  } finally {
    await s.fechar();
  }
});

test('uma página de outra origem no topo não vê a ponte nem chega a um comando', async () => {
  const s = await Sessao.abrir();
  try {
    await s.executar(`location.href = '${fora}/pagina'`);
    await ate(async () => (await s.executar<string>('return location.href')).startsWith(fora), 'página de fora');
    await ate(() => s.executar<boolean>('return document.readyState === "complete"'), 'carregada');
    const r = await s.executarAssincrono(chamadaSemPonte('document'));
    assert.deepEqual(r, { respondida: false, ipc: 'undefined', mensageiro: 'undefined' });
  } finally {
    await s.fechar();
  }
});
