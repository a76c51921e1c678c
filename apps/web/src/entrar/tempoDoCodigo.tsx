import { useEffect, useState } from 'react';

export const ESPERA_PARA_REENVIAR_MS = 60_000;

export function useAgora(ativo: boolean): number {
  const [agora, setAgora] = useState(Date.now);
  useEffect(() => {
    if (!ativo) return;
    const t = setInterval(() => setAgora(Date.now()), 1_000);
    return () => clearInterval(t);
  }, [ativo]);
  return agora;
}

export interface TempoDoCodigo {
  restanteMs: number;
  fracao: number;
  expirado: boolean;
  /** Seconds until a resend is allowed; 0 when it is. */
  esperaReenvio: number;
}

/** Expiry and resend cooldown of a code sent at `enviadoEm`, ticking every second. */
export function useTempoDoCodigo(enviadoEm: number | null, validadeMs: number): TempoDoCodigo {
  // The clock may be up to a second behind a code sent just now.
  const agora = Math.max(useAgora(enviadoEm !== null), enviadoEm ?? 0);
  if (enviadoEm === null) return { restanteMs: 0, fracao: 0, expirado: false, esperaReenvio: 0 };
  const restanteMs = Math.max(0, enviadoEm + validadeMs - agora);
  return {
    restanteMs,
    fracao: restanteMs / validadeMs,
    expirado: restanteMs === 0,
    esperaReenvio: Math.max(0, Math.ceil((enviadoEm + ESPERA_PARA_REENVIAR_MS - agora) / 1000)),
  };
}

export const textoDaValidade = (ms: number) =>
  `Expira em ${Math.floor(ms / 60_000)}:${String(Math.floor((ms % 60_000) / 1000)).padStart(2, '0')}`;

interface Props {
  tempo: TempoDoCodigo;
  textoExpirado: string;
  ocupado: boolean;
  aoReenviar: () => void;
}

/** The validity bar, "Expira em m:ss" and the resend button with its cooldown. */
export function ValidadeDoCodigo({ tempo, textoExpirado, ocupado, aoReenviar }: Props) {
  return (
    <>
      <div className="validade" aria-hidden="true">
        <span style={{ width: `${tempo.fracao * 100}%` }} />
      </div>
      <div className="entrar-linha">
        <span className="entrar-texto" role="timer">
          {tempo.expirado ? textoExpirado : textoDaValidade(tempo.restanteMs)}
        </span>
        <button type="button" className="botao botao-texto" disabled={tempo.esperaReenvio > 0 || ocupado} onClick={aoReenviar}>
          {tempo.esperaReenvio > 0 ? `Reenviar em ${tempo.esperaReenvio}s` : 'Reenviar código'}
        </button>
      </div>
    </>
  );
}
