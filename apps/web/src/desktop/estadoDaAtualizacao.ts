// The web client's form of the shell's update status.
import * as z from 'zod/mini';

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

const textoOuNulo = z.catch(z.nullable(z.string().check(z.minLength(1))), null);

/**
 * The shell's update status, as the event and the two commands carry it. A field the client cannot use
 * reads as absent and an unknown status word as idle, so a newer shell never breaks the indicator.
 */
export const esquemaDoStatus = z.pipe(
  z.transform((bruto) => (bruto !== null && typeof bruto === 'object' ? bruto : {})),
  z.object({
    status: z.catch(z.enum(STATUS), 'idle'),
    versao_atual: textoOuNulo,
    versao_disponivel: textoOuNulo,
    progresso: z.catch(z.nullable(z.number()), null),
    erro: textoOuNulo,
    etapa: z.catch(z.nullable(z.string()), null),
  }),
);
export type StatusDoShell = z.output<typeof esquemaDoStatus>;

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
