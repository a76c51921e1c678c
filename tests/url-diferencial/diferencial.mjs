// Differential check of the shell's URL parser against Node's WHATWG `URL`.
// Usage: node tests/url-diferencial/diferencial.mjs <path to url-oraculo> [--mostrar N] [--semente N]
// Generates a corpus from a fixed seed (another seed gives another corpus), parses it with both
// and exits 1 on any difference.
import { spawnSync } from 'node:child_process';
import { domainToUnicode } from 'node:url';

const oraculo = process.argv[2];
if (!oraculo) {
  console.error('uso: node diferencial.mjs <caminho do url-oraculo>');
  process.exit(2);
}
const opcao = (nome, padrao) => (process.argv.includes(nome) ? Number(process.argv[process.argv.indexOf(nome) + 1]) : padrao);
const mostrar = opcao('--mostrar', 20);

// Small deterministic generator so that every run checks the same inputs.
let semente = opcao('--semente', 0x2545f491) >>> 0 || 1;
const aleatorio = () => {
  semente ^= semente << 13; semente >>>= 0;
  semente ^= semente >>> 17;
  semente ^= semente << 5; semente >>>= 0;
  return semente / 0x100000000;
};
const um = (lista) => lista[Math.floor(aleatorio() * lista.length)];
const talvez = (p, valor) => (aleatorio() < p ? valor : '');

const fixos = [
  // Addresses the link opener sees.
  'https://user:pw@host/', 'https://user@host/', 'https://:pw@host/', 'https://exemplo.com.br/x',
  '  https://exemplo.com.br/x  ', 'HTTPS://EXEMPLO.COM.BR/X', 'mailto:a@b.c', 'mailto:?to=a@b.c',
  'tel:+5511999999999', 'tel:+55 11 99999-9999', 'http://x', 'javascript:alert(1)', 'JavaScript:alert(1)',
  'file:///etc/passwd', 'https://', 'https:', 'https:/x', 'https:x', 'https:///x', 'https:\\\\x\\y',
  'https://exemplo.café/', 'https://Ｅｘａｍｐｌｅ．com/', 'https://xn--caf-dma/', 'https://exemplo.com.br:443/',
  'https://exemplo.com.br:8443/a?b#c', '\u3000https://x/\u3000', '\u00a0https://x/', '\t\nhttps://x/\n', 'https://x/\u0000',
  '\u0000https://x/', 'https://x/\u001f', 'ht\ttps://x/', 'https://ex\namplo.com/', 'data:text/html,<script>',
  'vbscript:msgbox', 'blob:https://x/1', 'about:blank', 'ws://x:80/', 'wss://x:443/', 'ftp://x:21/', 'ftp://x:22/',
  // Standard corner cases.
  'http://example.com/foo/../bar', 'http://example.com/foo/%2e%2E/bar', 'http://example.com/foo/.%2e/bar',
  'http://example.com/foo/%2e./bar', 'http://example.com/./.', 'http://example.com/a/..', 'http://example.com/a/.',
  'http://[::1]/', 'http://[::]/', 'http://[1::]/', 'http://[::1.2.3.4]/', 'http://[1:2:3:4:5:6:7:8]/',
  'http://[1:2:3:4:5:6:7:8:9]/', 'http://[1::2::3]/', 'http://[::ffff:192.168.0.1]/', 'http://[0:0:0:0:0:0:0:1]/',
  'http://[1:0:0:2::3:0]/', 'http://[::1.2.3.]/', 'http://[::1.2.3.4.5]/', 'http://[::01.2.3.4]/', 'http://[::1.2.3.256]/',
  'http://[:1]/', 'http://[1:]/', 'http://[1::2]:8080/', 'http://[1::2]x/', 'http://[1::2/', 'http://1::2]/',
  'http://0x7f.1/', 'http://0177.0.0.1/', 'http://2130706433/', 'http://4294967295/', 'http://4294967296/',
  'http://0x100000000/', 'http://1.2.3/', 'http://1.2/', 'http://1/', 'http://1.2.3.4./', 'http://1.2.3.4../',
  'http://1.2.3.4.5/', 'http://256.0.0.1/', 'http://1.256/', 'http://1.65536/', 'http://0x/', 'http://0x.0x/',
  'http://09/', 'http://08.1/', 'http://1.08/', 'http://foo.09/', 'http://09.foo/', 'http://foo.0x/', 'http://foo.0xg/',
  'http://%30%78%37%66.1/', 'http://１２７.0.0.1/', 'http://127。0。0。1/', 'http://a%2eb/', 'http://a%2Fb/',
  'http://a%zz/', 'http://%/', 'http://%41/', 'http://%C3%A9/', 'http://%C3/', 'http://%ef%bc%a1/', 'http://a b/',
  'http://a<b/', 'http://a^b/', 'http://a|b/', 'http://a_b/', 'http://a*b/', 'http://a$b/', 'http://a%00b/',
  'http://a\u007fb/', 'sc://a b/', 'sc://a<b/', 'sc://a%zz/', 'sc://ñ/', 'sc://a^b/', 'sc://[::1]/', 'sc://[x]/',
  'sc://:80/', 'sc://x:80/', 'sc://x:/', 'sc://', 'sc:///', 'sc:', 'sc:/', 'sc:x', 'sc:/x/../y', 'sc://x/../y',
  'sc://@/', 'sc://u@/', 'web+demo:/.//not-a-host/', 'web+demo:/..//x', 'web+demo://x/.//y', 'http://example.com//a',
  'file:', 'file:/', 'file://', 'file:///', 'file:c:/x', 'file:/c:/x', 'file://c:/x', 'file:///c:/x', 'file:///c|/x',
  'file://C|/x/../..', 'file:///c:/x/../../..', 'file://localhost/x', 'file://LOCALHOST/x', 'file://host/x',
  'file://host/c:/x', 'file:\\\\host\\x', 'file:..', 'file:///x/..', 'file://x:80/', 'file://u@x/', 'file:?q',
  'file:#f', 'file://[::1]/x', 'file://1.2.3.4/', 'file:///C:', 'file:///C:/', 'file:/C|', 'file://ab/C:',
  'http://u:p@h:1/p?q#f', 'http://u@:1/', 'http://@h/', 'http://@@h/', 'http://a@b@c/', 'http://a:b:c@d/',
  'http://a%40b@c/', 'http://ü:ö@h/', 'http://a b@h/', 'http://u:p@/', 'http://:@h/', 'http://h:0/', 'http://h:65535/',
  'http://h:65536/', 'http://h:000080/', 'http://h:80x/', 'http://h:-1/', 'http://h: 1/', 'http://h:/', 'http://h:80/',
  'http://h?q', 'http://h#f', 'http://h?', 'http://h#', 'http://h?#', 'http://h/?\'"<>`#\'"<>`', 'sc://h/?\'"<>`#\'"<>`',
  'http://h/\'"<>`{}|^[]', 'sc://h/\'"<>`{}|^[]', 'http://h/ä?ä#ä', 'http://h\\a\\b', 'sc://h\\a\\b', 'http:/\\/h/',
  'http:\\\\h\\', 'HTTP://H/', 'hTtP://H/', 'http:h', 'http:/h', 'http:///h', 'http:////h', 'a:', 'a1+-.:x', '1a:x',
  '+a:x', 'a~:x', ':x', '', ' ', 'x', '//x', '/x', 'mailto:a b', 'mailto:a b ?c', 'mailto:a\u0000b', 'tel: 1',
  'http://h/%zz%2', 'http://h/%', 'http://h/%%25', 'sc:\u00e9', 'sc:%e9', 'http://h/\ud83d\ude00',
  'http://a.b.c.d.e.f.g/', 'http://a..b/', 'http://.a/', 'http://a./', 'http://./', 'http://../', 'http://%2e/',
  'http://xn--/', 'http://xn--a/', 'http://xn--ls8h/', 'http://XN--LS8H/', 'http://xn--ab-/', 'http://xn---abc/',
  'http://xn--zca/', 'http://xn--nxasmq6b/', 'http://xn--ss-/', 'http://a.xn--9ca./', 'http://xn--9ca.xn--9ca/',
  'http://xn--caf-dma.com/', 'http://xn--bcher-kva.ch/', 'http://xn--mnchen-3ya.de/', 'http://xn--xn--9ca-/',
];

const esquemas = ['http', 'https', 'HTTPS', 'ws', 'wss', 'ftp', 'file', 'mailto', 'tel', 'sc', 'web+x', 'javascript', 'data', 'h2'];
const hosts = [
  'exemplo.com.br', 'EXEMPLO.com', 'x', 'localhost', '127.0.0.1', '0x7F.0.0.1', '0300.0250.0.1', '3232235521', '1.2.3',
  '[::1]', '[2001:db8::1]', '[2001:DB8:0:0:8:800:200C:417A]', '[::ffff:10.0.0.1]', '[fe80::1%25eth0]', '[1:2::3:4:5:6]',
  'exemplo.café', 'café.com', 'münchen.de', 'faß.de', 'ΣΊΣΥΦΟΣ.gr', 'пример.рф', 'ПРИМЕР.РФ', '例え.テスト', 'مثال.إختبار',
  'עברית.co.il', 'ドメイン名例.jp', '한국.kr', 'ค้นหา.th', 'हिन्दी.भारत', '☃.net', '💩.la', '👍.ws', '♥.com', 'i❤.ws',
  'Ｅｘａｍｐｌｅ．com', 'ex。ample', 'ex｡ample', 'ＡＢＣ', 'ａｂｃ．ｃｏｍ', 'xn--caf-dma.com', 'xn--80akhbyknj4f.xn--p1ai',
  'XN--MNCHEN-3YA.DE', 'xn--n3h.net', 'xn--ls8h.la', 'xn--bad-', 'xn--a', 'xn--0', 'cafe\u0301.com', 'e\u0301\u0301.com',
  'a\u00adb.com', 'a\u200bb.com', 'a\u200cb.com', 'a\u200db.com', '\u0915\u094d\u200d\u0937.com', 'ẞ.de', 'ς.gr', 'Σ.gr',
  'ﬁ.com', '①.com', '⑴.com', '½.com', 'ℌ.com', 'ǅ.com', 'ı.com', 'İ.com', 'ab--cd.com', 'ab--cé.com', '-é.com', 'é-.com',
  'a-.com', '-a.com', 'a_b.com', 'é_x.com', '\u0301a.com', 'a.\u0301', '⒈.com', 'a\ufe63b', 'a\uff0db', '\uff0d\uff0dé',
  'a%2Eb', '%C3%A9.com', '%E2%98%83', '%ff', 'a%20b', 'a%00', 'ex%61mple.com', '%F0%9F%92%A9.la', 'x.0x1', 'x.1',
  'x.0xg', 'x.09', 'x.-1', '1.2.3.4.5', '0x.0x.0', '00000000000000000000000001.0.0.1', '999999999999999999999',
  'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.com',
  'éééééééééééééééééééééééééééééééééééééééé.com', 'x'.repeat(300) + '.com',
];
const portas = ['', ':', ':80', ':443', ':8080', ':0', ':65535', ':65536', ':021', ':x', ':99999999999'];
const usuarios = ['', 'u@', 'u:p@', ':p@', 'u:@', '@', 'u@v@', 'ú:ç@', 'a b:c d@', 'u%40:p%3A@', 'u:p:q@', '[]^|@'];
const caminhos = ['', '/', '/a', '/a/b/', '/a/../b', '/./a', '/a/%2e%2E/b', '/a/.%2E', '/ação', '/a b', '/%zz', '/a\\b',
  '/C:/x', '/c|/', '//x', '/{}`^|', '/a?b', '/..', '/a/..', '/%2e', '/é/ü/😀', '/\u0000\u001f\u007f'];
const consultas = ['', '?', '?a=b', '?a b', "?'", '?"<>', '?é', '?%zz', '?#', '?a=1&b=2', '?\u0000'];
const fragmentos = ['', '#', '#x', '#a b', '#`"<>', '#é', '##', '#%zz', '#\u0000'];
const brancos = ['', ' ', '\t', '\n', '\u0000', '\u001f', '\u00a0', '\u3000', ' \t\n '];

const combinadas = [];
for (let i = 0; i < 5000; i++) {
  const esquema = um(esquemas);
  const barras = um(['//', '//', '//', '/', '', '///', '\\\\', '/\\']);
  combinadas.push(
    um(brancos) + esquema + ':' + barras + talvez(0.3, um(usuarios)) + um(hosts) + talvez(0.3, um(portas)) +
      um(caminhos) + talvez(0.3, um(consultas)) + talvez(0.3, um(fragmentos)) + um(brancos),
  );
}

// Random text in a template: the alphabet leans on the characters the parser treats specially.
const alfabeto = [...'abcXYZ019:/\\?#@[].%-_~!$&\'()*+,;=<>^`{|} "', '\t', '\n', '\r', '\u0000', '\u001f', '\u007f',
  '%2e', '%2E', '%41', '%zz', '%c3%a9', 'é', 'ß', 'ς', '\u0301', '\u200c', '\u200d', '\u00ad', '。', '．', '\uff0d', '😀', '☃',
  '例', 'ф', 'xn--', '0x', '::', '..'];
const aleatorias = [];
for (let i = 0; i < 3000; i++) {
  let meio = '';
  const n = 1 + Math.floor(aleatorio() * 12);
  for (let j = 0; j < n; j++) meio += um(alfabeto);
  aleatorias.push(um(['http://', 'https://', 'sc://', 'file://', 'mailto:', 'http://h/', 'sc:', 'https://u:p@', 'http://[', 'file:///']) + meio);
}

// Internationalised hosts from code points of many scripts and classes: combining marks that
// compose or reorder, ignored and deviation characters, joiners after viramas, full-width and
// half-width forms, symbols, emoji, Hangul jamo, kana with voicing marks; and A-labels made
// from them, some damaged.
const blocos = [
  [0x61, 0x7a], [0x41, 0x5a], [0x30, 0x39], [0xc0, 0x24f], [0x300, 0x36f], [0x370, 0x3ff], [0x400, 0x4ff],
  [0x900, 0x97f], [0xe00, 0xe7f], [0x1100, 0x11ff], [0x1e00, 0x1eff], [0x2000, 0x206f], [0x2100, 0x24ff],
  [0x2600, 0x27bf], [0x3000, 0x30ff], [0x4e00, 0x4e80], [0xac00, 0xac40], [0xf900, 0xf930], [0xfe00, 0xfe6f],
  [0xff00, 0xffef], [0x1d400, 0x1d4ff], [0x1f300, 0x1f6ff], [0x1f900, 0x1f9ff], [0xe0100, 0xe0110],
];
const especiaisIdna = ['\u00ad', '\u00df', '\u03c2', '\u200c', '\u200d', '\u094d', '\u0301', '\u0316', '\u3099', '\uff9e',
  '\u3002', '\uff0e', '\uff61', '\uff0d', '\ufe63', '-', '.', '_', '1', 'ẞ', 'İ', 'ǅ', '\ufb01', '\u2488', '\u2474'];
const codigo = () => {
  if (aleatorio() < 0.3) return um(especiaisIdna);
  const [a, b] = um(blocos);
  return String.fromCodePoint(a + Math.floor(aleatorio() * (b - a + 1)));
};
const internacionais = [];
for (let i = 0; i < 4000; i++) {
  const rotulos = [];
  const n = 1 + Math.floor(aleatorio() * 3);
  for (let j = 0; j < n; j++) {
    let r = '';
    const m = 1 + Math.floor(aleatorio() * 8);
    for (let k = 0; k < m; k++) r += codigo();
    rotulos.push(r);
  }
  let host = rotulos.join('.');
  if (aleatorio() < 0.25) {
    let ascii = '';
    try {
      ascii = new URL('https://' + host + '/').hostname;
    } catch {}
    if (ascii.includes('xn--')) {
      host = um([ascii, ascii.toUpperCase(), ascii.slice(0, -1), ascii + 'a', ascii.replace('xn--', 'xn--a'), ascii.replace(/-([^-]*)$/u, '$1')]);
    }
  }
  internacionais.push(um(['https://', 'http://', 'file://', 'sc://', 'https://u:p@']) + host + um(['/', ':8080/x', '?q', '']));
}

// Bidi domain names are left out: Node 20's IDNA code (ada 2.9.2) applies the Bidi rule of
// RFC 5893 in its own way (it accepts "١.com" and "a١", which the rule refuses), so there is no
// reference to compare with. A host counts as bidi when it has right-to-left letters or Arabic
// digits, written, percent-encoded, mapped to them (U+2135..U+2138) or inside an A-label.
const rtl = /[\u0590-\u08FF\u2135-\u2138\uFB1D-\uFDFF\uFE70-\uFEFF\u{10800}-\u{10FFF}\u{1E800}-\u{1EFFF}]/u;
const punycode = (texto) => {
  const digito = (c) => (c >= 48 && c <= 57 ? c - 22 : c >= 97 && c <= 122 ? c - 97 : 36);
  const adaptar = (delta, pontos, primeira) => {
    delta = primeira ? Math.floor(delta / 700) : delta >> 1;
    delta += Math.floor(delta / pontos);
    let k = 0;
    for (; delta > 455; k += 36) delta = Math.floor(delta / 35);
    return k + Math.floor((36 * delta) / (delta + 38));
  };
  const fim = texto.lastIndexOf('-');
  const saida = fim > 0 ? [...texto.slice(0, fim)].map((c) => c.codePointAt(0)) : [];
  let n = 128, i = 0, bias = 72;
  for (let p = fim > 0 ? fim + 1 : 0; p < texto.length;) {
    const anterior = i;
    for (let w = 1, k = 36; ; k += 36) {
      if (p >= texto.length) return null;
      const d = digito(texto.charCodeAt(p++));
      if (d >= 36) return null;
      i += d * w;
      const t = k <= bias ? 1 : k >= bias + 26 ? 26 : k - bias;
      if (d < t) break;
      w *= 36 - t;
    }
    bias = adaptar(i - anterior, saida.length + 1, anterior === 0);
    n += Math.floor(i / (saida.length + 1));
    i %= saida.length + 1;
    if (n > 0x10ffff) return null;
    saida.splice(i++, 0, n);
  }
  return String.fromCodePoint(...saida);
};
const limpar = (entrada) => entrada.replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/gu, '').replace(/[\t\n\r]/gu, '');
// The host as written (without user info and port), percent-decoded where that works.
const hostBruto = (entrada) => {
  const autoridade = /^[a-z][a-z0-9+.-]*:[/\\]*([^/\\?#]*)/iu.exec(limpar(entrada))?.[1] ?? '';
  let host = autoridade.slice(autoridade.lastIndexOf('@') + 1);
  if (!host.startsWith('[')) host = host.replace(/:.*$/u, '');
  try {
    return decodeURIComponent(host);
  } catch {
    return host;
  }
};
const rotulosBrutos = (entrada) => hostBruto(entrada).split(/[.\u3002\uff0e\uff61]/u);
// The same with A-labels decoded.
const hostUnicode = (entrada) =>
  rotulosBrutos(entrada).map((r) => (/^xn--/iu.test(r) ? punycode(r.slice(4).toLowerCase()) ?? '' : r)).join('.');
const hostBidi = (entrada) => rtl.test(hostUnicode(entrada));

const especiais = new Set(['http:', 'https:', 'ws:', 'wss:', 'ftp:', 'file:']);
const analisarNoNode = (entrada) => {
  try {
    return new URL(entrada);
  } catch {
    return null;
  }
};
const pontoPonto = /(?:^|[/\\])(?:\.|%2e){2}(?:[/\\?#]|$)/iu;

// libidn2 2.3.3 (Debian 12) has the Unicode 14 tables, ada 2.9.2 those of Unicode 15.0: code
// points new in 15.0 are unassigned (so refused) for one and valid for the other. Those of the
// blocks this corpus draws from, and the blocks that 15.0 opened, are left out.
const unicode15 = /[\u{1F6DC}\u{1FA75}-\u{1FA77}\u{1FA87}\u{1FA88}\u{1FAAD}-\u{1FAAF}\u{1FABB}-\u{1FABD}\u{1FABF}\u{1FACE}\u{1FACF}\u{1FADA}\u{1FADB}\u{1FAE8}\u{1FAF7}\u{1FAF8}\u{11F00}-\u{11F5F}\u{1E4D0}-\u{1E4FF}\u{31350}-\u{323AF}]/u;

// Where ada 2.9.2 departs from the standard or the texts it builds on, Node is no reference:
// - A non-special URL whose last segment is ".." with nothing left to remove: ada drops the path
//   ("sc://x/.." gives "sc://x"); the standard appends an empty segment ("sc://x/").
// - A file path whose first segment starts like a drive letter but is longer ("c:x"): ada keeps
//   it when ".." shortens the path; the standard keeps only a two-letter "c:".
// - Punycode that starts with its delimiter ("xn---xbb"): RFC 3492 reads that "-" as a digit and
//   fails; ada skips it.
// - Two joiners in one label: ada stops checking a label at the first ZWNJ or ZWJ that follows a
//   virama, so a later joiner without its context (RFC 5892 ContextJ) goes unchecked.
// - A label that starts with a combining mark missing from ada's list of marks (U+1CF33,
//   Unicode 14): UTS #46 refuses it, ada accepts it.
const adaDivergente = (entrada) => {
  const u = analisarNoNode(entrada);
  const caminhoBruto = limpar(entrada).split(/[?#]/u)[0];
  return (
    (u && !especiais.has(u.protocol) && u.pathname === '' && /\/(?:\.|%2e){2}$/iu.test(caminhoBruto)) ||
    (u?.protocol === 'file:' && /^\/[A-Za-z][:|][^/]/u.test(u.pathname) && pontoPonto.test(caminhoBruto)) ||
    rotulosBrutos(entrada).some((r) => /^xn--/iu.test(r) && r.slice(4).lastIndexOf('-') === 0) ||
    /[\u200c\u200d][^.]*[\u200c\u200d]/u.test(hostUnicode(entrada)) ||
    (u && /(?:^|\.)\p{M}/u.test(domainToUnicode(u.hostname)))
  );
};
const excluida = (entrada) =>
  hostBidi(entrada) || unicode15.test(entrada) || unicode15.test(hostUnicode(entrada)) || adaDivergente(entrada);

const todas = [...new Set([...fixos, ...combinadas, ...aleatorias, ...internacionais].map((s) => s.toWellFormed()))];
const corpus = todas.filter((s) => !excluida(s));

const resultado = spawnSync(oraculo, [], { input: corpus.map((s) => JSON.stringify(s)).join('\n') + '\n', maxBuffer: 1 << 28 });
if (resultado.error || resultado.status !== 0) {
  console.error('o oráculo falhou:', resultado.error?.message ?? resultado.stderr.toString());
  process.exit(2);
}
const respostas = resultado.stdout.toString().trim().split('\n').map((l) => JSON.parse(l));
if (respostas.length !== corpus.length) {
  console.error(`o oráculo respondeu ${respostas.length} linhas para ${corpus.length} entradas`);
  process.exit(2);
}

const campos = ['protocol', 'username', 'password', 'host', 'hostname', 'port', 'pathname', 'search', 'hash', 'href'];
const comoNode = (r) => {
  if (!r.ok) return null;
  const hostname = r.host ?? '';
  return {
    protocol: r.esquema + ':',
    username: r.usuario,
    password: r.senha,
    host: hostname + (r.porta !== null ? ':' + r.porta : ''),
    hostname,
    port: r.porta !== null ? String(r.porta) : '',
    pathname: r.caminho,
    search: r.consulta ? '?' + r.consulta : '',
    hash: r.fragmento ? '#' + r.fragmento : '',
    href: r.href,
  };
};
const doNode = (entrada) => {
  const u = analisarNoNode(entrada);
  return u && Object.fromEntries(campos.map((c) => [c, u[c]]));
};

let divergencias = 0, aceitas = 0;
corpus.forEach((entrada, i) => {
  const esperado = doNode(entrada);
  const obtido = comoNode(respostas[i]);
  if (esperado) aceitas++;
  const diferentes = !esperado || !obtido ? (esperado === obtido ? [] : ['ok']) : campos.filter((c) => esperado[c] !== obtido[c]);
  if (diferentes.length === 0) return;
  if (++divergencias <= mostrar) {
    console.log(`divergência em ${JSON.stringify(entrada)} (${diferentes.join(', ')})`);
    console.log(`  node:    ${JSON.stringify(esperado)}`);
    console.log(`  vorlane: ${JSON.stringify(obtido)}`);
  }
});

console.log(`entradas: ${corpus.length} (aceitas pelo Node: ${aceitas}; deixadas de fora: ${todas.length - corpus.length}), divergências: ${divergencias}`);
console.log(`diferencial: ${corpus.length - divergencias} passed, ${divergencias} failed`);
process.exit(divergencias === 0 ? 0 : 1);
