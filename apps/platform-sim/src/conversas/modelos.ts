// WhatsApp message templates as Meta reviewed them, and how their variables are filled in.
import { invalido } from '../http/erros.js';

export interface Modelo {
  id: string;
  companyId: string;
  name: string;
  language: string;
  category: 'MARKETING' | 'UTILITY';
  status: 'APPROVED' | 'PENDING' | 'REJECTED' | 'PAUSED';
  bodyText: string;
  variableCount: number;
}

export const modeloUsavel = (m: Modelo) => m.status === 'APPROVED';

/** What `GET /whatsapp/templates` answers for one template. */
export const modeloPublico = (m: Modelo) => {
  const { companyId: _c, ...publico } = m;
  return { ...publico, usable: modeloUsavel(m) };
};

// Meta refuses line breaks, tabs and more than four consecutive blanks (U+0020 and U+00A0) in a parameter.
const PARAMETRO_RECUSADO = /[\n\r\t]|[ \u00a0]{5,}/;

/** The body with the variables in place; 422 with Meta's code when they do not fit the template. */
export function preencherModelo(m: Modelo, variaveis: string[]): string {
  if (variaveis.length !== m.variableCount) throw invalido(`(#132000) O modelo espera ${m.variableCount} variáveis e recebeu ${variaveis.length}.`, '132000');
  const limpas = variaveis.map((v) => v.replace(/^[ \u00a0]+|[ \u00a0]+$/g, ''));
  limpas.forEach((v, i) => {
    if (!v) throw invalido(`(#132000) A variável {{${i + 1}}} está vazia.`, '132000');
    if (v.length > 1024) throw invalido(`(#132005) A variável {{${i + 1}}} passa de 1024 caracteres.`, '132005');
    if (PARAMETRO_RECUSADO.test(v)) throw invalido(`(#132018) A variável {{${i + 1}}} não pode ter quebra de linha, tabulação nem mais de 4 espaços seguidos.`, '132018');
  });
  return m.bodyText.replace(/\{\{(\d+)\}\}/g, (_, n: string) => limpas[Number(n) - 1] ?? '');
}
