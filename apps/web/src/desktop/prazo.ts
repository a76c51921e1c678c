import type { EstadoDaAtualizacao } from './estadoDaAtualizacao';

// How long an offered update may wait before it installs itself.

export const CHAVE_DO_PRAZO = 'vorlane.update.deadline';
export const PRAZO_MS = 43_200_000;
const UMA_HORA_MS = 3_600_000;
const MEIA_HORA_MS = 1_800_000;

interface Registro {
  version: string;
  firstSeenAt: number;
  mandatoryAt?: number;
}

function lerRegistro(): Registro | null {
  try {
    const r = JSON.parse(localStorage.getItem(CHAVE_DO_PRAZO) ?? 'null') as Partial<Registro> | null;
    if (!r || typeof r.version !== 'string' || typeof r.firstSeenAt !== 'number') return null;
    return r as Registro;
  } catch {
    return null;
  }
}

function gravarRegistro(r: Registro) {
  try {
    localStorage.setItem(CHAVE_DO_PRAZO, JSON.stringify(r));
  } catch {
    // the deadline restarts from the next offer
  }
}

function apagarRegistro() {
  try {
    localStorage.removeItem(CHAVE_DO_PRAZO);
  } catch {
    // nothing to undo
  }
}

export function rotuloDoPrazo(obrigatoria: boolean, restanteMs: number | null): string {
  if (obrigatoria) return 'Atualização necessária';
  if (restanteMs === null || restanteMs > UMA_HORA_MS) return 'Atualização disponível';
  if (restanteMs > MEIA_HORA_MS) return 'Atualização necessária em breve';
  return `Atualização necessária em ${Math.max(1, Math.ceil(restanteMs / 60_000))} min`;
}

/**
 * The offered version. Errors and the progress states that carry no version keep
 * the last one: a failed download does not withdraw the offer.
 */
function versaoOferecida(estado: EstadoDaAtualizacao, anterior: string | null): string | null {
  if (estado.status === 'idle') return null;
  return estado.availableVersion ?? anterior;
}

export interface SituacaoDoPrazo {
  versao: string | null;
  obrigatoria: boolean;
  restanteMs: number | null;
  rotulo: string;
}

export class PrazoDaAtualizacao {
  private versao: string | null = null;
  private primeiraVez = 0;
  private obrigatoriaGravada = false;

  observar(estado: EstadoDaAtualizacao, agora: number): void {
    const guardado = lerRegistro();
    if (guardado && guardado.version === estado.currentVersion) apagarRegistro();
    const versao = versaoOferecida(estado, this.versao);
    if (versao === this.versao) return;
    this.versao = versao;
    if (versao === null) return;
    const registro = lerRegistro();
    if (registro && registro.version === versao) {
      this.primeiraVez = registro.firstSeenAt;
      this.obrigatoriaGravada = registro.mandatoryAt !== undefined;
    } else {
      this.primeiraVez = agora;
      this.obrigatoriaGravada = false;
      gravarRegistro({ version: versao, firstSeenAt: agora });
    }
  }

  situacao(agora: number): SituacaoDoPrazo {
    if (this.versao === null) return { versao: null, obrigatoria: false, restanteMs: null, rotulo: rotuloDoPrazo(false, null) };
    const prazo = this.primeiraVez + PRAZO_MS;
    const restanteMs = Math.max(0, prazo - agora);
    if (agora >= prazo && !this.obrigatoriaGravada) {
      this.obrigatoriaGravada = true;
      gravarRegistro({ version: this.versao, firstSeenAt: this.primeiraVez, mandatoryAt: agora });
    }
    const obrigatoria = this.obrigatoriaGravada;
    return { versao: this.versao, obrigatoria, restanteMs, rotulo: rotuloDoPrazo(obrigatoria, restanteMs) };
  }
}
