// Customer imports from CSV: the preview with its proposed mapping and the problems of the first rows, and
// the simple import. A customer is found by its stored phone, so importing the same file again updates the
// same customers and creates no one twice.
import { z } from 'zod';
import type { Clientes } from '../clientes/clientes.js';
import { dataPtBr, numeroPtBr } from '../clientes/clientes.js';
import { normalizarTelefone } from '../clientes/telefone.js';
import type { Pessoa } from '../conversas/modelo.js';
import { invalido } from '../http/erros.js';
import { analisarCsv, detectarSeparador } from './csv.js';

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

interface LinhaLida {
  numero: number;
  celulas: string[];
}

function ler(textoDoArquivo: string) {
  const separador = detectarSeparador(textoDoArquivo);
  const [cabecalho = [], ...dados] = analisarCsv(textoDoArquivo, separador);
  if (!cabecalho.length) throw invalido('O arquivo não tem linha de cabeçalho.');
  if (dados.length > LIMITE_DE_LINHAS) throw invalido('O arquivo passa de 5.000 linhas — divida-o em partes de até 5.000 linhas e importe cada uma.');
  // The header is line 1; each data row is numbered after it as a spreadsheet shows it.
  const linhas: LinhaLida[] = dados.map((celulas, i) => ({ numero: i + 2, celulas }));
  return { separador, cabecalho: cabecalho.map((c) => c.trim()), linhas };
}

export class Importacoes {
  constructor(private readonly clientes: Clientes) {}

  /** The problem of one row, or null; phones already seen in the file are reported with their first row. */
  private problemaDa(linha: LinhaLida, mapeamento: Mapeamento, campos: readonly Campo[], vistos: Map<string, number>): { coluna: string; motivo: string } | null {
    for (const m of mapeamento) {
      const celula = (linha.celulas[m.indice] ?? '').trim();
      if (m.alvo?.tipo === 'telefone') {
        const t = normalizarTelefone(celula);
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
    const alvos = mapeamento.filter((m) => m.alvo).map((m) => (m.alvo!.tipo === 'campo' ? `campo:${m.alvo!.chave}` : m.alvo!.tipo));
    if (new Set(alvos).size !== alvos.length) throw invalido('Cada destino pode receber uma coluna só.');
    const colunaDoTelefone = mapeamento.find((m) => m.alvo?.tipo === 'telefone');
    if (!colunaDoTelefone) throw invalido('Escolha qual coluna tem o telefone — é por ele que o cliente é encontrado.');
    const campos = this.clientes.camposAtivos(companyId);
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
        resultado.valoresGravados += this.gravarLinha(pessoa, companyId, linha, mapeamento, campos, limparVazios, resultado);
      } catch (e) {
        resultado.problemas.push({ linha: linha.numero, motivo: e instanceof Error ? e.message : 'Não foi possível gravar.' });
      }
    }
    return resultado;
  }

  private gravarLinha(pessoa: Pessoa, companyId: string, linha: LinhaLida, mapeamento: Mapeamento, campos: readonly Campo[], limparVazios: boolean, contagem: { criados: number; atualizados: number }): number {
    const celula = (i: number) => (linha.celulas[i] ?? '').trim();
    const telefone = normalizarTelefone(celula(mapeamento.find((m) => m.alvo?.tipo === 'telefone')!.indice)) as string;
    const colunaDoNome = mapeamento.find((m) => m.alvo?.tipo === 'nome');
    const nome = colunaDoNome ? celula(colunaDoNome.indice) : '';
    const existente = this.clientes.porTelefone(telefone.slice(1)).find((c) => c.companyId === companyId);
    let gravados = 0;
    let id: string;
    if (existente) {
      id = existente.id;
      if (colunaDoNome && (nome || limparVazios) && nome !== (existente.name ?? '')) {
        this.clientes.atualizar(pessoa, companyId, id, { name: nome || null });
        gravados++;
      }
      contagem.atualizados++;
    } else {
      id = this.clientes.criar(pessoa, companyId, { phoneNumber: telefone, name: nome || null }).id;
      gravados += nome ? 1 : 0;
      contagem.criados++;
    }
    const ficha = this.clientes.ficha(pessoa, companyId, id).campos;
    const escritas = mapeamento.flatMap((m) => {
      if (m.alvo?.tipo !== 'campo') return [];
      const alvo = m.alvo;
      const atual = ficha.find((f) => f.chave === alvo.chave);
      const campo = campos.find((c) => c.chave === alvo.chave);
      const t = celula(m.indice);
      if (!atual || !campo || (!t && !limparVazios)) return [];
      const valor = t ? valorDoCampo(campo, t) : null;
      // The same value again is no write, so a repeated file changes nothing.
      if (JSON.stringify(valor) === JSON.stringify(atual.valor ?? null)) return [];
      return [{ chave: alvo.chave, valor, revisao: atual.revisao ?? undefined }];
    });
    if (escritas.length) {
      const { gravados: ok, recusados } = this.clientes.gravarDados(pessoa, companyId, id, { campos: escritas });
      if (recusados.length) throw invalido(recusados.map((r) => r.motivo).join(' '));
      gravados += ok.length;
    }
    return gravados;
  }
}
