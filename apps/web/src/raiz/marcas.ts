// Start-up moments as User Timing marks; the shell's benchmark build prints them on its timeline.
const PREFIXO = 'vorlane:';

export function marcarPartida(nome: string): void {
  performance.mark(PREFIXO + nome);
}

/** The marks so far, with the moment they are read: the shell moves them onto its own clock. */
export function marcasDaPartida(): { agora: number; marcas: Record<string, number> } {
  const marcas: Record<string, number> = {};
  for (const m of performance.getEntriesByType('mark')) {
    if (m.name.startsWith(PREFIXO)) marcas[m.name.slice(PREFIXO.length)] = m.startTime;
  }
  return { agora: performance.now(), marcas };
}
