// Every feature of the stand-in, in order: the state of each is made after the ones above it. Adding a
// feature is a folder with its module and one line here.
import { agentes } from './agentes/modulo.js';
import { autenticacao } from './autenticacao/modulo.js';
import { avisos } from './avisos/modulo.js';
import { carteiras } from './carteiras/modulo.js';
import { clientes } from './clientes/modulo.js';
import { conhecimento } from './conhecimento/modulo.js';
import { conversas } from './conversas/modulo.js';
import { crm } from './crm/modulo.js';
import { empresasClientes } from './empresasClientes/modulo.js';
import { espaco } from './espaco/modulo.js';
import { fluxos } from './fluxos/modulo.js';
import { importacao } from './importacao/modulo.js';
import type { QualquerModulo } from './modulo.js';
import { numerosDosAgentes } from './numerosDosAgentes/modulo.js';
import { perdas } from './perdas/modulo.js';
import { playground } from './playground/modulo.js';
import { relacionamento } from './relacionamento/modulo.js';
import { tempoReal } from './tempoReal/modulo.js';
import { whatsapp } from './whatsapp/modulo.js';

export const MODULOS: readonly QualquerModulo[] = [autenticacao, espaco, tempoReal, whatsapp, conversas, avisos, clientes, crm, empresasClientes, perdas, agentes, fluxos, conhecimento, relacionamento, playground, importacao, numerosDosAgentes, carteiras];
