// Template variables as Meta takes them: trimmed of spaces and no-break spaces, one line, no runs of blanks.
export const MAXIMO_DA_VARIAVEL = 1024;

const BORDAS = /^[\u0020\u00a0]+|[\u0020\u00a0]+$/g;

export const aparar = (valor: string) => valor.replace(BORDAS, '');

/** The first problem among the variables (numbered from 1), or null when they can go. */
export function problemaDasVariaveis(valores: readonly string[]): string | null {
  for (const [i, bruto] of valores.entries()) {
    const n = i + 1;
    const v = aparar(bruto);
    if (!v) return `Preencha a variável {{${n}}}.`;
    if (/[\n\r\t]/.test(v) || /[\u0020\u00a0]{5,}/.test(v)) return `A variável {{${n}}} não pode ter quebra de linha nem espaços em excesso.`;
    if (v.length > MAXIMO_DA_VARIAVEL) return `A variável {{${n}}} passa de ${MAXIMO_DA_VARIAVEL} caracteres.`;
  }
  return null;
}

/** The body with {{n}} replaced by what was typed so far (untouched where still empty). */
export function previaDoModelo(corpo: string, valores: readonly string[]): string {
  return corpo.replace(/\{\{(\d+)\}\}/g, (marca, n: string) => {
    const v = aparar(valores[Number(n) - 1] ?? '');
    return v || marca;
  });
}
