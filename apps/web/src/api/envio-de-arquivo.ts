// File uploads over XMLHttpRequest: fetch reports no upload progress, and the client's fixed time-out would
// cut a large file on an ordinary connection — perhaps after it arrived, so a new try would duplicate it.
// Here only a stretch without any progress, or the caller's signal, stops an upload; none is ever repeated
// except the one repeat after a refreshed session, when the platform refused the file unread.
import type { $ZodType } from 'zod/v4/core';
import { erroDaResposta, validar, type ApiClient } from './cliente';
import { ApiError } from './erros';

export const SILENCIO_MAXIMO_MS = 30_000;

export interface Envio {
  path: string;
  /** Multipart body; the browser writes its Content-Type with the boundary. */
  corpo: FormData;
  signal?: AbortSignal;
  /** Bytes sent so far and the whole body (null when the browser does not know it). */
  aoProgredir?: (enviados: number, total: number | null) => void;
}

export async function enviarArquivo<T>(api: ApiClient, envio: Envio, esquema: $ZodType<T>): Promise<T> {
  const valor = await api.comSessao(envio.path, (cabecalhos) => umEnvio(api.baseUrl + envio.path, cabecalhos, envio));
  return validar(valor, envio.path, esquema);
}

const cancelado = () => new DOMException('Envio cancelado.', 'AbortError');

function umEnvio(url: string, cabecalhos: Record<string, string>, { corpo, signal, aoProgredir }: Envio): Promise<unknown> {
  return new Promise((resolve, reject) => {
    if (signal?.aborted) return reject(cancelado());
    const xhr = new XMLHttpRequest();
    let relogio: ReturnType<typeof setTimeout> | undefined;
    let parou = false;
    const vigiar = () => {
      clearTimeout(relogio);
      relogio = setTimeout(() => {
        parou = true;
        xhr.abort();
      }, SILENCIO_MAXIMO_MS);
    };
    const cancelar = () => xhr.abort();
    const terminar = () => {
      clearTimeout(relogio);
      signal?.removeEventListener('abort', cancelar);
    };

    xhr.open('POST', url);
    for (const [nome, valor] of Object.entries(cabecalhos)) xhr.setRequestHeader(nome, valor);
    xhr.upload.onprogress = (e) => {
      vigiar();
      aoProgredir?.(e.loaded, e.lengthComputable ? e.total : null);
    };
    // The answer arriving counts as progress too: a slow platform is not a stalled upload.
    xhr.onprogress = vigiar;
    xhr.onerror = () => {
      terminar();
      reject(new ApiError('Não foi possível falar com o servidor.', null));
    };
    xhr.onabort = () => {
      terminar();
      reject(parou ? new ApiError('O envio ficou parado por 30 segundos e foi interrompido.', null) : cancelado());
    };
    xhr.onload = () => {
      terminar();
      const texto = xhr.responseText;
      if (xhr.status >= 200 && xhr.status < 300) {
        try {
          resolve(texto ? JSON.parse(texto) : null);
        } catch (erro) {
          reject(erro);
        }
      } else if (xhr.status >= 400 && xhr.status <= 599) {
        erroDaResposta(new Response(texto || null, { status: xhr.status })).then(reject, reject);
      } else {
        reject(new ApiError(`Falha na requisição (${xhr.status}).`, xhr.status || null));
      }
    };
    signal?.addEventListener('abort', cancelar);
    vigiar();
    xhr.send(corpo);
  });
}
