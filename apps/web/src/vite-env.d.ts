/// <reference types="vite/client" />

interface ImportMetaEnv {
  readonly VITE_API_URL?: string;
  readonly VITE_WEB_URL?: string;
  readonly VITE_APP_ENV?: string;
  readonly VITE_META_APP_ID?: string;
  readonly VITE_META_CONFIG_ID?: string;
  readonly VITE_META_SDK_ORIGIN?: string;
  readonly VITE_CNPJ_API_ORIGIN?: string;
  readonly VITE_META_WEB_DOMAINS?: string;
  readonly VITE_META_GRAPH_VERSION?: string;
  readonly VITE_WHATSAPP_COEXISTENCE_ENABLED?: string;
}
