import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { analisarCsv, detectarSeparador, type Separador } from './csv';

const serializar = (linhas: string[][], sep: Separador) => linhas.map((l) => l.map((c) => `"${c.replaceAll('"', '""')}"`).join(sep)).join('\r\n');

describe('analisarCsv', () => {
  // The cases of csv-spectrum, written here in the small.
  it.each<[string, string, string[][]]>([
    ['simple', 'a,b,c\n1,2,3\n', [['a', 'b', 'c'], ['1', '2', '3']]],
    ['crlf', 'a,b\r\n1,2\r\n', [['a', 'b'], ['1', '2']]],
    ['comma in quotes', 'a,b\n"x, y",2\n', [['a', 'b'], ['x, y', '2']]],
    ['escaped quotes', 'a,b\n"ha ""ha"" ha",2\n', [['a', 'b'], ['ha "ha" ha', '2']]],
    ['newlines in quotes', 'a,b\n"Rua A, 10\nApto 3",2\n', [['a', 'b'], ['Rua A, 10\nApto 3', '2']]],
    ['quotes and crlf newlines', 'a\r\n"x\r\n""y"""\r\n', [['a'], ['x\r\n"y"']]],
    ['empty fields', 'a,b,c\n1,,\n', [['a', 'b', 'c'], ['1', '', '']]],
    ['empty quoted field', 'a,b\n"",2\n', [['a', 'b'], ['', '2']]],
    ['utf8', 'a,b\nJoão,ção\n', [['a', 'b'], ['João', 'ção']]],
    ['no final newline', 'a,b\n1,2', [['a', 'b'], ['1', '2']]],
    ['BOM and blank lines', '\uFEFFa,b\n\n1,2\n\n', [['a', 'b'], ['1', '2']]],
    ['semicolon with pt-BR numbers', 'nome;valor\nAna;1.500,00\n', [['nome', 'valor'], ['Ana', '1.500,00']]],
    ['tab', 'nome\ttelefone\nAna\t119\n', [['nome', 'telefone'], ['Ana', '119']]],
    // An inch mark inside an unquoted cell opens no quote: the rows after it are not swallowed into it.
    ['stray quote in an unquoted field', 'nome;obs\nAna;TV 42" sala\nBia;ok\n', [['nome', 'obs'], ['Ana', 'TV 42" sala'], ['Bia', 'ok']]],
  ])('%s', (_, texto, esperado) => {
    expect(analisarCsv(texto)).toEqual(esperado);
  });

  it('reads back whatever it is given, for every separator', () => {
    const celula = fc.string({ unit: fc.constantFrom('a', 'ç', ' ', ',', ';', '\t', '"', '\n', '\r', '1') , maxLength: 8 });
    const linha = fc.array(celula, { minLength: 1, maxLength: 5 }).filter((l) => l.length > 1 || l[0] !== '');
    fc.assert(fc.property(fc.array(linha, { minLength: 1, maxLength: 10 }), fc.constantFrom<Separador>(';', ',', '\t'), (linhas, sep) => {
      expect(analisarCsv(serializar(linhas, sep), sep)).toEqual(linhas);
    }));
  });

  it('never throws on any text', () => {
    fc.assert(fc.property(fc.string({ maxLength: 300 }), (texto) => {
      for (const linha of analisarCsv(texto)) expect(linha.length).toBeGreaterThan(0);
    }));
  });
});

describe('detectarSeparador', () => {
  it.each<[string, Separador]>([
    ['nome;telefone;valor\nAna;1,5;2', ';'],
    ['nome,telefone\nAna;Bia,1', ','],
    ['nome\ttelefone', '\t'],
    ['"a;b;c",d\n', ','],
    ['nome', ','],
  ])('%j → %j', (texto, sep) => {
    expect(detectarSeparador(texto)).toBe(sep);
  });
});
