// Where each column goes. A target takes one column only: choosing it for one column clears it elsewhere.

export type Alvo = { tipo: 'telefone' } | { tipo: 'nome' } | { tipo: 'campo'; chave: string } | null;

export interface Coluna {
  indice: number;
  coluna: string;
  alvo: Alvo;
}

/** The target as the choice lists write it: "", "telefone", "nome" or "campo:" + key. */
export const valorDoAlvo = (alvo: Alvo): string => (alvo === null ? '' : alvo.tipo === 'campo' ? `campo:${alvo.chave}` : alvo.tipo);

export function alvoDoValor(valor: string): Alvo {
  if (valor === 'telefone' || valor === 'nome') return { tipo: valor };
  if (valor.startsWith('campo:') && valor.length > 6) return { tipo: 'campo', chave: valor.slice(6) };
  return null;
}

export function escolherAlvo(mapeamento: readonly Coluna[], indice: number, valor: string): Coluna[] {
  const alvo = alvoDoValor(valor);
  return mapeamento.map((c) => {
    if (c.indice === indice) return { ...c, alvo };
    return alvo && valorDoAlvo(c.alvo) === valor ? { ...c, alvo: null } : c;
  });
}

export const temTelefone = (mapeamento: readonly Coluna[]) => mapeamento.some((c) => c.alvo?.tipo === 'telefone');
