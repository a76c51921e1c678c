import type { Cofre } from '../desktop/cofre';

const CHAVE_LEMBRAR = 'vorlane_remember';

/** Where the tokens live: the access token only in memory, the refresh token also in the vault with remember-me. */
export class GuardaDeTokens {
  private acesso: string | null = null;
  private refresh: string | null = null;
  private outroDispositivo = false;

  constructor(private readonly cofre: Cofre) {}

  getAccessToken = (): string | null => this.acesso;

  getRememberMe(): boolean {
    try {
      return localStorage.getItem(CHAVE_LEMBRAR) === '1';
    } catch {
      return false;
    }
  }

  async persistSession(accessToken: string, refreshToken: string | null, rememberMe: boolean): Promise<void> {
    this.acesso = accessToken;
    try {
      if (rememberMe) localStorage.setItem(CHAVE_LEMBRAR, '1');
      else localStorage.removeItem(CHAVE_LEMBRAR);
    } catch {
      // remember-me then reads as off
    }
    this.refresh = refreshToken;
    if (rememberMe && refreshToken) await this.cofre.gravar(refreshToken);
    else await this.cofre.limpar();
  }

  async getRefreshToken(): Promise<string | null> {
    if (this.refresh) return this.refresh;
    if (!this.getRememberMe()) return null;
    this.refresh = await this.cofre.ler();
    return this.refresh;
  }

  clearSession = async (): Promise<void> => {
    this.acesso = null;
    this.refresh = null;
    try {
      localStorage.removeItem(CHAVE_LEMBRAR);
    } catch {
      // nothing stored
    }
    await this.cofre.limpar();
  };

  notarOutroDispositivo = (): void => {
    this.outroDispositivo = true;
  };

  /** True once after the platform said the account was opened elsewhere. */
  consumirOutroDispositivo(): boolean {
    const havia = this.outroDispositivo;
    this.outroDispositivo = false;
    return havia;
  }
}
