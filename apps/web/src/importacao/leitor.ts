// One way to read the CSV files people bring: Excel on pt-BR Windows saves Windows-1252 with ";", other
// tools UTF-8 with or without a BOM, "Texto Unicode" UTF-16LE with tabs. Whatever comes in, the text that
// leaves here has its accents right, or the file is refused with a sentence that says what to do.
import { analisarCsv } from './csv';

export const LIMITE_DE_BYTES = 2 * 1024 * 1024;
export const LIMITE_DE_LINHAS = 5000;
/** Writing thousands of rows takes the platform longer than an ordinary request. */
export const TEMPO_DAS_GRAVACOES_MS = 120_000;

export type Codificacao = 'utf-8' | 'utf-16le' | 'windows-1252';

export const NOME_DA_CODIFICACAO: Record<Codificacao, string> = { 'utf-8': 'UTF-8', 'utf-16le': 'UTF-16', 'windows-1252': 'Windows-1252' };

export const SO_CSV = 'Só CSV. Planilhas do Excel precisam ser salvas como CSV antes — XLSX não é lido aqui.';
export const GRANDE_DEMAIS = 'O arquivo passa de 2 MB — o limite é 2 MB e 5.000 linhas por vez.';
export const LINHAS_DEMAIS = 'O arquivo passa de 5.000 linhas — divida-o em partes de até 5.000 linhas e importe cada uma.';
export const ILEGIVEL = 'O arquivo tem caracteres ilegíveis. Salve-o como CSV UTF-8 e tente de novo.';

export class ErroDeLeitura extends Error {}

export interface TextoLido {
  texto: string;
  codificacao: Codificacao;
}

const comeca = (b: Uint8Array, ...assinatura: number[]) => assinatura.every((x, i) => b[i] === x);

/** The text of a file's bytes. `forcar` decodes again as the person chose, BOM aside. */
export function decodificar(bytes: Uint8Array, forcar?: Codificacao): TextoLido {
  // XLSX/ODS are zip files, XLS an OLE compound file: neither is text in any encoding.
  if (comeca(bytes, 0x50, 0x4b, 0x03, 0x04) || comeca(bytes, 0xd0, 0xcf, 0x11, 0xe0)) throw new ErroDeLeitura(SO_CSV);
  let codificacao: Codificacao;
  let corpo = bytes;
  if (comeca(bytes, 0xef, 0xbb, 0xbf)) {
    codificacao = 'utf-8';
    corpo = bytes.subarray(3);
  } else if (comeca(bytes, 0xff, 0xfe)) {
    codificacao = 'utf-16le';
    corpo = bytes.subarray(2);
  } else if (forcar) {
    codificacao = forcar;
  } else {
    try {
      return confere({ texto: new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(corpo), codificacao: 'utf-8' });
    } catch (e) {
      if (e instanceof ErroDeLeitura) throw e;
      codificacao = 'windows-1252';
    }
  }
  return confere({ texto: new TextDecoder(codificacao).decode(corpo), codificacao });
}

function confere(lido: TextoLido): TextoLido {
  if (lido.texto.includes('\uFFFD')) throw new ErroDeLeitura(ILEGIVEL);
  return lido;
}

/** Reads a chosen file, refusing one over the limit before a byte of it is read. */
export async function lerArquivo(arquivo: Blob, forcar?: Codificacao): Promise<TextoLido> {
  if (arquivo.size > LIMITE_DE_BYTES) throw new ErroDeLeitura(GRANDE_DEMAIS);
  return decodificar(new Uint8Array(await arquivo.arrayBuffer()), forcar);
}

/** A customer file's text, refused before it is sent when one import cannot take its rows. */
export async function lerCsv(arquivo: Blob, forcar?: Codificacao): Promise<TextoLido> {
  const lido = await lerArquivo(arquivo, forcar);
  // Rows, not lines: a quoted address over two lines is one row. The header is not one.
  if (analisarCsv(lido.texto).length - 1 > LIMITE_DE_LINHAS) throw new ErroDeLeitura(LINHAS_DEMAIS);
  return lido;
}
