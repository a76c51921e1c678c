// The global search's local half (quick actions and screens) and the grouping of all results.
import { BASE, telasNavegaveis, type Area } from './catalogo';

export const ESPERA_DA_BUSCA_MS = 250;
export const MINIMO_DE_LETRAS = 2;

export type TipoDeResultado =
  | 'acao' | 'tela' | 'cliente' | 'empresa_cliente' | 'conversa' | 'oportunidade' | 'atividade' | 'conhecimento';

export interface Resultado {
  tipo: TipoDeResultado;
  id: string;
  titulo: string;
  detalhe?: string | null;
  em?: string | null;
  href: string;
}

export const GRUPOS: [TipoDeResultado, string][] = [
  ['acao', 'Ações'],
  ['tela', 'Telas e configurações'],
  ['cliente', 'Clientes'],
  ['empresa_cliente', 'Empresas clientes'],
  ['conversa', 'Conversas'],
  ['oportunidade', 'Oportunidades'],
  ['atividade', 'Suas atividades'],
  ['conhecimento', 'Conhecimento da Empresa'],
];

const ACOES: [titulo: string, tela: string, alvo: string][] = [
  ['Novo contato', '/clientes', '/clientes?acao=novo'],
  ['Criar carteira', '/carteiras', '/carteiras?acao=nova'],
  ['Criar campanha', '/marketing', '/marketing/nova'],
  ['Novo compromisso', '/agenda', '/agenda?acao=novo'],
  ['Programar envio', '/agenda', '/agenda?acao=programar-envio'],
  ['Nova regra de escalonamento', '/filas', '/filas?acao=nova-regra'],
  ['Nova rota de distribuição', '/roteamento', '/roteamento?acao=nova'],
  ['Simular cenário de distribuição', '/central', '/central?acao=simular'],
  ['Emitir acesso para a equipe', '/equipe', '/equipe?acao=emitir'],
  ['Nova resposta rápida', '/respostas-rapidas', '/respostas-rapidas?acao=nova'],
];

/** Lower case without accents, for matching. */
export function normalizar(texto: string): string {
  return texto.normalize('NFD').replace(/\p{Diacritic}/gu, '').toLowerCase();
}

export function resultadosLocais(areas: Area[], q: string): Resultado[] {
  const alvo = normalizar(q.trim());
  const telas = telasNavegaveis(areas);
  const abertas = new Set(telas.map((t) => t.href));
  const acoes = ACOES.filter(([titulo, tela]) => abertas.has(BASE + tela) && normalizar(titulo).includes(alvo))
    .slice(0, 5)
    .map(([titulo, , destino]): Resultado => ({ tipo: 'acao', id: destino, titulo, href: BASE + destino }));
  const achadas = telas
    .filter((t) => normalizar(t.titulo).includes(alvo))
    .slice(0, 6)
    .map((t): Resultado => ({ tipo: 'tela', id: t.href, titulo: t.titulo, detalhe: t.detalhe, href: t.href }));
  return [...acoes, ...achadas];
}

/** Results in the dialog's group order; the flat order is the keyboard order. */
export function agrupar(itens: Resultado[]): { tipo: TipoDeResultado; titulo: string; itens: Resultado[] }[] {
  return GRUPOS.map(([tipo, titulo]) => ({ tipo, titulo, itens: itens.filter((i) => i.tipo === tipo) })).filter(
    (g) => g.itens.length > 0,
  );
}

const formatoDoDia = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long' });
export const diaEMes = (iso: string) => formatoDoDia.format(new Date(iso));
