// The web client's form of the shell's update status.

export type StatusDaAtualizacao = 'idle' | 'checking' | 'available' | 'downloading' | 'downloaded' | 'error';

export interface ErroDaAtualizacao {
  kind: 'download' | 'network';
  message: string;
  phase: 'download' | 'check';
}

export interface EstadoDaAtualizacao {
  status: StatusDaAtualizacao;
  currentVersion: string;
  availableVersion: string | null;
  progressPercent: number | null;
  error: ErroDaAtualizacao | null;
}

export const ESTADO_INICIAL: EstadoDaAtualizacao = {
  status: 'idle',
  currentVersion: '0.0.0',
  availableVersion: null,
  progressPercent: null,
  error: null,
};

const STATUS: readonly StatusDaAtualizacao[] = ['idle', 'checking', 'available', 'downloading', 'downloaded', 'error'];

export function erroDaFase(fase: 'download' | 'check', message: string): ErroDaAtualizacao {
  return { kind: fase === 'download' ? 'download' : 'network', message, phase: fase };
}

export function converterStatus(bruto: unknown, anterior: EstadoDaAtualizacao): EstadoDaAtualizacao {
  const s = (bruto !== null && typeof bruto === 'object' ? bruto : {}) as Record<string, unknown>;
  const texto = (v: unknown) => (typeof v === 'string' && v !== '' ? v : null);
  const erro = texto(s.erro);
  return {
    status: STATUS.includes(s.status as StatusDaAtualizacao) ? (s.status as StatusDaAtualizacao) : 'idle',
    currentVersion: texto(s.versao_atual) ?? anterior.currentVersion,
    availableVersion: texto(s.versao_disponivel),
    progressPercent: typeof s.progresso === 'number' ? s.progresso : null,
    error: erro === null ? null : erroDaFase(s.etapa === 'download' ? 'download' : 'check', erro),
  };
}

export function erroDeVerificacao(estado: EstadoDaAtualizacao): boolean {
  return estado.status === 'error' && estado.error?.phase === 'check';
}
