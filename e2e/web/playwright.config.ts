import { defineConfig } from '@playwright/test';
import { availableParallelism } from 'node:os';

const saida = process.env.E2E_SAIDA ?? '/tmp/vorlane-e2e';

export default defineConfig({
  testDir: '.',
  testMatch: '*.e2e.ts',
  // A worker per core, each against a stand-in of its own (apoio.ts); at most 21, the ports
  // E2E_API_PORT + 1 … + 42 being the range the suite may take.
  workers: Math.min(availableParallelism(), 21),
  fullyParallel: true,
  // No retries, in CI either: a test that fails under load has a timing fault to fix.
  retries: 0,
  timeout: 60_000,
  expect: { timeout: 15_000 },
  outputDir: `${saida}/resultados`,
  reporter: [['list'], ['html', { outputFolder: `${saida}/relatorio`, open: 'never' }]],
  use: {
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
