// Due texts and due-time shortcuts, counted in calendar days of the person's time zone.

interface DataCivil {
  ano: number;
  mes: number;
  dia: number;
  hora: number;
  minuto: number;
  diaDaSemana: number;
}

const partes = new Map<string, Intl.DateTimeFormat>();
const SEMANA = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];

function formatoCivil(fuso?: string): Intl.DateTimeFormat {
  const chave = fuso ?? '';
  let f = partes.get(chave);
  if (!f) {
    f = new Intl.DateTimeFormat('en-US', {
      timeZone: fuso, year: 'numeric', month: 'numeric', day: 'numeric', hour: 'numeric', minute: 'numeric', weekday: 'short', hourCycle: 'h23',
    });
    partes.set(chave, f);
  }
  return f;
}

function civil(instante: number, fuso?: string): DataCivil {
  const p = Object.fromEntries(formatoCivil(fuso).formatToParts(instante).map((x) => [x.type, x.value]));
  return {
    ano: Number(p.year), mes: Number(p.month), dia: Number(p.day), hora: Number(p.hour) % 24, minuto: Number(p.minute),
    diaDaSemana: SEMANA.indexOf(p.weekday),
  };
}

const numeroDoDia = (d: Pick<DataCivil, 'ano' | 'mes' | 'dia'>) => Math.round(Date.UTC(d.ano, d.mes - 1, d.dia) / 86_400_000);

/** The instant of a wall-clock time in the zone (days past the month's end roll over). */
export function instanteCivil(ano: number, mes: number, dia: number, hora: number, minuto: number, fuso?: string): number {
  const alvo = Date.UTC(ano, mes - 1, dia, hora, minuto);
  let instante = alvo;
  // Two corrections settle any offset change, daylight saving included.
  for (let i = 0; i < 2; i++) {
    const c = civil(instante, fuso);
    instante += alvo - Date.UTC(c.ano, c.mes - 1, c.dia, c.hora, c.minuto);
  }
  return instante;
}

const horaMinuto = (c: DataCivil) => `${String(c.hora).padStart(2, '0')}:${String(c.minuto).padStart(2, '0')}`;
const diaEMes = new Map<string, Intl.DateTimeFormat>();
function formatoDiaEMes(fuso?: string) {
  const chave = fuso ?? '';
  let f = diaEMes.get(chave);
  if (!f) diaEMes.set(chave, (f = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long', timeZone: fuso })));
  return f;
}

/** "sem prazo", "venceu ontem", "hoje 14:30", "amanhã", "15 de janeiro". */
export function textoDoPrazo(dueAt: string | null | undefined, agora: number, fuso?: string): string {
  const momento = dueAt ? Date.parse(dueAt) : NaN;
  if (Number.isNaN(momento)) return 'sem prazo';
  const hoje = civil(agora, fuso);
  const dia = civil(momento, fuso);
  const diferenca = numeroDoDia(dia) - numeroDoDia(hoje);
  if (momento < agora) {
    const dias = -diferenca;
    if (dias <= 0) return 'venceu hoje';
    if (dias === 1) return 'venceu ontem';
    if (dias < 30) return `venceu há ${dias} dias`;
    const meses = Math.floor(dias / 30);
    return meses === 1 ? 'venceu há 1 mês' : `venceu há ${meses} meses`;
  }
  if (diferenca === 0) return `hoje ${horaMinuto(dia)}`;
  if (diferenca === 1) return 'amanhã';
  return formatoDiaEMes(fuso).format(momento);
}

export type Atalho = 'hoje' | 'amanha' | 'segunda' | 'quinzena';

export const ATALHOS: readonly { id: Atalho; rotulo: string }[] = [
  { id: 'hoje', rotulo: 'Hoje' },
  { id: 'amanha', rotulo: 'Amanhã, 9h' },
  { id: 'segunda', rotulo: 'Próxima segunda' },
  { id: 'quinzena', rotulo: 'Em 15 dias' },
];

/** The due instant of a shortcut: "Hoje" is 17:00, or the next whole hour once 17:00 has passed. */
export function instanteDoAtalho(atalho: Atalho, agora: number, fuso?: string): number {
  const c = civil(agora, fuso);
  const em = (dias: number, hora: number) => instanteCivil(c.ano, c.mes, c.dia + dias, hora, 0, fuso);
  switch (atalho) {
    case 'hoje': {
      const dezessete = em(0, 17);
      return agora < dezessete ? dezessete : em(0, c.hora + 1);
    }
    case 'amanha':
      return em(1, 9);
    case 'segunda':
      return em(((8 - c.diaDaSemana) % 7) || 7, 9);
    case 'quinzena':
      return em(15, 9);
  }
}

/** "Quando" typed as a date alone takes 09:00; a date and time keeps its time. */
export function instanteDoCampo(valor: string, fuso?: string): number | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2}))?$/.exec(valor.trim());
  if (!m) return null;
  const [ano, mes, dia] = [Number(m[1]), Number(m[2]), Number(m[3])];
  if (mes < 1 || mes > 12 || dia < 1 || dia > 31) return null;
  return instanteCivil(ano, mes, dia, m[4] ? Number(m[4]) : 9, m[5] ? Number(m[5]) : 0, fuso);
}

/** The value of a datetime-local field for an instant. */
export function valorDoCampo(instante: number, fuso?: string): string {
  const c = civil(instante, fuso);
  const d = (n: number) => String(n).padStart(2, '0');
  return `${c.ano}-${d(c.mes)}-${d(c.dia)}T${horaMinuto(c)}`;
}
