// The call module, loaded on the first shell command.
import { ponte } from './shell';

export function invocar(comando: string, args: Record<string, unknown> = {}): Promise<unknown> {
  const p = ponte();
  if (!p) return Promise.reject('o aplicativo de desktop não está disponível');
  return p.invoke(comando, args);
}
