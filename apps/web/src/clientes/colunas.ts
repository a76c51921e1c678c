// The CRM list of people: its columns as kept on this device, and the last-interaction text.
export const COLUNAS = [
  ['cliente', 'Cliente', 'Cliente'],
  ['empresa', 'Empresa', 'Empresa'],
  ['responsavel', 'Responsável', 'Responsável'],
  ['status', 'Status', 'Situação'],
  ['ultimaInteracao', 'Última interação', 'Última interação'],
  ['proximaAtividade', 'Próxima atividade', 'Próxima atividade'],
  ['oportunidades', 'Oportunidades', 'Oport.'],
  ['valorEmPipeline', 'Valor em pipeline', 'Em negociação'],
  ['origem', 'Origem', 'Origem'],
  ['etiquetas', 'Etiquetas', 'Etiquetas'],
] as const;
export type Coluna = (typeof COLUNAS)[number][0];
export const CHAVE_DAS_COLUNAS = 'vorlane.crm.clientes.colunas';
export const COLUNAS_PADRAO: readonly Coluna[] = ['cliente', 'empresa', 'responsavel', 'status', 'ultimaInteracao', 'oportunidades', 'valorEmPipeline'];

const conhecidas = new Set<string>(COLUNAS.map(([k]) => k));

/** The stored list, in the table's order and always with `cliente`; anything unreadable gives the default. */
export function lerColunas(guardado: string | null): readonly Coluna[] {
  if (!guardado) return COLUNAS_PADRAO;
  try {
    const lista: unknown = JSON.parse(guardado);
    if (!Array.isArray(lista) || !lista.every((k) => typeof k === 'string' && conhecidas.has(k))) return COLUNAS_PADRAO;
    return COLUNAS.map(([k]) => k).filter((k) => k === 'cliente' || lista.includes(k));
  } catch {
    return COLUNAS_PADRAO;
  }
}

const diaLocal = (d: Date) => new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime();

/** "nunca", "hoje", "ontem", "há 5 dias", "há 1 mês", "há 3 meses" (months of 30 days), by the device's calendar. */
export function textoDaUltimaInteracao(quando: string | null, agora: Date): string {
  const d = quando ? new Date(quando) : null;
  if (!d || Number.isNaN(d.getTime())) return 'nunca';
  const dias = Math.max(0, Math.round((diaLocal(agora) - diaLocal(d)) / 86_400_000));
  if (dias === 0) return 'hoje';
  if (dias === 1) return 'ontem';
  if (dias < 30) return `há ${dias} dias`;
  const meses = Math.floor(dias / 30);
  return meses === 1 ? 'há 1 mês' : `há ${meses} meses`;
}
