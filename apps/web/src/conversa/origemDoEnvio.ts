// Who wrote a text that is about to go out: the person, or the assistant's suggestion (as is or edited).
export type OrigemDoEnvio = 'human' | 'ai_suggestion' | 'ai_edited';

const JANELA = 4;

function normalizar(texto: string): string {
  return texto.normalize('NFC').toLowerCase().replace(/\s+/gu, ' ').trim();
}

const palavras = (texto: string) => (texto ? texto.split(' ') : []);

// Compared word by word, so "casa" never matches inside "casamento".
function contemSequencia(texto: readonly string[], trecho: readonly string[]): boolean {
  if (trecho.length === 0) return false;
  for (let i = 0; i + trecho.length <= texto.length; i++) {
    if (trecho.every((p, j) => texto[i + j] === p)) return true;
  }
  return false;
}

export function origemDoEnvio(enviado: string, sugestaoInserida: string | null): OrigemDoEnvio {
  if (sugestaoInserida === null) return 'human';
  const texto = normalizar(enviado);
  const sugestao = normalizar(sugestaoInserida);
  if (!sugestao) return 'human';
  if (texto === sugestao) return 'ai_suggestion';
  const doTexto = palavras(texto);
  const daSugestao = palavras(sugestao);
  if (daSugestao.length < JANELA) return contemSequencia(doTexto, daSugestao) ? 'ai_edited' : 'human';
  for (let i = 0; i + JANELA <= daSugestao.length; i++) {
    if (contemSequencia(doTexto, daSugestao.slice(i, i + JANELA))) return 'ai_edited';
  }
  return 'human';
}
