// The texts of the customers' bulk actions.
import type { EtiquetasEmMassa } from './api';

const contado = (n: number, um: string, varios: string) => `${n} ${n === 1 ? um : varios}`;

export const textoDaSelecao = (n: number) => contado(n, 'selecionado', 'selecionados');
export const tituloDasEtiquetas = (n: number) => `Etiquetar ${contado(n, 'cliente', 'clientes')}`;
export const textoDaExclusao = (n: number) => `${contado(n, 'cliente excluído', 'clientes excluídos')}.`;

export function linhaDasEtiquetas(r: EtiquetasEmMassa, acao: 'aplicar' | 'remover') {
  return `${r.sucesso} ${acao === 'aplicar' ? 'receberam' : 'perderam'} a etiqueta · ${r.ignorado} já estavam assim · ${r.falha} falharam`;
}

/** The reasons of at most five failed items. */
export const motivosDasFalhas = (r: EtiquetasEmMassa) =>
  r.itens
    .filter((i) => i.situacao === 'falha')
    .slice(0, 5)
    .map((i) => `· ${i.motivo || 'falha'}`);
