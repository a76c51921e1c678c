// Endpoints of the attention signals: agenda, platform notifications, banners, pop-ups, topics.
import type { Rota } from '../rotas.js';
import { avisosDe } from './avisos.js';

export const ROTAS_DE_AVISOS: Rota[] = [
  [
    'GET',
    '/agenda/upcoming',
    (ctx, estado) => {
      ctx.quem();
      return avisosDe(estado).proximosEventos(ctx.query);
    },
  ],
  ['GET', '/platform-notifications', (ctx, estado) => avisosDe(estado).pagina(ctx.quem().conta.id, ctx.query)],
  [
    'GET',
    '/platform-notifications/banners',
    (ctx, estado) => {
      ctx.quem();
      return avisosDe(estado).listarBanners();
    },
  ],
  ['POST', '/platform-notifications/read-all', (ctx, estado) => avisosDe(estado).marcarTodas(ctx.quem().conta.id)],
  ['POST', '/platform-notifications/:id/read', (ctx, estado) => avisosDe(estado).marcarLida(ctx.quem().conta.id, ctx.params.id!)],
  ['GET', '/system-popups/active', (ctx, estado) => avisosDe(estado).popupsAtivos(ctx.quem().conta.id)],
  ['POST', '/system-popups/:id/dismiss', (ctx, estado) => avisosDe(estado).dispensar(ctx.quem().conta.id, ctx.params.id!)],
  ['GET', '/me/communication-preferences', (ctx, estado) => avisosDe(estado).preferenciasDe(ctx.quem().conta.id)],
  ['PUT', '/me/communication-preferences', (ctx, estado) => avisosDe(estado).salvarPreferencias(ctx.quem().conta.id, ctx.corpo)],
];
