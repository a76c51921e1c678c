import { defineConfig } from 'vitest/config';

declare const process: { env: Record<string, string | undefined> };
const vezes = Math.max(1, Number(process.env.FLUXO_FC_VEZES ?? '1') || 1);

export default defineConfig({
  test: {
    include: ['src/**/*.test.ts'],
    setupFiles: ['./src/testes/fastcheck.ts'],
    // A longer property run by hand (FLUXO_FC_VEZES) gets the time it needs.
    testTimeout: 5000 * vezes,
  },
});
