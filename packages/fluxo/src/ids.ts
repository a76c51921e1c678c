// New step and link ids that never collide with the ids a flow already holds.
import type { AgentFlow } from './tipos.js';

export interface GeradorDeIds {
  etapa(): string;
  ligacao(): string;
}

/**
 * `instancia` names the editor instance (or "assistente"); the counter skips every id already
 * used, so a reloaded flow with the same instance name never gets a duplicate.
 */
export function criarGeradorDeIds(instancia: string, ...existentes: AgentFlow[]): GeradorDeIds {
  const usados = new Set<string>();
  for (const fluxo of existentes) {
    for (const etapa of fluxo.nodes) usados.add(etapa.id);
    for (const ligacao of fluxo.edges) usados.add(ligacao.id);
  }
  let contador = 0;
  const proximo = (prefixo: 'n' | 'e'): string => {
    let id: string;
    do id = `${prefixo}-${instancia}-${++contador}`;
    while (usados.has(id));
    usados.add(id);
    return id;
  };
  return { etapa: () => proximo('n'), ligacao: () => proximo('e') };
}
