// Advanced customer imports: a job prepared from the file (nothing written), then run in batches of 200 rows
// every 500 ms of the stand-in's clock, so a test that moves the clock moves the job. Cancelling stops after
// the batch under way; the rows that failed can be run again; the report lists every row left out.
import { z } from 'zod';
import type { Clientes } from '../clientes/clientes.js';
import { ehGestao, type Pessoa } from '../conversas/modelo.js';
import { ErroApi, invalido, naoEncontrado } from '../http/erros.js';
import { ler, Mapeamento, normalizarComPais, telefoneDa, validarMapeamento, type Importacoes, type LinhaLida } from './importacao.js';

const TAMANHO_DO_LOTE = 200;
const INTERVALO_DO_LOTE_MS = 500;
const PROBLEMAS_CARREGADOS = 50;
const RECENTES = 20;

const Regras = z.object({
  criarNovos: z.boolean().default(true),
  existentes: z.enum(['atualizar', 'ignorar']).default('atualizar'),
  camposAtualizaveis: z.array(z.string().min(1).max(80)).max(200).default([]),
  limparVazios: z.boolean().default(false),
  aoInvalido: z.enum(['ignorar', 'parar']).default('ignorar'),
  paisPadrao: z.string().regex(/^\d{1,3}$/, 'O país padrão tem de 1 a 3 dígitos.').default('55'),
  responsavel: z.object({ userId: z.string().min(1).max(80), aplicarEm: z.enum(['novos', 'novos_e_sem_dono']) }).nullable().default(null),
  etiquetas: z.object({ campoChave: z.string().min(1).max(80), opcaoIds: z.array(z.string().min(1).max(80)).min(1).max(100), modo: z.enum(['adicionar', 'substituir']) }).nullable().default(null),
  etiquetaIds: z.array(z.string().min(1).max(80)).max(100).default([]),
});
type Regras = z.infer<typeof Regras>;

const Separador = z.enum([';', ',', '\t']);
const texto = z.string({ error: 'Envie o texto do arquivo.' }).max(3 * 1024 * 1024);
export const PedidoDeTrabalho = z.object({
  nomeDoArquivo: z.string().trim().min(1).max(255),
  texto,
  separador: Separador,
  mapeamento: Mapeamento,
  regras: Regras.default(Regras.parse({})),
});
export const PedidoDePreviaDeTelefones = z.object({ texto, separador: Separador, mapeamento: Mapeamento, paisPadrao: z.string().regex(/^\d{1,3}$/) });

type Estado = 'revisao' | 'em_andamento' | 'concluida' | 'cancelada' | 'falha';
interface Problema {
  numero: number;
  estado: 'invalido' | 'ignorado' | 'falha';
  motivo: string;
}

interface Trabalho {
  id: string;
  companyId: string;
  autor: Pessoa;
  nomeDoArquivo: string;
  criadaEm: number;
  estado: Estado;
  regras: Regras;
  mapeamento: Mapeamento;
  cabecalho: string[];
  linhas: LinhaLida[];
  /** Rows found invalid when the job was prepared, by row number. */
  invalidas: Map<number, string>;
  /** Positions in `linhas` still to run, in file order. */
  fila: number[];
  existentesEstimados: number;
  processadas: number;
  criados: number;
  atualizados: number;
  ignorados: number;
  falhos: number;
  cancelamentoPedido: boolean;
  /** Stopped at the first invalid row, as `aoInvalido: parar` asks. */
  interrompida: boolean;
  /** Every row left out; the job carries the first 50, the report all of them. */
  problemas: Problema[];
  /** Rows whose simulated write failure already happened once: a reprocess writes them. */
  jaFalharam: Set<number>;
  /** The clock time the next batch is due from. */
  ultimoLote: number;
}

const RESULTADO: Record<Problema['estado'], string> = { invalido: 'Inválida', ignorado: 'Ignorada', falha: 'Com falha' };

/** A cell as a spreadsheet will not run it: text starting like a formula gets a leading apostrophe. */
const neutralizar = (c: string) => (/^[=+\-@\t\r]/.test(c) ? `'${c}` : c);
const celulaCsv = (c: string) => {
  const n = neutralizar(c);
  return /[;"\r\n]/.test(n) ? `"${n.replace(/"/g, '""')}"` : n;
};

interface Portas {
  agora(): number;
  telefoneMascarado(pessoa: Pessoa, companyId: string): boolean;
  ehDaEmpresa(companyId: string, contaId: string): boolean;
  etiquetasDeClientes(companyId: string): { id: string }[];
}

export class Trabalhos {
  private readonly trabalhos = new Map<string, Trabalho>();
  private sequencia = 0;
  automatico = true;
  private relogio: ReturnType<typeof setInterval> | null = null;

  constructor(
    private readonly importacoes: Importacoes,
    private readonly portas: Portas,
  ) {}

  private get clientes(): Clientes {
    return this.importacoes.clientes;
  }

  encerrar(): void {
    if (this.relogio) clearInterval(this.relogio);
    this.relogio = null;
  }

  /** Moves the running jobs up to the clock; a timer keeps doing it while any runs, so nobody has to read them. */
  private emDia(): void {
    if (!this.automatico) return;
    const agora = this.portas.agora();
    for (const t of this.trabalhos.values()) {
      while (t.estado === 'em_andamento' && agora - t.ultimoLote >= INTERVALO_DO_LOTE_MS) {
        t.ultimoLote += INTERVALO_DO_LOTE_MS;
        this.lote(t);
      }
    }
    const rodando = [...this.trabalhos.values()].some((t) => t.estado === 'em_andamento');
    if (rodando && !this.relogio) {
      this.relogio = setInterval(() => this.emDia(), INTERVALO_DO_LOTE_MS);
      this.relogio.unref?.();
    } else if (!rodando) this.encerrar();
  }

  definirRitmo(automatico: boolean): void {
    this.automatico = automatico;
    const agora = this.portas.agora();
    for (const t of this.trabalhos.values()) t.ultimoLote = agora;
    if (automatico) this.emDia();
    else this.encerrar();
  }

  private alcancar(pessoa: Pessoa, companyId: string, id: string): Trabalho {
    const t = this.trabalhos.get(id);
    // Management sees the company's imports; anyone else their own.
    if (!t || t.companyId !== companyId || (!ehGestao(pessoa.role) && t.autor.id !== pessoa.id)) throw naoEncontrado('Importação não encontrada.');
    return t;
  }

  /** One batch: up to 200 rows of the file, then the cancellation asked for during it. */
  lote(t: Trabalho): void {
    if (t.estado !== 'em_andamento') return;
    const campos = this.clientes.camposAtivos(t.companyId);
    const indice = this.clientes.idsPorTelefone(t.companyId);
    for (const posicao of t.fila.splice(0, TAMANHO_DO_LOTE)) {
      const linha = t.linhas[posicao]!;
      if (t.invalidas.has(linha.numero)) {
        if (t.regras.aoInvalido === 'parar') {
          t.interrompida = true;
          t.fila = [];
          break;
        }
        continue;
      }
      this.executarLinha(t, linha, campos, indice);
    }
    if (!t.fila.length) t.estado = 'concluida';
    else if (t.cancelamentoPedido) {
      t.estado = 'cancelada';
      t.fila = [];
    }
    if (t.estado !== 'em_andamento') t.cancelamentoPedido = false;
  }

  private executarLinha(t: Trabalho, linha: LinhaLida, campos: ReturnType<Clientes['camposAtivos']>, indice: Map<string, string>): void {
    const { regras } = t;
    t.processadas++;
    try {
      const telefone = telefoneDa(linha, t.mapeamento, regras.paisPadrao) as string;
      // The stand-in's stand-in for a platform hiccup: numbers ending in 0000 fail once, so reprocessing has work.
      if (telefone.endsWith('0000') && !t.jaFalharam.has(linha.numero)) {
        t.jaFalharam.add(linha.numero);
        throw new Error('Falha temporária ao gravar. Reprocesse as linhas com falha.');
      }
      const novo = !indice.has(telefone.slice(1));
      const e = this.importacoes.gravarLinha(t.autor, t.companyId, linha, t.mapeamento, campos, regras, indice);
      if (e.situacao === 'ignorado') {
        t.ignorados++;
        t.problemas.push({ numero: linha.numero, estado: 'ignorado', motivo: novo ? 'Cliente novo: criar clientes novos está desligado.' : 'Cliente já existe: os existentes são ignorados.' });
        return;
      }
      const id = e.clienteId!;
      if (regras.responsavel && (e.situacao === 'criado' || regras.responsavel.aplicarEm === 'novos_e_sem_dono')) {
        this.clientes.darDono(t.autor, t.companyId, id, regras.responsavel.userId, e.situacao === 'atualizado');
      }
      if (regras.etiquetas) this.aplicarOpcoes(t, id, regras.etiquetas);
      for (const etiquetaId of regras.etiquetaIds) this.clientes.etiquetar(t.autor, t.companyId, id, etiquetaId);
      if (e.situacao === 'criado') t.criados++;
      else t.atualizados++;
    } catch (erro) {
      t.falhos++;
      t.problemas.push({ numero: linha.numero, estado: 'falha', motivo: erro instanceof Error ? erro.message : 'Não foi possível gravar.' });
    }
  }

  /** The options of a multi-select field: added to the customer's or put in their place. */
  private aplicarOpcoes(t: Trabalho, id: string, { campoChave, opcaoIds, modo }: NonNullable<Regras['etiquetas']>): void {
    const atual = this.clientes.ficha(t.autor, t.companyId, id).campos.find((c) => c.chave === campoChave);
    if (!atual) return;
    const antes = Array.isArray(atual.valor) ? (atual.valor as string[]) : [];
    const depois = modo === 'substituir' ? [...opcaoIds] : [...new Set([...antes, ...opcaoIds])];
    if (JSON.stringify([...depois].sort()) === JSON.stringify([...antes].sort())) return;
    const { recusados } = this.clientes.gravarDados(t.autor, t.companyId, id, { campos: [{ chave: campoChave, valor: depois, revisao: atual.revisao ?? undefined }] });
    if (recusados.length) throw invalido(recusados.map((r) => r.motivo).join(' '));
  }

  // ---- the operations ------------------------------------------------------------------------

  /** How the first rows' phones are stored with this default country, or why one is refused. */
  previaDeTelefones(pedido: z.infer<typeof PedidoDePreviaDeTelefones>) {
    const { linhas } = ler(pedido.texto, pedido.separador);
    const coluna = pedido.mapeamento.find((m) => m.alvo?.tipo === 'telefone');
    if (!coluna) throw invalido('Escolha qual coluna tem o telefone — é por ele que o cliente é encontrado.');
    return linhas.slice(0, 10).map((l) => {
      const original = (l.celulas[coluna.indice] ?? '').trim();
      const t = normalizarComPais(original, pedido.paisPadrao);
      return t === null ? { original, motivo: 'Sem telefone.' } : t === 'invalido' ? { original, motivo: 'Telefone inválido.' } : { original, resultado: t };
    });
  }

  preparar(pessoa: Pessoa, companyId: string, pedido: z.infer<typeof PedidoDeTrabalho>) {
    const { regras, mapeamento } = pedido;
    if (this.portas.telefoneMascarado(pessoa, companyId)) throw new ErroApi(403, 'Telefone protegido para o seu perfil.', 'TELEFONE_PROTEGIDO');
    validarMapeamento(mapeamento);
    const campos = this.clientes.camposAtivos(companyId);
    if (regras.responsavel) {
      if (!ehGestao(pessoa.role)) throw new ErroApi(403, 'Só a gestão escolhe o responsável dos clientes importados.', 'SEM_PERMISSAO');
      if (!this.portas.ehDaEmpresa(companyId, regras.responsavel.userId)) throw invalido('Escolha um responsável da empresa.');
    }
    if (regras.etiquetas) {
      const { campoChave, opcaoIds } = regras.etiquetas;
      const campo = campos.find((c) => c.chave === campoChave && c.tipo === 'selecao_multipla');
      if (!campo) throw invalido('Escolha um campo de seleção múltipla.');
      if (!opcaoIds.every((id) => campo.opcoes.some((o) => o.id === id && o.ativa))) throw invalido('Escolha opções ativas do campo.');
    }
    const daEmpresa = new Set(this.portas.etiquetasDeClientes(companyId).map((e) => e.id));
    if (!regras.etiquetaIds.every((id) => daEmpresa.has(id))) throw invalido('Etiqueta inexistente ou indisponível para clientes.');

    const { cabecalho, linhas } = ler(pedido.texto, pedido.separador);
    const indice = this.clientes.idsPorTelefone(companyId);
    const vistos = new Map<string, number>();
    const invalidas = new Map<number, string>();
    let existentesEstimados = 0;
    for (const linha of linhas) {
      const p = this.importacoes.problemaDa(linha, mapeamento, campos, vistos, regras.paisPadrao);
      if (p) invalidas.set(linha.numero, `${p.coluna}: ${p.motivo}`);
      else if (indice.has((telefoneDa(linha, mapeamento, regras.paisPadrao) as string).slice(1))) existentesEstimados++;
    }
    const t: Trabalho = {
      id: `imp-${++this.sequencia}`,
      companyId,
      autor: pessoa,
      nomeDoArquivo: pedido.nomeDoArquivo,
      criadaEm: this.portas.agora(),
      estado: 'revisao',
      regras,
      mapeamento,
      cabecalho,
      linhas,
      invalidas,
      fila: [],
      existentesEstimados,
      processadas: 0,
      criados: 0,
      atualizados: 0,
      ignorados: 0,
      falhos: 0,
      cancelamentoPedido: false,
      interrompida: false,
      problemas: [...invalidas].map(([numero, motivo]) => ({ numero, estado: 'invalido' as const, motivo })),
      jaFalharam: new Set(),
      ultimoLote: 0,
    };
    this.trabalhos.set(t.id, t);
    return this.publico(t);
  }

  private correr(t: Trabalho, fila: number[]) {
    t.fila = fila;
    t.estado = 'em_andamento';
    t.ultimoLote = this.portas.agora();
    this.emDia();
    return this.publico(t);
  }

  iniciar(pessoa: Pessoa, companyId: string, id: string) {
    const t = this.alcancar(pessoa, companyId, id);
    if (t.estado === 'em_andamento') return this.publico(t);
    if (t.estado !== 'revisao') throw new ErroApi(409, 'Esta importação já foi executada.', 'IMPORTACAO_ENCERRADA');
    if (t.invalidas.size === t.linhas.length) throw invalido('Nenhuma linha válida para importar.');
    return this.correr(t, t.linhas.map((_, i) => i));
  }

  cancelar(pessoa: Pessoa, companyId: string, id: string) {
    this.emDia();
    const t = this.alcancar(pessoa, companyId, id);
    if (t.estado === 'em_andamento') t.cancelamentoPedido = true;
    return this.publico(t);
  }

  reprocessar(pessoa: Pessoa, companyId: string, id: string) {
    this.emDia();
    const t = this.alcancar(pessoa, companyId, id);
    if (t.estado === 'em_andamento' || t.estado === 'revisao') throw new ErroApi(409, 'Só uma importação encerrada é reprocessada.', 'IMPORTACAO_EM_ANDAMENTO');
    const falhas = new Set(t.problemas.filter((p) => p.estado === 'falha').map((p) => p.numero));
    if (!falhas.size) return this.publico(t);
    t.problemas = t.problemas.filter((p) => p.estado !== 'falha');
    t.falhos = 0;
    t.processadas -= falhas.size;
    t.interrompida = false;
    return this.correr(t, t.linhas.flatMap((l, i) => (falhas.has(l.numero) ? [i] : [])));
  }

  descartar(pessoa: Pessoa, companyId: string, id: string): void {
    const t = this.alcancar(pessoa, companyId, id);
    if (t.estado !== 'revisao') throw new ErroApi(409, 'Só uma importação em revisão é descartada.', 'IMPORTACAO_INICIADA');
    this.trabalhos.delete(id);
  }

  um(pessoa: Pessoa, companyId: string, id: string) {
    this.emDia();
    return this.publico(this.alcancar(pessoa, companyId, id));
  }

  recentes(pessoa: Pessoa, companyId: string) {
    this.emDia();
    return [...this.trabalhos.values()]
      .filter((t) => t.companyId === companyId && (ehGestao(pessoa.role) || t.autor.id === pessoa.id))
      .sort((a, b) => b.criadaEm - a.criadaEm || Number(b.id.slice(4)) - Number(a.id.slice(4)))
      .slice(0, RECENTES)
      .map((t) => this.publico(t));
  }

  /** Every row left out, with its cells as they came: ";" and a BOM, so Excel on pt-BR Windows opens it right. */
  relatorio(pessoa: Pessoa, companyId: string, id: string): Buffer {
    this.emDia();
    const t = this.alcancar(pessoa, companyId, id);
    const porNumero = new Map(t.linhas.map((l) => [l.numero, l]));
    const linhas = [['Linha', 'Resultado', 'Motivo', ...t.cabecalho]];
    for (const p of [...t.problemas].sort((a, b) => a.numero - b.numero)) linhas.push([String(p.numero), RESULTADO[p.estado], p.motivo, ...(porNumero.get(p.numero)?.celulas ?? [])]);
    return Buffer.from(`\uFEFF${linhas.map((l) => l.map(celulaCsv).join(';')).join('\r\n')}\r\n`, 'utf8');
  }

  /** The job with all of its problems, for tests. */
  paraTeste(id: string) {
    this.emDia();
    const t = this.trabalhos.get(id);
    if (!t) throw naoEncontrado('Importação não encontrada.');
    return { ...this.publico(t), problemas: [...t.problemas].sort((a, b) => a.numero - b.numero) };
  }

  passo(id: string) {
    const t = this.trabalhos.get(id);
    if (!t) throw naoEncontrado('Importação não encontrada.');
    this.lote(t);
    return this.publico(t);
  }

  private publico(t: Trabalho) {
    return {
      id: t.id,
      nomeDoArquivo: t.nomeDoArquivo,
      criadaEm: new Date(t.criadaEm).toISOString(),
      estado: t.estado,
      regras: t.regras,
      totalDeLinhas: t.linhas.length,
      invalidos: t.invalidas.size,
      existentesEstimados: t.existentesEstimados,
      processadas: t.processadas,
      criados: t.criados,
      atualizados: t.atualizados,
      ignorados: t.ignorados,
      falhos: t.falhos,
      cancelamentoPedido: t.cancelamentoPedido,
      interrompida: t.interrompida,
      problemas: [...t.problemas].sort((a, b) => a.numero - b.numero).slice(0, PROBLEMAS_CARREGADOS),
    };
  }
}
