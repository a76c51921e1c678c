import { describe, expect, it } from 'vitest';
import { lerConfiguracao } from './config';

describe('client settings', () => {
  it('strips every trailing slash from both origins and derives the flags', () => {
    const c = lerConfiguracao({
      API_URL: 'https://api.vorlane.com.br///',
      WEB_URL: 'https://app.vorlane.com.br/',
      APP_ENV: 'dev',
      WHATSAPP_COEXISTENCE_ENABLED: 'false',
    });
    expect(c).toMatchObject({
      apiUrl: 'https://api.vorlane.com.br',
      webUrl: 'https://app.vorlane.com.br',
      appEnv: 'dev',
      isDev: true,
      whatsappCoexistenceEnabled: false,
    });
  });

  it('uses the defaults for settings not given, an empty value counting as not given', () => {
    const c = lerConfiguracao({ APP_ENV: '' });
    expect(c.appEnv).toBe('prod');
    expect(c.isDev).toBe(false);
    expect(c.whatsappCoexistenceEnabled).toBe(true);
  });

  it.each([
    [{}, '', ''],
    [{ META_APP_ID: '', META_CONFIG_ID: '' }, '', ''],
    [{ META_APP_ID: '1234567890123456', META_CONFIG_ID: '1111222233334444' }, '1234567890123456', '1111222233334444'],
  ])("Meta's ids from %j are %j and %j (empty, the default: not configured)", (bruta, app, configuracao) =>
    expect(lerConfiguracao(bruta)).toMatchObject({ metaAppId: app, metaConfigId: configuracao }),
  );

  it("reads Meta's SDK origin, web domains and Graph version, refusing malformed ones", () => {
    expect(lerConfiguracao({})).toMatchObject({ metaSdkOrigin: 'https://connect.facebook.net', metaWebDomains: ['facebook.com', 'facebook.net'], metaGraphVersion: 'v26.0' });
    expect(lerConfiguracao({ META_SDK_ORIGIN: 'http://127.0.0.1:9/', META_WEB_DOMAINS: 'meta.test,sdk.test' })).toMatchObject({
      metaSdkOrigin: 'http://127.0.0.1:9',
      metaWebDomains: ['meta.test', 'sdk.test'],
    });
    for (const bruta of [{ META_CONFIG_ID: '123' }, { META_APP_ID: '12345678901234567' }, { META_WEB_DOMAINS: 'a.com, b.com' }, { META_GRAPH_VERSION: '26' }]) expect(() => lerConfiguracao(bruta)).toThrow();
  });

  it('lists every problem, each as path, colon, blank and message, joined by "; "', () => {
    let mensagem = '';
    try {
      lerConfiguracao({ API_URL: 'não é url', APP_ENV: 'staging', META_APP_ID: '123' });
    } catch (e) {
      mensagem = (e as Error).message;
    }
    expect(mensagem.startsWith('Configuração inválida do cliente — ')).toBe(true);
    const problemas = mensagem.slice('Configuração inválida do cliente — '.length).split('; ');
    expect(problemas.map((p) => p.split(': ')[0])).toEqual(['API_URL', 'APP_ENV', 'META_APP_ID']);
    expect(problemas[2]).toBe('META_APP_ID: deve ter 16 dígitos decimais');
    problemas.forEach((p) => expect(p).toMatch(/^[A-Z_]+: \S/));
  });
});
