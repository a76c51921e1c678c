// Test-only endpoints under "/__test/", served only with --test-hooks.
import { ganchosDeAvisos } from './avisos/ganchos.js';
import { ganchosDoWhatsApp } from './whatsapp/ganchos.js';
import { novaConversa } from './conversas/semente.js';
import { ErroApi, invalido, naoEncontrado } from './erros.js';
import { aplicar, semFalhas } from './falhas.js';
import type { Rota } from './rotas.js';
import type { Plataforma } from './servidor.js';

/** The raw text of an injected event, in byte pieces when asked to split inside a character. */
function pecasDoEvento(corpo: Record<string, unknown>): Buffer[] {
  if (typeof corpo.bruto === 'string') {
    const bytes = Buffer.from(corpo.bruto, 'utf8');
    const corte = corpo.dividirNoByte;
    if (corte === undefined) return [bytes];
    if (typeof corte !== 'number' || !Number.isInteger(corte) || corte <= 0 || corte >= bytes.length) {
      throw invalido('dividirNoByte deve cair dentro do texto.');
    }
    return [bytes.subarray(0, corte), bytes.subarray(corte)];
  }
  throw invalido('Informe "name" e "data", ou "bruto".');
}

const para = (query: URLSearchParams) => {
  const valor = query.get('para');
  if (!valor) throw invalido('Informe ?para=<e-mail>.');
  return valor;
};

export function ganchosDeTeste(plataforma: Plataforma): Rota[] {
  return [
    ['POST', '/__test/reiniciar', async () => void (await plataforma.reiniciar())],

    ['GET', '/__test/emails', ({ query }) => plataforma.correio.doDestinatario(para(query))],
    [
      'GET',
      '/__test/emails/ultimo',
      ({ query }) => {
        const email = plataforma.correio.doDestinatario(para(query)).at(-1);
        if (!email) throw new ErroApi(404, 'Nenhum e-mail para este endereço.', 'NAO_ENCONTRADO');
        return email;
      },
    ],

    ['GET', '/__test/falhas', () => plataforma.falhas],
    [
      'POST',
      '/__test/falhas',
      ({ corpo }) => {
        try {
          aplicar(plataforma.falhas, corpo);
        } catch (erro) {
          throw invalido((erro as Error).message);
        }
        return plataforma.falhas;
      },
    ],
    ['DELETE', '/__test/falhas', () => void (plataforma.falhas = semFalhas())],

    [
      'POST',
      '/__test/politicas/:tipo/revisao',
      ({ params, corpo }) => {
        const { revisoes, conversas } = plataforma.estado;
        if (params.tipo !== 'acesso-as-conversas' && params.tipo !== 'visibilidade') throw invalido('Use acesso-as-conversas ou visibilidade.');
        // The body may carry the change itself: { empresa?, especialistaVeSetor?, especialistaVeFila?, telefoneMascaradoPara? }.
        const { empresa, ...mudanca } = corpo;
        conversas.mudarPoliticas(typeof empresa === 'string' ? empresa : 'emp-aurora-moveis', mudanca);
        if (params.tipo === 'acesso-as-conversas') revisoes.acessoAsConversas += 1;
        else revisoes.visibilidade += 1;
        return revisoes;
      },
    ],
    [
      'POST',
      '/__test/propriedade/transferencia',
      ({ corpo }) => {
        const { auth, transferencias } = plataforma.estado;
        const de = auth.contaPorEmail(String(corpo.de ?? ''));
        const para = auth.contaPorEmail(String(corpo.para ?? ''));
        if (!de || !para) throw invalido('Informe "de" e "para" com e-mails de contas.');
        const t = {
          id: `transf-${transferencias.length + 1}`,
          companyId: de.vinculos[0]!.companyId,
          de: { id: de.id, nome: de.name },
          para: { id: para.id },
          motivo: typeof corpo.motivo === 'string' ? corpo.motivo : null,
        };
        transferencias.push(t);
        return t;
      },
    ],
    ['POST', '/__test/acessos/expirar', () => void plataforma.estado.auth.expirarAcessos()],
    ['POST', '/__test/verificacoes/esquecer', () => void plataforma.estado.auth.esquecerVerificacoes()],

    [
      'GET',
      '/__test/requisicoes',
      ({ query }) => {
        const prefixo = query.get('prefixo') ?? '';
        return plataforma.requisicoes.filter((r) => r.caminho.startsWith(prefixo));
      },
    ],
    ['DELETE', '/__test/requisicoes', () => void (plataforma.requisicoes = [])],

    [
      'GET',
      '/__test/conversas',
      ({ query }) => {
        const conta = plataforma.estado.auth.contaPorEmail(query.get('responsavel') ?? '');
        if (!conta) throw invalido('Informe ?responsavel=<e-mail de uma conta>.');
        return plataforma.estado.conversas.daPessoa(conta.id);
      },
    ],
    [
      'POST',
      '/__test/conversas',
      ({ corpo }) => {
        const { auth, conversas } = plataforma.estado;
        const responsavel = corpo.responsavel ? auth.contaPorEmail(String(corpo.responsavel)) : null;
        if (corpo.responsavel && !responsavel) throw invalido('"responsavel" deve ser o e-mail de uma conta.');
        const companyId = typeof corpo.empresa === 'string' ? corpo.empresa : (responsavel?.vinculos[0]?.companyId ?? 'emp-aurora-moveis');
        if (!auth.empresas.has(companyId)) throw invalido('Empresa desconhecida.');
        const c = conversas.criar(novaConversa(corpo, companyId, responsavel?.id ?? null, plataforma.agora()));
        return { id: c.id };
      },
    ],
    [
      'POST',
      '/__test/conversas/rajada',
      ({ corpo }) => {
        const n = corpo.quantidade;
        if (typeof n !== 'number' || !Number.isInteger(n) || n < 1 || n > 500) throw invalido('quantidade deve ser um inteiro de 1 a 500.');
        return { conversas: plataforma.estado.simulador.rajada(n) };
      },
    ],
    ['POST', '/__test/conversas/:id/cliente', ({ params, corpo }) => plataforma.estado.conversas.doCliente(params.id!, corpo)],
    ['GET', '/__test/conversas/:id/mensagens', ({ params }) => plataforma.estado.conversas.todasAsMensagens(params.id!)],
    ['GET', '/__test/envios', () => plataforma.estado.conversas.envios.ajustes],
    ['POST', '/__test/envios', ({ corpo }) => plataforma.estado.conversas.envios.ajustar(corpo)],
    ['POST', '/__test/envios-programados/disparar', () => plataforma.estado.conversas.acoes.dispararVencidos()],
    [
      'POST',
      '/__test/eventos',
      async ({ corpo }) => {
        const { auth, tempoReal } = plataforma.estado;
        const conta = typeof corpo.para === 'string' ? auth.contaPorEmail(corpo.para) : null;
        if (corpo.para !== undefined && !conta) throw naoEncontrado('Conta não encontrada.');
        const alvo = (p: { id: string }) => !conta || p.id === conta.id;
        if (typeof corpo.name === 'string') {
          const data = corpo.data && typeof corpo.data === 'object' ? (corpo.data as Record<string, unknown>) : {};
          const companyId = typeof corpo.empresa === 'string' ? corpo.empresa : 'emp-aurora-moveis';
          // An `_evento` given in `data` wins, so a test can send the same event id twice.
          return { eventId: tempoReal.publicar(companyId, corpo.name, data, alvo) };
        }
        return { destinos: await tempoReal.injetar(pecasDoEvento(corpo), alvo) };
      },
    ],
    // Lets a test wait for the page's stream before it publishes: an event sent earlier reaches nobody.
    ['GET', '/__test/tempo-real', () => ({ abertos: plataforma.estado.tempoReal.abertos })],
    ['POST', '/__test/tempo-real/derrubar', () => void plataforma.estado.tempoReal.derrubar()],
    ['POST', '/__test/tempo-real/silenciar', () => ({ silenciados: plataforma.estado.tempoReal.silenciar() })],
    [
      'POST',
      '/__test/relogio',
      ({ corpo }) => {
        const ms = corpo.avancarMs;
        if (typeof ms !== 'number' || !Number.isInteger(ms) || ms < 0 || ms > 366 * 86_400_000) throw invalido('avancarMs deve ser um inteiro entre 0 e um ano.');
        plataforma.deslocamentoMs += ms;
        plataforma.estado.tempoReal.conferirSessoes();
        return { agora: new Date(plataforma.agora()).toISOString() };
      },
    ],
    [
      'POST',
      '/__test/whatsapp/conexao',
      ({ corpo }) => {
        const empresa = plataforma.estado.auth.empresas.get(typeof corpo.empresa === 'string' ? corpo.empresa : 'emp-aurora-moveis');
        const status = corpo.status;
        const validos = ['DISCONNECTED', 'CONNECTING', 'ACTIVE', 'DEGRADED', 'REAUTH_REQUIRED', 'ERROR'];
        if (!empresa || (status !== null && !validos.includes(status as string))) throw invalido(`Informe "status": null ou um de ${validos.join(', ')}.`);
        if (status === null || !empresa.whatsapp) empresa.whatsapp = null;
        else empresa.whatsapp = { ...empresa.whatsapp, status: status as NonNullable<typeof empresa.whatsapp>['status'], connected: status === 'ACTIVE' || status === 'DEGRADED' };
        return empresa.whatsapp;
      },
    ],
    [
      'POST',
      '/__test/recursos',
      ({ corpo }) => {
        const empresa = plataforma.estado.auth.empresas.get(typeof corpo.empresa === 'string' ? corpo.empresa : 'emp-aurora-moveis');
        if (!empresa || typeof corpo.chave !== 'string' || typeof corpo.ligado !== 'boolean') throw invalido('Informe "chave" e "ligado" (e "empresa", se não for a Aurora).');
        empresa.recursos[corpo.chave] = corpo.ligado;
        return empresa.recursos;
      },
    ],
    ...ganchosDeAvisos(plataforma),
    ...ganchosDoWhatsApp(plataforma),
  ];
}
