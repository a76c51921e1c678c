// Recognises the desktop shell. Only the desktop folder imports this.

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

/** Shell events the page listens to; nothing outside the shell. */
export function ouvirEventoDoShell(evento: string, tratador: (payload: unknown) => void): () => void {
  const p = ponte();
  if (!p) return () => undefined;
  try {
    return p.listen(evento, tratador);
  } catch {
    return () => undefined;
  }
}
