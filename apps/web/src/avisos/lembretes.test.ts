import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AgendaDeLembretes, CHAVE_DA_MEMORIA, esperaAteAProxima, lembretesDe, type EventoDaAgenda, type Lembrete } from './lembretes';

const T = Date.parse('2026-12-15T13:00:00.000Z');
const MIN = 60_000;
const evento = (id: string, inicioEmMin: number, reminderMinutes: number | null, status = 'scheduled'): EventoDaAgenda => ({
  id,
  title: id,
  startAt: new Date(T + inicioEmMin * MIN).toISOString(),
  allDay: false,
  reminderMinutes,
  status,
});

// The stand-in's agenda as it is laid out at T.
const AGENDA = [
  evento('agd-ligacao-rafael', -10, 10),
  evento('agd-feira', 0, null),
  evento('agd-visita-mariana', 5, 15),
  evento('agd-reuniao-cancelada', 5, 15, 'cancelled'),
  evento('agd-medicao-sonia', 12, 10),
];

describe('agenda reminders', () => {
  let disparados: string[];
  const iniciar = (eventos = AGENDA) => {
    const agenda = new AgendaDeLembretes((l: Lembrete) => disparados.push(l.evento.id));
    agenda.atualizar(eventos);
    return agenda;
  };

  beforeEach(() => {
    vi.useFakeTimers({ now: T });
    disparados = [];
  });
  afterEach(() => vi.useRealTimers());

  it('fires one 10 minutes late at once, never one 20 minutes late, a cancelled one or one without a lead time', () => {
    iniciar().parar();
    expect(disparados).toEqual(['agd-visita-mariana']);
  });

  it('fires the next one when its time comes, on the schedule and not before', () => {
    const agenda = iniciar();
    vi.advanceTimersByTime(2 * MIN - 1_000);
    expect(disparados).toEqual(['agd-visita-mariana']);
    vi.advanceTimersByTime(1_000);
    expect(disparados).toEqual(['agd-visita-mariana', 'agd-medicao-sonia']);
    vi.advanceTimersByTime(60 * MIN);
    expect(disparados).toHaveLength(2);
    agenda.parar();
  });

  it('does not fire again after a restart within 24 hours; older memories are dropped on start', () => {
    iniciar().parar();
    vi.setSystemTime(T + 23 * 60 * MIN);
    iniciar([evento('agd-visita-mariana', 5, 15)]).parar();
    expect(disparados).toEqual(['agd-visita-mariana']);
    expect(JSON.parse(localStorage.getItem(CHAVE_DA_MEMORIA)!)).toHaveLength(1);

    vi.setSystemTime(T + 24 * 60 * MIN + 1);
    iniciar([]).parar();
    expect(JSON.parse(localStorage.getItem(CHAVE_DA_MEMORIA)!)).toEqual([]);
  });

  it('fires again when the event moves to another start', () => {
    iniciar().parar();
    vi.advanceTimersByTime(MIN);
    iniciar([evento('agd-visita-mariana', 10, 15)]).parar();
    expect(disparados).toEqual(['agd-visita-mariana', 'agd-visita-mariana']);
  });

  it('treats unreadable memory as empty', () => {
    localStorage.setItem(CHAVE_DA_MEMORIA, '{não é json');
    iniciar().parar();
    expect(disparados).toEqual(['agd-visita-mariana']);
  });

  it.each([
    ['no future reminder', [evento('a', -10, 5)], 30_000],
    ['one in 2 minutes, capped', [evento('a', 12, 10)], 30_000],
    ['one in 5 seconds', [evento('a', 10, 10)].map((e) => ({ ...e, startAt: new Date(T + 10 * MIN + 5_000).toISOString() })), 5_000],
    ['one in 100 ms, floored', [evento('a', 10, 10)].map((e) => ({ ...e, startAt: new Date(T + 10 * MIN + 100).toISOString() })), 250],
  ])('the next check with %s is in %d ms', (_caso, eventos, espera) => {
    expect(esperaAteAProxima(lembretesDe(eventos), T)).toBe(espera);
  });
});
