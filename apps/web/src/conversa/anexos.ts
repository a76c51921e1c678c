// What may be attached, by kind, before anything is uploaded.
export type TipoDeAnexo = 'image' | 'audio' | 'video' | 'document';

const MB = 1_048_576;
export const LIMITES: Record<TipoDeAnexo, number> = { image: 5 * MB, video: 16 * MB, audio: 16 * MB, document: 100 * MB };
const NOMES: Record<TipoDeAnexo, string> = { image: 'imagem', video: 'vídeo', audio: 'áudio', document: 'documento' };

export const TIPOS_ACEITOS =
  'image/*,audio/*,video/*,application/pdf,.pdf,.doc,.docx,.xls,.xlsx,.ppt,.pptx,.txt,.csv';
export const AUDIOS_DO_WHATSAPP = ['audio/aac', 'audio/mp4', 'audio/mpeg', 'audio/amr', 'audio/ogg'];

export function tipoDoAnexo(mime: string): TipoDeAnexo {
  const tipo = mime.toLowerCase();
  if (tipo.startsWith('image/')) return 'image';
  if (tipo.startsWith('audio/')) return 'audio';
  if (tipo.startsWith('video/')) return 'video';
  return 'document';
}

/** The refusal for a file over its kind's limit, or null when it may be attached. */
export function recusaDoAnexo(arquivo: { type: string; size: number }): string | null {
  const tipo = tipoDoAnexo(arquivo.type);
  if (arquivo.size <= LIMITES[tipo]) return null;
  return `Arquivo excede o limite de ${Math.round(LIMITES[tipo] / MB)}MB para ${NOMES[tipo]}.`;
}

export const audioAceitoPeloWhatsApp = (mime: string) => AUDIOS_DO_WHATSAPP.includes(mime.toLowerCase().split(';')[0]!.trim());
