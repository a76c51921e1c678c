// Test hooks of the real-time stream and the clock: events published or injected raw, streams dropped
// or silenced, the clock moved ahead.
import { invalido, naoEncontrado } from '../http/erros.js';
import { modulo } from '../modulo.js';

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

export const tempoReal = modulo({
  nome: 'tempoReal',
  criar: (mundo) => mundo.tempoReal,
  ganchos: [
    [
      'POST',
      '/__test/eventos',
      async ({ corpo }, tempoReal, { sessoes }) => {
        const conta = typeof corpo.para === 'string' ? sessoes.contaPorEmail(corpo.para) : null;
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
    ['GET', '/__test/tempo-real', (_ctx, tempoReal) => ({ abertos: tempoReal.abertos })],
    ['POST', '/__test/tempo-real/derrubar', (_ctx, tempoReal) => void tempoReal.derrubar()],
    ['POST', '/__test/tempo-real/silenciar', (_ctx, tempoReal) => ({ silenciados: tempoReal.silenciar() })],
    [
      'POST',
      '/__test/relogio',
      ({ corpo }, _tempoReal, mundo) => {
        const ms = corpo.avancarMs;
        if (typeof ms !== 'number' || !Number.isInteger(ms) || ms < 0 || ms > 366 * 86_400_000) throw invalido('avancarMs deve ser um inteiro entre 0 e um ano.');
        mundo.avancar(ms);
        return { agora: new Date(mundo.agora()).toISOString() };
      },
    ],
  ],
});
