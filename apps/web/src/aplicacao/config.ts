import * as z from 'zod/mini';

// The shell's content policy forbids eval: zod must not try its compiled parsers.
z.config({ jitless: true });

const semBarrasFinais = (url: string) => url.replace(/\/+$/, '');
const origem = (padrao: string) => z.pipe(z._default(z.url(), padrao), z.transform(semBarrasFinais));
const dezesseisDigitos = z.string().check(z.regex(/^\d{16}$/, 'deve ter 16 dígitos decimais'));
// Empty means "not configured" (the connect buttons say so, and that is the release default:
// a made-up id would send people to Meta with a bogus app); only a given id must have 16 digits.
const identificadorMeta = z._default(z.union([z.literal(''), dezesseisDigitos]), '');
const IDENTIFICADORES_META = new Set(['META_APP_ID', 'META_CONFIG_ID']);

const esquema = z.object({
  API_URL: origem('http://127.0.0.1:8787'),
  WEB_URL: origem('http://127.0.0.1:4173'),
  APP_ENV: z._default(z.enum(['dev', 'prod']), 'prod'),
  META_APP_ID: identificadorMeta,
  META_CONFIG_ID: identificadorMeta,
  META_SDK_ORIGIN: origem('https://connect.facebook.net'),
  /** The public company registry behind "Preencher pelo CNPJ"; the shell's content policy allows it. */
  CNPJ_API_ORIGIN: origem('https://brasilapi.com.br'),
  /** Meta's two web domains, whose pages (and sub-domains) post the embedded signup's messages. */
  META_WEB_DOMAINS: z._default(
    z.string().check(z.regex(/^[a-z0-9.-]+(,[a-z0-9.-]+)*$/, 'deve listar domínios separados por vírgula')),
    'facebook.com,facebook.net',
  ),
  META_GRAPH_VERSION: z._default(z.string().check(z.regex(/^v\d+\.\d+$/, 'deve ser como v26.0')), 'v26.0'),
  WHATSAPP_COEXISTENCE_ENABLED: z._default(z.string(), 'true'),
});

export interface ClientConfig {
  apiUrl: string;
  webUrl: string;
  appEnv: 'dev' | 'prod';
  isDev: boolean;
  metaAppId: string;
  metaConfigId: string;
  metaSdkOrigin: string;
  cnpjApiOrigin: string;
  metaWebDomains: string[];
  metaGraphVersion: string;
  whatsappCoexistenceEnabled: boolean;
}

export type ConfiguracaoBruta = Partial<Record<keyof z.input<typeof esquema>, string | undefined>>;

/** Validates the build settings; throws with every problem listed. */
export function lerConfiguracao(bruta: ConfiguracaoBruta): ClientConfig {
  // An empty build variable means "not given".
  const valores = Object.fromEntries(Object.entries(bruta).filter(([k, v]) => v !== undefined && (v !== '' || IDENTIFICADORES_META.has(k))));
  const resultado = z.safeParse(esquema, valores);
  if (!resultado.success) {
    const problemas = resultado.error.issues.map((p) => `${p.path.join('.')}: ${p.message}`);
    throw new Error(`Configuração inválida do cliente — ${problemas.join('; ')}`);
  }
  const c = resultado.data;
  return {
    apiUrl: c.API_URL,
    webUrl: c.WEB_URL,
    appEnv: c.APP_ENV,
    isDev: c.APP_ENV === 'dev',
    metaAppId: c.META_APP_ID,
    metaConfigId: c.META_CONFIG_ID,
    metaSdkOrigin: c.META_SDK_ORIGIN,
    cnpjApiOrigin: c.CNPJ_API_ORIGIN,
    metaWebDomains: c.META_WEB_DOMAINS.split(','),
    metaGraphVersion: c.META_GRAPH_VERSION,
    whatsappCoexistenceEnabled: c.WHATSAPP_COEXISTENCE_ENABLED === 'true',
  };
}

export function configuracaoDoBuild(): ClientConfig {
  const env = import.meta.env;
  return lerConfiguracao({
    API_URL: env.VITE_API_URL,
    WEB_URL: env.VITE_WEB_URL,
    APP_ENV: env.VITE_APP_ENV,
    META_APP_ID: env.VITE_META_APP_ID,
    META_CONFIG_ID: env.VITE_META_CONFIG_ID,
    META_SDK_ORIGIN: env.VITE_META_SDK_ORIGIN,
    CNPJ_API_ORIGIN: env.VITE_CNPJ_API_ORIGIN,
    META_WEB_DOMAINS: env.VITE_META_WEB_DOMAINS,
    META_GRAPH_VERSION: env.VITE_META_GRAPH_VERSION,
    WHATSAPP_COEXISTENCE_ENABLED: env.VITE_WHATSAPP_COEXISTENCE_ENABLED,
  });
}
