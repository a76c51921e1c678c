import * as z from 'zod/mini';
import { Ouvintes } from '../lib/ouvintes';
import { chamar, esquemaDaInfo, fraseDoShell } from './comandos';
import {
  converterStatus,
  ESTADO_INICIAL,
  erroDaFase,
  erroDeVerificacao,
  esquemaDoStatus,
  type EstadoDaAtualizacao,
  type StatusDoShell,
} from './estadoDaAtualizacao';

export const CHECAGEM_PERIODICA_MS = 4 * 60 * 60 * 1000;
export const CHECAGEM_APOS_ERRO_MS = 10 * 60 * 1000;


/** The page's update controller, published as `vorlaneDesktop.updater`. */
export class ControladorDeAtualizacao {
  private estado: EstadoDaAtualizacao = ESTADO_INICIAL;
  private readonly ouvintes = new Ouvintes<[EstadoDaAtualizacao]>();
  private periodica: ReturnType<typeof setTimeout> | null = null;

  atual(): EstadoDaAtualizacao {
    return this.estado;
  }

  getState = async (): Promise<EstadoDaAtualizacao> => this.estado;

  getVersion = async (): Promise<string> => {
    try {
      const info = await chamar('info_do_app', esquemaDaInfo);
      if (info.versao) return info.versao;
    } catch {
      // the state's version answers below
    }
    return this.estado.currentVersion;
  };

  check = async (): Promise<EstadoDaAtualizacao> => {
    try {
      return this.receberStatus(await chamar('verificar_atualizacao', esquemaDoStatus));
    } catch (erro) {
      this.falhou('check', erro);
      throw erro;
    } finally {
      this.agendarPeriodica();
    }
  };

  download = async (): Promise<EstadoDaAtualizacao> => {
    try {
      return this.receberStatus(await chamar('instalar_atualizacao', esquemaDoStatus));
    } catch (erro) {
      this.falhou('download', erro);
      throw erro;
    }
  };

  install = (): void => {
    chamar('reiniciar_para_atualizar', z.unknown()).catch(() => undefined);
  };

  onStateChange = this.ouvintes.assinar;

  receberStatus(status: StatusDoShell): EstadoDaAtualizacao {
    this.definir(converterStatus(status, this.estado));
    return this.estado;
  }

  definirVersaoAtual(versao: string): void {
    this.definir({ ...this.estado, currentVersion: versao });
  }

  parar(): void {
    if (this.periodica !== null) clearTimeout(this.periodica);
    this.periodica = null;
    this.ouvintes.limpar();
  }

  // A refused command is an error of its phase too, so the indicator and the
  // periodic schedule see it like any failure the shell reports by event.
  private falhou(fase: 'check' | 'download', erro: unknown) {
    this.definir({
      ...this.estado,
      status: 'error',
      availableVersion: null,
      progressPercent: null,
      error: erroDaFase(fase, fraseDoShell(erro, 'Não foi possível concluir a atualização.')),
    });
  }

  private definir(estado: EstadoDaAtualizacao) {
    this.estado = estado;
    this.ouvintes.avisar(estado);
  }

  private agendarPeriodica() {
    if (this.periodica !== null) clearTimeout(this.periodica);
    const atraso = erroDeVerificacao(this.estado) ? CHECAGEM_APOS_ERRO_MS : CHECAGEM_PERIODICA_MS;
    this.periodica = setTimeout(() => {
      this.periodica = null;
      if (this.estado.status === 'idle' || erroDeVerificacao(this.estado)) {
        this.check().catch(() => console.warn('[vorlane] verificação periódica de atualização falhou'));
      } else {
        this.agendarPeriodica();
      }
    }, atraso);
  }
}
