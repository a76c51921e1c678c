// What a step card says about its step: a summary line and how many fields are still blank.
import { canais, comparacoes, nomeDoCadastro, tipoDe, type Campo, type Etapa } from '../fluxo';
import { ajudaDe } from './ajudas';

const texto = (valor: unknown): string =>
  typeof valor === 'string' ? valor.trim() : typeof valor === 'number' && Number.isFinite(valor) ? String(valor) : '';
const lista = (valor: unknown): string[] => (Array.isArray(valor) ? valor.map(texto).filter(Boolean) : []);

const opcoesDe = (campo: Campo) =>
  campo.tipo === 'multipla' || campo.tipo === 'escolha' ? campo.opcoes : campo.tipo === 'comparacao' ? comparacoes : campo.tipo === 'canal' ? canais : null;

/** The field's value as the card shows it: option labels, lists joined, picks by name. */
export function valorMostrado(campo: Campo, dados: Record<string, unknown>): string {
  if (campo.tipo === 'interruptor') return '';
  if (campo.tipo === 'cadastro') return nomeDoCadastro(dados, campo.chave);
  const opcoes = opcoesDe(campo);
  const rotulo = (valor: string) => opcoes?.find((o) => o.valor === valor)?.rotulo ?? valor;
  const valor = dados[campo.chave];
  if (Array.isArray(valor)) return lista(valor).map(rotulo).join(' · ');
  const t = texto(valor);
  return t && rotulo(t);
}

/** Switches, numbers, choices and the agent pick (empty means this same agent) are never blank. */
const podeFicarEmBranco = (campo: Campo) =>
  ['texto', 'texto_longo', 'hora', 'tags'].includes(campo.tipo) || (campo.tipo === 'cadastro' && campo.lista !== 'agentes');

export interface Resumo {
  texto: string;
  /** True when the text is the kind's description, shown while nothing is configured. */
  descricao: boolean;
  emBranco: number;
}

export function resumoDaEtapa(etapa: Pick<Etapa, 'type' | 'data'>): Resumo {
  const campos = tipoDe(etapa.type)?.campos ?? [];
  const primeiro = campos.map((campo) => valorMostrado(campo, etapa.data)).find((v) => v !== '');
  const emBranco = campos.filter((campo) => podeFicarEmBranco(campo) && valorMostrado(campo, etapa.data) === '').length;
  return primeiro ? { texto: primeiro, descricao: false, emBranco } : { texto: ajudaDe(etapa.type).proposito, descricao: true, emBranco };
}

export const textoDosCamposEmBranco = (n: number) => `${n} ${n === 1 ? 'campo em branco' : 'campos em branco'}`;
