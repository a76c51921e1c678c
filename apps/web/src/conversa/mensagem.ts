// The fields of a stored message that the history shows, read from the platform's copy.
import type { Mensagem } from '../conversas/api';

export type TipoDeMidia = 'image' | 'sticker' | 'audio' | 'video' | 'document';
export type EstadoDaMidia = 'PENDING' | 'STORED' | 'UNAVAILABLE';

export interface Midia {
  kind: TipoDeMidia;
  mimeType: string;
  filename: string | null;
  status: EstadoDaMidia;
}

export interface DetalhesDaMensagem {
  notaInterna: { autorNome: string } | null;
  autor: { id: string; nome: string } | null;
  media: Midia | null;
  formulario: { titulo: string; botao: string } | null;
  modelo: string | null;
}

const textoDe = (v: unknown): string | null => (typeof v === 'string' && v !== '' ? v : null);
const TIPOS: readonly string[] = ['image', 'sticker', 'audio', 'video', 'document'];
const ESTADOS: readonly string[] = ['PENDING', 'STORED', 'UNAVAILABLE'];

function lerAutor(bruta: Record<string, unknown>): DetalhesDaMensagem['autor'] {
  const a = bruta.autor;
  if (a && typeof a === 'object') {
    const { id, name } = a as Record<string, unknown>;
    if (typeof id === 'string') return { id, nome: textoDe(name) ?? textoDe(bruta.autorNome) ?? 'Sem nome' };
  }
  const nome = textoDe(bruta.autorNome);
  return nome ? { id: '', nome } : null;
}

function lerMidia(bruta: Record<string, unknown>): Midia | null {
  const kind = textoDe(bruta.mediaKind);
  if (!kind || !TIPOS.includes(kind)) return null;
  const status = textoDe(bruta.mediaStatus) ?? 'PENDING';
  return {
    kind: kind as TipoDeMidia,
    mimeType: textoDe(bruta.mediaMimeType) ?? '',
    filename: textoDe(bruta.mediaFilename),
    status: (ESTADOS.includes(status) ? status : 'UNAVAILABLE') as EstadoDaMidia,
  };
}

export function detalhesDa(m: Mensagem): DetalhesDaMensagem {
  const b = m.bruta;
  const autor = lerAutor(b);
  const f = b.formulario && typeof b.formulario === 'object' ? (b.formulario as Record<string, unknown>) : null;
  const modelo = b.modelo && typeof b.modelo === 'object' ? textoDe((b.modelo as Record<string, unknown>).nome) : null;
  return {
    notaInterna: b.messageType === 'nota_interna' ? { autorNome: autor?.nome ?? 'Sem nome' } : null,
    autor,
    media: lerMidia(b),
    formulario: f ? { titulo: textoDe(f.titulo) ?? 'Formulário', botao: textoDe(f.botao) ?? 'Abrir' } : null,
    modelo,
  };
}

/** The instant of a message in milliseconds, 0 when unreadable. */
export const instanteDa = (m: Mensagem) => {
  const ms = Date.parse(m.timestamp);
  return Number.isFinite(ms) ? ms : 0;
};

/** A failed message that "Tentar de novo" can send again: plain text of this person's side, not a file, form or template. */
export function reenviavel(m: Mensagem): boolean {
  const b = m.bruta;
  return m.deliveryStatus === 'failed' && m.sender === 'seller' && (b.messageType ?? 'texto') === 'texto' && !b.mediaKind && !b.formulario && !b.modelo;
}

/** A message stored with the signed-in person as its author (not a colleague's, not the AI's). */
export function propria(m: Mensagem, pessoaId: string): boolean {
  return m.sender === 'seller' && pessoaId !== '' && detalhesDa(m).autor?.id === pessoaId;
}
