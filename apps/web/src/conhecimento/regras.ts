// The rules of the agent's documents the screens share: which file may go up, how sizes and pages read.

export const LIMITE_DE_DOCUMENTOS = 20;
export const LIMITE_EM_MB = 20;
export const LIMITE_EM_BYTES = LIMITE_EM_MB * 1024 * 1024;

const EXTENSOES = ['.pdf', '.docx', '.txt', '.md'];

export interface Recusa {
  titulo: string;
  texto: string;
}

/** The text after the last dot, lower-cased, with the dot. */
const extensaoDe = (nome: string) => {
  const ponto = nome.lastIndexOf('.');
  return ponto < 0 ? '' : nome.slice(ponto).toLowerCase();
};

/** The company's file centre also takes Markdown under its long name. */
export const aceitaNaCentral = (nome: string) => [...EXTENSOES, '.markdown'].includes(extensaoDe(nome));

/** Why the knowledge page refuses a file before sending it, in the order the person should hear it. */
export function recusaDoArquivo(arquivo: { name: string; size: number }, documentos: number): Recusa | null {
  if (documentos >= LIMITE_DE_DOCUMENTOS) return { titulo: 'Limite de documentos atingido', texto: `Você pode enviar até ${LIMITE_DE_DOCUMENTOS} arquivos.` };
  if (!EXTENSOES.includes(extensaoDe(arquivo.name))) return { titulo: 'Formato não suportado', texto: 'Envie PDF, DOCX, TXT ou Markdown.' };
  if (arquivo.size > LIMITE_EM_BYTES) return { titulo: 'Arquivo muito grande', texto: `O limite é ${LIMITE_EM_MB} MB.` };
  return null;
}

const umaCasa = new Intl.NumberFormat('pt-BR', { minimumFractionDigits: 1, maximumFractionDigits: 1 });

export function formatarTamanho(bytes: number | null | undefined): string {
  if (typeof bytes !== 'number' || !Number.isFinite(bytes) || bytes < 0) return '—';
  if (bytes < 1024) return `${Math.round(bytes)} B`;
  const unidades = ['KB', 'MB', 'GB'];
  let valor = bytes / 1024;
  let i = 0;
  while (valor >= 1024 && i < unidades.length - 1) {
    valor /= 1024;
    i++;
  }
  return `${umaCasa.format(valor)} ${unidades[i]}`;
}

/** The note shown when some pages had no text; null otherwise (or when the counts are unknown). */
export function notaDePaginas(total: number | null | undefined, semTexto: number | null | undefined): string | null {
  if (typeof total !== 'number' || typeof semTexto !== 'number' || semTexto <= 0) return null;
  const paginas = total === 1 ? 'página' : 'páginas';
  const verbo = semTexto === 1 ? 'não continha texto e ficou' : 'não continham texto e ficaram';
  return `${semTexto} de ${total} ${paginas} ${verbo} FORA da base (podem ser digitalizadas). O que a VORLANE leu são as outras ${total - semTexto}.`;
}

const dataEHora = new Intl.DateTimeFormat('pt-BR', { dateStyle: 'short', timeStyle: 'short' });

export function formatarDataEHora(iso: string | null | undefined): string | null {
  const d = iso ? new Date(iso) : null;
  return d && !Number.isNaN(d.getTime()) ? dataEHora.format(d) : null;
}
