// Shared fixture: the stand-in's test hooks, reset before every test, and the sign-in steps.
import AxeBuilder from '@axe-core/playwright';
import { test as base, expect, type APIRequestContext, type Page } from '@playwright/test';

export const API_URL = process.env.E2E_API_URL ?? 'http://127.0.0.1:8787';
export const ANA = { nome: 'Ana Souza', email: 'ana.souza@demo.vorlane.com.br', senha: 'Demo@2026!' };
export const FERNANDA = { nome: 'Fernanda Rocha', email: 'fernanda.rocha@vorlane.com.br', senha: 'Demo@2026!' };

export interface Requisicao {
  metodo: string;
  caminho: string;
  instante: number;
  status: number | null;
}

export class Simulador {
  constructor(private readonly http: APIRequestContext) {}

  private async pedir(metodo: 'GET' | 'POST' | 'DELETE', caminho: string, data?: unknown) {
    const resposta = await this.http.fetch(`${API_URL}${caminho}`, { method: metodo, data });
    expect(resposta.status(), `${metodo} ${caminho}`).toBeLessThan(300);
    return resposta.status() === 204 ? null : resposta.json();
  }

  reiniciar() {
    return this.pedir('POST', '/__test/reiniciar');
  }

  async ultimoCodigo(email: string): Promise<string> {
    const mensagem = (await this.pedir('GET', `/__test/emails/ultimo?para=${encodeURIComponent(email)}`)) as { codigo: string };
    return mensagem.codigo;
  }

  falhas(mudanca: Record<string, unknown>) {
    return this.pedir('POST', '/__test/falhas', mudanca);
  }

  semFalhas() {
    return this.pedir('DELETE', '/__test/falhas');
  }

  /** API requests seen by the stand-in, without CORS preflights (the browser caches those). */
  async requisicoes(prefixo: string): Promise<Requisicao[]> {
    const todas = (await this.pedir('GET', `/__test/requisicoes?prefixo=${encodeURIComponent(prefixo)}`)) as Requisicao[];
    return todas.filter((r) => r.metodo !== 'OPTIONS');
  }

  /** The client's attempts at one path that failed at the stand-in (5xx or dropped). Preflights
   *  count: a dropped preflight is the whole attempt. Chromium resends by itself, once, a request
   *  whose reused connection closed without an answer, so failures under 400 ms apart are one attempt. */
  async tentativasFalhasEm(caminho: string): Promise<Requisicao[]> {
    const todas = (await this.pedir('GET', `/__test/requisicoes?prefixo=${encodeURIComponent(caminho)}`)) as Requisicao[];
    const falhas = todas.filter((r) => r.caminho === caminho && (r.status === null || r.status >= 500));
    return falhas.filter((r, i) => i === 0 || r.instante - falhas[i - 1]!.instante >= 400);
  }

  /** Answer statuses of the requests to one path, in order. */
  async status(caminho: string): Promise<(number | null)[]> {
    return (await this.requisicoes(caminho)).filter((r) => r.caminho === caminho).map((r) => r.status);
  }

  esquecerRequisicoes() {
    return this.pedir('DELETE', '/__test/requisicoes');
  }

  /** The last e-mail to someone, with its code or link. */
  ultimoEmail(email: string) {
    return this.pedir('GET', `/__test/emails/ultimo?para=${encodeURIComponent(email)}`) as Promise<{ codigo?: string; link?: string }>;
  }

  /** A pending ownership transfer in the giver's company. */
  transferirPropriedade(de: string, para: string, motivo?: string) {
    return this.pedir('POST', '/__test/propriedade/transferencia', { de, para, motivo });
  }

  /** Every e-mail sent to someone, oldest first. */
  emails(email: string) {
    return this.pedir('GET', `/__test/emails?para=${encodeURIComponent(email)}`) as Promise<unknown[]>;
  }

  /** Every session must prove itself again before a sensitive action. */
  esquecerVerificacoes() {
    return this.pedir('POST', '/__test/verificacoes/esquecer');
  }

  expirarAcessos() {
    return this.pedir('POST', '/__test/acessos/expirar');
  }

  /** The same account signs in from another device, straight against the API. */
  async entrarEmOutroDispositivo(conta = ANA): Promise<void> {
    const headers = { 'x-device-id': 'outro-dispositivo' };
    const login = await this.http.post(`${API_URL}/auth/login`, { data: { email: conta.email, password: conta.senha, rememberMe: true }, headers });
    const { challengeId } = (await login.json()) as { challengeId: string };
    const code = await this.ultimoCodigo(conta.email);
    const verificado = await this.http.post(`${API_URL}/auth/verify-otp`, { data: { challengeId, code, rememberMe: true }, headers });
    expect(verificado.status()).toBe(200);
  }
}

export const test = base.extend<{ simulador: Simulador }>({
  simulador: [
    async ({ playwright }, use) => {
      const http = await playwright.request.newContext();
      const simulador = new Simulador(http);
      await simulador.reiniciar();
      await use(simulador);
      await http.dispose();
    },
    { auto: true },
  ],
});
export { expect };

/** Signs in through the screen: password, then the e-mailed code typed into the first box. */
export async function entrarPelaTela(page: Page, simulador: Simulador, { lembrar = true, conta = ANA, origem = '' } = {}) {
  await page.goto(`${origem}/entrar`);
  await page.getByLabel('E-mail', { exact: true }).fill(conta.email);
  await page.getByLabel('Senha', { exact: true }).fill(conta.senha);
  await page.getByRole('checkbox', { name: 'Manter conectado neste dispositivo' }).setChecked(lembrar);
  await page.getByRole('button', { name: 'Entrar', exact: true }).click();
  await expect(page.getByRole('heading', { name: 'Verificação em duas etapas' })).toBeVisible();
  const codigo = await simulador.ultimoCodigo(conta.email);
  await page.locator('input[autocomplete="one-time-code"]').first().click();
  // Six digits submit the code on their own.
  await page.keyboard.type(codigo);
}

/** Waits for a real-time stream to be open: a notice published before it reaches nobody. */
export async function fluxoAberto(http: APIRequestContext) {
  await expect
    .poll(async () => ((await (await http.get(`${API_URL}/__test/tempo-real`)).json()) as { abertos: number }).abertos, { timeout: 15_000 })
    .toBeGreaterThan(0);
}

export const NA_CAIXA_DE_ENTRADA = /\/onboarding\/app\/inbox$/;

/** The workspace is up with the person's own account block (the URL alone may predate a reload). */
export async function noEspacoDeTrabalho(page: Page, conta = ANA) {
  await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
  await expect(botaoDaConta(page, conta)).toBeVisible();
}

export const botaoDaConta = (page: Page, conta = ANA) => page.getByRole('button', { name: new RegExp(`^Conta de ${conta.nome}`) });

/** Opens the account menu from the rail. */
export async function abrirMenuDaConta(page: Page, conta = ANA) {
  await botaoDaConta(page, conta).click();
  await expect(page.getByRole('dialog', { name: 'Sua conta' })).toBeVisible();
}

/** Asks for a new password on the profile once the recent verification has lapsed: the platform asks
 *  who it is first. Answers the recent-verification dialog. */
export async function trocarSenhaSemVerificacaoRecente(page: Page, simulador: Simulador, nova: string) {
  await simulador.esquecerVerificacoes();
  await page.getByLabel('Senha atual').fill(ANA.senha);
  await page.getByLabel('Nova senha', { exact: true }).fill(nova);
  await page.getByLabel('Confirmar a nova senha').fill(nova);
  await page.getByRole('button', { name: 'Trocar senha e sair' }).click();
  return page.getByRole('dialog', { name: 'Confirme que é você' });
}

/** axe-core's serious and critical WCAG A/AA findings on the page as it is now. */
export async function faltasGraves(page: Page): Promise<string[]> {
  const { violations } = await new AxeBuilder({ page }).withTags(['wcag2a', 'wcag2aa']).analyze();
  return violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')} — ${n.any[0]?.message ?? n.failureSummary}`));
}

export const SAIDA = process.env.E2E_SAIDA ?? '/tmp/vorlane-e2e';
export const NA_ENTRADA = /\/entrar$/;
