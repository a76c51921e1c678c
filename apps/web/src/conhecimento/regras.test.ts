import { describe, expect, it } from 'vitest';
import { aceitaNaCentral, formatarTamanho, LIMITE_EM_BYTES, notaDePaginas, recusaDoArquivo } from './regras';

describe('which file the knowledge page sends', () => {
  it.each([
    ['catalogo.PDF', 1_000, 0, null],
    ['regras.Md', 1_000, 19, null],
    ['contrato.docx', LIMITE_EM_BYTES, 0, null],
    ['leia.txt', LIMITE_EM_BYTES + 1, 0, 'Arquivo muito grande · O limite é 20 MB.'],
    ['a.pdf.exe', 10, 0, 'Formato não suportado · Envie PDF, DOCX, TXT ou Markdown.'],
    ['notas.markdown', 10, 0, 'Formato não suportado · Envie PDF, DOCX, TXT ou Markdown.'],
    ['semextensao', 10, 0, 'Formato não suportado · Envie PDF, DOCX, TXT ou Markdown.'],
    // The count comes first: at the limit even a wrong file hears about the limit.
    ['planilha.xlsx', LIMITE_EM_BYTES + 1, 20, 'Limite de documentos atingido · Você pode enviar até 20 arquivos.'],
    ['prazo.md', 10, 20, 'Limite de documentos atingido · Você pode enviar até 20 arquivos.'],
  ])('%s of %i bytes with %i documents', (name, size, documentos, esperado) => {
    const recusa = recusaDoArquivo({ name, size }, documentos);
    expect(recusa && `${recusa.titulo} · ${recusa.texto}`).toBe(esperado);
  });
});

describe('which file the company’s document dialog takes', () => {
  it.each([
    ['notas.markdown', true],
    ['Catalogo.PDF', true],
    ['a.pdf.exe', false],
    ['planilha.xlsx', false],
    ['semextensao', false],
  ])('%s: %s', (nome, aceito) => expect(aceitaNaCentral(nome)).toBe(aceito));
});

describe('sizes and the page note', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1,0 KB'],
    [1536, '1,5 KB'],
    [LIMITE_EM_BYTES, '20,0 MB'],
    [3.25 * 1024 ** 3, '3,3 GB'],
    [5 * 1024 ** 4, '5.120,0 GB'],
    [null, '—'],
    [Number.NaN, '—'],
    [-1, '—'],
  ])('%s bytes read %s', (bytes, texto) => expect(formatarTamanho(bytes)).toBe(texto));

  it.each([
    [2, 1, '1 de 2 páginas não continha texto e ficou FORA da base (podem ser digitalizadas). O que a VORLANE leu são as outras 1.'],
    [10, 3, '3 de 10 páginas não continham texto e ficaram FORA da base (podem ser digitalizadas). O que a VORLANE leu são as outras 7.'],
    [1, 1, '1 de 1 página não continha texto e ficou FORA da base (podem ser digitalizadas). O que a VORLANE leu são as outras 0.'],
    [5, 0, null],
    [null, 2, null],
    [4, null, null],
  ])('%s pages with %s without text', (total, semTexto, nota) => expect(notaDePaginas(total, semTexto)).toBe(nota));
});
