// WhatsApp message templates as Meta reviewed them, and how their variables are filled in.
import { invalido } from '../http/erros.js';
import { AURORA, IPE } from './semente.js';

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

const modelo = (id: string, companyId: string, name: string, status: Modelo['status'], bodyText: string, category: Modelo['category'] = 'UTILITY'): Modelo => ({
  id,
  companyId,
  name,
  language: 'pt_BR',
  category,
  status,
  bodyText,
  variableCount: new Set(bodyText.match(/\{\{\d+\}\}/g) ?? []).size,
});

export const modelosDaSemente = (): Modelo[] => [
  modelo('mod-retomada', AURORA, 'retomada_atendimento', 'APPROVED', 'Olá, {{1}}! Aqui é {{2}}, da Aurora Móveis. Podemos continuar o seu atendimento?'),
  modelo('mod-orcamento', AURORA, 'orcamento_pronto', 'APPROVED', 'Oi, {{1}}! Seu orçamento está pronto. Responda esta mensagem para recebê-lo.'),
  modelo('mod-boas-vindas', AURORA, 'boas_vindas', 'APPROVED', 'Olá! Obrigado por falar com a Aurora Móveis Planejados.'),
  modelo('mod-vazio', AURORA, 'somente_botoes', 'APPROVED', ''),
  modelo('mod-promocao', AURORA, 'promocao_dezembro', 'PENDING', 'Promoção de dezembro: {{1}} de desconto em cozinhas.', 'MARKETING'),
  modelo('mod-recusado', AURORA, 'cobranca_insistente', 'REJECTED', 'Você ainda não pagou {{1}}.'),
  modelo('mod-pausado', AURORA, 'pesquisa_satisfacao', 'PAUSED', 'Como foi o atendimento de {{1}}? Responda de 1 a 5.'),
  modelo('mod-ipe-pedido', IPE, 'pedido_confirmado', 'APPROVED', 'Pedido {{1}} confirmado para entrega em {{2}}.'),
];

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
