// The history as one flat list of rows (the button for older pages, day chips, messages, rows kept on
// this device) so that only the rows on screen are rendered.
import type { ReactNode } from 'react';
import type { Mensagem } from '../conversas/api';
import type { Local } from './locais';

/** A row that exists only on this device (a voice clip), placed among the messages by its instant. */
export interface Extra {
  id: string;
  timestamp: string;
  no: ReactNode;
}

export type Linha =
  | { tipo: 'anteriores'; chave: string }
  | { tipo: 'dia'; chave: string; texto: string }
  | { tipo: 'mensagem'; chave: string; m: Mensagem; local: Local | undefined }
  | { tipo: 'extra'; chave: string; extra: Extra };

const dia = new Intl.DateTimeFormat('pt-BR', { weekday: 'short', day: '2-digit', month: 'long', year: 'numeric' });
const diaDe = (timestamp: string) => {
  const ms = Date.parse(timestamp);
  return Number.isFinite(ms) ? dia.format(ms) : '';
};

/**
 * Rows in reading order: a day chip before the first row of each day, each extra before the first
 * message newer than it. A message deleted "for me" has no row. Chips are keyed by their day, so a
 * chip keeps its key when an older page of the same day comes in above it.
 */
export function linhasDoHistorico(itens: Mensagem[], extras: Extra[], temMais: boolean, localDe: (m: Mensagem) => Local | undefined): Linha[] {
  const linhas: Linha[] = temMais ? [{ tipo: 'anteriores', chave: 'anteriores' }] : [];
  const chaves = new Set<string>();
  let ultimoDia = '';
  const acrescentar = (timestamp: string, linha: Linha) => {
    const d = diaDe(timestamp);
    if (d && d !== ultimoDia) {
      // Out-of-order instants can bring a day back: its second chip needs a key of its own.
      const chave = chaves.has(`dia:${d}`) ? `dia:${d}:${linha.chave}` : `dia:${d}`;
      chaves.add(chave);
      linhas.push({ tipo: 'dia', chave, texto: d });
    }
    if (d) ultimoDia = d;
    linhas.push(linha);
  };
  const porInstante = [...extras].sort((a, b) => Date.parse(a.timestamp) - Date.parse(b.timestamp));
  let e = 0;
  for (const m of itens) {
    const local = localDe(m);
    if (local?.apagada === 'mim') continue;
    const instante = Date.parse(m.timestamp);
    for (; e < porInstante.length && Date.parse(porInstante[e]!.timestamp) < instante; e++) {
      const x = porInstante[e]!;
      acrescentar(x.timestamp, { tipo: 'extra', chave: `extra:${x.id}`, extra: x });
    }
    acrescentar(m.timestamp, { tipo: 'mensagem', chave: m.id, m, local });
  }
  for (const x of porInstante.slice(e)) acrescentar(x.timestamp, { tipo: 'extra', chave: `extra:${x.id}`, extra: x });
  return linhas;
}
