// The company's knowledge bases: sources with revisions, and only a published revision answers. The answer
// test is a local stand-in for the model: it retrieves the best published passages and quotes the first.
import { dobrar } from '@vorlane/fluxo';
import { invalido, naoEncontrado } from '../http/erros.js';
import type { Arquivo } from './central.js';
import { emTrechos, extensaoAceita, extrair } from './extracao.js';
import { LIMITE_DA_DESCOBERTA, naSecao, normalizar, type WebFalsa } from './sites.js';

interface Revisao {
  numero: number;
  texto: string;
  trechos: string[];
  paginas: number | null;
  paginasSemTexto: number | null;
}

type Estado = 'pronta_para_revisao' | 'publicada' | 'atualizacao_pendente' | 'arquivada' | 'falhou';

interface Fonte {
  id: string;
  tipo: 'faq' | 'documento' | 'site';
  titulo: string;
  pergunta: string;
  resposta: string;
  variacoes: string[];
  revisoes: Revisao[];
  publicada: number | null;
  estado: Estado;
  /** Why reading a document failed. */
  falha?: string;
  /** A site page's address. */
  url?: string;
}

interface Base {
  id: string;
  empresa: string;
  nome: string;
  descricao: string | null;
  escopo: 'empresa' | 'pessoal';
  dono: string;
  ultimaPublicacao: number | null;
  fontes: Fonte[];
}

export interface Pergunta {
  pergunta: string;
  resposta: string;
  variacoes: string[];
}

export interface Dependencias {
  agora(): number;
  novoId(prefixo: string): string;
  /** The agents of a company that consult its company bases, by name. */
  agentes(empresa: string): string[];
}

const PALAVRAS_VAZIAS = new Set(
  'a o as os de da do das dos e em no na nos nas um uma uns umas para por com sem que se ao aos como qual quais quanto ou mais me meu minha seu sua tem ter'.split(' '),
);

/** The words of a text, accents and case folded, without the commonest Portuguese ones. */
export const termos = (texto: string) =>
  dobrar(texto)
    .split(/[^a-z0-9]+/)
    .filter((t) => t.length > 1 && !PALAVRAS_VAZIAS.has(t));

export interface Passagem {
  fonteId: string;
  titulo: string;
  baseNome: string;
  revisao: number;
  trecho: string;
}

interface Tokenizado {
  frequencias: Map<string, number>;
  tamanho: number;
}

// Passages are read again at every question: their words are counted once and kept (bounded).
const tokenizados = new Map<string, Tokenizado>();
function tokenizar(texto: string): Tokenizado {
  let t = tokenizados.get(texto);
  if (!t) {
    const palavras = termos(texto);
    const frequencias = new Map<string, number>();
    for (const w of palavras) frequencias.set(w, (frequencias.get(w) ?? 0) + 1);
    t = { frequencias, tamanho: palavras.length };
    if (tokenizados.size >= 50_000) tokenizados.clear();
    tokenizados.set(texto, t);
  }
  return t;
}

/** BM25 over the passages: the best first, only those sharing a term with the question. */
export function recuperar(pergunta: string, passagens: Passagem[], quantos = 3): Passagem[] {
  const consulta = [...new Set(termos(pergunta))];
  if (consulta.length === 0 || passagens.length === 0) return [];
  const docs = passagens.map((p) => tokenizar(`${p.titulo} ${p.trecho}`));
  const media = docs.reduce((s, d) => s + d.tamanho, 0) / docs.length || 1;
  const [k1, b] = [1.2, 0.75];
  const idf = new Map(
    consulta.map((t) => {
      const n = docs.filter((d) => d.frequencias.has(t)).length;
      return [t, Math.log(1 + (docs.length - n + 0.5) / (n + 0.5))];
    }),
  );
  return docs
    .map((d, i) => {
      let nota = 0;
      for (const t of consulta) {
        const f = d.frequencias.get(t);
        if (f) nota += (idf.get(t)! * f * (k1 + 1)) / (f + k1 * (1 - b + (b * d.tamanho) / media));
      }
      return { nota, i };
    })
    .filter((x) => x.nota > 0)
    .sort((x, y) => y.nota - x.nota || x.i - y.i)
    .slice(0, quantos)
    .map((x) => passagens[x.i]!);
}

const SITUACAO: Record<Estado, (f: Fonte) => string> = {
  pronta_para_revisao: (f) => `Revisão ${f.revisoes.length} pronta para revisar e publicar.`,
  publicada: (f) => `Revisão ${f.publicada} no ar.`,
  atualizacao_pendente: (f) => `Revisão ${f.revisoes.length} esperando publicação; a revisão ${f.publicada} continua no ar.`,
  arquivada: () => 'Arquivada: não responde mais.',
  falhou: (f) => f.falha ?? 'Não foi possível ler esta fonte.',
};

export class Bases {
  private readonly bases: Base[] = [];

  constructor(private readonly d: Dependencias) {}

  private visivel(empresa: string, pessoa: string, b: Base) {
    return b.empresa === empresa && (b.escopo === 'empresa' || b.dono === pessoa);
  }

  private base(empresa: string, pessoa: string, id: string): Base {
    const b = this.bases.find((x) => x.id === id);
    if (!b || !this.visivel(empresa, pessoa, b)) throw naoEncontrado('Base não encontrada.');
    return b;
  }

  private fonte(empresa: string, pessoa: string, id: string): { base: Base; fonte: Fonte } {
    for (const base of this.bases) {
      const fonte = base.fontes.find((f) => f.id === id);
      if (fonte && this.visivel(empresa, pessoa, base)) return { base, fonte };
    }
    throw naoEncontrado('Fonte não encontrada.');
  }

  private item(b: Base) {
    const publicadas = b.fontes.filter((f) => f.publicada !== null).length;
    return {
      id: b.id,
      nome: b.nome,
      descricao: b.descricao,
      escopo: b.escopo,
      status: publicadas > 0 ? 'ativa' : 'rascunho',
      totalDeFontes: b.fontes.filter((f) => f.estado !== 'arquivada').length,
      fontesPublicadas: publicadas,
      ultimaPublicacao: b.ultimaPublicacao === null ? null : new Date(b.ultimaPublicacao).toISOString(),
    };
  }

  private publica(f: Fonte) {
    return { id: f.id, tipo: f.tipo, titulo: f.titulo, situacao: SITUACAO[f.estado](f), estado: f.estado, respondendo: f.publicada !== null };
  }

  listar(empresa: string, pessoa: string, termo: string | null) {
    const busca = termo ? dobrar(termo.trim()) : '';
    return this.bases
      .filter((b) => this.visivel(empresa, pessoa, b))
      .filter((b) => !busca || dobrar(`${b.nome} ${b.descricao ?? ''}`).includes(busca))
      .map((b) => this.item(b));
  }

  detalhe(empresa: string, pessoa: string, id: string) {
    const b = this.base(empresa, pessoa, id);
    const respondendo = b.escopo === 'empresa' && b.fontes.some((f) => f.publicada !== null);
    return {
      ...this.item(b),
      podeGerir: true,
      // Company bases with something published serve every agent of the company, ranked first.
      consumidores: respondendo ? this.d.agentes(empresa).map((rotulo) => ({ rotulo, modo: 'priorizar' })) : [],
      fontes: b.fontes.map((f) => this.publica(f)),
    };
  }

  criar(empresa: string, pessoa: string, c: { nome: string; descricao: string | null; escopo: 'empresa' | 'pessoal' }) {
    const b: Base = { id: this.d.novoId('base'), empresa, dono: pessoa, ultimaPublicacao: null, fontes: [], ...c };
    this.bases.push(b);
    return this.item(b);
  }

  acrescentarPergunta(empresa: string, pessoa: string, baseId: string, p: Pergunta) {
    const b = this.base(empresa, pessoa, baseId);
    const dobrada = dobrar(p.pergunta.trim());
    const parecida = b.fontes.find((f) => f.estado !== 'arquivada' && [f.pergunta, ...f.variacoes].some((q) => dobrar(q.trim()) === dobrada));
    const f: Fonte = { id: this.d.novoId('fonte'), tipo: 'faq', titulo: p.pergunta, ...p, revisoes: [], publicada: null, estado: 'pronta_para_revisao' };
    this.revisar(f);
    b.fontes.push(f);
    return { ...this.publica(f), ...(parecida ? { avisoDeDuplicidade: `Já existe uma pergunta parecida nesta base: “${parecida.pergunta}”.` } : {}) };
  }

  editarPergunta(empresa: string, pessoa: string, id: string, mudancas: Partial<Pergunta>) {
    const { fonte } = this.fonte(empresa, pessoa, id);
    if (fonte.estado === 'arquivada') throw invalido('Fonte arquivada.');
    Object.assign(fonte, mudancas, mudancas.pergunta ? { titulo: mudancas.pergunta } : {});
    this.revisar(fonte);
    return this.publica(fonte);
  }

  /** A new draft revision; what is published keeps answering until the next publication. */
  private revisar(f: Fonte): void {
    const texto = `${f.pergunta}\n\n${f.resposta}`;
    f.revisoes.push({ numero: f.revisoes.length + 1, texto, trechos: emTrechos(f.resposta), paginas: null, paginasSemTexto: null });
    f.estado = f.publicada === null ? 'pronta_para_revisao' : 'atualizacao_pendente';
  }

  /** A document of the file centre becomes a source; the base points at it, its text read now. */
  acrescentarDocumento(empresa: string, pessoa: string, baseId: string, arquivo: Arquivo) {
    const b = this.base(empresa, pessoa, baseId);
    const f: Fonte = { id: this.d.novoId('fonte'), tipo: 'documento', titulo: arquivo.nome, pergunta: '', resposta: '', variacoes: [], revisoes: [], publicada: null, estado: 'pronta_para_revisao' };
    // The file centre keeps Markdown under its long name too.
    const ext = extensaoAceita(arquivo.nome.replace(/\.markdown$/i, '.md'));
    const lido = ext ? extrair(ext, arquivo.dados) : { ok: false as const, mensagem: 'Formato que a base não lê.' };
    if (lido.ok) {
      f.revisoes.push({ numero: 1, texto: lido.trechos.join('\n\n'), trechos: lido.trechos, paginas: lido.paginasTotais, paginasSemTexto: lido.paginasSemTexto });
    } else {
      f.estado = 'falhou';
      f.falha = lido.mensagem;
    }
    b.fontes.push(f);
    return this.publica(f);
  }

  descobrir(empresa: string, pessoa: string, baseId: string, web: WebFalsa, endereco: string) {
    this.base(empresa, pessoa, baseId);
    const url = normalizar(endereco);
    if (!url) throw invalido('Endereço inválido: use uma página pública do site.');
    const { candidatas, bloqueadas } = web.descobrir(url);
    const avisos = bloqueadas > 0 ? [`${bloqueadas} ${bloqueadas === 1 ? 'página ficou fora' : 'páginas ficaram fora'} pelo robots.txt do site.`] : [];
    return { candidatas: candidatas.slice(0, LIMITE_DA_DESCOBERTA), avisos, alcancouLimite: candidatas.length > LIMITE_DA_DESCOBERTA };
  }

  /** Each page becomes a source; a page outside the section, unknown or forbidden by robots is refused alone. */
  importarSite(empresa: string, pessoa: string, baseId: string, web: WebFalsa, pedido: { url: string; escopo: 'pagina' | 'secao'; urls?: string[] }) {
    const b = this.base(empresa, pessoa, baseId);
    const base = normalizar(pedido.url);
    if (!base) throw invalido('Endereço inválido: use uma página pública do site.');
    const enderecos = pedido.escopo === 'pagina' ? [base] : (pedido.urls ?? []);
    const recusadas: { url: string; motivo: string }[] = [];
    for (const endereco of enderecos) {
      const url = normalizar(endereco);
      const pagina = url ? web.ler(url) : undefined;
      if (!url || !naSecao(base, url)) recusadas.push({ url: endereco, motivo: 'Fora da seção escolhida.' });
      else if (!web.permitida(url)) recusadas.push({ url, motivo: 'O robots.txt do site não permite coletar esta página.' });
      else if (!pagina) recusadas.push({ url, motivo: 'Página não encontrada.' });
      else {
        const f: Fonte = { id: this.d.novoId('fonte'), tipo: 'site', titulo: pagina.titulo, url, pergunta: '', resposta: '', variacoes: [], revisoes: [], publicada: null, estado: 'pronta_para_revisao' };
        f.revisoes.push({ numero: 1, texto: pagina.texto, trechos: emTrechos(pagina.texto), paginas: null, paginasSemTexto: null });
        b.fontes.push(f);
      }
    }
    return { recusadas };
  }

  /** Collects a site page again: a new revision only when the page changed; what is published keeps answering. */
  atualizar(empresa: string, pessoa: string, id: string, web: WebFalsa) {
    const { fonte } = this.fonte(empresa, pessoa, id);
    if (fonte.tipo !== 'site' || !fonte.url) throw invalido('Só páginas de site são coletadas de novo.');
    const pagina = web.ler(fonte.url);
    if (!pagina || !web.permitida(fonte.url)) {
      fonte.estado = 'falhou';
      fonte.falha = 'A página não está mais disponível para coleta.';
    } else if (pagina.texto !== fonte.revisoes.at(-1)?.texto) {
      fonte.revisoes.push({ numero: fonte.revisoes.length + 1, texto: pagina.texto, trechos: emTrechos(pagina.texto), paginas: null, paginasSemTexto: null });
      fonte.estado = fonte.publicada === null ? 'pronta_para_revisao' : 'atualizacao_pendente';
    }
    return this.publica(fonte);
  }

  publicar(empresa: string, pessoa: string, id: string) {
    const { base, fonte } = this.fonte(empresa, pessoa, id);
    if (fonte.estado !== 'pronta_para_revisao' && fonte.estado !== 'atualizacao_pendente') throw invalido('Nada a publicar nesta fonte.');
    fonte.publicada = fonte.revisoes.length;
    fonte.estado = 'publicada';
    base.ultimaPublicacao = this.d.agora();
    return this.publica(fonte);
  }

  retirar(empresa: string, pessoa: string, id: string) {
    const { fonte } = this.fonte(empresa, pessoa, id);
    if (fonte.publicada === null) throw invalido('Esta fonte não está no ar.');
    fonte.publicada = null;
    fonte.estado = 'pronta_para_revisao';
    return this.publica(fonte);
  }

  arquivar(empresa: string, pessoa: string, id: string) {
    const { fonte } = this.fonte(empresa, pessoa, id);
    fonte.publicada = null;
    fonte.estado = 'arquivada';
    return this.publica(fonte);
  }

  previa(empresa: string, pessoa: string, id: string) {
    const { fonte } = this.fonte(empresa, pessoa, id);
    // The latest revision is the draft when there is one, else the one answering.
    const ultima = fonte.revisoes.at(-1);
    const LIMITE = 2_000;
    return {
      revisaoEmRascunho: ultima && ultima.numero !== fonte.publicada ? ultima.numero : null,
      revisaoPublicada: fonte.publicada,
      trechos: ultima?.trechos.length ?? 0,
      paginas: ultima?.paginas ?? null,
      paginasSemTexto: ultima?.paginasSemTexto ?? null,
      texto: ultima ? ultima.texto.slice(0, LIMITE) : null,
      truncado: (ultima?.texto.length ?? 0) > LIMITE,
    };
  }

  /** What a company agent consults: the published revisions of the company's bases. */
  testar(empresa: string, pergunta: string) {
    const inicio = performance.now();
    const passagens = this.bases
      .filter((b) => b.empresa === empresa && b.escopo === 'empresa')
      .flatMap((b) =>
        b.fontes.flatMap((f) => {
          const r = f.publicada === null ? null : f.revisoes[f.publicada - 1]!;
          return r ? r.trechos.map((trecho) => ({ fonteId: f.id, titulo: f.titulo, baseNome: b.nome, revisao: r.numero, trecho })) : [];
        }),
      );
    const achadas = recuperar(pergunta, passagens);
    const primeira = achadas[0];
    return {
      avisos: primeira ? [] : ['Nenhuma fonte publicada responde a esta pergunta.'],
      resposta: primeira ? `Simulador local (sem IA). Trecho de “${primeira.titulo}”: ${primeira.trecho}` : 'Simulador local (sem IA). Nada publicado responde a esta pergunta.',
      trechos: achadas,
      // Nothing here counts tokens.
      uso: { entrada: null, saida: null, latenciaMs: Math.round(performance.now() - inicio) },
    };
  }
}
