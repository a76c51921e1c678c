// Reads one member of a zip archive (a .docx is one): the central directory, then the member's bytes,
// stored or deflated, refusing anything that would grow past `limite` once uncompressed.
import { inflateRawSync } from 'node:zlib';

export class ZipInvalido extends Error {}

const FIM_DO_DIRETORIO = 0x06054b50;
const ENTRADA_DO_DIRETORIO = 0x02014b50;
const CABECALHO_LOCAL = 0x04034b50;

function fimDoDiretorio(dados: Buffer): number {
  // The end record is 22 bytes plus a comment of at most 65,535.
  const inicio = Math.max(0, dados.length - 22 - 0xffff);
  for (let i = dados.length - 22; i >= inicio; i--) if (dados.readUInt32LE(i) === FIM_DO_DIRETORIO) return i;
  throw new ZipInvalido('não é um arquivo zip');
}

/** The member's uncompressed bytes, or null when the archive has no such member. */
export function lerMembro(dados: Buffer, nome: string, limite: number): Buffer | null {
  if (dados.length < 22) throw new ZipInvalido('curto demais');
  const fim = fimDoDiretorio(dados);
  const entradas = dados.readUInt16LE(fim + 10);
  let p = dados.readUInt32LE(fim + 16);
  for (let n = 0; n < entradas; n++) {
    if (p + 46 > dados.length || dados.readUInt32LE(p) !== ENTRADA_DO_DIRETORIO) throw new ZipInvalido('diretório corrompido');
    const metodo = dados.readUInt16LE(p + 10);
    const comprimido = dados.readUInt32LE(p + 20);
    const tamanho = dados.readUInt32LE(p + 24);
    const tamNome = dados.readUInt16LE(p + 28);
    const extra = dados.readUInt16LE(p + 30);
    const comentario = dados.readUInt16LE(p + 32);
    const local = dados.readUInt32LE(p + 42);
    const nomeDaEntrada = dados.toString('utf8', p + 46, Math.min(dados.length, p + 46 + tamNome));
    p += 46 + tamNome + extra + comentario;
    if (nomeDaEntrada !== nome) continue;

    if (tamanho > limite) throw new ZipInvalido('grande demais descompactado');
    if (local + 30 > dados.length || dados.readUInt32LE(local) !== CABECALHO_LOCAL) throw new ZipInvalido('cabeçalho local corrompido');
    const inicio = local + 30 + dados.readUInt16LE(local + 26) + dados.readUInt16LE(local + 28);
    if (inicio + comprimido > dados.length) throw new ZipInvalido('membro truncado');
    const bruto = dados.subarray(inicio, inicio + comprimido);
    if (metodo === 0) return Buffer.from(bruto);
    if (metodo !== 8) throw new ZipInvalido('compressão desconhecida');
    try {
      // The declared size may lie: the cap holds whatever the header says.
      return inflateRawSync(bruto, { maxOutputLength: limite });
    } catch (erro) {
      throw new ZipInvalido(erro instanceof RangeError ? 'grande demais descompactado' : 'dados comprimidos corrompidos');
    }
  }
  return null;
}
