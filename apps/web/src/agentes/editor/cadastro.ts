// The rules of a register pick: its entries, which one the stored value is, and the texts around it.
import { dobrar, nomeDoCadastro, tipoDe, type Achado, type AgentFlow, type ListaDeDestinos } from '../fluxo';
import type { Destinos, RegistroDeDestino } from './api';

export const palavrasDaLista: Record<ListaDeDestinos, { singular: string; artigo: 'o' | 'a'; plural: string; vazia: string; cadastro: string }> = {
  setores: {
    singular: 'setor', artigo: 'o', plural: 'setores',
    vazia: 'Nenhum setor cadastrado. Cadastre os setores da empresa na tela Setores e volte para escolher.',
    cadastro: '/onboarding/app/setores',
  },
  pessoas: {
    singular: 'pessoa da equipe', artigo: 'a', plural: 'pessoas da equipe',
    vazia: 'Nenhuma pessoa da equipe cadastrada. Convide as pessoas na tela Equipe e volte para escolher.',
    cadastro: '/onboarding/app/equipe',
  },
  agentes: {
    singular: 'agente', artigo: 'o', plural: 'agentes',
    vazia: 'Nenhum outro agente criado. Crie o agente na tela Novo agente e volte para escolher.',
    cadastro: '/onboarding/app/agentes/novo',
  },
  formularios: {
    singular: 'formulário', artigo: 'o', plural: 'formulários',
    vazia: 'Nenhum formulário cadastrado. Crie o formulário na tela Formulários e volte para escolher.',
    cadastro: '/onboarding/app/formularios',
  },
  mensagensAprovadas: {
    singular: 'mensagem aprovada do WhatsApp', artigo: 'a', plural: 'mensagens aprovadas do WhatsApp',
    vazia: 'Nenhuma mensagem aprovada do WhatsApp. Envie uma mensagem para aprovação na tela WhatsApp e volte para escolher.',
    cadastro: '/onboarding/app/whatsapp',
  },
};

export const primeiraEntrada = (lista: ListaDeDestinos): string =>
  lista === 'agentes' ? 'Continuar com este mesmo agente' : `Escolha ${palavrasDaLista[lista].artigo} ${palavrasDaLista[lista].singular}`;

export const textoDoRegistro = (r: RegistroDeDestino): string => (r.detalhe ? `${r.nome} (${r.detalhe})` : r.nome);

export interface LeituraDaEscolha {
  /** The record the stored value names, if any. */
  registro: RegistroDeDestino | null;
  /** The stored name shown when it matches nothing; empty when nothing is stored. */
  guardado: string;
}

/** The stored value found by id, else by name without accents or case. */
export function lerEscolha(registros: readonly RegistroDeDestino[], dados: Record<string, unknown>, chave: string): LeituraDaEscolha {
  const valor = typeof dados[chave] === 'string' ? dados[chave].trim() : '';
  const guardado = nomeDoCadastro(dados, chave);
  if (!valor && !guardado) return { registro: null, guardado: '' };
  const porId = registros.find((r) => r.id === valor);
  if (porId) return { registro: porId, guardado };
  const nomes = [guardado, valor].filter(Boolean).map(dobrar);
  return { registro: registros.find((r) => nomes.includes(dobrar(r.nome))) ?? null, guardado };
}

export const textoSemCorrespondencia = (guardado: string): string =>
  `O valor “${guardado}” não corresponde a nenhum cadastro desta empresa. Escolha uma opção da lista para salvar o fluxo.`;

/** Once the lists are known, every pick whose stored value names no record blocks saving. */
export function achadosDosCadastros(fluxo: AgentFlow, destinos: Destinos): Achado[] {
  return fluxo.nodes.flatMap((etapa) =>
    (tipoDe(etapa.type)?.campos ?? []).flatMap((campo): Achado[] => {
      if (campo.tipo !== 'cadastro') return [];
      const { registro, guardado } = lerEscolha(destinos[campo.lista], etapa.data, campo.chave);
      return registro || !guardado ? [] : [{ etapaId: etapa.id, texto: textoSemCorrespondencia(guardado) }];
    }),
  );
}
