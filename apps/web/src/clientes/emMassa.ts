// The texts of the customers' bulk actions.
import type { Toast } from '../ui/toasts';
import type { AdicaoNaCarteira, EtiquetasEmMassa } from './api';

const contado = (n: number, um: string, varios: string) => `${n} ${n === 1 ? um : varios}`;

export const textoDaSelecao = (n: number) => contado(n, 'selecionado', 'selecionados');
export const tituloDasEtiquetas = (n: number) => `Etiquetar ${contado(n, 'cliente', 'clientes')}`;
export const subtituloDaCarteira = (n: number) => `${contado(n, 'cliente selecionado', 'clientes selecionados')}. Nada é copiado: a carteira só agrupa.`;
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

/**
 * The toast after adding to a portfolio: a warning when anyone was refused, did not fit or nobody went in.
 * "Todos já estavam" only when no one was left out for any reason.
 */
export function toastDaCarteira(r: AdicaoNaCarteira): Toast {
  const recusados = r.falhas.length;
  const partes = [
    r.jaIncluidos > 0 && contado(r.jaIncluidos, 'já estava', 'já estavam'),
    recusados > 0 && `${contado(recusados, 'recusado', 'recusados')}: ${r.falhas[0]!.motivo || 'falha'}`,
    r.semVaga > 0 && `${contado(r.semVaga, 'não coube', 'não couberam')}: a carteira chegou ao limite de clientes`,
  ].filter((p) => p !== false);
  const titulo =
    r.adicionados > 0
      ? `${contado(r.adicionados, 'cliente adicionado', 'clientes adicionados')} à carteira.`
      : r.jaIncluidos > 0 && recusados === 0 && r.semVaga === 0
        ? 'Todos já estavam na carteira.'
        : 'Nenhum cliente foi adicionado.';
  const tom = recusados > 0 || r.semVaga > 0 || r.adicionados === 0 ? 'aviso' : 'sucesso';
  return { tom, titulo, ...(partes.length ? { texto: partes.join(' · ') } : {}) };
}
