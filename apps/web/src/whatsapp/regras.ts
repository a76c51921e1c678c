// The connection's pure rules: wording of Meta's errors, ages, the prompt, Meta's messages, the payment badges.
import type { WhatsAppConnection, ContaDaMeta } from './api';

export type Status = 'DISCONNECTED' | 'CONNECTING' | 'ACTIVE' | 'DEGRADED' | 'REAUTH_REQUIRED' | 'ERROR';

/** A missing record or status counts as DISCONNECTED. */
export const statusDe = (c: WhatsAppConnection | null | undefined): Status => c?.status ?? 'DISCONNECTED';

export const ROTULO_DO_STATUS: Record<Status, string> = {
  DISCONNECTED: 'Desconectado',
  CONNECTING: 'Conectando…',
  ACTIVE: 'Conectado',
  DEGRADED: 'Instável',
  REAUTH_REQUIRED: 'Reconexão necessária',
  ERROR: 'Erro',
};

/** The profile card's wording differs in two statuses. */
export const ROTULO_NO_PERFIL: Record<Status, string> = { ...ROTULO_DO_STATUS, CONNECTING: 'Conectando', ERROR: 'Erro na conexão' };

export const ROTULO_DA_SAUDE: Record<string, string> = {
  healthy: 'Saudável',
  degraded: 'Instável',
  down: 'Fora do ar',
  unknown: 'Indeterminada',
};

export const MODALIDADES = {
  CLOUD_API: { rotulo: 'WhatsApp Business Platform', dica: 'Seu número é atendido pela infraestrutura oficial da Meta, diretamente pela plataforma.' },
  COEXISTENCE: { rotulo: 'WhatsApp Business + VORLANE', dica: 'Este número permanece na modalidade oficial de coexistência disponibilizada pela Meta.' },
} as const;
export type Modalidade = keyof typeof MODALIDADES;

const WORDING: [chaves: string[], frase: string][] = [
  [['não configurada', 'nao configurada'], 'A integração com a Meta ainda não foi configurada nesta instância. Fale com o suporte da VORLANE.'],
  [['verificad'], 'O número ainda não foi verificado na Meta. Conclua a verificação do número no WhatsApp Business e tente novamente.'],
  [['oauth', 'token', 'expir'], 'A autorização com a Meta expirou ou foi negada. Refaça a conexão para autorizar novamente.'],
  [['permission', 'permiss'], 'Faltam permissões na conta da Meta. Verifique os acessos do WhatsApp Business e tente de novo.'],
  [['phone', 'número', 'numero'], 'Houve um problema com o número informado na Meta. Confira o número no WhatsApp Business e tente novamente.'],
];

/** Meta's (often English) failure text as a person can act on it; nothing for an empty text. */
export function MetaErrorWording(texto: string | null | undefined): string | null {
  const limpo = texto?.trim();
  if (!limpo) return null;
  const baixo = limpo.toLowerCase();
  return WORDING.find(([chaves]) => chaves.some((c) => baixo.includes(c)))?.[1] ?? limpo;
}

const DATA_E_HORA = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: '2-digit', year: 'numeric', hour: '2-digit', minute: '2-digit' });

/** "15/12/2026 14:03 · há 5 min"; "—" for nothing. The age is rounded to whole minutes first. */
export function tempoComIdade(iso: string | null | undefined, agora = Date.now()): string {
  const instante = iso ? Date.parse(iso) : NaN;
  if (Number.isNaN(instante)) return '—';
  const minutos = Math.round((agora - instante) / 60_000);
  const idade =
    minutos < 1 ? 'agora mesmo' : minutos < 60 ? `há ${minutos} min` : minutos < 1_440 ? `há ${Math.round(minutos / 60)} h` : `há ${Math.round(minutos / 1_440)} d`;
  return `${DATA_E_HORA.format(instante).replace(',', '')} · ${idade}`;
}

const DATA = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: '2-digit', year: 'numeric' });
const HORA = new Intl.DateTimeFormat('pt-BR', { hour: '2-digit', minute: '2-digit' });

/** "15/12/2026 às 14:03"; "—" for nothing. */
export function dataComHora(iso: string | null | undefined): string {
  const instante = iso ? Date.parse(iso) : NaN;
  return Number.isNaN(instante) ? '—' : `${DATA.format(instante)} às ${HORA.format(instante)}`;
}

/**
 * The prompt replaces the inbox when the platform answered any record (a company that never connected
 * answers one without `id`), it is not ACTIVE, and the person sees no conversation. A failed or absent
 * answer (null) shows the list.
 */
export function mostraPedidoDeConexao(conexao: WhatsAppConnection | null | undefined, visiveis: number | null | undefined): boolean {
  return conexao != null && statusDe(conexao) !== 'ACTIVE' && !visiveis;
}

// Meta's embedded-signup messages

export interface Capturado {
  wabaId?: string;
  phoneNumberId?: string;
  businessId?: string;
  currentStep?: string;
  cancelled?: boolean;
}

/** Whether a message comes from one of Meta's web domains or a sub-domain of one. */
export function origemDaMeta(origem: string, dominios: readonly string[]): boolean {
  let host: string;
  try {
    host = new URL(origem).hostname.toLowerCase();
  } catch {
    return false;
  }
  return dominios.some((d) => host === d || host.endsWith(`.${d}`));
}

const textoOuNada = (v: unknown) => (typeof v === 'string' && v ? v : undefined);

/** The captured information after one window message; the same object when the message is not Meta's signup. */
export function aplicarMensagem(capturado: Capturado, origem: string, dados: unknown, dominios: readonly string[]): Capturado {
  if (!origemDaMeta(origem, dominios)) return capturado;
  let msg: unknown = dados;
  if (typeof dados === 'string') {
    try {
      msg = JSON.parse(dados);
    } catch {
      return capturado;
    }
  }
  if (!msg || typeof msg !== 'object') return capturado;
  const { type, event, data } = msg as { type?: unknown; event?: unknown; data?: Record<string, unknown> };
  if (type !== 'WA_EMBEDDED_SIGNUP') return capturado;
  if ((event === 'FINISH' || event === 'FINISH_WHATSAPP_BUSINESS_APP_ONBOARDING') && data && typeof data === 'object') {
    return {
      wabaId: textoOuNada(data.waba_id),
      phoneNumberId: textoOuNada(data.phone_number_id),
      businessId: textoOuNada(data.business_id),
      currentStep: textoOuNada(data.current_step),
    };
  }
  if (event === 'CANCEL') return { ...capturado, cancelled: true, currentStep: textoOuNada(data?.current_step) };
  return capturado;
}

// Meta payment

export type Tom = 'marca' | 'neutro' | 'aviso' | 'perigo' | 'sucesso';

export function seloDoPagamento(conta: Pick<ContaDaMeta, 'aviso' | 'modalidade'>, acessoFinanceiro: boolean): { rotulo: string; tom: Tom; frase: string } {
  if (conta.aviso === 'parceiro') {
    return { rotulo: 'Faturado pelo parceiro', tom: 'marca', frase: 'As tarifas desta conta são faturadas pelo parceiro contratado. Não é necessário cadastrar cartão na Meta.' };
  }
  if (conta.modalidade !== 'direta') {
    return { rotulo: 'Em confirmação', tom: 'neutro', frase: 'Ainda estamos confirmando quem paga as tarifas desta conta. Em caso de dúvida, fale com o suporte da Vorlane.' };
  }
  if (conta.aviso === 'orientar') {
    const fim = acessoFinanceiro ? 'Cadastre o método para manter o envio de mensagens.' : 'Peça a um administrador da empresa que cadastre o método.';
    return { rotulo: 'Pagamento pendente', tom: 'aviso', frase: `A conta está sem forma de pagamento cadastrada na Meta. ${fim}` };
  }
  if (conta.aviso === 'falha') {
    return { rotulo: 'Falha no pagamento', tom: 'perigo', frase: 'A Meta informou uma falha no pagamento com o método cadastrado. Revise o método no painel da Meta para regularizar.' };
  }
  if (conta.aviso === 'consulta') {
    return { rotulo: 'Pagamento cadastrado', tom: 'sucesso', frase: 'A forma de pagamento está cadastrada na Meta. Use o painel da Meta sempre que quiser revisar ou trocar o método.' };
  }
  return { rotulo: 'Consultar na Meta', tom: 'neutro', frase: 'Não temos confirmação da forma de pagamento desta conta. Consulte o método no painel da Meta.' };
}

/** Meta's links open only over https, in a new window without opener or referrer; anything else is ignored. */
export function abrirLinkDaMeta(link: string | null | undefined, abrir: typeof window.open = (...a) => window.open(...a)): void {
  if (typeof link === 'string' && link.startsWith('https://')) abrir(link, '_blank', 'noopener,noreferrer');
}

/** The reminder's sentence from the numbers of the accounts that need guidance. */
export function fraseDoLembrete(numeros: string[]): string {
  const sujeito = numeros.length === 0 ? 'Uma conta do WhatsApp conectada' : numeros.length === 1 ? `O número ${numeros[0]}` : `Os números ${numeros.join(', ')}`;
  return `${sujeito}${numeros.length > 1 ? ' estão' : ' está'} sem método de pagamento na Meta, que cobra as tarifas de mensagens diretamente.`;
}
