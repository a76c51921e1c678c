// Shell commands by name. A rejection carries the shell's Portuguese sentence.

let modulo: Promise<typeof import('./chamada')> | null = null;

export function chamar<T = unknown>(comando: string, args?: Record<string, string>): Promise<T> {
  modulo ??= import('./chamada');
  return modulo.then((m) => m.invocar(comando, args) as Promise<T>);
}

/** The shell rejects with a plain sentence; anything else gets a neutral one. */
export function fraseDoShell(erro: unknown, padrao: string): string {
  if (typeof erro === 'string' && erro) return erro;
  if (erro instanceof Error && erro.message) return erro.message;
  return padrao;
}
