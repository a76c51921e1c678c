// What the chat screen does beyond messages: sharing access, the AI agent's attendance, scheduled sends,
// sales and turning the customer into a client record.
import { z } from 'zod';
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';
import { talvez } from '../http/validar.js';
import { idDaConversa } from './campos.js';
import type { Envios } from './envios.js';
import type { Conversa, Nivel, Pessoa } from './modelo.js';
import type { Nucleo } from './nucleo.js';

export type EstadoDoAgente = 'PREPARADO' | 'INICIANDO' | 'AGUARDANDO_RESPOSTA' | 'PROCESSANDO' | 'PAUSADO' | 'HUMANO' | 'CONCLUIDO' | 'DESCADASTRADO';
const AGENTE_ATIVO = new Set<EstadoDoAgente>(['INICIANDO', 'AGUARDANDO_RESPOSTA', 'PROCESSANDO']);

interface Compartilhamento {
  id: string;
  conversationId: string;
  userId: string;
  revisao: number;
}

interface EnvioProgramado {
  id: string;
  conversationId: string;
  texto: string;
  enviarEm: number;
  situacao: 'programado' | 'enviado' | 'falhou' | 'cancelado';
  messageId: string | null;
  motivo: string | null;
  /** Sent in the name of who scheduled it. */
  autor: Pessoa;
  companyId: string;
}

const iso = (ms: number) => new Date(ms).toISOString();

const NIVEL_INVALIDO = 'Nível de acesso inválido: use colaborar ou consultar.';
const nivel = z.enum(['colaborar', 'consultar'] satisfies Nivel[], { error: NIVEL_INVALIDO });

export const PedidoDeCompartilhamento = z.object({ conversationId: idDaConversa, userId: talvez, nivel: nivel.default('consultar') });
export const MudancaDeNivel = z.object({ nivel, baseRevisao: z.unknown() });
const MENSAGEM_PROGRAMADA = 'Digite a mensagem (até 4096 caracteres).';
const HORARIO = 'Escolha um horário entre 1 minuto e 1 ano a partir de agora.';
export const EnvioAProgramar = z.object({
  texto: z.string({ error: MENSAGEM_PROGRAMADA }).trim().min(1, { error: MENSAGEM_PROGRAMADA }).max(4096, { error: MENSAGEM_PROGRAMADA }),
  enviarEm: z.string({ error: HORARIO }),
});
const VALOR = 'Informe o valor da venda em centavos (maior que zero).';
export const Venda = z.object({
  conversationId: idDaConversa,
  valorCentavos: z.int({ error: VALOR }).positive({ error: VALOR }).max(100_000_000_00, { error: VALOR }),
  descricao: talvez,
});
export const NovoCliente = z.object({ conversationId: idDaConversa, nome: talvez });
const ANO_MS = 366 * 86_400_000;

export class Acoes {
  private readonly compartilhamentos = new Map<string, Compartilhamento>();
  private readonly estados = new Map<string, EstadoDoAgente>();
  private readonly programados = new Map<string, EnvioProgramado>();
  private readonly vendas: { id: string; conversationId: string; valorCentavos: number; descricao: string | null; registradaEm: string; registradaPor: string }[] = [];
  private readonly clientes = new Map<string, string>();

  constructor(
    private readonly conversas: Nucleo,
    private readonly envios: Envios,
    private readonly agora: () => number,
  ) {}

  /** Only who answers the conversation (holder or line owner) shares it and passes it on. */
  private doResponsavel(pessoa: Pessoa, companyId: string, id: unknown): Conversa {
    const { c, acesso } = this.conversas.alcancar(pessoa, companyId, typeof id === 'string' ? id : '');
    if (acesso.origem !== 'linha' && acesso.origem !== 'atendimento') throw new ErroApi(403, 'Só quem atende a conversa pode fazer isso.', 'SEM_PERMISSAO');
    return c;
  }

  // ---- sharing -------------------------------------------------------------------------------

  private publico(s: Compartilhamento) {
    const c = this.conversas.porId.get(s.conversationId);
    const nivel = c?.compartilhamentos.find((x) => x.userId === s.userId)?.nivel ?? null;
    return { id: s.id, conversationId: s.conversationId, userId: s.userId, nivel, revisao: s.revisao };
  }

  listarCompartilhamentos(pessoa: Pessoa, companyId: string, conversationId: string) {
    const c = this.doResponsavel(pessoa, companyId, conversationId);
    return [...this.compartilhamentos.values()].filter((s) => s.conversationId === c.id).map((s) => this.publico(s));
  }

  compartilhar(pessoa: Pessoa, companyId: string, { conversationId, userId, nivel }: z.infer<typeof PedidoDeCompartilhamento>, membros: Pessoa[]) {
    const c = this.doResponsavel(pessoa, companyId, conversationId);
    const alvo = membros.find((m) => m.id === userId);
    if (!alvo || alvo.id === pessoa.id || alvo.id === c.userId) throw invalido('Escolha uma pessoa da empresa para compartilhar.');
    if (c.compartilhamentos.some((s) => s.userId === alvo.id)) throw new ErroApi(409, 'Esta conversa já está compartilhada com essa pessoa.', 'JA_COMPARTILHADA');
    const antes = this.conversas.retrato(c);
    c.compartilhamentos = [...c.compartilhamentos, { userId: alvo.id, nivel }];
    const s: Compartilhamento = { id: this.conversas.id('comp'), conversationId: c.id, userId: alvo.id, revisao: 1 };
    this.compartilhamentos.set(s.id, s);
    this.conversas.avisar(c, 'conversation.updated', { motivo: 'compartilhamento' }, antes);
    this.conversas.avisarPessoa(c, alvo.id, 'compartilhamento', `${pessoa.name} compartilhou uma conversa com você`);
    return this.publico(s);
  }

  /** A change based on a stale revision is refused: someone changed the share meanwhile. */
  private daRevisao(pessoa: Pessoa, companyId: string, id: string, baseRevisao: unknown) {
    const s = this.compartilhamentos.get(id);
    if (!s) throw naoEncontrado('Compartilhamento não encontrado.');
    const c = this.doResponsavel(pessoa, companyId, s.conversationId);
    if (Number(baseRevisao) !== s.revisao) throw new ErroApi(409, 'O compartilhamento mudou enquanto você editava. Recarregue e confira.', 'REVISAO_DESATUALIZADA');
    return { s, c };
  }

  mudarNivel(pessoa: Pessoa, companyId: string, id: string, { nivel, baseRevisao }: z.infer<typeof MudancaDeNivel>) {
    const { s, c } = this.daRevisao(pessoa, companyId, id, baseRevisao);
    c.compartilhamentos = c.compartilhamentos.map((x) => (x.userId === s.userId ? { ...x, nivel } : x));
    s.revisao += 1;
    this.conversas.avisar(c, 'conversation.updated', { motivo: 'compartilhamento' });
    return this.publico(s);
  }

  descompartilhar(pessoa: Pessoa, companyId: string, id: string, baseRevisao: string | null): void {
    const { s, c } = this.daRevisao(pessoa, companyId, id, baseRevisao);
    const antes = this.conversas.retrato(c);
    c.compartilhamentos = c.compartilhamentos.filter((x) => x.userId !== s.userId);
    this.compartilhamentos.delete(s.id);
    this.conversas.avisar(c, 'conversation.updated', { motivo: 'compartilhamento' }, antes);
  }

  // ---- the AI agent's attendance -------------------------------------------------------------

  private estadoDe(c: Conversa): EstadoDoAgente {
    if (!c.agenteResponde) return 'HUMANO';
    return this.estados.get(c.id) ?? 'AGUARDANDO_RESPOSTA';
  }

  agente(pessoa: Pessoa, companyId: string, id: string) {
    const { c } = this.conversas.alcancar(pessoa, companyId, id);
    if (!c.agente) throw naoEncontrado('Nenhum agente vinculado a esta conversa.');
    return { conversationId: c.id, agentId: c.agente.id, agentName: c.agente.name, estado: this.estadoDe(c) };
  }

  pausarAgente(pessoa: Pessoa, companyId: string, id: string) {
    const c = this.conversas.paraColaborar(pessoa, companyId, id);
    if (!c.agente || !AGENTE_ATIVO.has(this.estadoDe(c))) throw new ErroApi(409, 'O agente não está em atendimento nesta conversa.', 'ESTADO_DO_AGENTE');
    this.estados.set(c.id, 'PAUSADO');
    this.conversas.avisar(c, 'conversation.updated', { motivo: 'agente', estado: 'PAUSADO' });
    return this.agente(pessoa, companyId, id);
  }

  /** Back to the agent: nobody holds it, the agent answers the next customer message. */
  devolverAoAgente(pessoa: Pessoa, companyId: string, id: string) {
    const c = this.conversas.paraColaborar(pessoa, companyId, id);
    if (!c.agente) throw new ErroApi(409, 'Nenhum agente vinculado a esta conversa.', 'ESTADO_DO_AGENTE');
    const antes = this.conversas.retrato(c);
    c.userId = null;
    c.agenteResponde = true;
    this.estados.set(c.id, 'AGUARDANDO_RESPOSTA');
    this.conversas.avisar(c, 'conversation.updated', { motivo: 'agente', estado: 'AGUARDANDO_RESPOSTA' }, antes);
    return this.agente(pessoa, companyId, id);
  }

  // ---- scheduled sends -----------------------------------------------------------------------

  private programadoPublico({ autor: _a, companyId: _c, ...e }: EnvioProgramado) {
    return { ...e, enviarEm: iso(e.enviarEm) };
  }

  listarProgramados(pessoa: Pessoa, companyId: string, conversationId: string) {
    const { c } = this.conversas.alcancar(pessoa, companyId, conversationId);
    return [...this.programados.values()].filter((e) => e.conversationId === c.id).map((e) => this.programadoPublico(e));
  }

  /** Sent through the text route when due (the 24-hour window then decides). */
  /** `c` as `paraColaborar` answered it. */
  programar(pessoa: Pessoa, c: Conversa, pedido: z.infer<typeof EnvioAProgramar>) {
    const { texto } = pedido;
    const enviarEm = Date.parse(pedido.enviarEm);
    const falta = enviarEm - this.agora();
    if (!Number.isFinite(enviarEm) || falta < 60_000 || falta > ANO_MS) throw invalido(HORARIO);
    const e: EnvioProgramado = { id: this.conversas.id('prog'), conversationId: c.id, texto, enviarEm, situacao: 'programado', messageId: null, motivo: null, autor: pessoa, companyId: c.companyId };
    this.programados.set(e.id, e);
    this.conversas.depois(falta, () => void this.disparar(e));
    return this.programadoPublico(e);
  }

  /** Test hook: what is due on the stand-in's clock (moved by the relogio hook) goes out now. */
  async dispararVencidos() {
    const vencidos = [...this.programados.values()].filter((e) => e.situacao === 'programado' && e.enviarEm <= this.agora());
    for (const e of vencidos) await this.disparar(e);
    return vencidos.map((e) => this.programadoPublico(e));
  }

  private async disparar(e: EnvioProgramado) {
    if (e.situacao !== 'programado') return;
    // Marked first, so the timer and the hook never send it twice.
    e.situacao = 'enviado';
    try {
      const { id } = await this.envios.texto(e.autor, e.companyId, { conversationId: e.conversationId, text: e.texto, chaveDeEnvio: e.id, origem: 'human' });
      Object.assign(e, { situacao: 'enviado', messageId: id });
    } catch (erro) {
      Object.assign(e, { situacao: 'falhou', motivo: (erro as Error).message });
    }
  }

  cancelarProgramado(pessoa: Pessoa, companyId: string, id: string): void {
    const e = this.programados.get(id);
    if (!e) throw naoEncontrado('Envio programado não encontrado.');
    this.conversas.paraColaborar(pessoa, companyId, e.conversationId);
    if (e.situacao !== 'programado') throw new ErroApi(409, 'Este envio já saiu ou foi cancelado.', 'ENVIO_ENCERRADO');
    e.situacao = 'cancelado';
  }

  // ---- sales and client records --------------------------------------------------------------

  registrarVenda(pessoa: Pessoa, companyId: string, pedido: z.infer<typeof Venda>) {
    const c = this.conversas.paraColaborar(pessoa, companyId, pedido.conversationId);
    const descricao = pedido.descricao?.trim().slice(0, 500) || null;
    const venda = { id: this.conversas.id('venda'), conversationId: c.id, valorCentavos: pedido.valorCentavos, descricao, registradaEm: iso(this.agora()), registradaPor: pessoa.id };
    this.vendas.push(venda);
    return venda;
  }

  clienteDaConversa(pessoa: Pessoa, companyId: string, conversationId: string) {
    const { c } = this.conversas.alcancar(pessoa, companyId, conversationId);
    return { conversationId: c.id, clienteId: this.clientes.get(c.id) ?? null };
  }

  /** The record is made from the full phone: someone who sees it masked may not make it. */
  adicionarCliente(pessoa: Pessoa, companyId: string, pedido: z.infer<typeof NovoCliente>) {
    const c = this.conversas.paraColaborar(pessoa, companyId, pedido.conversationId);
    if (this.conversas.telefoneMascarado(pessoa, companyId)) throw new ErroApi(403, 'Telefone protegido para o seu perfil.', 'TELEFONE_PROTEGIDO');
    const existente = this.clientes.get(c.id);
    if (existente) throw new ErroApi(409, 'Este contato já está nos clientes.', 'CLIENTE_EXISTENTE');
    const nome = pedido.nome?.trim().slice(0, 120) || c.cliente.nome;
    if (!nome) throw invalido('Informe o nome do cliente.');
    this.clientes.set(c.id, c.cliente.id);
    return { clienteId: c.cliente.id, nome, telefone: `+${c.cliente.telefone}` };
  }
}
