// Test hooks of the real-time stream and the clock: events published or injected raw, streams dropped
// or silenced, the clock moved ahead.
import { z } from 'zod';
import { empresaDoGancho } from '../ganchos.js';
import { invalido, naoEncontrado } from '../http/erros.js';
import { validar } from '../http/validar.js';
import { modulo } from '../modulo.js';

const DENTRO_DO_TEXTO = 'dividirNoByte deve cair dentro do texto.';

/** An event for the open streams: published by name, or written raw (optionally split at a byte). */
const EventoDeTeste = z.object({
  para: z.string().optional(),
  empresa: empresaDoGancho,
  name: z.string().optional(),
  /** Free-form: whatever the event should carry; anything but an object carries nothing. */
  data: z.record(z.string(), z.unknown()).catch({}),
  bruto: z.string().optional(),
  dividirNoByte: z.int({ error: DENTRO_DO_TEXTO }).positive({ error: DENTRO_DO_TEXTO }).optional(),
});

const ATE_UM_ANO = 'avancarMs deve ser um inteiro entre 0 e um ano.';
const AvancoDoRelogio = z.object({ avancarMs: z.int({ error: ATE_UM_ANO }).min(0, { error: ATE_UM_ANO }).max(366 * 86_400_000, { error: ATE_UM_ANO }) });

/** The raw text of an injected event, in byte pieces when asked to split inside a character. */
function pecasDoEvento(bruto: string | undefined, corte: number | undefined): Buffer[] {
  if (bruto === undefined) throw invalido('Informe "name" e "data", ou "bruto".');
  const bytes = Buffer.from(bruto, 'utf8');
  if (corte === undefined) return [bytes];
  if (corte >= bytes.length) throw invalido(DENTRO_DO_TEXTO);
  return [bytes.subarray(0, corte), bytes.subarray(corte)];
}

export const tempoReal = modulo({
  nome: 'tempoReal',
  criar: (mundo) => mundo.tempoReal,
  ganchos: [
    [
      'POST',
      '/__test/eventos',
      async ({ corpo }, tempoReal, { sessoes }) => {
        const evento = validar(EventoDeTeste, corpo);
        const conta = evento.para === undefined ? null : sessoes.contaPorEmail(evento.para);
        if (evento.para !== undefined && !conta) throw naoEncontrado('Conta não encontrada.');
        const alvo = (p: { id: string }) => !conta || p.id === conta.id;
        // An `_evento` given in `data` wins, so a test can send the same event id twice.
        if (evento.name !== undefined) return { eventId: tempoReal.publicar(evento.empresa, evento.name, evento.data, alvo) };
        return { destinos: await tempoReal.injetar(pecasDoEvento(evento.bruto, evento.dividirNoByte), alvo) };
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
        mundo.avancar(validar(AvancoDoRelogio, corpo).avancarMs);
        return { agora: new Date(mundo.agora()).toISOString() };
      },
    ],
  ],
});
