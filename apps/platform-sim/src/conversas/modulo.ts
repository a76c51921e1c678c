// The inbox: conversations of the seed (and of the benchmark's scale), the customer simulator, their hooks.
import { invalido } from '../http/erros.js';
import { modulo } from '../modulo.js';
import { whatsapp } from '../whatsapp/modulo.js';
import { Conversas } from './conversas.js';
import { ROTAS_DE_CONVERSAS, type EstadoDasConversas } from './rotas.js';
import { conversasDaSemente, conversasDeEscala, novaConversa } from './semente.js';
import { Simulador } from './simulador.js';

export const conversas = modulo<EstadoDasConversas>({
  nome: 'conversas',
  criar: (mundo) => {
    const inicio = mundo.agora();
    const conversas = new Conversas(
      [...conversasDaSemente(inicio), ...conversasDeEscala(mundo.opcoes.conversasExtras, inicio)],
      mundo.agora,
      (id) => mundo.sessoes.contas.get(id) ?? null,
      (companyId, name, data, alcance) => mundo.tempoReal.publicar(companyId, name, data, alcance),
      (companyId) => mundo.de(whatsapp).nuncaConectado(companyId),
    );
    const simulador = new Simulador(conversas);
    if (mundo.opcoes.simularClientesMs) simulador.iniciar(mundo.opcoes.simularClientesMs);
    return { conversas, simulador };
  },
  rotas: ROTAS_DE_CONVERSAS,
  ganchos: [
    [
      'GET',
      '/__test/conversas',
      ({ query }, { conversas }, { sessoes }) => {
        const conta = sessoes.contaPorEmail(query.get('responsavel') ?? '');
        if (!conta) throw invalido('Informe ?responsavel=<e-mail de uma conta>.');
        return conversas.daPessoa(conta.id);
      },
    ],
    [
      'POST',
      '/__test/conversas',
      ({ corpo }, { conversas }, mundo) => {
        const { sessoes } = mundo;
        const responsavel = corpo.responsavel ? sessoes.contaPorEmail(String(corpo.responsavel)) : null;
        if (corpo.responsavel && !responsavel) throw invalido('"responsavel" deve ser o e-mail de uma conta.');
        const companyId = typeof corpo.empresa === 'string' ? corpo.empresa : (responsavel?.vinculos[0]?.companyId ?? 'emp-aurora-moveis');
        if (!sessoes.empresas.has(companyId)) throw invalido('Empresa desconhecida.');
        const c = conversas.criar(novaConversa(corpo, companyId, responsavel?.id ?? null, mundo.agora()));
        return { id: c.id };
      },
    ],
    [
      'POST',
      '/__test/conversas/rajada',
      ({ corpo }, { simulador }) => {
        const n = corpo.quantidade;
        if (typeof n !== 'number' || !Number.isInteger(n) || n < 1 || n > 500) throw invalido('quantidade deve ser um inteiro de 1 a 500.');
        return { conversas: simulador.rajada(n) };
      },
    ],
    ['POST', '/__test/conversas/:id/cliente', ({ params, corpo }, { conversas }) => conversas.doCliente(params.id!, corpo)],
    ['GET', '/__test/conversas/:id/mensagens', ({ params }, { conversas }) => conversas.todasAsMensagens(params.id!)],
    ['GET', '/__test/envios', (_ctx, { conversas }) => conversas.envios.ajustes],
    ['POST', '/__test/envios', ({ corpo }, { conversas }) => conversas.envios.ajustar(corpo)],
    ['POST', '/__test/envios-programados/disparar', (_ctx, { conversas }) => conversas.acoes.dispararVencidos()],
  ],
  encerrar: ({ conversas, simulador }) => {
    conversas.encerrar();
    simulador.parar();
  },
});
