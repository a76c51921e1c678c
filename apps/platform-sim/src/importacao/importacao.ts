// Customer imports from CSV: the preview with its proposed mapping and the problems of the first rows, and
// the simple import. A customer is found by its stored phone, so importing the same file again updates the
// same customers and creates no one twice.
import { z } from 'zod';
import type { Clientes } from '../clientes/clientes.js';
import { dataPtBr, numeroPtBr } from '../clientes/clientes.js';
import { normalizarTelefone } from '../clientes/telefone.js';
import type { Pessoa } from '../conversas/modelo.js';
import { invalido } from '../http/erros.js';
import { analisarCsv, detectarSeparador, type Separador } from './csv.js';

export const LIMITE_DE_LINHAS = 5000;
const LINHAS_CONFERIDAS = 20;

export const Alvo = z.union([
  z.null(),
  z.object({ tipo: z.literal('telefone') }),
  z.object({ tipo: z.literal('nome') }),
  z.object({ tipo: z.literal('campo'), chave: z.string().min(1).max(80) }),
]);
export type Alvo = z.infer<typeof Alvo>;
export const Mapeamento = z.array(z.object({ indice: z.number().int().min(0), coluna: z.string().max(200), alvo: Alvo })).max(200);
export type Mapeamento = z.infer<typeof Mapeamento>;

const texto = z.string({ error: 'Envie o texto do arquivo.' }).max(3 * 1024 * 1024);
export const PedidoDePrevia = z.object({ texto });
export const PedidoDeImportacao = z.object({
  texto,
  mapeamento: Mapeamento,
  limparVazios: z.boolean().default(false),
  aoInvalido: z.enum(['ignorar', 'parar']).default('ignorar'),
});

type Campo = ReturnType<Clientes['camposAtivos']>[number];

/** The stored form of an imported phone; one written without a country gets `pais` (the customers' rule is Brazil's). */
export function normalizarComPais(texto: string, pais: string): ReturnType<typeof normalizarTelefone> {
  const limpo = texto.trim();
  const digitos = limpo.replace(/\D/g, '');
  if (pais === '55' || !digitos || limpo.startsWith('+') || (digitos.startsWith(pais) && digitos.length >= pais.length + 8)) return normalizarTelefone(limpo);
  return normalizarTelefone(`+${pais}${digitos}`);
}

const semAcento = (t: string) => t.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
const acentos = (t: string) => [...t].filter((c) => c > '\u007f').length;
// UTF-8 read as Windows-1252: "João" arrives as "JoÃ£o".
const MOJIBAKE = /\uFFFD|[ÃÂ][\u0080-\u00bf\u0152\u0153\u0160\u0161\u0178\u017d\u017e\u0192\u02c6\u02dc\u2013-\u203a\u20ac\u2122]/;

/**
 * A name that reads worse than the stored one: garbled by a wrong encoding, or the same name with its accents
 * lost ("Joao", "Jo?o" over "João"). Updating existing customers never trades a good name for such a copy.
 */
export function nomePior(novo: string, atual: string): boolean {
  if (!atual || novo === atual) return false;
  if (MOJIBAKE.test(novo) && !MOJIBAKE.test(atual)) return true;
  const n = semAcento(novo).toLowerCase();
  const a = semAcento(atual).toLowerCase();
  return n.length === a.length && [...n].every((c, i) => c === a[i] || c === '?') && acentos(novo) < acentos(atual);
}

const normalizar = (t: string) => t.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase().replace(/[_\s]+/g, ' ').trim();
const TELEFONE = new Set(['telefone', 'celular', 'whatsapp', 'fone']);
const NOME = new Set(['nome', 'nome completo', 'cliente']);

/** The target proposed for a header: phone and name by their usual names, a field by its label or key. */
export function proporAlvo(coluna: string, campos: readonly Campo[]): Alvo {
  const n = normalizar(coluna);
  if (TELEFONE.has(n)) return { tipo: 'telefone' };
  if (NOME.has(n)) return { tipo: 'nome' };
  const campo = campos.find((c) => normalizar(c.rotulo) === n || normalizar(c.chave) === n);
  return campo ? { tipo: 'campo', chave: campo.chave } : null;
}

/** A cell as the field stores it; `undefined` when the cell cannot be that field's value. */
export function valorDoCampo(campo: Campo, celula: string): unknown {
  const t = celula.trim();
  switch (campo.tipo) {
    case 'numero':
    case 'monetario': {
      const n = numeroPtBr(t);
      return Number.isNaN(n) ? undefined : n;
    }
    case 'data': return dataPtBr(t) ?? undefined;
    case 'sim_nao': return /^(sim|s|true|1)$/i.test(t) ? true : /^(nao|não|n|false|0)$/i.test(t) ? false : undefined;
    case 'selecao_unica': return campo.opcoes.find((o) => o.ativa && normalizar(o.rotulo) === normalizar(t))?.id;
    case 'selecao_multipla': {
      const ids = t.split(/[,;|]/).map((p) => campo.opcoes.find((o) => o.ativa && normalizar(o.rotulo) === normalizar(p))?.id);
      return ids.every(Boolean) ? ids : undefined;
    }
    default: return t;
  }
}

export interface LinhaLida {
  numero: number;
  celulas: string[];
}

/** The header and the data rows; `separador` when the person's client already told which one it is. */
export function ler(textoDoArquivo: string, separador: Separador = detectarSeparador(textoDoArquivo)) {
  const [cabecalho = [], ...dados] = analisarCsv(textoDoArquivo, separador);
  if (!cabecalho.length) throw invalido('O arquivo não tem linha de cabeçalho.');
  if (dados.length > LIMITE_DE_LINHAS) throw invalido('O arquivo passa de 5.000 linhas — divida-o em partes de até 5.000 linhas e importe cada uma.');
  // The header is line 1; each data row is numbered after it as a spreadsheet shows it.
  const linhas: LinhaLida[] = dados.map((celulas, i) => ({ numero: i + 2, celulas }));
  return { separador, cabecalho: cabecalho.map((c) => c.trim()), linhas };
}

/** How matched and unmatched rows are written; the simple import uses `REGRAS_SIMPLES` with its own two options. */
export interface RegrasDeEscrita {
  criarNovos: boolean;
  existentes: 'atualizar' | 'ignorar';
  /** With `atualizar`: only these targets (`nome` or field keys); empty is every mapped one. */
  camposAtualizaveis: readonly string[];
  limparVazios: boolean;
  paisPadrao: string;
}

const REGRAS_SIMPLES = { criarNovos: true, existentes: 'atualizar', camposAtualizaveis: [], paisPadrao: '55' } as const;

export interface Escrita {
  situacao: 'criado' | 'atualizado' | 'ignorado';
  clienteId: string | null;
  gravados: number;
}

export function validarMapeamento(mapeamento: Mapeamento) {
  const alvos = mapeamento.filter((m) => m.alvo).map((m) => (m.alvo!.tipo === 'campo' ? `campo:${m.alvo!.chave}` : m.alvo!.tipo));
  if (new Set(alvos).size !== alvos.length) throw invalido('Cada destino pode receber uma coluna só.');
  if (!mapeamento.some((m) => m.alvo?.tipo === 'telefone')) throw invalido('Escolha qual coluna tem o telefone — é por ele que o cliente é encontrado.');
}

export const telefoneDa = (linha: LinhaLida, mapeamento: Mapeamento, pais: string) =>
  normalizarComPais(linha.celulas[mapeamento.find((m) => m.alvo?.tipo === 'telefone')!.indice] ?? '', pais);

export class Importacoes {
  constructor(readonly clientes: Clientes) {}

  /** The problem of one row, or null; phones already seen in the file are reported with their first row. */
  problemaDa(linha: LinhaLida, mapeamento: Mapeamento, campos: readonly Campo[], vistos: Map<string, number>, pais = '55'): { coluna: string; motivo: string } | null {
    for (const m of mapeamento) {
      const celula = (linha.celulas[m.indice] ?? '').trim();
      if (m.alvo?.tipo === 'telefone') {
        const t = normalizarComPais(celula, pais);
        if (!t) return { coluna: m.coluna, motivo: 'Sem telefone.' };
        if (t === 'invalido') return { coluna: m.coluna, motivo: 'Telefone inválido.' };
        const antes = vistos.get(t);
        if (antes !== undefined) return { coluna: m.coluna, motivo: `Telefone repetido (linha ${antes})` };
        vistos.set(t, linha.numero);
      } else if (m.alvo?.tipo === 'campo' && celula) {
        const alvo = m.alvo;
        const campo = campos.find((c) => c.chave === alvo.chave);
        if (!campo) return { coluna: m.coluna, motivo: 'Campo desconhecido.' };
        if (valorDoCampo(campo, celula) === undefined) return { coluna: m.coluna, motivo: `Valor inválido para ${campo.rotulo}.` };
      }
    }
    return null;
  }

  previa(companyId: string, textoDoArquivo: string) {
    const { separador, cabecalho, linhas } = ler(textoDoArquivo);
    const campos = this.clientes.camposAtivos(companyId);
    const usados = new Set<string>();
    const mapeamento: Mapeamento = cabecalho.map((coluna, indice) => {
      const alvo = proporAlvo(coluna, campos);
      const chave = alvo ? (alvo.tipo === 'campo' ? `campo:${alvo.chave}` : alvo.tipo) : '';
      // Targets are unique: a second column with the same name stays unmapped.
      if (!alvo || usados.has(chave)) return { indice, coluna, alvo: null };
      usados.add(chave);
      return { indice, coluna, alvo };
    });
    const porMotivo = new Map<string, { coluna: string; motivo: string; linhas: number[] }>();
    const vistos = new Map<string, number>();
    for (const linha of linhas.slice(0, LINHAS_CONFERIDAS)) {
      const p = this.problemaDa(linha, mapeamento, campos, vistos);
      if (!p) continue;
      const chave = `${p.coluna}\u0000${p.motivo}`;
      const grupo = porMotivo.get(chave) ?? { ...p, linhas: [] };
      grupo.linhas.push(linha.numero);
      porMotivo.set(chave, grupo);
    }
    return {
      totalDeLinhas: linhas.length,
      separador,
      amostra: linhas.slice(0, 5).map((l) => l.celulas),
      mapeamento,
      semDestino: mapeamento.filter((m) => !m.alvo).map((m) => m.coluna),
      problemas: [...porMotivo.values()],
    };
  }

  importar(pessoa: Pessoa, companyId: string, pedido: z.infer<typeof PedidoDeImportacao>) {
    const { linhas } = ler(pedido.texto);
    const { mapeamento, limparVazios, aoInvalido } = pedido;
    validarMapeamento(mapeamento);
    const campos = this.clientes.camposAtivos(companyId);
    const regras = { ...REGRAS_SIMPLES, limparVazios };
    const indice = this.clientes.idsPorTelefone(companyId);
    const resultado = { criados: 0, atualizados: 0, valoresGravados: 0, problemas: [] as { linha: number; motivo: string }[], interrompida: false };
    const vistos = new Map<string, number>();
    for (const linha of linhas) {
      const problema = this.problemaDa(linha, mapeamento, campos, vistos);
      if (problema) {
        resultado.problemas.push({ linha: linha.numero, motivo: `${problema.coluna}: ${problema.motivo}` });
        if (aoInvalido === 'parar') {
          resultado.interrompida = true;
          break;
        }
        continue;
      }
      try {
        const e = this.gravarLinha(pessoa, companyId, linha, mapeamento, campos, regras, indice);
        resultado.valoresGravados += e.gravados;
        if (e.situacao === 'criado') resultado.criados++;
        else resultado.atualizados++;
      } catch (e) {
        resultado.problemas.push({ linha: linha.numero, motivo: e instanceof Error ? e.message : 'Não foi possível gravar.' });
      }
    }
    return resultado;
  }

  /**
   * Writes one valid row: the customer found by phone in `indice` (digits → id, kept up to date here) is updated
   * or left alone as the rules say, any other is created. A value equal to the stored one is no write.
   */
  gravarLinha(pessoa: Pessoa, companyId: string, linha: LinhaLida, mapeamento: Mapeamento, campos: readonly Campo[], regras: RegrasDeEscrita, indice: Map<string, string>): Escrita {
    const celula = (i: number) => (linha.celulas[i] ?? '').trim();
    const telefone = telefoneDa(linha, mapeamento, regras.paisPadrao) as string;
    const colunaDoNome = mapeamento.find((m) => m.alvo?.tipo === 'nome');
    const nome = colunaDoNome ? celula(colunaDoNome.indice) : '';
    const existenteId = indice.get(telefone.slice(1));
    if (existenteId ? regras.existentes === 'ignorar' : !regras.criarNovos) return { situacao: 'ignorado', clienteId: existenteId ?? null, gravados: 0 };
    const atualiza = (alvo: string) => !existenteId || !regras.camposAtualizaveis.length || regras.camposAtualizaveis.includes(alvo);
    let gravados = 0;
    let id: string;
    if (existenteId) {
      id = existenteId;
      const atual = this.clientes.um(pessoa, companyId, id).name ?? '';
      if (colunaDoNome && atualiza('nome') && (nome || regras.limparVazios) && nome !== atual && !nomePior(nome, atual)) {
        this.clientes.atualizar(pessoa, companyId, id, { name: nome || null });
        gravados++;
      }
    } else {
      id = this.clientes.criar(pessoa, companyId, { phoneNumber: telefone, name: nome || null }).id;
      indice.set(telefone.slice(1), id);
      gravados += nome ? 1 : 0;
    }
    const mapeados = mapeamento.filter((m): m is typeof m & { alvo: { tipo: 'campo'; chave: string } } => m.alvo?.tipo === 'campo' && atualiza(m.alvo.chave));
    if (mapeados.length) {
      const ficha = this.clientes.ficha(pessoa, companyId, id).campos;
      const escritas = mapeados.flatMap((m) => {
        const atual = ficha.find((f) => f.chave === m.alvo.chave);
        const campo = campos.find((c) => c.chave === m.alvo.chave);
        const t = celula(m.indice);
        if (!atual || !campo || (!t && !regras.limparVazios)) return [];
        const valor = t ? valorDoCampo(campo, t) : null;
        // The same value again is no write, so a repeated file changes nothing.
        if (JSON.stringify(valor) === JSON.stringify(atual.valor ?? null)) return [];
        return [{ chave: m.alvo.chave, valor, revisao: atual.revisao ?? undefined }];
      });
      if (escritas.length) {
        const { gravados: ok, recusados } = this.clientes.gravarDados(pessoa, companyId, id, { campos: escritas });
        if (recusados.length) throw invalido(recusados.map((r) => r.motivo).join(' '));
        gravados += ok.length;
      }
    }
    return { situacao: existenteId ? 'atualizado' : 'criado', clienteId: id, gravados };
  }
}
