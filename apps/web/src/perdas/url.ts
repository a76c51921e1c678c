// Everything the screen shows is chosen by the address: a link or a reload reopens the same area, case and filters.
import { useSearchParams } from 'react-router';
import { janela, periodoDe, type Periodo } from './regras';
import type { Filtro } from './api';

export const CHAVES = ['area', 'caso', 'preparar', 'periodo', 'moeda', 'motivo', 'revisao', 'retomada', 'responsavel', 'termo', 'pagina'] as const;
export type Chave = (typeof CHAVES)[number];
export type Area = 'visao' | 'casos' | 'recuperacao' | 'melhoria';
/** Keys that narrow the lists: changing one goes back to the first page. */
const FILTROS = new Set<Chave>(['periodo', 'moeda', 'motivo', 'revisao', 'retomada', 'responsavel', 'termo']);

export type Mudanca = Partial<Record<Chave, string | null>>;

/** The next address: blanks drop their key, a filter change drops `pagina`. */
export function aplicar(atual: URLSearchParams, mudanca: Mudanca): URLSearchParams {
  const nova = new URLSearchParams(atual);
  for (const [k, v] of Object.entries(mudanca) as [Chave, string | null | undefined][]) {
    if (v === null || v === undefined || v === '') nova.delete(k);
    else nova.set(k, v);
  }
  if (Object.keys(mudanca).some((k) => FILTROS.has(k as Chave)) && !('pagina' in mudanca)) nova.delete('pagina');
  return nova;
}

export function useEstadoDaTela(retomada: boolean) {
  const [busca, definir] = useSearchParams();
  const area = ((): Area => {
    const a = busca.get('area');
    if (a === 'casos' || a === 'melhoria' || (a === 'recuperacao' && retomada)) return a;
    return 'visao';
  })();
  const periodo: Periodo = periodoDe(busca.get('periodo'));
  const j = janela(periodo);
  const v = (k: Chave) => busca.get(k) ?? '';
  const filtro: Filtro = {
    de: j.de.toISOString(),
    ate: j.ate.toISOString(),
    ...(v('moeda') ? { moeda: v('moeda') } : {}),
    ...(v('motivo') ? { motivo: v('motivo') } : {}),
    ...(v('revisao') ? { revisao: v('revisao') } : {}),
    ...(v('retomada') ? { retomada: v('retomada') } : {}),
    ...(v('responsavel') ? { ownerUserId: v('responsavel') } : {}),
    ...(v('termo') ? { termo: v('termo') } : {}),
  };
  const pagina = Math.max(1, Number.parseInt(v('pagina'), 10) || 1);
  const mudar = (m: Mudanca) => definir((atual) => aplicar(atual, m), { replace: true, preventScrollReset: true });
  /** The address a link to this change points at, for opening it elsewhere. */
  const endereco = (m: Mudanca) => `?${aplicar(busca, m).toString()}`;
  return { area, periodo, janela: j, filtro, pagina, valor: v, mudar, endereco };
}
export type EstadoDaTela = ReturnType<typeof useEstadoDaTela>;
