// The WhatsApp connection, the Meta payment overview and the desktop hand-off, with their test hooks.
import { z } from 'zod';
import { empresaDoGancho } from '../ganchos.js';
import { invalido } from '../http/erros.js';
import { validar } from '../http/validar.js';
import { modulo } from '../modulo.js';
import {
  AjustesDoWhatsApp,
  ConclusaoDoCadastro,
  InicioDoCadastro,
  InstanciaDoLembrete,
  PedidoDePassagem,
  VerificacaoDoPagamento,
  WhatsApp,
} from './whatsapp.js';

const STATUS = ['DISCONNECTED', 'CONNECTING', 'ACTIVE', 'DEGRADED', 'REAUTH_REQUIRED', 'ERROR'] as const;
const ERRO_DE_STATUS = `Informe "status": null ou um de ${STATUS.join(', ')}.`;
const MudancaDeConexao = z.object({ empresa: empresaDoGancho, status: z.enum(STATUS, { error: ERRO_DE_STATUS }).nullable() });

export const whatsapp = modulo({
  nome: 'whatsapp',
  criar: (mundo) => new WhatsApp(mundo.agora, (id) => mundo.sessoes.empresas.get(id), mundo.opcoes.origemDaPassagem),
  rotas: [
    ['GET', '/whatsapp/connection', (ctx, whatsapp) => whatsapp.conexao(ctx.quem().empresa.id)],
    ['GET', '/whatsapp/connections', (ctx, whatsapp) => whatsapp.lista(ctx.quem().empresa.id)],
    ['POST', '/whatsapp/connection/signup/session', (ctx, whatsapp) => whatsapp.abrirSessao(ctx.quem(), validar(InicioDoCadastro, ctx.corpo))],
    ['POST', '/whatsapp/connection/embedded-signup', (ctx, whatsapp) => whatsapp.concluirCadastro(ctx.quem(), validar(ConclusaoDoCadastro, ctx.corpo))],
    ['POST', '/whatsapp/connection/embedded-signup/cancelled', (ctx, whatsapp) => whatsapp.cancelar(ctx.quem())],
    ['POST', '/whatsapp/connection/sync', (ctx, whatsapp) => whatsapp.sincronizar(ctx.quem())],
    ['POST', '/whatsapp/connection/disconnect', (ctx, whatsapp) => whatsapp.desconectar(ctx.quem())],
    ['GET', '/whatsapp/pagamento-meta', (ctx, whatsapp) => whatsapp.visaoDoPagamento(ctx.quem())],
    ['POST', '/whatsapp/pagamento-meta/verificar', (ctx, whatsapp) => whatsapp.verificarPagamento(ctx.quem(), validar(VerificacaoDoPagamento, ctx.corpo))],
    ['POST', '/whatsapp/pagamento-meta/lembrete/reservar', (ctx, whatsapp) => whatsapp.reservarLembrete(ctx.quem())],
    ['POST', '/whatsapp/pagamento-meta/lembrete/exibido', (ctx, whatsapp) => whatsapp.lembreteExibido(ctx.quem(), validar(InstanciaDoLembrete, ctx.corpo))],
    ['POST', '/whatsapp/pagamento-meta/lembrete/adiar', (ctx, whatsapp) => whatsapp.adiarLembrete(ctx.quem(), validar(InstanciaDoLembrete, ctx.corpo))],
    [
      'POST',
      '/auth/passagem',
      (ctx, whatsapp) => {
        const quem = ctx.quem();
        validar(PedidoDePassagem, ctx.corpo);
        return whatsapp.passagem(quem);
      },
    ],
  ],
  ganchos: [
    [
      'POST',
      '/__test/whatsapp/ajustes',
      ({ corpo }, whatsapp, { sessoes }) => {
        const { empresa, ...ajustes } = validar(AjustesDoWhatsApp.extend({ empresa: empresaDoGancho }), corpo);
        if (!sessoes.empresas.has(empresa)) throw invalido('Empresa desconhecida.');
        return whatsapp.ajustar(empresa, ajustes);
      },
    ],
    [
      'POST',
      '/__test/whatsapp/conexao',
      ({ corpo }, _whatsapp, { sessoes }) => {
        const mudanca = validar(MudancaDeConexao, corpo);
        const empresa = sessoes.empresas.get(mudanca.empresa);
        if (!empresa) throw invalido(ERRO_DE_STATUS);
        const { status } = mudanca;
        if (status === null || !empresa.whatsapp) empresa.whatsapp = null;
        else empresa.whatsapp = { ...empresa.whatsapp, status, connected: status === 'ACTIVE' || status === 'DEGRADED' };
        return empresa.whatsapp;
      },
    ],
  ],
});
