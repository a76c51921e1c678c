// The agents screen's rules that need no request: words, readiness, next step, time and order.
import type { Agent, StatusDoAgente } from './api';

export const caminhoDaConfiguracao = (id: string) => `/onboarding/app/agentes/${encodeURIComponent(id)}`;
export const caminhoDoFluxo = (id: string) => `${caminhoDaConfiguracao(id)}/fluxo`;
export const caminhoDoPlayground = (id: string) => `${caminhoDaConfiguracao(id)}/playground`;

export const palavraDoStatus = (status: string): string =>
  status === 'active' ? 'Ativo' : status === 'paused' ? 'Pausado' : 'Rascunho';

export const modoDoAgente = (a: Pick<Agent, 'modoDoFluxo'>): 'roteiro' | 'garantido' =>
  a.modoDoFluxo === 'garantido' ? 'garantido' : 'roteiro';

export const palavraDoNivel = (tier: string) => (tier === 'standard' ? 'Essencial' : 'Avançado');

export const primeiraMaiuscula = (t: string | undefined): string => (t ? t.charAt(0).toLocaleUpperCase('pt-BR') + t.slice(1) : '—');

/** The card's line: sector and function, or the words for neither. */
export const setorEFuncao = (a: Pick<Agent, 'sector' | 'functionRole'>): string =>
  [a.sector, a.functionRole].filter(Boolean).map((t) => primeiraMaiuscula(t)).join(' / ') || 'Sem setor definido';

export const execucoesDe = (a: Agent): number => a._count?.executionTraces ?? 0;

export interface Prontidao {
  fluxo: boolean;
  canal: boolean;
  ativado: boolean;
  noAr: boolean;
}

export function prontidao(a: Agent): Prontidao {
  const fluxo = a.flow.nodes.length > 0;
  const canal = a.whatsappConnection?.status === 'connected';
  const ativado = a.status === 'active';
  return { fluxo, canal, ativado, noAr: fluxo && canal && ativado };
}

export type AcaoDoProximoPasso = 'fluxo' | 'canal' | 'ativar' | 'pausar';
export interface ProximoPasso {
  linha: string;
  botao: string;
  acao: AcaoDoProximoPasso;
}

export function proximoPasso(a: Agent): ProximoPasso {
  const p = prontidao(a);
  if (!p.fluxo) return { linha: 'Criar fluxo e conectar canal', botao: 'Criar fluxo', acao: 'fluxo' };
  if (!p.canal) return { linha: 'Conectar um canal e ativar', botao: 'Conectar canal', acao: 'canal' };
  if (p.noAr) return { linha: 'Atendendo clientes agora', botao: 'Pausar agente', acao: 'pausar' };
  if (a.status === 'paused') return { linha: 'Pausado — religue quando quiser', botao: 'Reativar agente', acao: 'ativar' };
  return { linha: 'Ativar o agente', botao: 'Ativar agente', acao: 'ativar' };
}

export interface ItemDaLista {
  titulo: string;
  texto: string;
  feito: boolean;
}

export function listaDeProntidao(a: Agent): ItemDaLista[] {
  const p = prontidao(a);
  const n = a.flow.nodes.length;
  return [
    {
      titulo: 'Fluxo configurado',
      feito: p.fluxo,
      texto: p.fluxo
        ? `Seu fluxo de atendimento já foi configurado (${n}${n === 1 ? ' etapa' : ' etapas'}).`
        : 'Desenhe o fluxo que o agente vai seguir no atendimento.',
    },
    {
      titulo: 'Canal conectado',
      feito: p.canal,
      texto: p.canal ? 'Há um WhatsApp conectado a este agente.' : 'Conecte um canal para disponibilizar este agente.',
    },
    {
      titulo: 'Agente ativado',
      feito: p.ativado,
      texto: p.ativado
        ? 'O agente está ativo e recebe conversas.'
        : a.status === 'paused'
          ? 'O agente está pausado. Reative quando quiser.'
          : 'Ative o agente após conectar o canal.',
    },
  ];
}

const dataCurta = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: '2-digit', year: 'numeric' });
const dataEHora = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: '2-digit', hour: '2-digit', minute: '2-digit' });

const instante = (iso: string | undefined | null): number | null => {
  const t = iso ? Date.parse(iso) : NaN;
  return Number.isNaN(t) ? null : t;
};

export const data = (iso: string | undefined | null): string => {
  const t = instante(iso);
  return t === null ? '—' : dataCurta.format(t);
};

export const dataDaExecucao = (iso: string): string => {
  const t = instante(iso);
  return t === null ? '—' : dataEHora.format(t).replace(',', '');
};

const MINUTO = 60_000;
const HORA = 60 * MINUTO;
const DIA = 24 * HORA;

/** "agora mesmo", "há 5 minutos", "há 1 hora", "há 1 dia"; from 30 days on, the date. */
export function tempoDesde(iso: string | undefined | null, agora: number): string {
  const t = instante(iso);
  if (t === null) return '—';
  const passado = Math.max(0, agora - t);
  const ha = (n: number, um: string, varios: string) => `há ${n} ${n === 1 ? um : varios}`;
  if (passado < MINUTO) return 'agora mesmo';
  if (passado < HORA) return ha(Math.floor(passado / MINUTO), 'minuto', 'minutos');
  if (passado < DIA) return ha(Math.floor(passado / HORA), 'hora', 'horas');
  if (passado < 30 * DIA) return ha(Math.floor(passado / DIA), 'dia', 'dias');
  return dataCurta.format(t);
}

/**
 * The list after moving `id` to the target's place; null when nothing changes (a drop on itself, a
 * move past either end, an id not in the list), so no request goes out.
 */
export function mover(ids: readonly string[], id: string, alvo: number): string[] | null {
  const de = ids.indexOf(id);
  if (de < 0 || alvo < 0 || alvo >= ids.length || alvo === de) return null;
  const resto = ids.filter((x) => x !== id);
  resto.splice(alvo, 0, id);
  return resto;
}

export type Ordenacao = 'manual' | 'nome' | 'atualizado' | 'criado';
export type FiltroDosChips = StatusDoAgente | 'todos';

const colacao = new Intl.Collator('pt-BR');
const maisNovoPrimeiro = (campo: 'updatedAt' | 'createdAt') => (a: Agent, b: Agent) =>
  (instante(b[campo]) ?? 0) - (instante(a[campo]) ?? 0);

export function ordenar(lista: readonly Agent[], como: Ordenacao): Agent[] {
  if (como === 'nome') return [...lista].sort((a, b) => colacao.compare(a.name, b.name));
  if (como === 'atualizado') return [...lista].sort(maisNovoPrimeiro('updatedAt'));
  if (como === 'criado') return [...lista].sort(maisNovoPrimeiro('createdAt'));
  return [...lista];
}

/** The search of both tabs: the lower-cased text inside the name, the sector or the function. */
export function casaComBusca(a: Agent, busca: string): boolean {
  const termo = busca.trim().toLocaleLowerCase('pt-BR');
  if (!termo) return true;
  return [a.name, a.sector, a.functionRole].some((c) => c?.toLocaleLowerCase('pt-BR').includes(termo));
}

export const plural = (n: number, um: string, varios: string) => `${n} ${n === 1 ? um : varios}`;

export const modelosIniciais = [
  { chave: 'atendimento', titulo: 'Atendimento', descricao: 'Dúvidas e solicitações' },
  { chave: 'vendas', titulo: 'Vendas', descricao: 'Qualificação de contatos' },
  { chave: 'agendamentos', titulo: 'Agendamentos', descricao: 'Organização de horários' },
] as const;
