// Quick-reply variables left in the composer's text: the platform's list, and any token of the form
// {name} still in the text (the person may have typed or kept one the platform did not list).
export interface Variavel {
  chave: string;
  rotulo: string;
}

const TOKEN = /\{([a-z0-9_]+)\}/g;

export function variaveisPendentes(texto: string, conhecidas: readonly Variavel[]): Variavel[] {
  const vistas = new Set<string>();
  const pendentes: Variavel[] = [];
  for (const [, chave] of texto.matchAll(TOKEN)) {
    if (!chave || vistas.has(chave)) continue;
    vistas.add(chave);
    pendentes.push(conhecidas.find((v) => v.chave === chave) ?? { chave, rotulo: `{${chave}}` });
  }
  return pendentes;
}
