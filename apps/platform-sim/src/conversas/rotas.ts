// Endpoints of the inbox: conversations, messages, labels, the real-time stream.
import { z } from 'zod';
import type { Contexto, Rota } from '../modulo.js';
import type { Mundo } from '../mundo.js';
import { naoEncontrado } from '../http/erros.js';
import { EmFluxo } from '../http/respostas.js';
import { validar } from '../http/validar.js';
import { pessoaDe } from '../tempoReal/tempoReal.js';
import { EnvioAProgramar, MudancaDeNivel, NovoCliente, PedidoDeCompartilhamento, Venda } from './acoes.js';
import { EnvioDeFormulario, EnvioDeModelo, EnvioDeTexto } from './envios.js';
import { LIMITE_POR_TIPO } from './midias.js';
import { idDaConversa } from './campos.js';
import { MudancaDeProposta, NovasTarefas, Vinculo, type AcoesDoTavix } from './acoesDoTavix.js';
import { EnvioDeMidia, Etiquetagem, Nota, NovaEtiqueta, type Conversas } from './conversas.js';
import type { Conversa, Pessoa } from './modelo.js';
import { modeloPublico } from './modelos.js';
import { VARIAVEIS } from './respostasRapidas.js';
import { FORMULARIOS } from './semente.js';
import type { Simulador } from './simulador.js';
import { Avaliacao } from './tavix.js';
import { textosDoPerfil } from './textosDoPerfil.js';
import { alvos, PedidoDeTransferencia, transferencias, transferir, type Membro } from './transferencia.js';

/** The conversations module's state. */
export interface EstadoDasConversas {
  conversas: Conversas;
  simulador: Simulador;
}

/** A body that only names the conversation it is about. */
const DaConversa = z.object({ conversationId: idDaConversa });

/** The largest file (a 100 MB document) plus room for the other fields and the multipart framing. */
const LIMITE_DO_ENVIO = LIMITE_POR_TIPO.document + 64 * 1024;

/** The signed-in person and their current company. */
function eu(ctx: Contexto): [Pessoa, string] {
  const quem = ctx.quem();
  return [pessoaDe(quem), quem.empresa.id];
}

/** The signed-in person and the conversation of the path, when they may collaborate on it: checked
 *  before the body is read, so who only consults is told so whatever they send. */
function colaborando(ctx: Contexto, conversas: Conversas): [Pessoa, Conversa] {
  const [pessoa, companyId] = eu(ctx);
  return [pessoa, conversas.paraColaborar(pessoa, companyId, ctx.params.id!)];
}

/** The company's people who can receive a conversation. */
function membros({ sessoes }: Mundo, companyId: string): Membro[] {
  return [...sessoes.contas.values()].flatMap((conta) => {
    const v = conta.vinculos.find((x) => x.companyId === companyId);
    if (!v) return [];
    return [{ id: conta.id, name: conta.name, avatarUrl: conta.avatarUrl, role: v.role, sectorId: v.sectorId, ativo: conta.situacao !== 'convidada', livre: conta.status === 'available' }];
  });
}

/** The assistant's sales actions; each answers the conversation's whole action state. */
function acoesDoTavix(): Rota<EstadoDasConversas>[] {
  const base = '/agents/:agentId/conversations/:id/tavix/acoes';
  const acao = (resto: string, fazer: (ctx: Contexto, a: AcoesDoTavix, c: Conversa) => unknown): Rota<EstadoDasConversas> => [
    'POST',
    `${base}${resto}`,
    (ctx, { conversas }) => conversas.tavix.agir(...eu(ctx), ctx.params.agentId!, ctx.params.id!, (a, c) => fazer(ctx, a, c)),
  ];
  return [
    ['GET', base, (ctx, { conversas }) => conversas.tavix.acoesDeVenda(...eu(ctx), ctx.params.agentId!, ctx.params.id!)],
    acao('/vinculo', (ctx, a, c) => a.vincular(c, validar(Vinculo, ctx.corpo))),
    acao('/tarefas', (ctx, a, c) => a.criarTarefas(c, validar(NovasTarefas, ctx.corpo))),
    acao('/propostas/:propostaId/situacao', (ctx, a, c) => a.mudarProposta(c, ctx.params.propostaId!, validar(MudancaDeProposta, ctx.corpo))),
    acao('/crm', (_ctx, a, c) => a.atualizarCrm(c)),
    acao('/agenda/consulta', (_ctx, a, c) => a.consultarAgenda(c)),
    acao('/agenda/:horarioId/confirmacao', (ctx, a, c) => a.confirmarHorario(c, ctx.params.horarioId!)),
  ];
}

export const ROTAS_DE_CONVERSAS: Rota<EstadoDasConversas>[] = [
  ['GET', '/conversations', (ctx, { conversas }) => conversas.listar(...eu(ctx))],
  [
    'GET',
    '/conversations/resumo-de-acesso',
    (ctx, { conversas }) => ({ visiveis: conversas.contarVisiveis(...eu(ctx)) }),
  ],
  ['GET', '/conversations/:id/messages', (ctx, { conversas }) => conversas.mensagens(...eu(ctx), ctx.params.id!, ctx.query)],
  ['GET', '/conversations/:id/messages/busca', (ctx, { conversas }) => conversas.buscar(...eu(ctx), ctx.params.id!, ctx.query)],
  ['POST', '/conversations/:id/read', (ctx, { conversas }) => conversas.marcarLida(...eu(ctx), ctx.params.id!)],
  ['POST', '/conversations/:id/concluir', (ctx, { conversas }) => conversas.concluir(...eu(ctx), ctx.params.id!)],
  ['POST', '/conversations/:id/reabrir', (ctx, { conversas }) => conversas.reabrir(...eu(ctx), ctx.params.id!)],
  ['POST', '/conversations/:id/assumir', (ctx, { conversas }) => conversas.assumir(...eu(ctx), ctx.params.id!)],
  ['POST', '/conversations/:id/notas', (ctx, { conversas }) => conversas.anotar(...colaborando(ctx, conversas), validar(Nota, ctx.corpo)), { limite: 64 * 1024 }],

  ['GET', '/transfer/targets', (ctx, { conversas }, mundo) => alvos(conversas, ...eu(ctx), membros(mundo, eu(ctx)[1]), ctx.query.get('conversationId'))],
  ['POST', '/transfer', (ctx, { conversas }, mundo) => transferir(conversas, ...eu(ctx), validar(PedidoDeTransferencia, ctx.corpo), membros(mundo, eu(ctx)[1]))],
  ['GET', '/conversations/:id/transferencias', (ctx, { conversas }, mundo) => transferencias(conversas, ...eu(ctx), ctx.params.id!, membros(mundo, eu(ctx)[1]))],

  ['GET', '/conversations/:id/compartilhamentos', (ctx, { conversas }) => conversas.acoes.listarCompartilhamentos(...eu(ctx), ctx.params.id!)],
  ['POST', '/compartilhamentos', (ctx, { conversas }, mundo) => conversas.acoes.compartilhar(...eu(ctx), validar(PedidoDeCompartilhamento, ctx.corpo), membros(mundo, eu(ctx)[1]).filter((m) => m.ativo))],
  ['PUT', '/compartilhamentos/:id/nivel', (ctx, { conversas }) => conversas.acoes.mudarNivel(...eu(ctx), ctx.params.id!, validar(MudancaDeNivel, ctx.corpo))],
  ['DELETE', '/compartilhamentos/:id', (ctx, { conversas }) => conversas.acoes.descompartilhar(...eu(ctx), ctx.params.id!, ctx.query.get('baseRevisao'))],

  ['GET', '/conversations/:id/agente', (ctx, { conversas }) => conversas.acoes.agente(...eu(ctx), ctx.params.id!)],
  ['POST', '/conversations/:id/agente/pausar', (ctx, { conversas }) => conversas.acoes.pausarAgente(...eu(ctx), ctx.params.id!)],
  ['POST', '/conversations/:id/agente/devolver', (ctx, { conversas }) => conversas.acoes.devolverAoAgente(...eu(ctx), ctx.params.id!)],

  ['GET', '/conversations/:id/envios-programados', (ctx, { conversas }) => conversas.acoes.listarProgramados(...eu(ctx), ctx.params.id!)],
  ['POST', '/conversations/:id/envios-programados', (ctx, { conversas }) => conversas.acoes.programar(...colaborando(ctx, conversas), validar(EnvioAProgramar, ctx.corpo))],
  ['DELETE', '/envios-programados/:id', (ctx, { conversas }) => conversas.acoes.cancelarProgramado(...eu(ctx), ctx.params.id!)],

  ['POST', '/vendas', (ctx, { conversas }) => conversas.acoes.registrarVenda(...eu(ctx), validar(Venda, ctx.corpo))],
  ['GET', '/conversations/:id/cliente', (ctx, { conversas }) => conversas.acoes.clienteDaConversa(...eu(ctx), ctx.params.id!)],
  ['POST', '/clientes', (ctx, { conversas }) => conversas.acoes.adicionarCliente(...eu(ctx), validar(NovoCliente, ctx.corpo))],

  ['GET', '/agents/:agentId/conversations/:id/tavix/estado', (ctx, { conversas }) => conversas.tavix.estado(...eu(ctx), ctx.params.agentId!, ctx.params.id!)],
  ['GET', '/agents/:agentId/conversations/:id/tavix/orientacao', (ctx, { conversas }) => conversas.tavix.orientacao(...eu(ctx), ctx.params.agentId!, ctx.params.id!)],
  ['POST', '/agents/:agentId/conversations/:id/tavix/orientacao/alternativa', (ctx, { conversas }) => conversas.tavix.alternativa(...eu(ctx), ctx.params.agentId!, ctx.params.id!)],
  [
    'POST',
    '/agents/:agentId/conversations/:id/tavix/orientacao/:orientacaoId/:acao',
    (ctx, { conversas }) => {
      const acao = ctx.params.acao;
      if (acao !== 'insercao' && acao !== 'dispensa' && acao !== 'avaliacao') throw naoEncontrado('Rota não encontrada.');
      conversas.tavix.registrar(...eu(ctx), ctx.params.agentId!, ctx.params.id!, ctx.params.orientacaoId!, acao);
      if (acao === 'avaliacao') validar(Avaliacao, ctx.corpo);
    },
  ],
  ...acoesDoTavix(),
  ['GET', '/tavix/sinais', (ctx, { conversas }) => conversas.tavix.sinais(...eu(ctx))],
  ['POST', '/tavix/sinais/:id/dispensa', (ctx, { conversas }) => conversas.tavix.dispensarSinal(...eu(ctx), ctx.params.id!)],

  ['GET', '/formularios/publicados', (ctx) => FORMULARIOS.filter((f) => f.companyId === eu(ctx)[1]).map(({ companyId: _c, ...f }) => f)],
  ['POST', '/whatsapp/messages/formulario', (ctx, { conversas }) => conversas.envios.formulario(...eu(ctx), validar(EnvioDeFormulario, ctx.corpo), FORMULARIOS)],

  ['GET', '/respostas/atalho', (ctx, { conversas }) => conversas.respostas.porAtalho(...eu(ctx), ctx.query.get('prefixo'))],
  [
    'GET',
    '/respostas/sugestoes',
    (ctx, { conversas }) => {
      conversas.alcancar(...eu(ctx), ctx.query.get('conversationId') ?? '');
      return conversas.respostas.sugestoes(...eu(ctx));
    },
  ],
  ['GET', '/respostas/variaveis', () => VARIAVEIS],
  [
    'POST',
    '/respostas/:id/resolver',
    (ctx, { conversas }) => {
      const { c } = conversas.alcancar(...eu(ctx), validar(DaConversa, ctx.corpo).conversationId);
      return conversas.respostas.resolver(...eu(ctx), ctx.quem().empresa.name, ctx.params.id!, c);
    },
  ],
  ['GET', '/respostas/:id/audio', (ctx, { conversas }) => conversas.respostas.audio(...eu(ctx), ctx.params.id!)],
  ['GET', '/users/me/textos-de-atendimento', (ctx) => textosDoPerfil(...eu(ctx))],
  ['POST', '/respostas/:id/uso', (ctx, { conversas }) => conversas.respostas.contarUso(...eu(ctx), ctx.params.id!)],

  ['GET', '/etiquetas/disponiveis', (ctx, { conversas }) => conversas.etiquetasDisponiveis(eu(ctx)[1], ctx.query.get('destino'))],
  ['POST', '/etiquetas', (ctx, { conversas }) => conversas.criarEtiqueta(eu(ctx)[1], validar(NovaEtiqueta, ctx.corpo))],
  ['POST', '/etiquetas/:id/arquivar', (ctx, { conversas }) => conversas.arquivarEtiqueta(...eu(ctx), ctx.params.id!)],
  ['POST', '/etiquetas/conversas/:id', (ctx, { conversas }) => conversas.etiquetar(colaborando(ctx, conversas)[1], validar(Etiquetagem, ctx.corpo))],
  ['DELETE', '/etiquetas/conversas/:id/:etiquetaId', (ctx, { conversas }) => conversas.desetiquetar(...eu(ctx), ctx.params.id!, ctx.params.etiquetaId!)],

  ['GET', '/whatsapp/media/:messageId', (ctx, { conversas }) => conversas.midia(...eu(ctx), ctx.params.messageId!)],
  ['POST', '/whatsapp/messages', (ctx, { conversas }) => conversas.envios.texto(...eu(ctx), validar(EnvioDeTexto, ctx.corpo))],
  ['GET', '/whatsapp/templates', (ctx, { conversas }) => conversas.modelos.filter((m) => m.companyId === eu(ctx)[1]).map(modeloPublico)],
  ['POST', '/whatsapp/messages/template', (ctx, { conversas }) => conversas.envios.modelo(...eu(ctx), validar(EnvioDeModelo, ctx.corpo), conversas.modelos)],
  [
    'POST',
    '/whatsapp/messages/media',
    (ctx, { conversas }) => conversas.enviarMidia(...eu(ctx), validar(EnvioDeMidia, ctx.corpo), ctx.arquivos.get('file')),
    { multipart: true, limite: LIMITE_DO_ENVIO },
  ],

  [
    'GET',
    '/realtime/stream',
    (ctx, _estado, { tempoReal }) => {
      const quem = ctx.quem();
      return new EmFluxo((req, res) => tempoReal.abrir(quem, req, res));
    },
  ],
];
