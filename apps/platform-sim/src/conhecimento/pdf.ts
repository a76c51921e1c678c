// A small PDF text reader: the objects (direct and inside object streams), the pages in the order of the
// page tree, each page's content streams (plain or Flate) and the strings its text operators show.
// Enough to tell which pages carry text; fonts with their own encodings come out as their raw bytes.
import { inflateSync } from 'node:zlib';

export class PdfInvalido extends Error {}

export interface PaginasDoPdf {
  /** The text of each page, in reading order; empty for a page without text. */
  paginas: string[];
}

interface Objeto {
  dicionario: string;
  fluxo: Buffer | null;
}

const LIMITE_DESCOMPACTADO = 64 * 1024 * 1024;
const MAX_PAGINAS = 10_000;

function objetosDiretos(dados: Buffer, texto: string): Map<number, Objeto> {
  const objetos = new Map<number, Objeto>();
  const inicio = /(\d+)\s+\d+\s+obj\b/g;
  let m: RegExpExecArray | null;
  while ((m = inicio.exec(texto))) {
    const corpoDe = m.index + m[0].length;
    const fimDoObjeto = texto.indexOf('endobj', corpoDe);
    const marcaDoFluxo = texto.indexOf('stream', corpoDe);
    const fim = fimDoObjeto < 0 ? texto.length : fimDoObjeto;
    let dicionario = texto.slice(corpoDe, fim);
    let fluxo: Buffer | null = null;
    if (marcaDoFluxo >= 0 && marcaDoFluxo < fim && texto.startsWith('stream', marcaDoFluxo) && texto[marcaDoFluxo - 1] !== 'd') {
      dicionario = texto.slice(corpoDe, marcaDoFluxo);
      let dadosDe = marcaDoFluxo + 6;
      if (texto[dadosDe] === '\r') dadosDe++;
      if (texto[dadosDe] === '\n') dadosDe++;
      const comprimento = /\/Length\s+(\d+)(?!\s+\d+\s+R)/.exec(dicionario);
      const declarado = comprimento ? Number(comprimento[1]) : -1;
      // A declared length is trusted only when "endstream" follows it; binary data may contain the word.
      const confere = declarado >= 0 && /^\s*endstream/.test(texto.slice(dadosDe + declarado, dadosDe + declarado + 20));
      const fimDoFluxo = confere ? dadosDe + declarado : texto.indexOf('endstream', dadosDe);
      fluxo = dados.subarray(dadosDe, fimDoFluxo < 0 ? dados.length : fimDoFluxo);
      inicio.lastIndex = Math.max(inicio.lastIndex, fimDoFluxo < 0 ? texto.length : fimDoFluxo);
    }
    objetos.set(Number(m[1]), { dicionario, fluxo });
  }
  return objetos;
}

function decodificar(o: Objeto): Buffer | null {
  if (!o.fluxo) return null;
  const filtro = /\/Filter\s*\[?\s*\/(\w+)/.exec(o.dicionario)?.[1];
  if (filtro === undefined) return o.fluxo;
  if (filtro !== 'FlateDecode') return null;
  try {
    return inflateSync(o.fluxo, { maxOutputLength: LIMITE_DESCOMPACTADO });
  } catch {
    return null;
  }
}

/** Objects packed in object streams (PDF 1.5), added beside the direct ones. */
function objetosCompactados(objetos: Map<number, Objeto>): void {
  for (const o of [...objetos.values()]) {
    if (!/\/Type\s*\/ObjStm\b/.test(o.dicionario)) continue;
    const dados = decodificar(o);
    const primeiro = Number(/\/First\s+(\d+)/.exec(o.dicionario)?.[1] ?? NaN);
    if (!dados || !Number.isFinite(primeiro)) continue;
    const texto = dados.toString('latin1');
    const numeros = texto.slice(0, primeiro).trim().split(/\s+/).map(Number);
    for (let i = 0; i + 1 < numeros.length; i += 2) {
      const de = primeiro + numeros[i + 1]!;
      const ate = i + 3 < numeros.length ? primeiro + numeros[i + 3]! : texto.length;
      if (Number.isFinite(de) && !objetos.has(numeros[i]!)) objetos.set(numeros[i]!, { dicionario: texto.slice(de, ate), fluxo: null });
    }
  }
}

const referencias = (texto: string) => [...texto.matchAll(/(\d+)\s+\d+\s+R/g)].map((r) => Number(r[1]));

/** Pages in the order of the tree from the catalogue; the page objects in file order when there is none. */
function paginasEmOrdem(objetos: Map<number, Objeto>): Objeto[] {
  const ehPagina = (o: Objeto) => /\/Type\s*\/Page(?![a-zA-Z])/.test(o.dicionario);
  const catalogo = [...objetos.values()].find((o) => /\/Type\s*\/Catalog\b/.test(o.dicionario));
  const raiz = catalogo && /\/Pages\s+(\d+)\s+\d+\s+R/.exec(catalogo.dicionario)?.[1];
  const paginas: Objeto[] = [];
  const vistos = new Set<number>();
  const visitar = (n: number) => {
    const o = objetos.get(n);
    if (!o || vistos.has(n) || paginas.length >= MAX_PAGINAS) return;
    vistos.add(n);
    if (ehPagina(o)) return void paginas.push(o);
    const filhos = /\/Kids\s*\[([^\]]*)\]/.exec(o.dicionario)?.[1];
    if (filhos) for (const f of referencias(filhos)) visitar(f);
  };
  if (raiz) visitar(Number(raiz));
  return paginas.length > 0 ? paginas : [...objetos.values()].filter(ehPagina).slice(0, MAX_PAGINAS);
}

/** The strings shown by Tj, TJ, ' and " in a content stream, a line per text line. */
export function textoDoConteudo(conteudo: string): string {
  let saida = '';
  let i = 0;
  const n = conteudo.length;
  while (i < n) {
    const c = conteudo[i]!;
    if (c === '(') {
      let profundidade = 1;
      let s = '';
      i++;
      while (i < n && profundidade > 0) {
        const d = conteudo[i]!;
        if (d === '\\') {
          const e = conteudo[i + 1] ?? '';
          const escapes: Record<string, string> = { n: '\n', r: '\r', t: '\t', b: '\b', f: '\f' };
          if (/[0-7]/.test(e)) {
            const oct = /^[0-7]{1,3}/.exec(conteudo.slice(i + 1, i + 4))![0];
            s += String.fromCharCode(parseInt(oct, 8));
            i += 1 + oct.length;
          } else {
            s += escapes[e] ?? (e === '\n' || e === '\r' ? '' : e);
            i += 2;
          }
          continue;
        }
        if (d === '(') profundidade++;
        if (d === ')' && --profundidade === 0) break;
        s += d;
        i++;
      }
      i++;
      saida += s;
    } else if (c === '<' && conteudo[i + 1] !== '<') {
      const fim = conteudo.indexOf('>', i);
      const hex = conteudo.slice(i + 1, fim < 0 ? n : fim).replace(/[^0-9a-fA-F]/g, '');
      for (let k = 0; k + 1 < hex.length; k += 2) saida += String.fromCharCode(parseInt(hex.slice(k, k + 2), 16));
      i = fim < 0 ? n : fim + 1;
    } else if (c === '-' || (c >= '0' && c <= '9')) {
      // A large gap inside TJ is a space between words.
      const m = /^-?\d*\.?\d+/.exec(conteudo.slice(i, i + 20));
      const valor = m ? Number(m[0]) : 0;
      if (valor < -200 && !saida.endsWith(' ')) saida += ' ';
      i += m ? m[0].length : 1;
    } else if (/[A-Za-z'"*]/.test(c)) {
      const op = /^[A-Za-z'"*]+/.exec(conteudo.slice(i, i + 8))![0];
      if (op === 'ET' || op === 'T*' || op === 'Td' || op === 'TD' || op === "'" || op === '"') {
        if (saida && !saida.endsWith('\n')) saida += '\n';
      }
      i += op.length;
    } else i++;
  }
  return saida
    .split('\n')
    .map((l) => l.replace(/\s+/g, ' ').trim())
    .filter(Boolean)
    .join('\n');
}

/** Throws `PdfInvalido` for what is not a PDF or has no page. */
export function lerPdf(dados: Buffer): PaginasDoPdf {
  if (!dados.subarray(0, 1024).toString('latin1').includes('%PDF-')) throw new PdfInvalido('sem o cabeçalho %PDF-');
  const objetos = objetosDiretos(dados, dados.toString('latin1'));
  objetosCompactados(objetos);
  const paginas = paginasEmOrdem(objetos);
  if (paginas.length === 0) throw new PdfInvalido('nenhuma página');
  return {
    paginas: paginas.map((p) => {
      const conteudos = /\/Contents\s*(\[[^\]]*\]|\d+\s+\d+\s+R)/.exec(p.dicionario)?.[1] ?? '';
      return referencias(conteudos)
        .map((r) => objetos.get(r))
        .map((o) => (o ? decodificar(o) : null))
        .map((b) => (b ? textoDoConteudo(b.toString('latin1')) : ''))
        .filter(Boolean)
        .join('\n');
    }),
  };
}
