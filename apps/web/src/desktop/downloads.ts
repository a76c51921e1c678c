import * as z from 'zod/mini';
import { chamar, fraseDoShell } from './comandos';
import { abrirLink } from './links';

// Blobs made by the page, kept so a download can be read without fetching a
// blob: address (the content policy's connect-src does not list blob: or data:).
const blobsDaPagina = new Map<string, Blob>();

export function registrarBlobs(): () => void {
  const criar = URL.createObjectURL;
  const revogar = URL.revokeObjectURL;
  URL.createObjectURL = (obj: Blob | MediaSource) => {
    const url = criar.call(URL, obj);
    if (obj instanceof Blob) blobsDaPagina.set(url, obj);
    return url;
  };
  URL.revokeObjectURL = (url: string) => {
    blobsDaPagina.delete(url);
    revogar.call(URL, url);
  };
  return () => {
    URL.createObjectURL = criar;
    URL.revokeObjectURL = revogar;
    blobsDaPagina.clear();
  };
}

function bytesDeDataUrl(href: string): Uint8Array {
  const virgula = href.indexOf(',');
  if (virgula < 0) throw new Error('endereço data: inválido');
  const cabecalho = href.slice(0, virgula);
  const dados = href.slice(virgula + 1);
  if (/;base64$/i.test(cabecalho)) return Uint8Array.from(atob(decodeURIComponent(dados)), (c) => c.charCodeAt(0));
  return new TextEncoder().encode(decodeURIComponent(dados));
}

async function lerConteudo(href: string): Promise<Uint8Array> {
  if (/^data:/i.test(href)) return bytesDeDataUrl(href);
  const blob = blobsDaPagina.get(href);
  if (blob) return new Uint8Array(await blob.arrayBuffer());
  return new Uint8Array(await (await fetch(href)).arrayBuffer());
}

export function paraBase64(bytes: Uint8Array): string {
  let binario = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binario += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(binario);
}

async function salvar(href: string, nome: string): Promise<void> {
  try {
    const conteudo = await lerConteudo(href);
    // false is a cancelled dialog: nothing to say.
    await chamar('salvar_arquivo', z.boolean(), { nome: nome || 'arquivo', conteudoBase64: paraBase64(conteudo) });
  } catch (erro) {
    // The toast queue is not part of the first screen; a failed save is rare enough to fetch it.
    const { mostrarToast } = await import('../ui/toasts');
    mostrarToast({ tom: 'erro', titulo: fraseDoShell(erro, 'Não foi possível salvar o arquivo.') });
  }
}

/** True when the shell takes the anchor: a page download, or an address to open outside. */
export function tratarAncora(ancora: HTMLAnchorElement): boolean {
  const href = ancora.getAttribute('href') ?? '';
  if (!href) return false;
  const minusculo = href.toLowerCase();
  if (ancora.hasAttribute('download') && (minusculo.startsWith('blob:') || minusculo.startsWith('data:'))) {
    void salvar(href, ancora.getAttribute('download') ?? '');
    return true;
  }
  if (['http:', 'https:', 'mailto:', 'tel:'].some((p) => minusculo.startsWith(p))) {
    abrirLink(href);
    return true;
  }
  return false;
}

export function interceptarAncoras(): () => void {
  const aoClicar = (e: MouseEvent) => {
    const alvo = e.target instanceof Element ? e.target.closest('a') : null;
    if (alvo && tratarAncora(alvo)) e.preventDefault();
  };
  document.addEventListener('click', aoClicar, true);
  const cliqueOriginal = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function (this: HTMLAnchorElement) {
    if (!tratarAncora(this)) cliqueOriginal.call(this);
  };
  const pararBlobs = registrarBlobs();
  return () => {
    document.removeEventListener('click', aoClicar, true);
    HTMLAnchorElement.prototype.click = cliqueOriginal;
    pararBlobs();
  };
}
