// Unsaved custom values of one customer and what an answer does to them: a value typed while its save
// was on the way is kept, and a kept value of a written field follows the field's new revision.
import type { CampoDoCliente, RespostaDaGravacao, ValorDeCampo, ValorParaGravar } from './api';

interface Pendente {
  valor: ValorDeCampo;
  /** The revision the value was typed over; 'atual' after our own write moved it. */
  revisao: number | null | 'atual';
}

export interface EstadoDosDados {
  pendentes: ReadonlyMap<string, Pendente>;
  recusas: ReadonlyMap<string, string>;
  falha: string | null;
  salvo: boolean;
}

export const DADOS_INICIAIS: EstadoDosDados = { pendentes: new Map(), recusas: new Map(), falha: null, salvo: false };

export function editar(e: EstadoDosDados, campo: CampoDoCliente, valor: ValorDeCampo): EstadoDosDados {
  const pendentes = new Map(e.pendentes);
  const antes = e.pendentes.get(campo.chave);
  pendentes.set(campo.chave, { valor, revisao: antes ? antes.revisao : campo.revisao });
  const recusas = new Map(e.recusas);
  recusas.delete(campo.chave);
  return { ...e, pendentes, recusas, salvo: false };
}

/** What "Salvar" sends, with each value's revision (left out when the field had none). */
export function paraEnviar(e: EstadoDosDados, campos: readonly CampoDoCliente[]): ValorParaGravar[] {
  return [...e.pendentes].map(([chave, p]) => {
    const revisao = p.revisao === 'atual' ? (campos.find((c) => c.chave === chave)?.revisao ?? null) : p.revisao;
    return revisao === null ? { chave, valor: p.valor } : { chave, valor: p.valor, revisao };
  });
}

const iguais = (a: ValorDeCampo, b: ValorDeCampo) => JSON.stringify(a) === JSON.stringify(b);

export function respondido(e: EstadoDosDados, enviados: readonly ValorParaGravar[], r: RespostaDaGravacao): EstadoDosDados {
  const pendentes = new Map(e.pendentes);
  const recusas = new Map(e.recusas);
  const gravados = new Set(r.gravados);
  for (const { chave, motivo } of r.recusados) recusas.set(chave, motivo);
  for (const enviado of enviados) {
    if (recusas.has(enviado.chave) && !gravados.has(enviado.chave)) continue;
    const atual = pendentes.get(enviado.chave);
    if (!atual) continue;
    if (iguais(atual.valor, enviado.valor)) pendentes.delete(enviado.chave);
    else if (gravados.has(enviado.chave)) pendentes.set(enviado.chave, { ...atual, revisao: 'atual' });
  }
  return { pendentes, recusas, falha: null, salvo: r.gravados.length > 0 };
}

export const falhou = (e: EstadoDosDados, mensagem: string): EstadoDosDados => ({ ...e, falha: mensagem });
/** Drops the unsaved values, the refusals and the failure; the last save stays said. */
export const descartar = (e: EstadoDosDados): EstadoDosDados => ({ ...DADOS_INICIAIS, salvo: e.salvo });
