// How a connected session is described in the account security panel.

// The desktop shell adds "VorlaneDesktop/<version>" to WebKit's user agent.
const MARCAS_DO_APLICATIVO = ['vorlanedesktop', 'vorlane'];

export function rotuloDoDispositivo(agente: string | null | undefined): string {
  const ua = (agente ?? '').toLowerCase();
  if (!ua) return 'Dispositivo desconhecido';
  const app = MARCAS_DO_APLICATIVO.some((m) => ua.includes(m)) ? 'Aplicativo VORLANE' : null;
  const navegador =
    app ??
    (ua.includes('edg/') ? 'Edge' : ua.includes('chrome') ? 'Chrome' : ua.includes('firefox') ? 'Firefox' : ua.includes('safari') ? 'Safari' : null);
  const sistema = ua.includes('windows')
    ? 'Windows'
    : ua.includes('android')
      ? 'Android'
      : ua.includes('iphone') || ua.includes('ipad')
        ? 'iPhone/iPad'
        : ua.includes('mac os') || ua.includes('macintosh')
          ? 'Mac'
          : ua.includes('linux')
            ? 'Linux'
            : null;
  const partes = [navegador, sistema].filter(Boolean);
  return partes.length ? partes.join(' · ') : 'Dispositivo desconhecido';
}

export const ehMovel = (agente: string | null | undefined) => /mobile|android|iphone|ipad/.test((agente ?? '').toLowerCase());

const formatoDaData = new Intl.DateTimeFormat('pt-BR', { day: 'numeric', month: 'long', year: 'numeric' });
export const dataPorExtenso = (iso: string) => formatoDaData.format(new Date(iso));

/** "agora mesmo", "há 5 min", "há 3 h", else the date. */
export function idadeDoUso(iso: string, agora = Date.now()): string {
  const ms = Math.max(0, agora - new Date(iso).getTime());
  if (ms < 60_000) return 'agora mesmo';
  if (ms < 3_600_000) return `há ${Math.floor(ms / 60_000)} min`;
  if (ms < 86_400_000) return `há ${Math.floor(ms / 3_600_000)} h`;
  return dataPorExtenso(iso);
}
