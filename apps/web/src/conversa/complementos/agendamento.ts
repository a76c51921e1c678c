// The date and time of a scheduled send are typed as the company's wall clock, whatever the
// computer's own zone: the customer and the team read them that way.

export const FUSO_DA_EMPRESA = 'America/Sao_Paulo';
const MINUTO_MS = 60_000;
const ANO_MS = 365 * 86_400_000;

export type HorarioDoEnvio = { instante: number } | { erro: string };

const formatadores = new Map<string, Intl.DateTimeFormat>();
function formatador(fuso: string): Intl.DateTimeFormat {
  let f = formatadores.get(fuso);
  if (!f) {
    f = new Intl.DateTimeFormat('en-US', {
      timeZone: fuso,
      hourCycle: 'h23',
      year: 'numeric',
      month: '2-digit',
      day: '2-digit',
      hour: '2-digit',
      minute: '2-digit',
      second: '2-digit',
    });
    formatadores.set(fuso, f);
  }
  return f;
}

/** The wall clock of an instant in a zone, as the numbers a person reads. */
function relogioNoFuso(ms: number, fuso: string) {
  const p = Object.fromEntries(formatador(fuso).formatToParts(new Date(ms)).map((x) => [x.type, Number(x.value)]));
  return { ano: p.year!, mes: p.month!, dia: p.day!, hora: p.hour!, minuto: p.minute!, segundo: p.second! };
}

function deslocamento(ms: number, fuso: string): number {
  const r = relogioNoFuso(ms, fuso);
  return Date.UTC(r.ano, r.mes - 1, r.dia, r.hora, r.minuto, r.segundo) - Math.floor(ms / 1000) * 1000;
}

const doisDigitos = (n: number) => String(n).padStart(2, '0');

/** "2026-12-15" and "14:30" of an instant in the zone, the values of date and time inputs. */
export function camposNoFuso(ms: number, fuso = FUSO_DA_EMPRESA): { data: string; hora: string } {
  const r = relogioNoFuso(ms, fuso);
  return { data: `${r.ano}-${doisDigitos(r.mes)}-${doisDigitos(r.dia)}`, hora: `${doisDigitos(r.hora)}:${doisDigitos(r.minuto)}` };
}

/**
 * The instant of a date and time typed in the company's zone, when it is a real wall-clock time
 * from 1 minute to 1 year ahead of `agora`; otherwise the sentence that says what is wrong.
 */
export function horarioDoEnvio(data: string, hora: string, agora: number, fuso = FUSO_DA_EMPRESA): HorarioDoEnvio {
  const d = /^(\d{4})-(\d{2})-(\d{2})$/.exec(data.trim());
  const h = /^(\d{2}):(\d{2})$/.exec(hora.trim());
  if (!d || !h) return { erro: 'Informe a data e a hora do envio.' };
  const [ano, mes, dia, horas, minutos] = [d[1], d[2], d[3], h[1], h[2]].map(Number) as [number, number, number, number, number];
  const local = Date.UTC(ano, mes - 1, dia, horas, minutos);
  const lido = new Date(local);
  if (lido.getUTCMonth() !== mes - 1 || lido.getUTCDate() !== dia || horas > 23 || minutos > 59) return { erro: 'Data ou hora inválida.' };

  // The zone's offset can differ on either side of the instant (daylight saving): try both.
  const candidatos = [local - deslocamento(local, fuso), local - deslocamento(local - deslocamento(local, fuso), fuso)];
  const instante = candidatos
    .filter((t) => {
      const r = relogioNoFuso(t, fuso);
      return r.ano === ano && r.mes === mes && r.dia === dia && r.hora === horas && r.minuto === minutos;
    })
    .sort((a, b) => a - b)[0];
  if (instante === undefined) return { erro: 'Esse horário não existe no fuso da empresa (mudança de horário).' };

  const falta = instante - agora;
  if (falta <= 0) return { erro: 'Esse horário já passou.' };
  if (falta < MINUTO_MS) return { erro: 'Escolha um horário a pelo menos 1 minuto de agora.' };
  if (falta > ANO_MS) return { erro: 'Escolha um horário em até 1 ano.' };
  return { instante };
}

const dataHora = new Map<string, Intl.DateTimeFormat>();
/** "15/12/2026, 14:30" in the company's zone. */
export function formatarHorario(iso: string, fuso = FUSO_DA_EMPRESA): string {
  const ms = Date.parse(iso);
  if (!Number.isFinite(ms)) return '—';
  let f = dataHora.get(fuso);
  if (!f) {
    f = new Intl.DateTimeFormat('pt-BR', { timeZone: fuso, dateStyle: 'short', timeStyle: 'short' });
    dataHora.set(fuso, f);
  }
  return f.format(ms);
}
