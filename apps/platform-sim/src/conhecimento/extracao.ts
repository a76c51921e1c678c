// What a document says: its text, the pages read and those without text, cut into passages for retrieval.
// Every failure of outside bytes ends here as a sentence for the person, never as an exception.
import { lerPdf, PdfInvalido } from './pdf.js';
import { lerMembro, ZipInvalido } from './zip.js';

export const EXTENSOES = ['pdf', 'docx', 'txt', 'md'] as const;
export type Extensao = (typeof EXTENSOES)[number];

/** The largest text a .docx may unpack to; a small zip can hold gigabytes of zeros. */
export const LIMITE_DESCOMPACTADO = 64 * 1024 * 1024;
const TAMANHO_DO_TRECHO = 1_000;

export type Extracao =
  | { ok: true; trechos: string[]; paginasTotais: number | null; paginasSemTexto: number | null }
  | { ok: false; mensagem: string };

/** The text after the last dot, lower-cased, when it is one of the accepted ones. */
export function extensaoAceita(nome: string): Extensao | null {
  const ponto = nome.lastIndexOf('.');
  const ext = ponto < 0 ? '' : nome.slice(ponto + 1).toLowerCase();
  return (EXTENSOES as readonly string[]).includes(ext) ? (ext as Extensao) : null;
}

/** Paragraphs gathered into passages of about a thousand characters; a longer paragraph is cut. */
export function emTrechos(texto: string): string[] {
  const trechos: string[] = [];
  let atual = '';
  for (const paragrafo of texto.split(/\n\s*\n/).map((p) => p.replace(/\s+/g, ' ').trim()).filter(Boolean)) {
    for (let i = 0; i < paragrafo.length; i += TAMANHO_DO_TRECHO) {
      const pedaco = paragrafo.slice(i, i + TAMANHO_DO_TRECHO);
      if (atual && atual.length + pedaco.length + 1 > TAMANHO_DO_TRECHO) {
        trechos.push(atual);
        atual = '';
      }
      atual = atual ? `${atual}\n${pedaco}` : pedaco;
    }
  }
  if (atual) trechos.push(atual);
  return trechos;
}

const ENTIDADES: Record<string, string> = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

function decodificarXml(texto: string): string {
  return texto.replace(/&(#x[0-9a-fA-F]+|#\d+|\w+);/g, (todo, e: string) => {
    if (e.startsWith('#')) {
      const codigo = e[1] === 'x' ? parseInt(e.slice(2), 16) : parseInt(e.slice(1), 10);
      return codigo <= 0x10ffff ? String.fromCodePoint(codigo) : '';
    }
    return ENTIDADES[e] ?? todo;
  });
}

/** The paragraphs of a WordprocessingML body: runs' text, tabs and breaks. */
export function textoDoDocx(xml: string): string {
  return [...xml.matchAll(/<w:p[\s>][\s\S]*?<\/w:p>|<w:p\/>/g)]
    .map(([p]) =>
      [...p.matchAll(/<w:t(?:\s[^>]*)?>([^<]*)<\/w:t>|<w:tab\/>|<w:br\/>/g)]
        .map(([todo, t]) => (t !== undefined ? decodificarXml(t) : todo === '<w:tab/>' ? '\t' : '\n'))
        .join(''),
    )
    .join('\n\n');
}

function texto(trechos: string[], paginasTotais: number | null = null, paginasSemTexto: number | null = null): Extracao {
  if (trechos.length === 0) return { ok: false, mensagem: 'Nenhum texto encontrado no documento.' };
  return { ok: true, trechos, paginasTotais, paginasSemTexto };
}

export function extrair(ext: Extensao, dados: Buffer): Extracao {
  if (ext === 'txt' || ext === 'md') {
    let conteudo: string;
    try {
      conteudo = new TextDecoder('utf-8', { fatal: true }).decode(dados);
    } catch {
      return { ok: false, mensagem: 'O arquivo não está em UTF-8 válido.' };
    }
    return texto(emTrechos(conteudo.replace(/^\uFEFF/, '')));
  }
  if (ext === 'docx') {
    try {
      const xml = lerMembro(dados, 'word/document.xml', LIMITE_DESCOMPACTADO);
      if (!xml) return { ok: false, mensagem: 'O arquivo não é um documento DOCX válido.' };
      return texto(emTrechos(textoDoDocx(xml.toString('utf8'))));
    } catch (erro) {
      if (!(erro instanceof ZipInvalido)) throw erro;
      return {
        ok: false,
        mensagem: erro.message === 'grande demais descompactado' ? 'O documento descompactado passa do limite de 64 MB.' : 'O arquivo não é um documento DOCX válido.',
      };
    }
  }
  try {
    const { paginas } = lerPdf(dados);
    const semTexto = paginas.filter((p) => !p.trim()).length;
    return texto(
      paginas.flatMap((p) => emTrechos(p)),
      paginas.length,
      semTexto,
    );
  } catch (erro) {
    if (!(erro instanceof PdfInvalido)) throw erro;
    return { ok: false, mensagem: 'O arquivo não é um PDF válido.' };
  }
}
