// Meta's embedded signup in the browser: one shared SDK load per page, the window-message listener, the launch.
import { useCallback, useEffect, useState } from 'react';
import { useAplicacao } from '../aplicacao/contexto';
import type { ClientConfig } from '../aplicacao/config';
import type { ResultadoDoCadastro } from './api';
import { aplicarMensagem, type Capturado } from './regras';

interface RespostaDoLogin {
  authResponse?: { code?: string } | null;
}
interface SdkDaMeta {
  init(opcoes: Record<string, unknown>): void;
  login(callback: (r: RespostaDoLogin) => void, opcoes: Record<string, unknown>): void;
}
declare global {
  interface Window {
    FB?: SdkDaMeta;
    fbAsyncInit?: () => void;
  }
}

export const ERRO_DO_SDK = 'Não foi possível carregar o onboarding da Meta.';
export const ERRO_SEM_IDENTIFICADORES = 'A Meta não retornou os identificadores da conta.';
export const ERRO_NAO_CONFIGURADA =
  'A integração com a Meta não está configurada nesta instância: a aplicação web precisa ser compilada de novo com o id do aplicativo e o id de configuração da Meta.';
/** How long a login callback with a code waits for a FINISH message that may arrive just after it. */
export const ESPERA_PELO_FINISH_MS = 2_000;

let carregamento: Promise<void> | null = null;

/** One attempt per page: later callers share it, so a failed load is retried only by reloading the page. */
export function carregarSdk(config: Pick<ClientConfig, 'metaAppId' | 'metaSdkOrigin' | 'metaGraphVersion'>): Promise<void> {
  if (typeof window === 'undefined' || typeof document === 'undefined') return Promise.reject(new Error('fora de uma janela'));
  if (window.FB) return Promise.resolve();
  carregamento ??= new Promise<void>((resolve, reject) => {
    window.fbAsyncInit = () => {
      window.FB?.init({ appId: config.metaAppId, autoLogAppEvents: true, xfbml: true, version: config.metaGraphVersion });
      resolve();
    };
    const script = document.createElement('script');
    script.src = `${config.metaSdkOrigin}/en_US/sdk.js`;
    script.async = true;
    script.defer = true;
    script.crossOrigin = 'anonymous';
    script.onerror = () => reject(new Error('Falha ao carregar o SDK da Meta.'));
    document.body.appendChild(script);
  });
  return carregamento;
}

/** The captured session information: shared by the listener and the launch, emptied at each launch. */
let capturado: Capturado = {};
const aoCapturar = new Set<() => void>();

function ouvirMensagens(dominios: readonly string[]): () => void {
  const ouvinte = (e: MessageEvent) => {
    const depois = aplicarMensagem(capturado, e.origin, e.data, dominios);
    if (depois === capturado) return;
    capturado = depois;
    aoCapturar.forEach((f) => f());
  };
  window.addEventListener('message', ouvinte);
  return () => window.removeEventListener('message', ouvinte);
}

/** The identifiers, waiting up to `ms` for a FINISH that races the login callback. */
function identificadores(ms: number): Promise<Capturado> {
  if (capturado.wabaId && capturado.phoneNumberId) return Promise.resolve(capturado);
  return new Promise((resolve) => {
    const fim = () => {
      clearTimeout(prazo);
      aoCapturar.delete(checar);
      resolve(capturado);
    };
    const checar = () => capturado.wabaId && capturado.phoneNumberId && fim();
    const prazo = setTimeout(fim, ms);
    aoCapturar.add(checar);
  });
}

export interface Callbacks {
  onResult: (r: ResultadoDoCadastro) => void;
  onCancel: () => void;
  onError: (mensagem: string) => void;
}

export function useEmbeddedSignup() {
  const { config } = useAplicacao();
  const [loading, setLoading] = useState(false);
  // Both ids or nothing: a build without them sends nobody to Meta.
  const configured = config.metaAppId !== '' && config.metaConfigId !== '';

  useEffect(() => ouvirMensagens(config.metaWebDomains), [config.metaWebDomains]);

  /** Starts the SDK's load early (when the selector opens) so the login pop-up keeps the person's gesture. */
  const preparar = useCallback(() => void carregarSdk(config).catch(() => undefined), [config]);

  /**
   * Opens Meta's login window blank, inside the person's click: whatever the platform and the SDK take
   * afterwards, the browser sees the window opened by the gesture and cannot block it. Null when the
   * instance is not configured or the browser refused it (the SDK then opens its own).
   */
  const abrirJanela = useCallback((): Window | null => (configured ? window.open('about:blank', 'login-da-meta', 'width=480,height=640') : null), [configured]);

  const launch = useCallback(
    (callbacks: Callbacks, { coexistencia, janela = null }: { coexistencia: boolean; janela?: Window | null }) => {
      let feito = false;
      // Exactly one callback per launch, whatever the SDK does.
      const uma =
        <A extends unknown[]>(f: (...a: A) => void) =>
        (...a: A) => {
          if (feito) return;
          feito = true;
          setLoading(false);
          f(...a);
        };
      // A failure before the login leaves no blank window behind.
      const fracasso = (mensagem: string) => {
        janela?.close();
        onError(mensagem);
      };
      const onResult = uma(callbacks.onResult);
      const onCancel = uma(callbacks.onCancel);
      const onError = uma(callbacks.onError);
      if (!configured) return fracasso(ERRO_NAO_CONFIGURADA);
      capturado = {};
      setLoading(true);
      carregarSdk(config).then(
        () => {
          // The SDK opens its login with window.open: it gets the window already open, pointed at its address.
          const abrir = window.open;
          if (janela && !janela.closed) {
            window.open = (endereco?: string | URL) => {
              if (endereco) janela.location.href = String(endereco);
              return janela;
            };
          }
          try {
            window.FB!.login(
              (resposta) => {
                const code = resposta?.authResponse?.code;
                if (!code) return onCancel();
                void identificadores(ESPERA_PELO_FINISH_MS).then((c) =>
                  c.wabaId && c.phoneNumberId
                    ? onResult({ code, wabaId: c.wabaId, phoneNumberId: c.phoneNumberId, ...(c.businessId ? { businessId: c.businessId } : {}) })
                    : onError(ERRO_SEM_IDENTIFICADORES),
                );
              },
              {
                config_id: config.metaConfigId,
                response_type: 'code',
                override_default_response_type: true,
                extras: { setup: {}, featureType: coexistencia ? 'whatsapp_business_app_onboarding' : '', sessionInfoVersion: '3' },
              },
            );
          } catch {
            fracasso(ERRO_DO_SDK);
          } finally {
            window.open = abrir;
          }
        },
        () => fracasso(ERRO_DO_SDK),
      );
    },
    [config, configured],
  );

  return { configured, loading, launch, preparar, abrirJanela, appId: config.metaAppId, configId: config.metaConfigId, graphVersion: config.metaGraphVersion };
}
