// The preparing screen's bar: fast at first, never full, never going back.

export const ATRASO_MS = 6_000;

export function progresso(segundos: number): number {
  let p = 94 * (1 - Math.exp(-segundos / 2.2));
  if (segundos * 1000 >= ATRASO_MS) p += 3 * (1 - Math.exp(-segundos / 20));
  return Math.round(Math.min(97, p) * 10) / 10;
}

export const MARCOS = [
  { limite: 0, texto: 'Verificando o seu acesso', rotulo: 'Acesso' },
  { limite: 36, texto: 'Carregando o espaço de trabalho', rotulo: 'Espaço de trabalho' },
  { limite: 70, texto: 'Preparando o Tavix', rotulo: 'Tavix' },
] as const;

export function marcoAtual(p: number): number {
  let i = 0;
  MARCOS.forEach((m, j) => {
    if (p >= m.limite) i = j;
  });
  return i;
}

// A preparing screen that replaces another within this window continues its bar.
export const CONTINUIDADE_MS = 1_500;
let inicioAnterior: number | null = null;
let desmontadaEm: number | null = null;

export function inicioDaTela(agora: number): number {
  const inicio =
    inicioAnterior !== null && desmontadaEm !== null && agora - desmontadaEm < CONTINUIDADE_MS ? inicioAnterior : agora;
  inicioAnterior = inicio;
  desmontadaEm = null;
  return inicio;
}

export function telaDesmontada(agora: number): void {
  desmontadaEm = agora;
}
