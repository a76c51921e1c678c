// Starts the stand-in: `npm --prefix apps/platform-sim start -- [flags]` (see README.md).
import { parseArgs } from 'node:util';
import { PRAZOS_PADRAO } from './autenticacao/autenticacao.js';
import { SENHA_DEMO } from './dados.js';
import { aplicar, MudancaDeFalhas, semFalhas } from './http/falhas.js';
import { iniciar, ORIGENS_PADRAO } from './servidor.js';

function lerFlags() {
  try {
    return parseArgs({
      options: {
        port: { type: 'string', default: '8787' },
        'test-hooks': { type: 'boolean', default: false },
        'access-ttl': { type: 'string', default: String(PRAZOS_PADRAO.acessoMs / 1000) },
        // Where `./run --browser` serves the web client: every link in an "e-mail" starts here.
        'web-origin': { type: 'string', default: 'http://127.0.0.1:4173' },
        'allow-origin': { type: 'string', multiple: true, default: [] },
        latency: { type: 'string', default: '0' },
        'fail-5xx': { type: 'string' },
        drop: { type: 'string' },
        'storm-401': { type: 'string' },
        conversas: { type: 'string', default: '0' },
        perdas: { type: 'string', default: '0' },
        clientes: { type: 'string', default: '0' },
        'simular-clientes': { type: 'string', default: '0' },
        'processing-ms': { type: 'string' },
        // The platform web origin with the desktop hand-off page, over HTTPS: all three or none.
        'web-https-port': { type: 'string' },
        'tls-cert': { type: 'string' },
        'tls-key': { type: 'string' },
      },
      strict: true,
    }).values;
  } catch (erro) {
    // A negative count must be written --fail-5xx=-1, or it reads as another flag.
    console.error(`[platform-sim] ${(erro as Error).message}`);
    process.exit(2);
  }
}
const flags = lerFlags();

function inteiro(nome: string, texto: string, minimo: number): number {
  const n = Number(texto);
  if (!Number.isInteger(n) || n < minimo) {
    console.error(`[platform-sim] --${nome} precisa ser um inteiro >= ${minimo}`);
    process.exit(2);
  }
  return n;
}

const falhas = semFalhas();
aplicar(falhas, { latenciaMs: inteiro('latency', flags.latency, 0) });
for (const [flag, tipo] of [['fail-5xx', 'erro5xx'], ['drop', 'derrubar'], ['storm-401', 'tempestade401']] as const) {
  // A count of affected requests; -1 keeps the fault on until switched off through the test hooks.
  if (flags[flag] !== undefined) aplicar(falhas, MudancaDeFalhas.parse({ [tipo]: inteiro(flag, flags[flag], -1) || null }));
}

const https = [flags['web-https-port'], flags['tls-cert'], flags['tls-key']];
if (https.some((v) => v !== undefined) && !https.every((v) => v !== undefined)) {
  console.error('[platform-sim] --web-https-port, --tls-cert e --tls-key vão juntos');
  process.exit(2);
}
const origemHttps = flags['web-https-port'] ? { porta: inteiro('web-https-port', flags['web-https-port'], 0), certificado: flags['tls-cert']!, chave: flags['tls-key']! } : undefined;

const registrar = (linha: string) => console.log(`${new Date().toISOString()} ${linha}`);
const { porta } = await iniciar({
  porta: inteiro('port', flags.port, 0),
  ganchosDeTeste: flags['test-hooks'],
  prazos: { ...PRAZOS_PADRAO, acessoMs: inteiro('access-ttl', flags['access-ttl'], 1) * 1000 },
  origens: [...ORIGENS_PADRAO, ...flags['allow-origin']],
  origemWeb: flags['web-origin'].replace(/\/+$/, ''),
  falhasIniciais: falhas,
  destacarCodigos: !flags['test-hooks'],
  conversasExtras: inteiro('conversas', flags.conversas, 0),
  perdasExtras: inteiro('perdas', flags.perdas, 0),
  clientesExtras: inteiro('clientes', flags.clientes, 0),
  simularClientesMs: inteiro('simular-clientes', flags['simular-clientes'], 0),
  processamentoMs: flags['processing-ms'] === undefined ? undefined : inteiro('processing-ms', flags['processing-ms'], 0),
  origemHttps,
  registrar,
});

registrar(`[platform-sim] ouvindo em http://127.0.0.1:${porta}${flags['test-hooks'] ? ' (ganchos de teste em /__test/)' : ''}`);
registrar(`[platform-sim] conta de demonstração: ana.souza@demo.vorlane.com.br / ${SENHA_DEMO} (o código chega por "e-mail" neste log)`);
