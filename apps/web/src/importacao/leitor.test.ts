import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { decodificar, ErroDeLeitura, GRANDE_DEMAIS, ILEGIVEL, lerArquivo, lerCsv, LIMITE_DE_BYTES, LINHAS_DEMAIS, SO_CSV, type Codificacao } from './leitor';

// Windows-1252 bytes of a text, from the browser's own decoder table (every byte maps to one character).
const tabela = new Map<string, number>();
const todosOsBytes = Uint8Array.from({ length: 256 }, (_, i) => i);
[...new TextDecoder('windows-1252').decode(todosOsBytes)].forEach((ch, i) => { if (!tabela.has(ch)) tabela.set(ch, i); });
const cp1252 = (texto: string) => Uint8Array.from([...texto].map((ch) => tabela.get(ch)!));
const utf8 = (texto: string) => new TextEncoder().encode(texto);
const utf16le = (texto: string) => {
  const b = new Uint8Array(2 + texto.length * 2);
  b.set([0xff, 0xfe]);
  for (let i = 0; i < texto.length; i++) b.set([texto.charCodeAt(i) & 0xff, texto.charCodeAt(i) >> 8], 2 + i * 2);
  return b;
};
const junto = (...partes: (Uint8Array | number[])[]) => Uint8Array.from(partes.flatMap((p) => [...p]));

const TEXTO = 'nome;telefone\nJoão Conceição;11 98888-0000\n';

describe('decodificar', () => {
  it.each<[string, Uint8Array, Codificacao]>([
    ['UTF-8 with BOM', junto([0xef, 0xbb, 0xbf], utf8(TEXTO)), 'utf-8'],
    ['UTF-8 without BOM', utf8(TEXTO), 'utf-8'],
    ['Windows-1252 from Excel', cp1252(TEXTO), 'windows-1252'],
    ['UTF-16LE "Texto Unicode"', utf16le(TEXTO), 'utf-16le'],
  ])('%s keeps the accents', (_, bytes, codificacao) => {
    expect(decodificar(bytes)).toEqual({ texto: TEXTO, codificacao });
  });

  it.each<[string, number[]]>([
    ['XLSX/ODS', [0x50, 0x4b, 0x03, 0x04, 0x14, 0x00]],
    ['XLS', [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1]],
  ])('refuses %s with the CSV sentence', (_, bytes) => {
    expect(() => decodificar(Uint8Array.from(bytes))).toThrow(SO_CSV);
  });

  it('refuses text that still holds the replacement character', () => {
    expect(() => decodificar(utf8('nome\nJo\uFFFDo\n'))).toThrow(ILEGIVEL);
    // A BOM says UTF-8, so broken bytes after it are not guessed as another encoding.
    expect(() => decodificar(junto([0xef, 0xbb, 0xbf], cp1252('Jo\u00e3o')))).toThrow(ErroDeLeitura);
  });

  it('decodes again as the person asks, unless a BOM says otherwise', () => {
    expect(decodificar(utf8('João'), 'windows-1252').texto).toBe('JoÃ£o');
    expect(decodificar(cp1252('João'), 'windows-1252').texto).toBe('João');
    expect(decodificar(junto([0xef, 0xbb, 0xbf], utf8('João')), 'windows-1252').texto).toBe('João');
  });

  it('round-trips any text Windows-1252 can hold', () => {
    // ASCII and the accented letters (0xC0–0xFF): none is a UTF-8 continuation byte, so such text is never
    // valid UTF-8 and cannot be mistaken for it. A letter followed by a symbol of 0x80–0xBF ("Ú©") can be.
    const caractere = fc.constantFrom(...tabela.keys()).filter((ch) => /[\t\n\r\x20-\x7e\u00c0-\u00ff]/.test(ch));
    fc.assert(fc.property(fc.array(caractere, { minLength: 1, maxLength: 200 }).map((cs) => cs.join('')), (texto) => {
      expect(decodificar(cp1252(texto)).texto).toBe(texto);
    }));
  });
});

describe('lerArquivo', () => {
  it('refuses a file over 2 MiB without reading it', async () => {
    let lido = false;
    const grande = new Blob([new Uint8Array(LIMITE_DE_BYTES + 1)]);
    grande.arrayBuffer = () => { lido = true; return Promise.resolve(new ArrayBuffer(0)); };
    await expect(lerArquivo(grande)).rejects.toThrow(GRANDE_DEMAIS);
    expect(lido).toBe(false);
  });

  it('reads a file at the limit', async () => {
    const bytes = new Uint8Array(LIMITE_DE_BYTES).fill(0x61);
    await expect(lerArquivo(new Blob([bytes]))).resolves.toMatchObject({ codificacao: 'utf-8' });
  });
});

describe('lerCsv', () => {
  // Each row holds a quoted address over two lines, so a count of lines would double it.
  const csv = (linhas: number) => new Blob([['Nome;Endereço', ...Array.from({ length: linhas }, (_, i) => `Cliente ${i};"Rua A, ${i}\r\nApto 1"`)].join('\r\n')]);

  it('takes 5,000 data rows, counted as rows rather than lines', async () => {
    await expect(lerCsv(csv(5000))).resolves.toMatchObject({ codificacao: 'utf-8' });
  });

  it('refuses a 5,001st row before the text goes anywhere', async () => {
    await expect(lerCsv(csv(5001))).rejects.toThrow(LINHAS_DEMAIS);
  });
});
