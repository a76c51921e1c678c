import { defineConfig } from '@playwright/test';

const saida = process.env.E2E_SAIDA ?? '/tmp/vorlane-e2e';

export default defineConfig({
  testDir: '.',
  testMatch: '*.e2e.ts',
  // One stand-in holds the state of every test, so they run one at a time.
  workers: 1,
  fullyParallel: false,
  retries: 0,
  timeout: 60_000,
  expect: { timeout: 15_000 },
  outputDir: `${saida}/resultados`,
  reporter: [['list'], ['html', { outputFolder: `${saida}/relatorio`, open: 'never' }]],
  use: {
    baseURL: process.env.E2E_WEB_URL ?? 'http://127.0.0.1:4173',
    locale: 'pt-BR',
    timezoneId: 'America/Sao_Paulo',
    trace: 'retain-on-failure',
    screenshot: 'only-on-failure',
    launchOptions: {
      // Debian's Chromium: the runner cannot download its own browsers here.
      executablePath: process.env.E2E_CHROMIUM ?? '/usr/bin/chromium',
      args: [
        '--headless',
        '--no-sandbox',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
    },
  },
  projects: [{ name: 'chromium', use: { browserName: 'chromium' } }],
});
