// Agenda reminders: which are due, when to look again, and the 24-hour memory of those that fired.

export interface EventoDaAgenda {
  id: string;
  title: string;
  startAt: string;
  allDay: boolean;
  reminderMinutes: number | null;
  status: string;
}

export interface Lembrete {
  chave: string;
  evento: EventoDaAgenda;
  horario: number;
}

export const JANELA_DO_LEMBRETE_MS = 900_000;
export const MEMORIA_DOS_LEMBRETES_MS = 24 * 60 * 60_000;
export const CHAVE_DA_MEMORIA = 'vorlane:agenda:reminded';
const ESPERA_MAXIMA_MS = 30_000;
const ESPERA_MINIMA_MS = 250;

/** A moved start or a changed lead time is another key, so it fires again. */
export function lembretesDe(eventos: readonly EventoDaAgenda[]): Lembrete[] {
  return eventos.flatMap((evento) => {
    const inicio = Date.parse(evento.startAt);
    if (evento.status !== 'scheduled' || evento.reminderMinutes == null || Number.isNaN(inicio)) return [];
    return [
      { chave: `${evento.id}:${evento.startAt}:${evento.reminderMinutes}`, evento, horario: inicio - evento.reminderMinutes * 60_000 },
    ];
  });
}

export function devidos(lembretes: readonly Lembrete[], agora: number, disparados: ReadonlySet<string>): Lembrete[] {
  return lembretes.filter((l) => agora >= l.horario && agora - l.horario <= JANELA_DO_LEMBRETE_MS && !disparados.has(l.chave));
}

export function esperaAteAProxima(lembretes: readonly Lembrete[], agora: number): number {
  const futuros = lembretes.map((l) => l.horario - agora).filter((d) => d > 0);
  if (futuros.length === 0) return ESPERA_MAXIMA_MS;
  return Math.min(ESPERA_MAXIMA_MS, Math.max(ESPERA_MINIMA_MS, Math.min(...futuros)));
}

interface Lembrado {
  id: string;
  at: number;
}

/** What fired in the last 24 hours; unreadable storage reads as nothing (a reminder may fire again). */
export function lerMemoria(agora: number): Lembrado[] {
  try {
    const bruto: unknown = JSON.parse(window.localStorage.getItem(CHAVE_DA_MEMORIA) ?? '[]');
    if (!Array.isArray(bruto)) return [];
    return bruto.filter(
      (x): x is Lembrado =>
        typeof x === 'object' && x !== null && typeof x.id === 'string' && typeof x.at === 'number' && agora - x.at < MEMORIA_DOS_LEMBRETES_MS,
    );
  } catch {
    return [];
  }
}

function gravarMemoria(lista: Lembrado[]) {
  try {
    window.localStorage.setItem(CHAVE_DA_MEMORIA, JSON.stringify(lista));
  } catch {
    // Storage refused: the reminder may fire again after a restart.
  }
}

/** Checks the agenda on its own schedule and fires each reminder once. */
export class AgendaDeLembretes {
  private lembretes: Lembrete[] = [];
  private disparados: Map<string, number>;
  private relogio: ReturnType<typeof setTimeout> | null = null;

  constructor(private readonly aoDisparar: (l: Lembrete) => void) {
    const agora = Date.now();
    const memoria = lerMemoria(agora);
    this.disparados = new Map(memoria.map((m) => [m.id, m.at]));
    gravarMemoria(memoria);
  }

  /** New data restarts the schedule. */
  atualizar(eventos: readonly EventoDaAgenda[]): void {
    this.lembretes = lembretesDe(eventos);
    this.verificar();
  }

  parar(): void {
    if (this.relogio) clearTimeout(this.relogio);
    this.relogio = null;
  }

  private verificar = () => {
    this.parar();
    const agora = Date.now();
    const novos = devidos(this.lembretes, agora, new Set(this.disparados.keys()));
    if (novos.length > 0) {
      for (const l of novos) this.disparados.set(l.chave, agora);
      gravarMemoria([...this.disparados].map(([id, at]) => ({ id, at })));
      novos.forEach(this.aoDisparar);
    }
    this.relogio = setTimeout(this.verificar, esperaAteAProxima(this.lembretes, agora));
  };
}
