import { describe, expect, it } from 'vitest';
import {
  cortarEmBytes,
  destinoDoBanner,
  destinoDoLink,
  deveNotificar,
  idadeRelativa,
  linhaDoHorario,
  preferenciaDeNotificacao,
  type Permissao,
  type PreferenciaDeNotificacao,
} from './regras';

describe('whether a desktop notification shows', () => {
  const frente = { visivel: true, focada: true };
  const atras = { visivel: true, focada: false };
  const oculta = { visivel: false, focada: false };
  it.each<[PreferenciaDeNotificacao, typeof frente, Permissao, boolean]>([
    ['background', frente, 'granted', false],
    ['background', atras, 'granted', true],
    ['background', oculta, 'granted', true],
    ['always', frente, 'granted', true],
    ['never', oculta, 'granted', false],
    ['always', frente, 'default', false],
    ['background', oculta, 'denied', false],
    ['always', oculta, 'indisponivel', false],
  ])('%s with %o and permission %s: %s', (pref, janela, permissao, esperado) => {
    expect(deveNotificar(pref, janela, permissao)).toBe(esperado);
  });

  it.each([
    [null, 'background'],
    ['qualquer', 'background'],
    ['never', 'never'],
    ['always', 'always'],
  ])('the stored value %s reads as %s', (valor, esperado) => expect(preferenciaDeNotificacao(valor)).toBe(esperado));
});

describe('the link rule', () => {
  it.each<[string, boolean, ReturnType<typeof destinoDoLink>]>([
    ['/onboarding/app/agenda', true, { tipo: 'app', caminho: '/onboarding/app/agenda' }],
    ['//novidades.exemplo.com/vorlane', false, null],
    ['/\\exemplo.com', false, null],
    ['https://vorlane.com.br/novidades', true, { tipo: 'fora', url: 'https://vorlane.com.br/novidades' }],
    ['http://vorlane.com.br/', false, { tipo: 'fora', url: 'http://vorlane.com.br/' }],
    ['http://vorlane.com.br/', true, null],
    ['javascript:alert(1)', false, null],
    ['JavaScript:alert(1)', false, null],
    [' javascript:alert(1)', false, null],
    ['data:text/html,<script>alert(1)</script>', false, null],
    ['https://usuario:senha@exemplo.com/', false, null],
    ['file:///etc/passwd', false, null],
    ['onboarding/app/agenda', false, null],
    ['', false, null],
  ])('%s (inside the shell: %s)', (link, shell, esperado) => {
    expect(destinoDoLink(link, shell)).toEqual(esperado);
  });

  it.each<[string, string | null, string[], ReturnType<typeof destinoDoLink>]>([
    ['ban-admin', '/admin/faturamento', ['BANNER'], null],
    ['ban-admin', '/admin/faturamento', ['BANNER', 'WHAT_IS_NEW'], { tipo: 'app', caminho: '/onboarding/app/novidades/ban-admin' }],
    ['ban-outro-host', '//novidades.exemplo.com/vorlane', ['BANNER', 'WHAT_IS_NEW'], { tipo: 'app', caminho: '/onboarding/app/novidades/ban-outro-host' }],
    ['ban-script', 'javascript:alert(1)', ['BANNER'], null],
    ['ban-incidente', 'https://status.vorlane.com.br/', ['BANNER'], { tipo: 'fora', url: 'https://status.vorlane.com.br/' }],
    ['ban-app', '/onboarding/app/whatsapp', ['BANNER'], { tipo: 'app', caminho: '/onboarding/app/whatsapp' }],
  ])('banner %s with %s in %j', (id, linkUrl, channels, esperado) => {
    expect(destinoDoBanner({ id, linkUrl, channels }, true)).toEqual(esperado);
  });
});

describe('time lines and ages', () => {
  const inicio = '2026-12-15T17:30:00.000Z'; // 14:30 in São Paulo
  const antes = (min: number) => Date.parse(inicio) - min * 60_000;
  it.each([
    [{ startAt: inicio, allDay: true }, antes(30), 'Hoje · dia inteiro'],
    [{ startAt: inicio, allDay: false }, antes(-2), 'Começa agora · 14:30'],
    [{ startAt: inicio, allDay: false }, antes(0.5), 'Começa agora · 14:30'],
    [{ startAt: inicio, allDay: false }, antes(12), 'Começa às 14:30 · em 12 min'],
    [{ startAt: inicio, allDay: false }, antes(59.5), 'Começa às 14:30 · em 59 min'],
    [{ startAt: inicio, allDay: false }, antes(60), 'Começa às 14:30'],
  ])('%o at %d reads %s', (evento, agora, esperado) => {
    expect(linhaDoHorario(evento, agora, 'America/Sao_Paulo')).toBe(esperado);
  });

  const agora = Date.parse('2026-12-15T12:00:00.000Z');
  const ha = (ms: number) => new Date(agora - ms).toISOString();
  it.each([
    [ha(30_000), 'agora'],
    [ha(60_000), 'há 1 min'],
    [ha(59 * 60_000), 'há 59 min'],
    [ha(3 * 3_600_000), 'há 3 h'],
    [ha(24 * 3_600_000), 'há 1 dia'],
    [ha(29 * 86_400_000), 'há 29 dias'],
    [ha(45 * 86_400_000), '31/10/2026'],
    [new Date(agora + 60_000).toISOString(), 'agora'],
    ['não é data', ''],
  ])('published %s reads %s', (publicado, esperado) => {
    expect(idadeRelativa(publicado, agora, 'America/Sao_Paulo')).toBe(esperado);
  });
});

describe('notification text within the shell limits', () => {
  const bytes = (s: string) => new TextEncoder().encode(s).length;
  it.each([
    ['curto', 960, 'curto'],
    ['a'.repeat(960), 960, 'a'.repeat(960)],
  ])('text that fits is kept whole', (texto, limite, esperado) => expect(cortarEmBytes(texto, limite)).toBe(esperado));

  it.each([
    ['a'.repeat(961), 960],
    ['ção'.repeat(2000), 4000],
    ['😀'.repeat(400), 960],
  ])('a long text is cut on a whole character and ends with an ellipsis', (texto, limite) => {
    const cortado = cortarEmBytes(texto, limite);
    expect(bytes(cortado)).toBeLessThanOrEqual(limite);
    expect(cortado.endsWith('…')).toBe(true);
    expect(texto.startsWith(cortado.slice(0, -1))).toBe(true);
    expect(cortado).not.toMatch(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])/);
  });
});
