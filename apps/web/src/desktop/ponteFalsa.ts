import { vi } from 'vitest';
import type { PonteDoShell } from './shell';

export interface Chamada {
  comando: string;
  args: Record<string, unknown>;
}

type Respostas = Record<string, (args: Record<string, unknown>) => unknown>;

/**
 * A stand-in for the shell's injected bridge: records every call and answers from
 * a table (a thrown string becomes the shell's refusal).
 */
export function instalarPonteFalsa(respostas: Respostas = {}) {
  const chamadas: Chamada[] = [];
  const ouvintes = new Map<string, Set<(p: unknown) => void>>();
  const ponte: PonteDoShell = {
    invoke: async (comando, args = {}) => {
      chamadas.push({ comando, args });
      const r = respostas[comando];
      return r ? r(args) : null;
    },
    listen: (evento, tratador) => {
      let s = ouvintes.get(evento);
      if (!s) ouvintes.set(evento, (s = new Set()));
      s.add(tratador);
      return () => s.delete(tratador);
    },
    emit: async () => undefined,
  };
  vi.stubGlobal('__VORLANE_IPC__', ponte);
  return {
    chamadas,
    nomes: () => chamadas.map((c) => c.comando),
    emitir: (evento: string, payload: unknown) => ouvintes.get(evento)?.forEach((f) => f(payload)),
  };
}
