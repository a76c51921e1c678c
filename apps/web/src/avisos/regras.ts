// The rules of attention signals that need no page: whether to notify, where a link may go,
// how a time reads, and how long a notification may be.

export type PreferenciaDeNotificacao = 'never' | 'always' | 'background';
export type Permissao = NotificationPermission | 'indisponivel';

export function preferenciaDeNotificacao(valor: string | null): PreferenciaDeNotificacao {
  return valor === 'never' || valor === 'always' ? valor : 'background';
}


export interface EstadoDaJanela {
  visivel: boolean;
  focada: boolean;
}

/** A visible window behind another program is in the background too: it is the commonest case. */
export const emSegundoPlano = (j: EstadoDaJanela): boolean => !j.visivel || !j.focada;

export function deveNotificar(preferencia: PreferenciaDeNotificacao, janela: EstadoDaJanela, permissao: Permissao): boolean {
  if (permissao !== 'granted' || preferencia === 'never') return false;
  return preferencia === 'always' || emSegundoPlano(janela);
}

export type Destino = { tipo: 'app'; caminho: string } | { tipo: 'fora'; url: string };

/**
 * In-app paths begin with one "/"; outside addresses must be https (http only in a browser,
 * where the browser itself warns). `javascript:`, `data:` and everything else go nowhere.
 */
export function destinoDoLink(link: unknown, dentroDoShell: boolean): Destino | null {
  if (typeof link !== 'string' || link === '') return null;
  if (link.startsWith('/')) {
    return link.startsWith('//') || link.startsWith('/\\') || /[\s\\]/.test(link) ? null : { tipo: 'app', caminho: link };
  }
  if (/^\s/.test(link)) return null;
  let url: URL;
  try {
    url = new URL(link);
  } catch {
    return null;
  }
  if (url.username || url.password || !url.hostname) return null;
  if (url.protocol === 'https:' || (url.protocol === 'http:' && !dentroDoShell)) return { tipo: 'fora', url: url.href };
  return null;
}

const doisDigitos = (fuso?: string) =>
  new Intl.DateTimeFormat('pt-BR', { hour: '2-digit', minute: '2-digit', hourCycle: 'h23', timeZone: fuso });

/** "Hoje · dia inteiro", "Começa agora · 14:05", "Começa às 14:05 · em 12 min" or "Começa às 14:05". */
export function linhaDoHorario(evento: { startAt: string; allDay: boolean }, agora: number, fuso?: string): string {
  if (evento.allDay) return 'Hoje · dia inteiro';
  const inicio = Date.parse(evento.startAt);
  const hora = doisDigitos(fuso).format(inicio);
  const minutos = Math.floor((inicio - agora) / 60_000);
  if (minutos <= 0) return `Começa agora · ${hora}`;
  if (minutos < 60) return `Começa às ${hora} · em ${minutos} min`;
  return `Começa às ${hora}`;
}

/** "agora", "há 5 min", "há 3 h", "há 1 dia", "há 12 dias", then the date. */
export function idadeRelativa(publicadoEm: string, agora: number, fuso?: string): string {
  const momento = Date.parse(publicadoEm);
  if (Number.isNaN(momento)) return '';
  const minutos = Math.floor(Math.max(0, agora - momento) / 60_000);
  if (minutos < 1) return 'agora';
  if (minutos < 60) return `há ${minutos} min`;
  const horas = Math.floor(minutos / 60);
  if (horas < 24) return `há ${horas} h`;
  const dias = Math.floor(horas / 24);
  if (dias < 30) return `há ${dias} ${dias === 1 ? 'dia' : 'dias'}`;
  return new Intl.DateTimeFormat('pt-BR', { dateStyle: 'short', timeZone: fuso }).format(momento);
}

// The shell refuses a title over 960 bytes or a body over 4000 bytes: a refused notification is lost.
export const LIMITE_DO_TITULO = 960;
export const LIMITE_DO_CORPO = 4000;

/** The longest prefix of whole characters that fits in `bytes` UTF-8 bytes. */
export function cortarEmBytes(texto: string, bytes: number): string {
  const codificador = new TextEncoder();
  if (codificador.encode(texto).length <= bytes) return texto;
  let usados = 0;
  let fim = 0;
  for (const caractere of texto) {
    const tamanho = codificador.encode(caractere).length;
    if (usados + tamanho > bytes - 3) break;
    usados += tamanho;
    fim += caractere.length;
  }
  return `${texto.slice(0, fim)}…`;
}

/** A banner's button: "/admin" links are for the console, not the workspace; news banners fall back to their page. */
export function destinoDoBanner(b: { id: string; linkUrl?: string | null; channels: readonly string[] }, dentroDoShell: boolean): Destino | null {
  const link = b.linkUrl ?? '';
  const destino = link.startsWith('/admin') ? null : destinoDoLink(link, dentroDoShell);
  if (destino) return destino;
  return b.channels.includes('WHAT_IS_NEW') ? { tipo: 'app', caminho: `/onboarding/app/novidades/${encodeURIComponent(b.id)}` } : null;
}
