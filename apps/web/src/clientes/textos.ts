// Small texts of the customer screens: labels and the last-contact text.
export const TEMPERATURAS = { hot: 'Quente', warm: 'Morno', cold: 'Frio' } as const;
export type Temperatura = keyof typeof TEMPERATURAS;
export const rotuloDaTemperatura = (t: string | null | undefined) => (t && t in TEMPERATURAS ? TEMPERATURAS[t as Temperatura] : 'Sem classificação');

const CANAIS: Record<string, string> = { whatsapp: 'WhatsApp', instagram: 'Instagram', telegram: 'Telegram' };
export const rotuloDoCanal = (c: string) => (c === '' ? 'Sem canal' : (CANAIS[c] ?? c));

const REMETENTES: Record<string, string> = { customer: 'Cliente', agent: 'Equipe', system: 'Sistema' };
export const rotuloDoRemetente = (s: string | null | undefined) => REMETENTES[s ?? ''] ?? 'Cliente';

const MIDIAS: Record<string, string> = { image: 'Imagem', audio: 'Áudio', video: 'Vídeo', document: 'Documento', sticker: 'Figurinha' };
/** The label of a media message, or null for text. */
export const rotuloDaMidia = (tipo: string | null | undefined) => (!tipo || tipo === 'text' || tipo === 'texto' ? null : (MIDIAS[tipo] ?? 'Arquivo'));

export const dataEHora = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: '2-digit', year: 'numeric', hour: '2-digit', minute: '2-digit' });

const formatos = new Map<string, { dia: Intl.DateTimeFormat; hora: Intl.DateTimeFormat; diaEMes: Intl.DateTimeFormat }>();
function formatosDe(fuso: string | undefined) {
  const chave = fuso ?? '';
  let f = formatos.get(chave);
  if (!f) {
    f = {
      dia: new Intl.DateTimeFormat('en-CA', { timeZone: fuso, year: 'numeric', month: '2-digit', day: '2-digit' }),
      hora: new Intl.DateTimeFormat('pt-BR', { timeZone: fuso, hour: '2-digit', minute: '2-digit' }),
      diaEMes: new Intl.DateTimeFormat('pt-BR', { timeZone: fuso, day: '2-digit', month: 'long' }),
    };
    formatos.set(chave, f);
  }
  return f;
}

/**
 * "Hoje, 14:20", "Ontem, 09:05" or "05 março, 14:20"; "Sem conversa" without a date. Days are calendar
 * days of the device's zone (`fuso` only for tests), not of UTC: after 21:00 in São Paulo UTC is tomorrow.
 */
export function textoDoUltimoContato(quando: string | null | undefined, agora: Date, fuso?: string): string {
  const d = quando ? new Date(quando) : null;
  if (!d || Number.isNaN(d.getTime())) return 'Sem conversa';
  const f = formatosDe(fuso);
  const dias = Math.round((Date.parse(f.dia.format(agora)) - Date.parse(f.dia.format(d))) / 86_400_000);
  if (dias === 0) return `Hoje, ${f.hora.format(d)}`;
  if (dias === 1) return `Ontem, ${f.hora.format(d)}`;
  return `${f.diaEMes.format(d).replace(' de ', ' ').replace(/\./g, '')}, ${f.hora.format(d)}`;
}

/** The person's role in a customer company's purchase. */
export const PAPEIS_NA_COMPRA: Record<string, string> = {
  decision_maker: 'Decisor(a)', influencer: 'Influenciador(a)', end_user: 'Usuário(a) final', finance: 'Financeiro', technical: 'Técnico(a)', other: 'Outro',
};
export const SITUACOES_NO_CRM = [['lead', 'Lead'], ['active', 'Ativo'], ['inactive', 'Inativo'], ['archived', 'Arquivado']] as const;
export const rotuloDaSituacao = (s: string | null) => SITUACOES_NO_CRM.find(([k]) => k === s)?.[1] ?? 'Lead';
