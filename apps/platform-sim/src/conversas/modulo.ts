// The inbox: conversations of the seed (and of the benchmark's scale), the customer simulator, their hooks.
import { z } from 'zod';
import { invalido } from '../http/erros.js';
import { talvez, validar } from '../http/validar.js';
import { modulo } from '../modulo.js';
import { whatsapp } from '../whatsapp/modulo.js';
import { texto } from './campos.js';
import { Conversas } from './conversas.js';
import { MudancaDosAjustes } from './envios.js';
import { ROTAS_DE_CONVERSAS, type EstadoDasConversas } from './rotas.js';
import { conversasDaSemente, conversasDeEscala, novaConversa } from './semente.js';
import { Simulador } from './simulador.js';

/** A conversation a test creates: held by `responsavel` (an e-mail) or waiting in the queue. */
const ConversaDeTeste = z.object({
  responsavel: z.string({ error: '"responsavel" deve ser o e-mail de uma conta.' }).optional(),
  empresa: z.string({ error: 'Empresa desconhecida.' }).optional(),
  id: talvez,
  nome: talvez,
  telefone: talvez,
  setor: talvez,
  texto: talvez,
});
const DE_1_A_500 = 'quantidade deve ser um inteiro de 1 a 500.';
const Rajada = z.object({ quantidade: z.int({ error: DE_1_A_500 }).min(1, { error: DE_1_A_500 }).max(500, { error: DE_1_A_500 }) });
const FalaDoCliente = z.object({ texto: texto('o texto', 4096) });
const Entrega = z.object({ status: z.enum(['FAILED', 'DELIVERED', 'READ'], { error: 'status deve ser FAILED, DELIVERED ou READ.' }) });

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
        const { responsavel: email, empresa, ...pedido } = validar(ConversaDeTeste, corpo);
        const responsavel = email ? sessoes.contaPorEmail(email) : null;
        if (email && !responsavel) throw invalido('"responsavel" deve ser o e-mail de uma conta.');
        // Without `empresa`, the holder's company (and the queue's default, Aurora).
        const companyId = empresa ?? responsavel?.vinculos[0]?.companyId ?? 'emp-aurora-moveis';
        if (!sessoes.empresas.has(companyId)) throw invalido('Empresa desconhecida.');
        const c = conversas.criar(novaConversa(pedido, companyId, responsavel?.id ?? null, mundo.agora()));
        return { id: c.id };
      },
    ],
    ['POST', '/__test/conversas/rajada', ({ corpo }, { simulador }) => ({ conversas: simulador.rajada(validar(Rajada, corpo).quantidade) })],
    ['POST', '/__test/conversas/:id/cliente', ({ params, corpo }, { conversas }) => conversas.doCliente(params.id!, validar(FalaDoCliente, corpo).texto)],
    ['GET', '/__test/conversas/:id/mensagens', ({ params }, { conversas }) => conversas.todasAsMensagens(params.id!)],
    [
      'POST',
      '/__test/conversas/:id/mensagens/:mensagemId/status',
      ({ params, corpo }, { conversas }) => conversas.mudarEntrega(params.id!, params.mensagemId!, validar(Entrega, corpo).status),
    ],
    ['GET', '/__test/envios', (_ctx, { conversas }) => conversas.envios.ajustes],
    ['POST', '/__test/envios', ({ corpo }, { conversas }) => conversas.envios.ajustar(validar(MudancaDosAjustes, corpo))],
    ['POST', '/__test/envios-programados/disparar', (_ctx, { conversas }) => conversas.acoes.dispararVencidos()],
  ],
  encerrar: ({ conversas, simulador }) => {
    conversas.encerrar();
    simulador.parar();
  },
});
