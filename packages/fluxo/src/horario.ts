// Service hours and weekdays in the company's time zone.

export const FUSO_PADRAO = 'America/Sao_Paulo';
const HORA_VALIDA = /^([01]\d|2[0-3]):([0-5]\d)$/;

/** Minutes since midnight of a "HH:MM" text, or null when it is not a valid time. */
export function minutosDaHora(valor: unknown): number | null {
  const partes = typeof valor === 'string' ? HORA_VALIDA.exec(valor.trim()) : null;
  return partes ? Number(partes[1]) * 60 + Number(partes[2]) : null;
}

const formatadores = new Map<string, Intl.DateTimeFormat>();

function formatador(fuso: string): Intl.DateTimeFormat {
  let existente = formatadores.get(fuso);
  if (!existente) {
    try {
      existente = new Intl.DateTimeFormat('en-US', {
        timeZone: fuso,
        hourCycle: 'h23',
        hour: '2-digit',
        minute: '2-digit',
        weekday: 'short',
      });
    } catch {
      existente = formatador(FUSO_PADRAO);
    }
    formatadores.set(fuso, existente);
  }
  return existente;
}

function partesDoInstante(agora: Date, fuso: unknown): { minutos: number; diaDaSemana: string } {
  const partes = formatador(typeof fuso === 'string' && fuso !== '' ? fuso : FUSO_PADRAO).formatToParts(agora);
  const valor = (tipo: Intl.DateTimeFormatPartTypes) => partes.find((parte) => parte.type === tipo)?.value ?? '';
  return { minutos: Number(valor('hour')) * 60 + Number(valor('minute')), diaDaSemana: valor('weekday') };
}

/** Whether `agora` falls in the service hours; overnight ranges wrap past midnight. */
export function dentroDoHorario(inicio: unknown, fim: unknown, agora: Date, fuso?: unknown): boolean {
  const de = minutosDaHora(inicio);
  const ate = minutosDaHora(fim);
  if (de === null || ate === null) return false;
  if (de === ate) return true;
  const { minutos } = partesDoInstante(agora, fuso);
  return de < ate ? de <= minutos && minutos < ate : minutos >= de || minutos < ate;
}

const CODIGOS: Readonly<Record<string, string>> = {
  Sun: 'dom',
  Mon: 'seg',
  Tue: 'ter',
  Wed: 'qua',
  Thu: 'qui',
  Fri: 'sex',
  Sat: 'sab',
};

export function diaDaSemana(agora: Date, fuso?: unknown): string {
  return CODIGOS[partesDoInstante(agora, fuso).diaDaSemana] ?? 'seg';
}
