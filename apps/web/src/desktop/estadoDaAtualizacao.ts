// The web client's form of the shell's update status.
import { z } from 'zod';


const STATUS = ['idle', 'checking', 'available', 'downloading', 'downloaded', 'error'] as const;
export type StatusDaAtualizacao = (typeof STATUS)[number];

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

export function erroDaFase(fase: 'download' | 'check', message: string): ErroDaAtualizacao {
  return { kind: fase === 'download' ? 'download' : 'network', message, phase: fase };
}

const textoOuNulo = z.string().min(1).nullable().catch(null);

/**
 * The shell's update status, as the event and the two commands carry it. A field the client cannot use
 * reads as absent and an unknown status word as idle, so a newer shell never breaks the indicator.
 */
export const esquemaDoStatus = z.preprocess(
  (bruto) => (bruto !== null && typeof bruto === 'object' ? bruto : {}),
  z.object({
    status: z.enum(STATUS).catch('idle'),
    versao_atual: textoOuNulo,
    versao_disponivel: textoOuNulo,
    progresso: z.number().nullable().catch(null),
    erro: textoOuNulo,
    etapa: z.string().nullable().catch(null),
  }),
);
export type StatusDoShell = z.infer<typeof esquemaDoStatus>;

export function converterStatus(s: StatusDoShell, anterior: EstadoDaAtualizacao): EstadoDaAtualizacao {
  return {
    status: s.status,
    currentVersion: s.versao_atual ?? anterior.currentVersion,
    availableVersion: s.versao_disponivel,
    progressPercent: s.progresso,
    error: s.erro === null ? null : erroDaFase(s.etapa === 'download' ? 'download' : 'check', s.erro),
  };
}

export function erroDeVerificacao(estado: EstadoDaAtualizacao): boolean {
  return estado.status === 'error' && estado.error?.phase === 'check';
}
