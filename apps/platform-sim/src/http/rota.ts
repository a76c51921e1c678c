// A route of the platform as the listener sees it: method, path pattern, handler, body rules.

/** The calling device, as the request tells it. */
export interface Dispositivo {
  deviceId: string | null;
  userAgent: string | null;
  ip: string | null;
}

/** What a handler gets of the request. `Quem` is whoever the bearer token names. */
export interface Contexto<Quem = unknown> {
  corpo: Record<string, unknown>;
  /** Files of a multipart body, by field name (the last one of a repeated field). */
  arquivos: Map<string, File>;
  /** Every file of a multipart body in order, with its field name: a field may repeat. */
  partes: [campo: string, arquivo: File][];
  params: Record<string, string>;
  query: URLSearchParams;
  dispositivo: Dispositivo;
  /** The page's origin when it is one the platform serves; passkeys are bound to it. */
  origem: string | null;
  /** The signed-in person, from the bearer token; throws the 401 answer when there is none. */
  quem(): Quem;
}

/** Per-route body rules: a size limit in bytes, and multipart form data instead of JSON. */
export interface RegrasDoCorpo {
  limite?: number;
  multipart?: boolean;
}

export type Metodo = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

/** A handler answers a JSON value, `Binario`, `EmFluxo`, or undefined for 204. */
export type Rota<Tratador> = readonly [metodo: Metodo, padrao: string, tratador: Tratador, regras?: RegrasDoCorpo];

/** The parameters of `caminho` under `padrao`, or null when it does not match. */
export function casar(padrao: string, caminho: string): Record<string, string> | null {
  const a = padrao.split('/');
  const b = caminho.split('/');
  if (a.length !== b.length) return null;
  const params: Record<string, string> = {};
  for (let i = 0; i < a.length; i++) {
    if (a[i]!.startsWith(':')) {
      // A malformed escape names no resource; it must not become a 500.
      try {
        params[a[i]!.slice(1)] = decodeURIComponent(b[i]!);
      } catch {
        return null;
      }
    } else if (a[i] !== b[i]) return null;
  }
  return params;
}

export type Achado<T> = { rota: Rota<T>; params: Record<string, string> } | 'metodo' | null;

/** Whether `a` is the more specific of two patterns that match the same path: at the first segment
 *  where one has a literal and the other a parameter, the literal wins. */
function antes(a: string, b: string): boolean {
  const x = a.split('/');
  const y = b.split('/');
  for (let i = 0; i < x.length; i++) {
    const parametroEmA = x[i]!.startsWith(':');
    if (parametroEmA !== y[i]!.startsWith(':')) return !parametroEmA;
  }
  return false;
}

/** The route for a request, whatever the order of the table: `/agents/reorder` over `/agents/:id`.
 *  'metodo' when the path exists under other methods only. */
export function achar<T>(rotas: readonly Rota<T>[], metodo: string, caminho: string): Achado<T> {
  let caminhoExiste = false;
  let melhor: { rota: Rota<T>; params: Record<string, string> } | null = null;
  for (const rota of rotas) {
    const params = casar(rota[1], caminho);
    if (!params) continue;
    caminhoExiste = true;
    if (rota[0] === metodo && (!melhor || antes(rota[1], melhor.rota[1]))) melhor = { rota, params };
  }
  return melhor ?? (caminhoExiste ? 'metodo' : null);
}
