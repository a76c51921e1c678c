// Names an agent may not take: profanities, insults, slurs and sexual or drug terms, in Portuguese and
// English, written as `normalizar` leaves them (no accents, lower case, letters only).
const LISTA = [
  // Portuguese profanities and insults
  'porra', 'caralho', 'cacete', 'merda', 'bosta', 'foda', 'fodase', 'foder', 'fodido', 'fudido',
  'puta', 'puto', 'putaria', 'putinha', 'vagabunda', 'vagabundo', 'vadia', 'piranha', 'safada', 'safado',
  'arrombado', 'arrombada', 'babaca', 'otario', 'otaria', 'idiota', 'imbecil', 'cretino', 'cretina', 'escroto',
  'escrota', 'canalha', 'corno', 'corna', 'desgracado', 'desgracada', 'maldito', 'fdp', 'pqp', 'vtnc',
  'vsf', 'tnc', 'krl', 'prr', 'cu', 'cuzao', 'bunda', 'buceta', 'boceta', 'xoxota',
  'xereca', 'piroca', 'punheta', 'punheteiro', 'siririca', 'boquete',
  'broxa', 'viado', 'veado', 'bicha', 'boiola', 'sapatao', 'traveco', 'crioulo', 'retardado',
  'nazista', 'estupro', 'estuprador', 'pedofilo', 'maconha', 'cocaina', 'baseado',
  'putaqueopariu', 'filhodaputa', 'putona', 'cuzinho', 'bucetuda', 'punhetao', 'fodao', 'arrombadinho', 'merdinha', 'tesao', 'gozar', 'porno', 'pornografia', 'xota',
  // English
  'fuck', 'fucker', 'fucking', 'motherfucker', 'shit', 'bullshit', 'bitch', 'bastard', 'asshole', 'dick',
  'cock', 'pussy', 'cunt', 'whore', 'slut', 'nigger', 'nigga', 'faggot', 'retard', 'porn',
  'cocaine', 'heroin', 'twat', 'wanker',
] as const;

export const PALAVRAS_IMPROPRIAS: ReadonlySet<string> = new Set(LISTA);

const TROCAS: Record<string, string> = { '0': 'o', '1': 'i', '3': 'e', '4': 'a', '5': 's', '7': 't', '@': 'a', $: 's' };

/** Accents off, lower case, look-alike digits and signs mapped, anything else between words a blank. */
export function normalizar(texto: string): string[] {
  const simples = texto
    .trim()
    .normalize('NFD')
    .replace(/\p{M}+/gu, '')
    .toLowerCase()
    .replace(/[013457@$]/g, (c) => TROCAS[c] ?? c)
    .replace(/[^a-z]+/g, ' ')
    .trim();
  return simples ? simples.split(' ') : [];
}

/** A listed word on its own, or the insult joined across blanks; a listed word inside another is not. */
export function ehImproprio(texto: string): boolean {
  const palavras = normalizar(texto);
  return palavras.some((p) => PALAVRAS_IMPROPRIAS.has(p)) || palavras.join('').includes('filhadaputa');
}
