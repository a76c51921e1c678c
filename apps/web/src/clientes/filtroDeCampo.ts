// The field filter: which conditions each field type allows and the condition a choice sends.
import type { CampoAtivo, CondicaoDeCampo, Operador, TipoDeCampo } from './api';

export const ROTULOS_DOS_OPERADORES: Record<Operador, string> = {
  igual: 'é igual a',
  contem: 'contém',
  maior: 'é maior que',
  menor: 'é menor que',
  entre: 'está entre',
  qualquer_uma: 'é uma destas',
  preenchido: 'está preenchido',
  nao_preenchido: 'não está preenchido',
};

const TEXTO: Operador[] = ['igual', 'contem', 'preenchido', 'nao_preenchido'];
const ORDENAVEL: Operador[] = ['igual', 'maior', 'menor', 'entre', 'preenchido', 'nao_preenchido'];
export const OPERADORES_POR_TIPO: Record<TipoDeCampo, Operador[]> = {
  texto_curto: TEXTO,
  url: TEXTO,
  email: TEXTO,
  texto_longo: ['contem', 'preenchido', 'nao_preenchido'],
  numero: ORDENAVEL,
  monetario: ORDENAVEL,
  data: ORDENAVEL,
  sim_nao: ['igual', 'preenchido', 'nao_preenchido'],
  selecao_unica: ['igual', 'qualquer_uma', 'preenchido', 'nao_preenchido'],
  selecao_multipla: ['qualquer_uma', 'preenchido', 'nao_preenchido'],
};

/** The operator kept after a field change when the new field allows it, else its first one. */
export const operadorParaCampo = (campo: CampoAtivo, atual: Operador | null): Operador => {
  const lista = OPERADORES_POR_TIPO[campo.tipo];
  return atual && lista.includes(atual) ? atual : lista[0]!;
};

export interface EscolhaDoFiltro {
  campo: CampoAtivo;
  operador: Operador;
  valor: string;
  ate: string;
}

/** What "Aplicar" sends: a range as [from, to], "é uma destas" as a one-element list, no value for the filled checks. */
export function condicaoDoFiltro({ campo, operador, valor, ate }: EscolhaDoFiltro): CondicaoDeCampo {
  if (operador === 'preenchido' || operador === 'nao_preenchido') return { chave: campo.chave, operador };
  if (operador === 'entre') return { chave: campo.chave, operador, valor: [valor, ate] };
  if (operador === 'qualquer_uma') return { chave: campo.chave, operador, valor: [valor] };
  if (campo.tipo === 'sim_nao') return { chave: campo.chave, operador, valor: valor === 'sim' };
  return { chave: campo.chave, operador, valor };
}
