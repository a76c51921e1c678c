// Endpoints of the WhatsApp connection, the Meta payment overview and the desktop hand-off.
import type { Rota } from '../rotas.js';

export const ROTAS_DO_WHATSAPP: Rota[] = [
  ['GET', '/whatsapp/connection', (ctx, { whatsapp }) => whatsapp.conexao(ctx.quem().empresa.id)],
  ['GET', '/whatsapp/connections', (ctx, { whatsapp }) => whatsapp.lista(ctx.quem().empresa.id)],
  ['POST', '/whatsapp/connection/signup/session', (ctx, { whatsapp }) => whatsapp.abrirSessao(ctx.quem(), ctx.corpo)],
  ['POST', '/whatsapp/connection/embedded-signup', (ctx, { whatsapp }) => whatsapp.concluirCadastro(ctx.quem(), ctx.corpo)],
  ['POST', '/whatsapp/connection/embedded-signup/cancelled', (ctx, { whatsapp }) => whatsapp.cancelar(ctx.quem())],
  ['POST', '/whatsapp/connection/sync', (ctx, { whatsapp }) => whatsapp.sincronizar(ctx.quem())],
  ['POST', '/whatsapp/connection/disconnect', (ctx, { whatsapp }) => whatsapp.desconectar(ctx.quem())],
  ['GET', '/whatsapp/pagamento-meta', (ctx, { whatsapp }) => whatsapp.visaoDoPagamento(ctx.quem())],
  ['POST', '/whatsapp/pagamento-meta/verificar', (ctx, { whatsapp }) => whatsapp.verificarPagamento(ctx.quem(), ctx.corpo)],
  ['POST', '/whatsapp/pagamento-meta/lembrete/reservar', (ctx, { whatsapp }) => whatsapp.reservarLembrete(ctx.quem())],
  ['POST', '/whatsapp/pagamento-meta/lembrete/exibido', (ctx, { whatsapp }) => whatsapp.lembreteExibido(ctx.quem(), ctx.corpo)],
  ['POST', '/whatsapp/pagamento-meta/lembrete/adiar', (ctx, { whatsapp }) => whatsapp.adiarLembrete(ctx.quem(), ctx.corpo)],
  ['POST', '/auth/passagem', (ctx, { whatsapp }) => whatsapp.passagem(ctx.quem(), ctx.corpo)],
];
