// The platform's own announcements and the agenda, laid out against the moment the world starts.
const MIN = 60_000;
const DIA = 86_400_000;

export type Canal = 'IN_APP' | 'BANNER' | 'WHAT_IS_NEW' | 'CRITICAL_ALERT';
export const CANAIS: Canal[] = ['IN_APP', 'BANNER', 'WHAT_IS_NEW', 'CRITICAL_ALERT'];
type Tipo = 'FEATURE' | 'UPDATE' | 'BUG_FIX' | 'ANNOUNCEMENT' | 'INCIDENT' | 'SYSTEM';
type TipoDePopup = 'maintenance' | 'incident' | 'degraded' | 'information' | 'success';

export interface EventoDaAgenda {
  id: string;
  title: string;
  type: string;
  color: string;
  startAt: string;
  allDay: boolean;
  reminderMinutes: number | null;
  status: 'scheduled' | 'cancelled' | 'done';
}

export interface Notificacao {
  id: string;
  type: Tipo;
  channels: Canal[];
  title: string;
  summary: string | null;
  body: string;
  version: string | null;
  publishedAt: string;
  linkUrl: string | null;
  imageUrls: string[];
  highlights: { features: string[]; improvements: string[]; fixes: string[] };
}

export interface Banner {
  id: string;
  type: Tipo;
  priority: 'LOW' | 'NORMAL' | 'HIGH' | 'CRITICAL';
  title: string;
  summary: string;
  linkUrl: string | null;
  channels: Canal[];
}

export interface PopupDoSistema {
  id: string;
  kind: TipoDePopup;
  title: string;
  message: string;
  updatedAt: string;
}

const iso = (ms: number) => new Date(ms).toISOString();

/** Midnight in São Paulo (UTC−3, no daylight saving) of the day `ms` falls on there. */
function inicioDoDiaEmSaoPaulo(ms: number): number {
  const fuso = 3 * 60 * MIN;
  return Math.floor((ms - fuso) / DIA) * DIA + fuso;
}

/**
 * Reminder times relative to `ancora`: 10 minutes late (fires at start), 20 minutes late (never fires),
 * an all-day event, a cancelled one and one due in 2 minutes.
 */
export function agendaDaSemente(ancora: number): EventoDaAgenda[] {
  const evento = (id: string, title: string, type: string, color: string, inicio: number, reminderMinutes: number | null, extra: Partial<EventoDaAgenda> = {}) => ({
    id,
    title,
    type,
    color,
    startAt: iso(inicio),
    allDay: false,
    reminderMinutes,
    status: 'scheduled' as const,
    ...extra,
  });
  return [
    evento('agd-ligacao-rafael', 'Ligar para Rafael Conceição', 'ligacao', '#0ea5e9', ancora - 10 * MIN, 10),
    evento('agd-feira', 'Feira de Móveis de São Paulo', 'evento', '#a855f7', inicioDoDiaEmSaoPaulo(ancora), null, { allDay: true }),
    evento('agd-visita-mariana', 'Visita técnica — Mariana Teixeira', 'visita', '#f97316', ancora + 5 * MIN, 15),
    evento('agd-reuniao-cancelada', 'Reunião com Construtora Horizonte', 'reuniao', '#64748b', ancora + 5 * MIN, 15, { status: 'cancelled' }),
    evento('agd-medicao-sonia', 'Medição na casa de Sônia Ribeiro', 'visita', '#22c55e', ancora + 12 * MIN, 10),
  ];
}

const semDestaques = { features: [], improvements: [], fixes: [] };

/** Release notes of the news centre (enough for two pages of 15), a few activities and a critical alert. */
export function notificacoesDaSemente(ancora: number): Notificacao[] {
  const novidades: Notificacao[] = [
    {
      id: 'ntf-agenda-lembretes',
      type: 'FEATURE',
      channels: ['WHAT_IS_NEW', 'IN_APP'],
      title: 'Lembretes da agenda no computador',
      summary: 'Os compromissos agora avisam 15 minutos antes, mesmo com a janela minimizada.',
      body: '## Lembretes\n\nCada compromisso com lembrete toca um **som** e mostra um cartão.\n\n- Escolha o som nas preferências\n- Veja [a agenda](/onboarding/app/agenda)',
      version: '3.4.0',
      publishedAt: iso(ancora - 2 * 60 * MIN),
      linkUrl: '/onboarding/app/agenda',
      imageUrls: [],
      highlights: { features: ['Lembretes com som'], improvements: ['Avisos do sistema operacional'], fixes: [] },
    },
    {
      id: 'ntf-etiquetas',
      type: 'UPDATE',
      channels: ['WHAT_IS_NEW'],
      title: 'Etiquetas com descrição',
      summary: null,
      body: 'Agora cada etiqueta pode ter uma descrição curta.\n\nUse-a para explicar à equipe quando aplicar.',
      version: '3.3.2',
      publishedAt: iso(ancora - 3 * DIA),
      linkUrl: 'https://ajuda.vorlane.com.br/etiquetas',
      imageUrls: [],
      highlights: { features: [], improvements: ['Descrição nas etiquetas'], fixes: [] },
    },
    {
      id: 'ntf-correcao-anexos',
      type: 'BUG_FIX',
      channels: ['WHAT_IS_NEW'],
      title: 'Anexos grandes voltam a abrir',
      summary: 'PDFs acima de 20 MB abriam em branco em alguns computadores.',
      // An outside link with a script address: the client must drop it.
      body: 'Corrigimos a abertura de PDFs grandes.\n\n[Detalhes](javascript:alert(1)) e `código` de exemplo.',
      version: '3.3.1',
      publishedAt: iso(ancora - 6 * DIA),
      linkUrl: 'javascript:alert(1)',
      imageUrls: [],
      highlights: { features: [], improvements: [], fixes: ['Abertura de PDFs grandes'] },
    },
  ];
  // Older release notes, so the feed has a second page.
  for (let i = 0; i < 15; i++) {
    const versao = `3.${2 - Math.floor(i / 6)}.${5 - (i % 6)}`;
    novidades.push({
      id: `ntf-versao-${versao}`,
      type: i % 3 === 0 ? 'FEATURE' : i % 3 === 1 ? 'UPDATE' : 'BUG_FIX',
      channels: ['WHAT_IS_NEW'],
      title: `Melhorias da versão ${versao}`,
      summary: `Ajustes de estabilidade e desempenho da versão ${versao}.`,
      body: `Pequenas melhorias na versão ${versao}.`,
      version: versao,
      publishedAt: iso(ancora - (8 + i * 4) * DIA),
      linkUrl: null,
      imageUrls: [],
      highlights: semDestaques,
    });
  }
  return [
    ...novidades,
    {
      id: 'ntf-atividade-manutencao',
      type: 'ANNOUNCEMENT',
      channels: ['IN_APP'],
      title: 'Manutenção programada no domingo',
      summary: 'Das 2h às 4h, o envio de mídias pode ficar lento.',
      body: 'Das 2h às 4h de domingo, o envio de mídias pode ficar lento.',
      version: null,
      publishedAt: iso(ancora - 30 * MIN),
      linkUrl: null,
      imageUrls: [],
      highlights: semDestaques,
    },
    {
      id: 'ntf-alerta-instabilidade',
      type: 'INCIDENT',
      channels: ['CRITICAL_ALERT', 'IN_APP'],
      title: 'Instabilidade no envio de mensagens',
      summary: 'Algumas mensagens podem demorar até 5 minutos para chegar.',
      body: 'Estamos acompanhando a instabilidade com a Meta.',
      version: null,
      publishedAt: iso(ancora - 10 * MIN),
      linkUrl: 'https://status.vorlane.com.br',
      imageUrls: [],
      highlights: semDestaques,
    },
  ];
}

/** One banner per priority, most urgent first, each with a link the client must judge. */
export function bannersDaSemente(): Banner[] {
  return [
    {
      id: 'ban-incidente',
      type: 'INCIDENT',
      priority: 'CRITICAL',
      title: 'Instabilidade no envio de mensagens',
      summary: 'Algumas mensagens podem demorar até 5 minutos para chegar.',
      linkUrl: 'https://status.vorlane.com.br',
      channels: ['BANNER', 'CRITICAL_ALERT'],
    },
    {
      id: 'ban-script',
      type: 'SYSTEM',
      priority: 'HIGH',
      title: 'Atualize o aplicativo de mesa',
      summary: 'A versão 3.4 traz lembretes com som.',
      linkUrl: 'javascript:alert(document.cookie)',
      channels: ['BANNER'],
    },
    {
      id: 'ban-outro-host',
      type: 'FEATURE',
      priority: 'NORMAL',
      title: 'Conheça a central de novidades',
      summary: 'Tudo o que mudou na plataforma em um só lugar.',
      linkUrl: '//novidades.exemplo.com/vorlane',
      channels: ['BANNER', 'WHAT_IS_NEW'],
    },
    {
      id: 'ban-admin',
      type: 'ANNOUNCEMENT',
      priority: 'LOW',
      title: 'Nova fatura disponível',
      summary: 'A fatura de dezembro já pode ser consultada.',
      linkUrl: '/admin/faturamento',
      channels: ['BANNER'],
    },
  ];
}

export function popupsDaSemente(ancora: number): PopupDoSistema[] {
  return [
    {
      id: 'pop-manutencao',
      kind: 'maintenance',
      title: 'Manutenção programada',
      message: 'No domingo, das 2h às 4h, a plataforma pode ficar indisponível por alguns minutos.',
      updatedAt: iso(ancora - DIA),
    },
    {
      id: 'pop-recuperacao',
      kind: 'success',
      title: 'Envio de mídias normalizado',
      message: 'As mídias enviadas durante a instabilidade já foram entregues.',
      updatedAt: iso(ancora - 2 * 60 * MIN),
    },
  ];
}
