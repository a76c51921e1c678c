import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { temaAntesDaPintura } from './build/temaInline.ts';

export default defineConfig({
  plugins: [react(), temaAntesDaPintura()],
  // The flow engine is shared with the stand-in: one source, no copy.
  resolve: {
    alias: { '@vorlane/fluxo': fileURLToPath(new URL('../../packages/fluxo/src/index.ts', import.meta.url)) },
  },
  build: {
    // The shell's content policy allows only hashed scripts: no inline polyfill.
    modulePreload: { polyfill: false },
    assetsInlineLimit: 0,
    target: 'es2022',
  },
  server: { port: 1420, strictPort: true },
  test: {
    environment: 'jsdom',
    setupFiles: ['./src/testes/setup.ts'],
    restoreMocks: true,
    unstubGlobals: true,
  },
});
