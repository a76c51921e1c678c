// What keeps the form from moving on or from being published, per step and field, recomputed on every change.
import { achadosAoSalvar, type ModoDoFluxo } from '../fluxo';
import { ehImproprio } from './palavrasImproprias';

export const LIMITES = { nome: 60, apresentacaoMin: 2, apresentacaoMax: 40, apresentacaoNaEntrada: 50, instrucoes: 1000, automacoes: 10 };

/** Characters as a person counts them: an emoji outside the basic plane is one. */
export const caracteres = (texto: string): number => Array.from(texto).length;

export type IndiceDaEtapa = 1 | 2 | 3 | 4 | 5 | 6;

export interface Achado {
  etapa: IndiceDaEtapa;
  campo: 'name' | 'presentationLabel' | 'instructions' | 'documentos' | 'flow';
  texto: string;
}

export interface FormularioValidado {
  name?: string | null;
  presentationLabel?: string | null;
  instructions?: string | null;
  flow?: unknown;
  modoDoFluxo?: string | null;
}

const IMPROPRIO = 'Esse nome não pode ser usado. Escolha outro.';
const passaDe = (limite: number) => `O nome passa de ${limite} caracteres.`;

export function achadoDoNome(nome: string | null | undefined): string | null {
  const limpo = (nome ?? '').trim();
  if (!limpo) return 'O agente precisa de um nome.';
  if (caracteres(limpo) > LIMITES.nome) return passaDe(LIMITES.nome);
  return ehImproprio(limpo) ? IMPROPRIO : null;
}

/** Only a label that is not blank is checked; runs of blanks count as one. */
export function achadoDaApresentacao(rotulo: string | null | undefined): string | null {
  const limpo = (rotulo ?? '').replace(/\s+/g, ' ').trim();
  if (!limpo) return null;
  if (caracteres(limpo) < LIMITES.apresentacaoMin) return 'O nome precisa de pelo menos 2 caracteres.';
  if (caracteres(limpo) > LIMITES.apresentacaoMax) return passaDe(LIMITES.apresentacaoMax);
  if (!/\p{L}/u.test(limpo)) return 'O nome precisa ter letras, não só símbolos.';
  return ehImproprio(limpo) ? IMPROPRIO : null;
}

export function achadosDoFormulario(f: FormularioValidado, documentosProntos: number): Achado[] {
  const achados: Achado[] = [];
  const nome = achadoDoNome(f.name);
  if (nome) achados.push({ etapa: 1, campo: 'name', texto: nome });
  const rotulo = achadoDaApresentacao(f.presentationLabel);
  if (rotulo) achados.push({ etapa: 2, campo: 'presentationLabel', texto: rotulo });
  if (caracteres(f.instructions ?? '') > LIMITES.instrucoes) achados.push({ etapa: 2, campo: 'instructions', texto: `As instruções passam de ${LIMITES.instrucoes} caracteres.` });
  if (documentosProntos === 0) achados.push({ etapa: 3, campo: 'documentos', texto: 'Adicione pelo menos um documento e aguarde o processamento.' });
  const modo: ModoDoFluxo = f.modoDoFluxo === 'garantido' ? 'garantido' : 'roteiro';
  for (const a of achadosAoSalvar(f.flow, modo)) achados.push({ etapa: 5, campo: 'flow', texto: a.texto });
  return achados;
}
