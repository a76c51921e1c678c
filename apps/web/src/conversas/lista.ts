// The list's rules: scopes, the active tab, search, filters, order and the texts that depend on them.
import type { Conversa, Temperatura } from './api';

export type Escopo = 'minhas' | 'equipe' | 'fila';
export type EstadoDaLista = 'abertas' | 'concluidas' | 'todas';

export function escopoDe(c: Conversa, pessoaId: string, filasLigadas: boolean): Escopo {
  if (c.responsavel) return c.responsavel.id === pessoaId ? 'minhas' : 'equipe';
  return filasLigadas ? 'fila' : 'equipe';
}

/** Pinned first, then by the last message, newest first unless reversed. */
export function ordenar(lista: readonly Conversa[], ordemDesc = true): Conversa[] {
  return [...lista].sort((a, b) => {
    if (a.pinned !== b.pinned) return a.pinned ? -1 : 1;
    return ordemDesc ? b.lastMessageAt - a.lastMessageAt : a.lastMessageAt - b.lastMessageAt;
  });
}

export type Contagens = Record<Escopo, number>;

/** Not-closed conversations per tab. */
export function contarPorEscopo(lista: readonly Conversa[], pessoaId: string, filasLigadas: boolean): Contagens {
  const n: Contagens = { minhas: 0, equipe: 0, fila: 0 };
  for (const c of lista) if (c.status !== 'closed') n[escopoDe(c, pessoaId, filasLigadas)]++;
  return n;
}

export function abaAtiva(escolhida: Escopo | null, daAberta: Escopo | null, contagens: Contagens, filasLigadas: boolean): Escopo {
  const aba = escolhida ?? daAberta ?? (['minhas', 'equipe', 'fila'] as const).find((e) => contagens[e] > 0) ?? 'minhas';
  return aba === 'fila' && !filasLigadas ? 'minhas' : aba;
}

/** Lower case without accents, so "João" is found by "joao". */
export function normalizar(texto: string): string {
  return texto.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase();
}

const digitos = (texto: string) => texto.replace(/\D/g, '');

export function casaComBusca(c: Conversa, busca: string): boolean {
  const termo = normalizar(busca.trim());
  if (!termo) return true;
  if (normalizar(c.contact.name).includes(termo) || normalizar(c.lastMessagePreview).includes(termo)) return true;
  const numero = digitos(termo);
  // A masked phone has too few real digits to search, and searching it would reveal them.
  return numero.length >= 3 && c.contact.phoneVisibility === 'full' && digitos(c.contact.phone).includes(numero);
}

export interface Filtros {
  escopo: Escopo;
  estado: EstadoDaLista;
  busca: string;
  temperatura: Temperatura | null;
  soNaoLidas: boolean;
}

export function filtrarConversas(lista: readonly Conversa[], f: Filtros, pessoaId: string, filasLigadas: boolean): Conversa[] {
  const buscando = f.busca.trim() !== '';
  return lista.filter(
    (c) =>
      (f.estado === 'todas' || (f.estado === 'concluidas') === (c.status === 'closed')) &&
      (buscando ? casaComBusca(c, f.busca) : escopoDe(c, pessoaId, filasLigadas) === f.escopo) &&
      (f.temperatura === null || c.leadTemperature === f.temperatura) &&
      (!f.soNaoLidas || c.unreadCount > 0),
  );
}

export const numeroDeFiltros = (f: Pick<Filtros, 'temperatura' | 'soNaoLidas'>) => (f.temperatura ? 1 : 0) + (f.soNaoLidas ? 1 : 0);

export function textoVazio(totalDeConversas: number, f: Filtros): { titulo: string; texto: string | null } {
  if (totalDeConversas === 0) {
    return {
      titulo: 'Nenhuma conversa ainda',
      texto: 'Quando um cliente enviar mensagem para o seu WhatsApp Business, a conversa aparece aqui automaticamente.',
    };
  }
  const buscando = f.busca.trim() !== '';
  const titulo = buscando
    ? 'Nenhuma conversa encontrada'
    : f.estado === 'concluidas'
      ? 'Nenhuma conversa concluída'
      : f.escopo === 'fila'
        ? 'Ninguém esperando na fila'
        : f.escopo === 'equipe'
          ? 'Nenhuma conversa da equipe ao seu alcance'
          : 'Nenhuma conversa sua em aberto';
  const comFiltro = buscando || numeroDeFiltros(f) > 0;
  return { titulo, texto: comFiltro ? 'Ajuste a busca ou os filtros para ver outras conversas.' : null };
}

export function quemAtende(c: Conversa): string {
  if (c.status === 'closed') return 'Concluída';
  if (c.responsavel) return `Com ${c.responsavel.nome || 'outra pessoa'}`;
  if (c.agenteResponde && c.agente) return `Com o agente ${c.agente.nome ?? ''}`.trim();
  return `Na fila · ${c.setorNome || 'sem responsável'}`;
}

export function previa(c: Conversa): string {
  if (c.status === 'closed') return 'Atendimento concluído';
  return c.lastMessagePreview || 'Sem mensagens ainda';
}

const hora = new Intl.DateTimeFormat('pt-BR', { hour: '2-digit', minute: '2-digit' });
const dia = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: '2-digit' });

/** "14:05" today, "Ontem", else "12/03"; nothing without a date. */
export function horaDaLista(ms: number, agora = Date.now()): string {
  if (!ms) return '';
  const d = new Date(ms);
  const hoje = new Date(agora);
  const mesmoDia = (a: Date, b: Date) => a.toDateString() === b.toDateString();
  if (mesmoDia(d, hoje)) return hora.format(d);
  const ontem = new Date(agora);
  ontem.setDate(ontem.getDate() - 1);
  return mesmoDia(d, ontem) ? 'Ontem' : dia.format(d);
}

/** The no-conversation shortcuts' line for conversations nobody holds. */
export function textoNaoAtribuidas(n: number): string {
  if (n === 0) return 'Nenhuma conversa esperando alguém assumir';
  return `${n} ${n === 1 ? 'conversa espera' : 'conversas esperam'} alguém assumir`;
}

/** "+55 11 98765-4321" for a full Brazilian number; anything else (masked, foreign) as it came. */
export function telefoneLegivel(telefone: string): string {
  const d = telefone.replace(/\D/g, '');
  const m = /^55(\d{2})(\d{4,5})(\d{4})$/.exec(d);
  return telefone.trim().startsWith('+') && m ? `+55 ${m[1]} ${m[2]}-${m[3]}` : telefone;
}
