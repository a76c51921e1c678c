// What blocks saving a flow (and publishing its agent), and how the first finding is shown.
import type { Achado } from './tipos.js';
import { verificarModoGarantido } from './garantido.js';
import { validarFluxo } from './validacao.js';

export type ModoDoFluxo = 'roteiro' | 'garantido';

export function achadosAoSalvar(fluxo: unknown, modo: ModoDoFluxo): Achado[] {
  return modo === 'garantido' ? [...validarFluxo(fluxo), ...verificarModoGarantido(fluxo)] : validarFluxo(fluxo);
}

/** The error toast: the first finding, described by how many others remain. */
export function avisoDosAchados(achados: readonly Achado[]): { titulo: string; descricao: string | null } | null {
  const [primeiro, ...outros] = achados;
  if (!primeiro) return null;
  const correcoes = outros.length === 1 ? 'correção pendente' : 'correções pendentes';
  return { titulo: primeiro.texto, descricao: outros.length > 0 ? `Há mais ${outros.length} ${correcoes} no fluxo.` : null };
}
