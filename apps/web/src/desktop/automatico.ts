import { Ouvintes } from '../lib/ouvintes';
import type { ControladorDeAtualizacao } from './atualizador';
import { PrazoDaAtualizacao, type SituacaoDoPrazo } from './prazo';

export const TICK_DO_PRAZO_MS = 30_000;
const RETRY_BASE_MS = 30_000;
const RETRY_MAXIMO_MS = 600_000;

/** Installs a mandatory update without the person's help and keeps the deadline label current. */
export class AutomacaoDeAtualizacao {
  private readonly prazo = new PrazoDaAtualizacao();
  private readonly ouvintes = new Ouvintes();
  private situacaoAtual: SituacaoDoPrazo;
  private versaoDosContadores: string | null = null;
  private downloadArmado = true;
  private instalado = false;
  private tentativas = 0;
  private retry: ReturnType<typeof setTimeout> | null = null;
  private readonly paradas: Array<() => void> = [];

  constructor(
    private readonly controlador: ControladorDeAtualizacao,
    private readonly agora: () => number = Date.now,
  ) {
    this.situacaoAtual = this.prazo.situacao(agora());
  }

  iniciar(): void {
    this.paradas.push(this.controlador.onStateChange(() => this.avaliar()));
    const tick = setInterval(() => this.avaliar(), TICK_DO_PRAZO_MS);
    this.paradas.push(() => clearInterval(tick));
    const voltouOnline = () => {
      if (this.retry === null || !navigator.onLine) return;
      this.cancelarRetry();
      this.controlador.check().catch(() => undefined);
    };
    window.addEventListener('online', voltouOnline);
    this.paradas.push(() => window.removeEventListener('online', voltouOnline));
    this.avaliar();
  }

  parar(): void {
    this.cancelarRetry();
    this.paradas.splice(0).forEach((f) => f());
    this.ouvintes.limpar();
  }

  situacao(): SituacaoDoPrazo {
    return this.situacaoAtual;
  }

  assinar = this.ouvintes.assinar;

  private avaliar() {
    const estado = this.controlador.atual();
    this.prazo.observar(estado, this.agora());
    const situacao = this.prazo.situacao(this.agora());
    if (situacao.versao !== this.versaoDosContadores) {
      this.versaoDosContadores = situacao.versao;
      this.downloadArmado = true;
      this.instalado = false;
      this.tentativas = 0;
    }
    if (estado.status !== 'available') this.downloadArmado = true;
    if (estado.status !== 'error') this.cancelarRetry();

    if (situacao.obrigatoria && situacao.versao !== null) {
      if (estado.status === 'available' && this.downloadArmado) {
        this.downloadArmado = false;
        this.controlador.download().catch(() => undefined);
      } else if (estado.status === 'downloaded' && !this.instalado) {
        this.instalado = true;
        this.controlador.install();
      } else if (estado.status === 'error' && this.retry === null) {
        const espera = Math.min(RETRY_BASE_MS * 2 ** this.tentativas, RETRY_MAXIMO_MS);
        this.retry = setTimeout(() => {
          this.retry = null;
          this.tentativas += 1;
          this.controlador.check().catch(() => undefined);
        }, espera);
      }
    }

    if (situacao.rotulo !== this.situacaoAtual.rotulo || situacao.obrigatoria !== this.situacaoAtual.obrigatoria) {
      this.situacaoAtual = situacao;
      this.ouvintes.avisar();
    }
    this.situacaoAtual = situacao;
  }

  private cancelarRetry() {
    if (this.retry !== null) clearTimeout(this.retry);
    this.retry = null;
  }
}
