// What a bulk deletion did, in the words of the result line and the toast.
import type { TomDoToast } from '../ui/toasts';
import type { ResultadoDaExclusao } from './api';

export interface ContagemDaExclusao {
  excluidas: number;
  bloqueadas: number;
  falhas: number;
  canceladas: number;
  emProcessamento: number;
}

/** `bloqueadasNaPrevia`: what the preview already kept out, never sent for deletion. */
export function contarExclusao(r: ResultadoDaExclusao, bloqueadasNaPrevia = 0): ContagemDaExclusao {
  const n: ContagemDaExclusao = { excluidas: r.excluidos, bloqueadas: bloqueadasNaPrevia, falhas: 0, canceladas: 0, emProcessamento: 0 };
  for (const item of r.itens) {
    if (item.situacao === 'bloqueado') n.bloqueadas++;
    else if (item.situacao === 'falha') n.falhas++;
    else if (item.situacao === 'cancelado') n.canceladas++;
    else if (item.situacao !== 'excluido') n.emProcessamento++;
  }
  return n;
}

const plural = (n: number, um: string, varios: string) => `${n} ${n === 1 ? um : varios}`;

export function linhaDoResultado(n: ContagemDaExclusao): string {
  const partes = [
    plural(n.excluidas, 'excluída', 'excluídas'),
    n.bloqueadas && plural(n.bloqueadas, 'bloqueada', 'bloqueadas'),
    n.falhas && plural(n.falhas, 'com falha', 'com falha'),
    n.canceladas && plural(n.canceladas, 'cancelada', 'canceladas'),
    n.emProcessamento && `${n.emProcessamento} em processamento`,
  ];
  return partes.filter(Boolean).join(' · ');
}

/** Success only when something was really deleted; otherwise a warning carrying the result line. */
export function toastDaExclusao(n: ContagemDaExclusao): { tom: TomDoToast; titulo: string; texto?: string } {
  if (n.excluidas > 0) {
    const resto = linhaDoResultado({ ...n, excluidas: 0 }).replace(/^0 excluídas( · )?/, '');
    return { tom: 'sucesso', titulo: plural(n.excluidas, 'conversa excluída', 'conversas excluídas'), ...(resto ? { texto: resto } : {}) };
  }
  return { tom: 'aviso', titulo: 'Nenhuma conversa foi excluída', texto: linhaDoResultado(n) };
}
