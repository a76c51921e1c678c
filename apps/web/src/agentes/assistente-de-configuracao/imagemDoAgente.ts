// The agent's own picture: recognised by its content, re-encoded small on a canvas so no metadata (the
// camera's position among it) and no megabytes reach the record that every list poll carries.
export const LADO_MAXIMO = 256;
export const LIMITE_DA_IMAGEM = 200 * 1024;

export type TipoDaImagem = 'image/png' | 'image/jpeg' | 'image/webp';

/** The type by the file's first bytes, whatever its name or declared type says. */
export function tipoPeloConteudo(b: Uint8Array): TipoDaImagem | null {
  const igual = (inicio: number, bytes: number[]) => bytes.every((x, i) => b[inicio + i] === x);
  if (igual(0, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return 'image/png';
  if (igual(0, [0xff, 0xd8, 0xff])) return 'image/jpeg';
  if (igual(0, [0x52, 0x49, 0x46, 0x46]) && igual(8, [0x57, 0x45, 0x42, 0x50])) return 'image/webp';
  return null;
}

/** The size that fits in the square, never enlarged. */
export function medidasReduzidas(largura: number, altura: number): { largura: number; altura: number } {
  const escala = Math.min(1, LADO_MAXIMO / Math.max(largura, altura, 1));
  return { largura: Math.max(1, Math.round(largura * escala)), altura: Math.max(1, Math.round(altura * escala)) };
}

/** Only an image data address of the three types, or one of the platform's own. */
export function enderecoSeguroDaImagem(url: string | null | undefined, origemDaApi: string): string | null {
  if (!url) return null;
  if (/^data:image\/(png|jpeg|webp);base64,[a-z0-9+/=]+$/i.test(url)) return url;
  try {
    return new URL(url).origin === new URL(origemDaApi).origin ? url : null;
  } catch {
    return null;
  }
}

export const RECUSA_DO_FORMATO = 'Envie uma imagem PNG, JPEG ou WebP.';
export const RECUSA_DO_TAMANHO = 'A imagem ficou grande demais mesmo reduzida. Escolha outra.';

/** PNG stays PNG (transparency); anything else becomes JPEG, which WebKit can write. */
export async function reduzirImagem(arquivo: Blob): Promise<{ url: string } | { erro: string }> {
  const tipo = tipoPeloConteudo(new Uint8Array(await arquivo.slice(0, 16).arrayBuffer()));
  if (!tipo) return { erro: RECUSA_DO_FORMATO };
  let imagem: ImageBitmap;
  try {
    imagem = await createImageBitmap(arquivo);
  } catch {
    return { erro: RECUSA_DO_FORMATO };
  }
  const { largura, altura } = medidasReduzidas(imagem.width, imagem.height);
  const tela = document.createElement('canvas');
  tela.width = largura;
  tela.height = altura;
  tela.getContext('2d')?.drawImage(imagem, 0, 0, largura, altura);
  imagem.close();
  const url = tipo === 'image/png' ? tela.toDataURL('image/png') : tela.toDataURL('image/jpeg', 0.85);
  // The bytes the data address carries, about three quarters of its base64.
  const bytes = Math.ceil(((url.length - url.indexOf(',') - 1) * 3) / 4);
  return bytes > LIMITE_DA_IMAGEM ? { erro: RECUSA_DO_TAMANHO } : { url };
}
