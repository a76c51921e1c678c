import type { Cofre } from '../desktop/cofre';

const CHAVE_LEMBRAR = 'vorlane_remember';

/** Where the tokens live: the access token only in memory, the refresh token also in the vault with remember-me. */
export class GuardaDeTokens {
  private acesso: string | null = null;
  private refresh: string | null = null;
  private outroDispositivo = false;
  // The vault's operations run one after another: a write never lands before an earlier clear.
  private vezDoCofre: Promise<unknown> = Promise.resolve();

  constructor(private readonly cofre: Cofre) {}

  private noCofre<T>(operacao: (cofre: Cofre) => Promise<T>): Promise<T> {
    const resultado = this.vezDoCofre.then(() => operacao(this.cofre));
    this.vezDoCofre = resultado.catch(() => undefined);
    return resultado;
  }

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
    if (rememberMe && refreshToken) await this.noCofre((c) => c.gravar(refreshToken));
    else await this.noCofre((c) => c.limpar());
  }

  async getRefreshToken(): Promise<string | null> {
    if (this.refresh) return this.refresh;
    if (!this.getRememberMe()) return null;
    this.refresh = await this.noCofre((c) => c.ler());
    return this.refresh;
  }

  /** Forgets the tokens and the flag at once; the promise ends when the vault is clear too. */
  clearSession = async (): Promise<void> => {
    this.acesso = null;
    this.refresh = null;
    try {
      localStorage.removeItem(CHAVE_LEMBRAR);
    } catch {
      // nothing stored
    }
    await this.noCofre((c) => c.limpar());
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
