import { describe, expect, it } from 'vitest';
import { ehMovel, idadeDoUso, rotuloDoDispositivo } from './dispositivos';

describe('device label', () => {
  it.each([
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15 VorlaneDesktop/1.4.0', 'Aplicativo VORLANE · Linux'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 Chrome/120.0 Safari/537.36 Edg/120.0', 'Edge · Windows'],
    ['Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 Chrome/120.0 Mobile Safari/537.36', 'Chrome · Android'],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 Version/17.0 Mobile Safari/604.1', 'Safari · iPhone/iPad'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14.0; rv:121.0) Gecko/20100101 Firefox/121.0', 'Firefox · Mac'],
    ['curl/8.4.0', 'Dispositivo desconhecido'],
    [null, 'Dispositivo desconhecido'],
  ])('%s reads "%s"', (ua, rotulo) => {
    expect(rotuloDoDispositivo(ua)).toBe(rotulo);
  });

  it('uses the mobile icon for phones and tablets only', () => {
    expect(ehMovel('Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X)')).toBe(true);
    expect(ehMovel('Mozilla/5.0 (X11; Linux x86_64)')).toBe(false);
  });
});

describe('age of the last use', () => {
  const agora = Date.parse('2026-12-15T12:00:00Z');
  it.each([
    ['2026-12-15T11:59:30Z', 'agora mesmo'],
    ['2026-12-15T11:55:00Z', 'há 5 min'],
    ['2026-12-15T09:00:00Z', 'há 3 h'],
    ['2026-12-10T12:00:00Z', '10 de dezembro de 2026'],
  ])('%s reads "%s"', (iso, texto) => {
    expect(idadeDoUso(iso, agora)).toBe(texto);
  });
});
