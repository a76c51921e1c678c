// The small coloured label every loss screen uses, and the names of what became of a lost deal.
export const Selo = ({ tom, children }: { tom: string; children: string }) => <span className={`perdas-selo perdas-selo-${tom}`}>{children}</span>;

export const SITUACAO_ATUAL: Record<string, string> = { open: 'Reaberta', won: 'Ganha depois' };
