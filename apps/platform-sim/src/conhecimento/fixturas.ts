// Small files made on the spot for the tests: PDFs page by page, zips, .docx documents.
import { crc32, deflateRawSync, deflateSync } from 'node:zlib';

const escapar = (s: string) => s.replace(/[\\()]/g, (c) => `\\${c}`);

/** A PDF whose pages show these lines (null: a page that draws no text), with an xref table. */
export function pdfDe(paginas: (string | null)[], { comprimir = true } = {}): Buffer {
  const objetos: (string | Buffer)[] = [];
  const kids = paginas.map((_, i) => `${3 + i * 2} 0 R`).join(' ');
  objetos.push('<< /Type /Catalog /Pages 2 0 R >>');
  objetos.push(`<< /Type /Pages /Kids [${kids}] /Count ${paginas.length} >>`);
  paginas.forEach((texto, i) => {
    objetos.push(`<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> /Contents ${4 + i * 2} 0 R >>`);
    const conteudo = texto === null ? '0.9 g 0 0 595 842 re f' : `BT /F1 12 Tf 72 760 Td (${escapar(texto)}) Tj ET`;
    const dados = comprimir ? deflateSync(Buffer.from(conteudo, 'latin1')) : Buffer.from(conteudo, 'latin1');
    objetos.push(Buffer.concat([Buffer.from(`<< /Length ${dados.length}${comprimir ? ' /Filter /FlateDecode' : ''} >>\nstream\n`, 'latin1'), dados, Buffer.from('\nendstream', 'latin1')]));
  });
  const partes: Buffer[] = [Buffer.from('%PDF-1.4\n%\xe2\xe3\xcf\xd3\n', 'latin1')];
  const deslocamentos: number[] = [];
  let tamanho = partes[0]!.length;
  objetos.forEach((o, i) => {
    deslocamentos.push(tamanho);
    const b = Buffer.concat([Buffer.from(`${i + 1} 0 obj\n`), Buffer.isBuffer(o) ? o : Buffer.from(o, 'latin1'), Buffer.from('\nendobj\n')]);
    partes.push(b);
    tamanho += b.length;
  });
  const xref = ['xref', `0 ${objetos.length + 1}`, '0000000000 65535 f ', ...deslocamentos.map((d) => `${String(d).padStart(10, '0')} 00000 n `)].join('\n');
  partes.push(Buffer.from(`${xref}\ntrailer\n<< /Size ${objetos.length + 1} /Root 1 0 R >>\nstartxref\n${tamanho}\n%%EOF\n`, 'latin1'));
  return Buffer.concat(partes);
}

/** A zip of these members, deflated; `tamanhoDeclarado` lies about a member's size (a bomb's trick). */
export function zipDe(membros: Record<string, Buffer>, { tamanhoDeclarado }: { tamanhoDeclarado?: number } = {}): Buffer {
  const locais: Buffer[] = [];
  const centrais: Buffer[] = [];
  let deslocamento = 0;
  for (const [nome, dados] of Object.entries(membros)) {
    const comprimido = deflateRawSync(dados);
    const n = Buffer.from(nome);
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(8, 8);
    local.writeUInt32LE(crc32(dados), 14);
    local.writeUInt32LE(comprimido.length, 18);
    local.writeUInt32LE(tamanhoDeclarado ?? dados.length, 22);
    local.writeUInt16LE(n.length, 26);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(8, 10);
    central.writeUInt32LE(crc32(dados), 16);
    central.writeUInt32LE(comprimido.length, 20);
    central.writeUInt32LE(tamanhoDeclarado ?? dados.length, 24);
    central.writeUInt16LE(n.length, 28);
    central.writeUInt32LE(deslocamento, 42);
    locais.push(local, n, comprimido);
    centrais.push(central, n);
    deslocamento += 30 + n.length + comprimido.length;
  }
  const diretorio = Buffer.concat(centrais);
  const fim = Buffer.alloc(22);
  fim.writeUInt32LE(0x06054b50, 0);
  fim.writeUInt16LE(Object.keys(membros).length, 8);
  fim.writeUInt16LE(Object.keys(membros).length, 10);
  fim.writeUInt32LE(diretorio.length, 12);
  fim.writeUInt32LE(deslocamento, 16);
  return Buffer.concat([...locais, diretorio, fim]);
}

const xmlEscapado = (s: string) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

/** A .docx with one paragraph per text. */
export function docxDe(paragrafos: string[]): Buffer {
  const corpo = paragrafos.map((p) => `<w:p><w:pPr><w:pStyle w:val="Normal"/></w:pPr><w:r><w:t xml:space="preserve">${xmlEscapado(p)}</w:t></w:r></w:p>`).join('');
  const documento = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>${corpo}</w:body></w:document>`;
  return zipDe({
    '[Content_Types].xml': Buffer.from('<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>'),
    'word/document.xml': Buffer.from(documento),
  });
}
