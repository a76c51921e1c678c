import { describe, expect, it } from 'vitest';
import { recusaDoAnexo, tipoDoAnexo } from './anexos';
import { ChavesDeEnvioGuardadas, envioDeMidia, envioDeModelo, novaChaveDeEnvio } from './chavesDeEnvio';
import { janelaDeAtendimento, JANELA_DE_ATENDIMENTO_MS } from './janela24h';
import { previaDoModelo, problemaDasVariaveis } from './modelos';
import { origemDoEnvio } from './origemDoEnvio';
import { dicaDoEnter, enviaComATecla, type AcaoDoEnter } from './teclado';
import { partesDoTexto, partesDoTrecho } from './texto';
import { variaveisPendentes } from './variaveis';

describe('send origin', () => {
  const sugestao = 'Olá! O prazo de entrega é de 30 dias após a aprovação do projeto.';
  it.each([
    ['no suggestion inserted', 'qualquer texto', null, 'human'],
    ['the suggestion unchanged', sugestao, sugestao, 'ai_suggestion'],
    ['the same text in another case, blanks and Unicode form', '  olá!  o PRAZO de entrega é de 30 dias após a aprovação do projeto. ', sugestao, 'ai_suggestion'],
    ['decomposed accents are the same text (NFC)', sugestao.normalize('NFD'), sugestao, 'ai_suggestion'],
    ['a greeting added in front', `Bom dia, Mariana! ${sugestao}`, sugestao, 'ai_edited'],
    ['four words of it kept', 'Pode ficar tranquila: o prazo de entrega muda pouco.', sugestao, 'ai_edited'],
    ['only three words in a row kept', 'Sobre o prazo de pagamento, falamos amanhã.', sugestao, 'human'],
    ['rewritten fully', 'Entregamos em um mês depois do projeto aprovado.', sugestao, 'human'],
    ['a short suggestion inside the text', 'Oi, boa tarde Mariana', 'boa tarde', 'ai_edited'],
    ['a short suggestion only inside a longer word', 'Falamos do casamento amanhã', 'casa', 'human'],
  ] as const)('%s', (_, enviado, inserida, esperada) => {
    expect(origemDoEnvio(enviado, inserida)).toBe(esperada);
  });
});

describe('the 24-hour window', () => {
  const agora = Date.parse('2026-12-15T12:00:00Z');
  const minuto = 60_000;
  it.each([
    ['23 h 59 min after the customer wrote: open', agora - JANELA_DE_ATENDIMENTO_MS + minuto, true],
    ['exactly 24 h: closed', agora - JANELA_DE_ATENDIMENTO_MS, false],
    ['26 h: closed', agora - 26 * 60 * minuto, false],
    ['the customer never wrote: closed', null, false],
  ] as const)('%s', (_, ultima, aberta) => {
    expect(janelaDeAtendimento({ ultimaDoCliente: ultima, doClienteCarregadas: [], temMaisAntigas: false, agora }).aberta).toBe(aberta);
  });

  it('closes by itself at the instant it reports, with no new message', () => {
    const estado = janelaDeAtendimento({ ultimaDoCliente: agora - JANELA_DE_ATENDIMENTO_MS + minuto, doClienteCarregadas: [], temMaisAntigas: false, agora });
    if (estado.aberta !== true) throw new Error('a janela devia estar aberta');
    expect(estado.fechaEm).toBe(agora + minuto);
    expect(janelaDeAtendimento({ ultimaDoCliente: agora - JANELA_DE_ATENDIMENTO_MS + minuto, doClienteCarregadas: [], temMaisAntigas: false, agora: estado.fechaEm }).aberta).toBe(false);
  });

  it.each([
    ['no customer message loaded and older pages exist: unknown yet', [], true, null],
    ['no customer message at all: closed', [], false, false],
    ['a recent one among the loaded: open', [agora - minuto], true, true],
  ] as const)('without the server field, %s', (_, carregadas, temMais, aberta) => {
    expect(janelaDeAtendimento({ ultimaDoCliente: undefined, doClienteCarregadas: carregadas, temMaisAntigas: temMais, agora }).aberta).toBe(aberta);
  });

  it.each([
    ['a stale server instant and a newer customer message loaded: open', agora - 25 * 60 * minuto, [agora - minuto], true],
    ['the server says never and a customer message is loaded: open', null, [agora - minuto], true],
    ['the server instant newer than every loaded one: it decides', agora - minuto, [agora - 30 * 60 * minuto], true],
    ['both old: closed', agora - 26 * 60 * minuto, [agora - 25 * 60 * minuto], false],
  ] as const)('the later of the server and the loaded messages: %s', (_, servidor, carregadas, aberta) => {
    expect(janelaDeAtendimento({ ultimaDoCliente: servidor, doClienteCarregadas: carregadas, temMaisAntigas: true, agora }).aberta).toBe(aberta);
  });
});

describe('template variables', () => {
  it.each([
    ['filled', ['Mariana', '30 dias'], null],
    ['two consecutive blanks inside', ['Mariana  Teixeira'], null],
    ['blanks and no-break spaces around are trimmed', ['\u00a0 Mariana \u00a0'], null],
    ['four blanks in a row', ['a    b'], null],
    ['empty', ['Mariana', ''], 'Preencha a variável {{2}}.'],
    ['only blanks and no-break spaces', [' \u00a0 '], 'Preencha a variável {{1}}.'],
    ['a line break', ['linha\nquebrada'], 'A variável {{1}} não pode ter quebra de linha nem espaços em excesso.'],
    ['a tab', ['a\tb'], 'A variável {{1}} não pode ter quebra de linha nem espaços em excesso.'],
    ['five blanks in a row', ['a  \u00a0  b'], 'A variável {{1}} não pode ter quebra de linha nem espaços em excesso.'],
    ['over 1,024 characters', ['x'.repeat(1025)], 'A variável {{1}} passa de 1024 caracteres.'],
  ] as const)('%s', (_, valores, problema) => {
    expect(problemaDasVariaveis(valores)).toBe(problema);
  });

  it('the preview fills what was typed and keeps the marks still empty', () => {
    expect(previaDoModelo('Olá {{1}}, seu pedido {{2}} saiu.', [' Ana ', ''])).toBe('Olá Ana, seu pedido {{2}} saiu.');
  });
});

describe('attachment limits', () => {
  const MB = 1_048_576;
  it.each([
    ['a 6 MB image is refused', 'image/jpeg', 6 * MB, 'Arquivo excede o limite de 5MB para imagem.'],
    ['a 5 MB image is accepted', 'image/png', 5 * MB, null],
    ['a 6 MB video is accepted', 'video/mp4', 6 * MB, null],
    ['a 17 MB audio is refused', 'audio/ogg', 17 * MB, 'Arquivo excede o limite de 16MB para áudio.'],
    ['an unknown type counts as a document', '', 101 * MB, 'Arquivo excede o limite de 100MB para documento.'],
  ] as const)('%s', (_, type, size, recusa) => {
    expect(recusaDoAnexo({ type, size })).toBe(recusa);
  });

  it.each([
    ['IMAGE/PNG', 'image'],
    ['application/pdf', 'document'],
    ['audio/ogg; codecs=opus', 'audio'],
  ] as const)('%s is a kind %s', (mime, tipo) => expect(tipoDoAnexo(mime)).toBe(tipo));
});

describe('send keys', () => {
  it('two texts in the same millisecond get different keys', () => {
    const a = novaChaveDeEnvio(1_700_000_000_000);
    const b = novaChaveDeEnvio(1_700_000_000_000);
    expect(a).not.toBe(b);
    expect(a.startsWith('pending_')).toBe(true);
  });

  it('media and template retries reuse their key until success or discard', () => {
    const chavesDeEnvio = new ChavesDeEnvioGuardadas();
    const foto = { name: 'planta.png', size: 1200, lastModified: 1 };
    const midia = envioDeMidia('conv-1', foto, 'legenda');
    const modelo = envioDeModelo('conv-2', 'mod-retomada', ['Rafael']);
    const primeira = chavesDeEnvio.chave(midia);
    expect(chavesDeEnvio.chave(midia)).toBe(primeira);
    expect(chavesDeEnvio.chave(envioDeMidia('conv-1', foto, 'outra legenda'))).not.toBe(primeira);
    expect(chavesDeEnvio.chave(modelo)).toBe(chavesDeEnvio.chave(envioDeModelo('conv-2', 'mod-retomada', ['Rafael'])));
    expect(chavesDeEnvio.chave(envioDeModelo('conv-2', 'mod-retomada', ['Bruno']))).not.toBe(chavesDeEnvio.chave(modelo));
    chavesDeEnvio.esquecer(midia);
    expect(chavesDeEnvio.chave(midia)).not.toBe(primeira);
  });
});

describe('the Enter key', () => {
  const tecla = (t: Partial<Parameters<typeof enviaComATecla>[0]>) => ({ key: 'Enter', shiftKey: false, ctrlKey: false, metaKey: false, isComposing: false, ...t });
  it.each<[string, Partial<Parameters<typeof enviaComATecla>[0]>, AcaoDoEnter, boolean, boolean]>([
    ['Enter sends by default', {}, 'send', false, true],
    ['Shift+Enter breaks the line', { shiftKey: true }, 'send', false, false],
    ['Enter while an input method composes never sends', { isComposing: true }, 'send', false, false],
    ['"newline": Enter breaks the line', {}, 'newline', false, false],
    ['"newline": Ctrl+Enter sends', { ctrlKey: true }, 'newline', false, true],
    ['"newline" on Apple: Cmd+Enter sends', { metaKey: true }, 'newline', true, true],
    ['"newline" on Apple: Ctrl+Enter does not', { ctrlKey: true }, 'newline', true, false],
    ['"newline": composing with Ctrl never sends', { ctrlKey: true, isComposing: true }, 'newline', false, false],
    ['another key', { key: 'a' }, 'send', false, false],
  ])('%s', (_, t, acao, apple, envia) => {
    expect(enviaComATecla(tecla(t), acao, apple)).toBe(envia);
  });

  it.each([
    ['send', false, 'Enter: enviar · Shift + Enter: nova linha'],
    ['newline', false, 'Enter: nova linha · Ctrl + Enter: enviar'],
    ['newline', true, 'Enter: nova linha · ⌘ + Enter: enviar'],
  ] as const)('hint for %s (Apple %s)', (acao, apple, dica) => expect(dicaDoEnter(acao, apple)).toBe(dica));
});

describe('untrusted text', () => {
  it.each([
    ['plain text stays one run', 'Bom dia <b>Ana</b>', [{ tipo: 'texto', valor: 'Bom dia <b>Ana</b>' }]],
    [
      'an https address becomes a link, the final full stop stays text',
      'Veja https://vorlane.com.br/catalogo?x=1.',
      [{ tipo: 'texto', valor: 'Veja ' }, { tipo: 'link', valor: 'https://vorlane.com.br/catalogo?x=1', href: 'https://vorlane.com.br/catalogo?x=1' }, { tipo: 'texto', valor: '.' }],
    ],
    ['javascript: and data: never become links', 'javascript:alert(1) data:text/html,<script>', [{ tipo: 'texto', valor: 'javascript:alert(1) data:text/html,<script>' }]],
    ['an address that does not parse stays text', 'http://[::1', [{ tipo: 'texto', valor: 'http://[::1' }]],
  ] as const)('%s', (_, texto, partes) => {
    expect(partesDoTexto(texto)).toEqual(partes);
  });

  it('no split ever loses or adds a character', () => {
    for (const texto of ['a https://x.y/ b http://z.w).', 'http://', 'xhttps://a.b', '🙂 https://ex.com/á']) {
      expect(partesDoTexto(texto).map((p) => p.valor).join('')).toBe(texto);
    }
  });

  it.each([
    ['bounds inside', 'abcdef', 1, 3, ['a', 'bc', 'def']],
    ['bounds past the end are clamped', 'abc', 2, 99, ['ab', 'c', '']],
    ['negative and reversed bounds', 'abc', -5, -1, ['', '', 'abc']],
    ['not numbers', 'abc', Number.NaN, Number.NaN, ['', '', 'abc']],
  ] as const)('search excerpt: %s', (_, trecho, inicio, fim, partes) => {
    expect(partesDoTrecho(trecho, inicio, fim)).toEqual(partes);
  });
});

describe('quick-reply variables left in the text', () => {
  const conhecidas = [{ chave: 'nome_do_cliente', rotulo: 'Nome do cliente' }];
  it.each([
    ['the platform\'s variable still there, by its label', 'Olá, {nome_do_cliente}!', ['Nome do cliente']],
    ['filled in: nothing left', 'Olá, Mariana!', []],
    ['a token the person typed, by its own form', 'Seu pedido {numero_do_pedido} sai hoje', ['{numero_do_pedido}']],
    ['the same token twice counts once', '{prazo} e {prazo}', ['{prazo}']],
    ['not the token form (capitals, blanks, accents): plain text', 'Use {Nome} ou { nome } ou {preço}', []],
  ] as const)('%s', (_, texto, rotulos) => {
    expect(variaveisPendentes(texto, conhecidas).map((v) => v.rotulo)).toEqual(rotulos);
  });
});
