import type { QueryClient } from '@tanstack/react-query';
import * as z from 'zod/mini';
import { ApiClient } from '../api/cliente';
import { cofre as cofrePadrao, type Cofre } from '../desktop/cofre';
import { janela } from '../desktop/janela';
import { idDoDispositivo } from './dispositivo';
import {
  esquemaDeTokens,
  esquemaDoLogin,
  esquemaDoReenvio,
  type RespostaDoLogin,
  type TokensDeSessao,
} from './esquemas';
import { criarRefresh } from './refresh';
import { restaurarSessao } from './restauracao';
import { SessionStore } from './store';
import { GuardaDeTokens } from './tokens';
import { ControleDeVerificacao } from './verificacaoRecente';

export const CHAVE_DO_AVISO_DE_SAIDA = 'vorlane_aviso_de_saida';
export const AVISO_DE_OUTRO_DISPOSITIVO =
  'Sua sessão foi encerrada porque sua conta foi acessada em outro dispositivo.';

/** The page's sign-in session: tokens, the one ApiClient, the store and what changes them. */
export class Sessao {
  readonly store = new SessionStore();
  readonly tokens: GuardaDeTokens;
  readonly verificacao = new ControleDeVerificacao();
  readonly api: ApiClient;
  readonly refresh: () => Promise<unknown | null>;

  constructor(apiUrl: string, cofre: Cofre = cofrePadrao) {
    this.tokens = new GuardaDeTokens(cofre);
    this.refresh = criarRefresh(apiUrl, this.tokens);
    this.api = new ApiClient({
      baseUrl: apiUrl,
      getAccessToken: this.tokens.getAccessToken,
      getDeviceId: idDoDispositivo,
      refreshSession: this.refresh,
      clearSession: this.tokens.clearSession,
      notarOutroDispositivo: this.tokens.notarOutroDispositivo,
      pedirVerificacaoRecente: this.verificacao.pedir,
    });
  }

  /** The application root's handler for a session that cannot go on. */
  aoPerderSessao(navegarParaEntrada: () => void): void {
    this.api.definirTratadores({
      onUnauthorized: () => {
        if (this.tokens.consumirOutroDispositivo()) {
          try {
            sessionStorage.setItem(CHAVE_DO_AVISO_DE_SAIDA, AVISO_DE_OUTRO_DISPOSITIVO);
          } catch {
            // the notice is lost; the sign-out still happens
          }
        }
        this.store.signedOut();
        navegarParaEntrada();
      },
    });
  }

  restaurar(sinal: AbortSignal): Promise<void> {
    return restaurarSessao(this, sinal);
  }

  async login(email: string, password: string, rememberMe: boolean, sinal: AbortSignal): Promise<RespostaDoLogin> {
    const r = await this.api.post('/auth/login', { email, password, rememberMe }, esquemaDoLogin);
    if (r.status === 'AUTHENTICATED') await this.entrou(r, rememberMe, sinal);
    return r;
  }

  async verificarCodigo(challengeId: string, code: string, rememberMe: boolean, sinal: AbortSignal): Promise<void> {
    const t = await this.api.post('/auth/verify-otp', { challengeId, code, rememberMe }, esquemaDeTokens);
    await this.entrou(t, rememberMe, sinal);
  }

  async ativar(
    activationChallenge: string,
    otp: string,
    newPassword: string,
    rememberMe: boolean,
    sinal: AbortSignal,
  ): Promise<void> {
    const t = await this.api.post(
      '/auth/activate',
      { activationChallenge, otp, newPassword, rememberMe },
      esquemaDeTokens,
    );
    await this.entrou(t, rememberMe, sinal);
  }

  reenviarCodigo(challengeId: string) {
    return this.api.post('/auth/resend-otp', { challengeId }, esquemaDoReenvio);
  }

  /** Signs out here (or on every device) and goes back to the sign-in screen. */
  async sair(consultas: QueryClient, navegar: (caminho: string) => void, todosOsDispositivos = false): Promise<void> {
    if (todosOsDispositivos) {
      await this.api.post('/auth/logout-all', undefined, z.unknown()).catch(() => undefined);
    } else {
      const refreshToken = await this.tokens.getRefreshToken();
      if (refreshToken) await this.api.post('/auth/logout', { refreshToken }, z.unknown()).catch(() => undefined);
    }
    await this.tokens.clearSession();
    this.store.signedOut();
    consultas.clear();
    navegar('/login');
  }

  /** Enters another company with a full page load, so caches and the store start afresh. */
  async trocarDeEmpresa(companyId: string): Promise<void> {
    const t = await this.api.post('/auth/switch-company', { companyId, rememberMe: true }, esquemaDeTokens);
    await this.tokens.persistSession(t.accessToken, t.refreshToken, true);
    window.location.assign('/onboarding/app/inbox');
  }

  // Every interactive sign-in brings the window to its working size before the restore.
  private async entrou(t: TokensDeSessao, rememberMe: boolean, sinal: AbortSignal) {
    await this.tokens.persistSession(t.accessToken, t.refreshToken, rememberMe);
    await janela.enterWorkspace();
    await this.restaurar(sinal);
  }
}
