import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { describe, it } from 'node:test';
import { deflateSync } from 'node:zlib';
import { emTrechos, extensaoAceita, extrair, LIMITE_DESCOMPACTADO, type Extensao } from './extracao.js';
import { docxDe, pdfDe, zipDe } from './fixturas.js';

const resumo = (ext: Extensao, dados: Buffer) => {
  const r = extrair(ext, dados);
  return r.ok ? { trechos: r.trechos, paginas: [r.paginasTotais, r.paginasSemTexto] } : { falha: r.mensagem };
};

describe('reading documents', () => {
  const casos: [string, Extensao, Buffer, unknown][] = [
    ['Markdown as UTF-8', 'md', Buffer.from('# Prazo\n\nEntregamos em até 30 dias úteis.'), { trechos: ['# Prazo\nEntregamos em até 30 dias úteis.'], paginas: [null, null] }],
    ['text with a byte-order mark', 'txt', Buffer.from('\uFEFFHorário: 8h às 18h'), { trechos: ['Horário: 8h às 18h'], paginas: [null, null] }],
    ['invalid UTF-8', 'txt', Buffer.from([0x50, 0x72, 0xe9, 0x6f]), { falha: 'O arquivo não está em UTF-8 válido.' }],
    ['an empty text', 'md', Buffer.from('  \n\n '), { falha: 'Nenhum texto encontrado no documento.' }],
    [
      'a two-page PDF whose second page has no text',
      'pdf',
      pdfDe(['Tabela de precos (2027): cadeira R$ 450', null]),
      { trechos: ['Tabela de precos (2027): cadeira R$ 450'], paginas: [2, 1] },
    ],
    ['a PDF with plain content streams', 'pdf', pdfDe(['um', 'dois', 'tres'], { comprimir: false }), { trechos: ['um', 'dois', 'tres'], paginas: [3, 0] }],
    ['"%PDF-" followed by garbage', 'pdf', Buffer.concat([Buffer.from('%PDF-1.7\n'), randomBytes(2048)]), { falha: 'O arquivo não é um PDF válido.' }],
    ['bytes that are no PDF at all', 'pdf', Buffer.from('isto não é um pdf'), { falha: 'O arquivo não é um PDF válido.' }],
    ['a .docx', 'docx', docxDe(['Política de trocas', 'Até 7 dias & sem custo <frete>']), { trechos: ['Política de trocas\nAté 7 dias & sem custo <frete>'], paginas: [null, null] }],
    ['a zip without a document', 'docx', zipDe({ 'outro.xml': Buffer.from('<x/>') }), { falha: 'O arquivo não é um documento DOCX válido.' }],
    ['a .docx that is not a zip', 'docx', Buffer.from('PK mas não'), { falha: 'O arquivo não é um documento DOCX válido.' }],
  ];
  for (const [caso, ext, dados, esperado] of casos) it(caso, () => assert.deepEqual(resumo(ext, dados), esperado));

  it('a zip bomb is refused by its declared size and, lying about it, by the cap while unpacking', () => {
    const zeros = Buffer.alloc(LIMITE_DESCOMPACTADO + 1024 * 1024, 0x20);
    const falha = { falha: 'O documento descompactado passa do limite de 64 MB.' };
    assert.deepEqual(resumo('docx', zipDe({ 'word/document.xml': zeros })), falha);
    assert.deepEqual(resumo('docx', zipDe({ 'word/document.xml': zeros }, { tamanhoDeclarado: 100 })), falha);
  });

  it('pages come in the order of the page tree, and packed objects are read', () => {
    // Page objects listed in the file backwards; the tree says which comes first.
    const pdf = Buffer.from(
      [
        '%PDF-1.5',
        '1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj',
        '2 0 obj << /Type /Pages /Kids [4 0 R 3 0 R] /Count 2 >> endobj',
        '3 0 obj << /Type /Page /Parent 2 0 R /Contents 5 0 R >> endobj',
        '4 0 obj << /Type /Page /Parent 2 0 R /Contents [6 0 R] >> endobj',
        '5 0 obj << /Length 27 >> stream\nBT (segunda pagina) Tj ET\nendstream endobj',
        '6 0 obj << /Length 44 >> stream\nBT [(pri) 10 (meira) -400 (pagina)] TJ ET\nendstream endobj',
      ].join('\n'),
      'latin1',
    );
    assert.deepEqual(resumo('pdf', pdf), { trechos: ['primeira pagina', 'segunda pagina'], paginas: [2, 0] });

    const empacotados = '3 0 4 60 << /Type /Pages /Kids [4 0 R] /Count 1 >>                 << /Type /Page /Contents 5 0 R >>';
    const fluxo = deflateSync(Buffer.from(empacotados));
    const compacto = Buffer.concat([
      Buffer.from('%PDF-1.5\n1 0 obj << /Type /Catalog /Pages 3 0 R >> endobj\n'),
      Buffer.from(`2 0 obj << /Type /ObjStm /N 2 /First 9 /Length ${fluxo.length} /Filter /FlateDecode >> stream\n`),
      fluxo,
      Buffer.from('\nendstream endobj\n5 0 obj << /Length 22 >> stream\nBT (empacotado) Tj ET\nendstream endobj\n'),
    ]);
    assert.deepEqual(resumo('pdf', compacto), { trechos: ['empacotado'], paginas: [1, 0] });
  });

  it('passages gather paragraphs up to about a thousand characters and cut longer ones', () => {
    const longo = 'a'.repeat(2_500);
    assert.deepEqual(emTrechos(`um\n\ndois\n\n${longo}`).map((t) => t.length), [7, 1000, 1000, 500]);
    assert.deepEqual(emTrechos('linha um\nlinha dois'), ['linha um linha dois']);
  });

  it('the extension is the text after the last dot, in any case', () => {
    const casos: [string, Extensao | null][] = [
      ['Catálogo.PDF', 'pdf'],
      ['a.pdf.exe', null],
      ['notas.markdown', null],
      ['regras.Md', 'md'],
      ['semponto', null],
      ['.docx', 'docx'],
    ];
    for (const [nome, esperado] of casos) assert.equal(extensaoAceita(nome), esperado, nome);
  });

  it('whatever bytes arrive, reading ends in a result and never throws', () => {
    // Mutations of valid files reach deeper than random bytes: flipped bytes, cuts and repeats.
    const sementes: [Extensao, Buffer][] = [
      ['pdf', pdfDe(['texto da página', null, 'mais (texto) \\ aqui'])],
      ['pdf', pdfDe(['sem compressão'], { comprimir: false })],
      ['docx', docxDe(['um parágrafo', 'outro &amp; mais'])],
      ['txt', Buffer.from('olá mundo')],
    ];
    let semente = 7;
    const aleatorio = (n: number) => {
      semente = (semente * 1103515245 + 12345) % 2 ** 31;
      return semente % n;
    };
    for (let rodada = 0; rodada < 1500; rodada++) {
      const [ext, base] = sementes[rodada % sementes.length]!;
      const dados = Buffer.from(base);
      const tipo = aleatorio(4);
      if (tipo === 0) for (let k = 0; k < 1 + aleatorio(8); k++) dados[aleatorio(dados.length)] = aleatorio(256);
      const mutado =
        tipo === 1 ? dados.subarray(0, aleatorio(dados.length)) : tipo === 2 ? Buffer.concat([dados, dados.subarray(aleatorio(dados.length))]) : tipo === 3 ? randomBytes(aleatorio(4096)) : dados;
      const r = extrair(ext, mutado);
      assert.equal(typeof r.ok, 'boolean');
      if (!r.ok) assert.ok(r.mensagem.length > 0);
    }
  });
});
