// Attention signals: agenda, platform notifications, banners, pop-ups, communication topics, and their hooks.
import { conversas as moduloDeConversas } from '../conversas/modulo.js';
import type { Pessoa } from '../conversas/modelo.js';
import { invalido, naoEncontrado } from '../http/erros.js';
import { modulo } from '../modulo.js';
import { Avisos } from './avisos.js';

/** Stream event name of each notice origin, and the `origem` an internal notice carries. */
const EVENTO_DA_ORIGEM: Record<string, [name: string, origem?: string]> = {
  retomada: ['retomada.aviso'],
  espera: ['espera.aviso'],
  compartilhamento: ['aviso.interno', 'compartilhamento'],
  transferencia: ['aviso.interno', 'transferencia'],
  carteira: ['carteira.aviso'],
  crm: ['crm.aviso'],
};
const CAMPOS_OPCIONAIS = ['titulo', 'href', 'papel', 'regra', 'carteiraId', 'descricao'] as const;

/** Someone who sees every conversation of the company: tells whether the conversation is there at all. */
const GESTAO: Pessoa = { id: '', name: '', avatarUrl: null, role: 'platform_admin', sectorId: null };

function dadosDoAviso(corpo: Record<string, unknown>): [name: string, data: Record<string, unknown>] {
  const evento = typeof corpo.origem === 'string' ? EVENTO_DA_ORIGEM[corpo.origem] : undefined;
  if (!evento) throw invalido(`"origem" deve ser um de ${Object.keys(EVENTO_DA_ORIGEM).join(', ')}.`);
  if (typeof corpo.conversationId !== 'string' || !corpo.conversationId) throw invalido('Informe "conversationId".');
  const data: Record<string, unknown> = { conversationId: corpo.conversationId };
  if (evento[1]) data.origem = evento[1];
  for (const campo of CAMPOS_OPCIONAIS) {
    if (corpo[campo] === undefined) continue;
    if (typeof corpo[campo] !== 'string') throw invalido(`"${campo}" deve ser um texto.`);
    data[campo] = corpo[campo];
  }
  if (corpo.at !== undefined) {
    if (typeof corpo.at !== 'string' || Number.isNaN(Date.parse(corpo.at))) throw invalido('"at" deve ser uma data ISO 8601.');
    data.at = corpo.at;
  }
  return [evento[0], data];
}

export const avisos = modulo({
  nome: 'avisos',
  // The agenda is laid out against the clock when the announcements are first used.
  criar: (mundo) => {
    let avisos: Avisos | undefined;
    return () => (avisos ??= new Avisos(mundo.agora));
  },
  rotas: [
    [
      'GET',
      '/agenda/upcoming',
      (ctx, avisos) => {
        ctx.quem();
        return avisos().proximosEventos(ctx.query);
      },
    ],
    ['GET', '/platform-notifications', (ctx, avisos) => avisos().pagina(ctx.quem().conta.id, ctx.query)],
    [
      'GET',
      '/platform-notifications/banners',
      (ctx, avisos) => {
        ctx.quem();
        return avisos().listarBanners();
      },
    ],
    ['POST', '/platform-notifications/read-all', (ctx, avisos) => avisos().marcarTodas(ctx.quem().conta.id)],
    ['POST', '/platform-notifications/:id/read', (ctx, avisos) => avisos().marcarLida(ctx.quem().conta.id, ctx.params.id!)],
    ['GET', '/system-popups/active', (ctx, avisos) => avisos().popupsAtivos(ctx.quem().conta.id)],
    ['POST', '/system-popups/:id/dismiss', (ctx, avisos) => avisos().dispensar(ctx.quem().conta.id, ctx.params.id!)],
    ['GET', '/me/communication-preferences', (ctx, avisos) => avisos().preferenciasDe(ctx.quem().conta.id)],
    ['PUT', '/me/communication-preferences', (ctx, avisos) => avisos().salvarPreferencias(ctx.quem().conta.id, ctx.corpo)],
  ],
  ganchos: [
    [
      'POST',
      '/__test/avisos',
      ({ corpo }, _avisos, mundo) => {
        const { conversas } = mundo.de(moduloDeConversas);
        const [name, data] = dadosDoAviso(corpo);
        const companyId = typeof corpo.empresa === 'string' ? corpo.empresa : 'emp-aurora-moveis';
        const id = data.conversationId as string;
        const alcanca = (p: Pessoa) => {
          try {
            conversas.alcancar(p, companyId, id);
            return true;
          } catch {
            return false;
          }
        };
        if (!alcanca(GESTAO)) throw naoEncontrado('Conversa não encontrada nesta empresa.');
        return { name, eventId: mundo.tempoReal.publicar(companyId, name, data, alcanca) };
      },
    ],
    ['POST', '/__test/popups/:id/editar', ({ params, corpo }, avisos) => avisos().editarPopup(params.id!, corpo)],
    [
      'POST',
      '/__test/preferencias-de-comunicacao/falha',
      ({ corpo }, avisos) => {
        if (typeof corpo.falhar !== 'boolean') throw invalido('Informe "falhar": true ou false.');
        avisos().falharPreferencias = corpo.falhar;
        return { falhar: corpo.falhar };
      },
    ],
  ],
});
