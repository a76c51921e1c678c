// A news item's body in a small subset of Markdown: headings, paragraphs, bullet lists, bold, code
// and links. It becomes plain data for React elements; nothing of it is ever HTML.

export type Trecho =
  | { tipo: 'texto'; texto: string }
  | { tipo: 'negrito'; texto: string }
  | { tipo: 'codigo'; texto: string }
  | { tipo: 'link'; texto: string; destino: string };

export type Bloco = { tipo: 'titulo'; trechos: Trecho[] } | { tipo: 'paragrafo'; trechos: Trecho[] } | { tipo: 'lista'; itens: Trecho[][] };

const TRECHO = /\*\*([^*\n]+)\*\*|`([^`\n]+)`|\[([^\]\n]+)\]\(([^)\s]+)\)/g;

export function trechosDe(linha: string): Trecho[] {
  const trechos: Trecho[] = [];
  let desde = 0;
  for (const m of linha.matchAll(TRECHO)) {
    if (m.index > desde) trechos.push({ tipo: 'texto', texto: linha.slice(desde, m.index) });
    if (m[1] !== undefined) trechos.push({ tipo: 'negrito', texto: m[1] });
    else if (m[2] !== undefined) trechos.push({ tipo: 'codigo', texto: m[2] });
    else trechos.push({ tipo: 'link', texto: m[3]!, destino: m[4]! });
    desde = m.index + m[0].length;
  }
  if (desde < linha.length) trechos.push({ tipo: 'texto', texto: linha.slice(desde) });
  return trechos;
}

const ITEM = /^\s*[-*]\s+/;
const TITULO = /^\s{0,3}#{1,6}\s+/;

export function blocosDe(corpo: string): Bloco[] {
  const blocos: Bloco[] = [];
  let paragrafo: string[] = [];
  let lista: Trecho[][] = [];
  const fecharParagrafo = () => {
    if (paragrafo.length) blocos.push({ tipo: 'paragrafo', trechos: trechosDe(paragrafo.join(' ')) });
    paragrafo = [];
  };
  const fecharLista = () => {
    if (lista.length) blocos.push({ tipo: 'lista', itens: lista });
    lista = [];
  };
  for (const bruta of corpo.replace(/\r\n?/g, '\n').split('\n')) {
    const linha = bruta.trim();
    if (linha === '') {
      fecharParagrafo();
      fecharLista();
    } else if (TITULO.test(bruta)) {
      fecharParagrafo();
      fecharLista();
      blocos.push({ tipo: 'titulo', trechos: trechosDe(bruta.replace(TITULO, '').trim()) });
    } else if (ITEM.test(bruta)) {
      fecharParagrafo();
      lista.push(trechosDe(bruta.replace(ITEM, '').trim()));
    } else {
      fecharLista();
      paragrafo.push(linha);
    }
  }
  fecharParagrafo();
  fecharLista();
  return blocos;
}

export const textoSimples = (trechos: readonly Trecho[]): string => trechos.map((t) => t.texto).join('');

/** The first paragraph without any markup, for the two-line summary. */
export function primeiroParagrafo(corpo: string): string {
  const bloco = blocosDe(corpo).find((b) => b.tipo === 'paragrafo');
  return bloco ? textoSimples(bloco.trechos) : '';
}
