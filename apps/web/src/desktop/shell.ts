// Recognises the desktop shell. Only the desktop adapter (this folder) imports this.
import { safeParse } from 'zod/mini';
import type { $ZodType } from 'zod/v4/core';

export interface PonteDoShell {
  invoke(comando: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(evento: string, tratador: (payload: unknown) => void): () => void;
  emit(evento: string, payload?: unknown): Promise<void>;
}

declare global {
  interface Window {
    __VORLANE_IPC__?: PonteDoShell;
  }
}

/** Asked afresh at every use: the shell injects its object before any page script. */
export function dentroDoShell(): boolean {
  return typeof window !== 'undefined' && window.__VORLANE_IPC__ !== undefined;
}

export function ponte(): PonteDoShell | undefined {
  return typeof window === 'undefined' ? undefined : window.__VORLANE_IPC__;
}

/** Shell events the page listens to, each payload parsed with its schema; nothing outside the shell. */
export function ouvirEventoDoShell<T>(evento: string, esquema: $ZodType<T>, tratador: (payload: T) => void): () => void {
  const p = ponte();
  if (!p) return () => undefined;
  try {
    return p.listen(evento, (bruto) => {
      const payload = safeParse(esquema, bruto);
      if (payload.success) tratador(payload.data);
      else console.warn(`[vorlane] evento ${evento} com conteúdo inválido; ignorado`);
    });
  } catch {
    return () => undefined;
  }
}
