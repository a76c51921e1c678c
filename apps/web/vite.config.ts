import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';
import type { Plugin, Rollup } from 'vite';
import react from '@vitejs/plugin-react';
import { temaAntesDaPintura } from './build/temaInline.ts';

// The screen a launch without a session ends on; its chunk is fetched beside the entry instead
// of after the session check.
const PRIMEIRA_TELA = '/src/entrar/TelaDeEntrada.tsx';

function comImportacoes(bundle: Rollup.OutputBundle, arquivo: string, vistos = new Set<string>()): Set<string> {
  const chunk = bundle[arquivo];
  if (vistos.has(arquivo) || chunk?.type !== 'chunk') return vistos;
  vistos.add(arquivo);
  for (const importado of chunk.imports) comImportacoes(bundle, importado, vistos);
  return vistos;
}

function precarregarPrimeiraTela(): Plugin {
  return {
    name: 'vorlane-precarregar-primeira-tela',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(_html, { bundle }) {
        if (!bundle) return [];
        const chunks = Object.values(bundle).filter((c): c is Rollup.OutputChunk => c.type === 'chunk');
        const tela = chunks.find((c) => c.facadeModuleId?.endsWith(PRIMEIRA_TELA));
        if (!tela) throw new Error(`${PRIMEIRA_TELA} não gerou um chunk próprio`);
        const jaCarregados = new Set(chunks.filter((c) => c.isEntry).flatMap((c) => [...comImportacoes(bundle, c.fileName)]));
        return [...comImportacoes(bundle, tela.fileName)]
          .filter((arquivo) => !jaCarregados.has(arquivo))
          .map((arquivo) => ({
            tag: 'link',
            attrs: { rel: 'modulepreload', crossorigin: true, href: `/${arquivo}` },
            injectTo: 'head' as const,
          }));
      },
    },
  };
}

export default defineConfig({
  plugins: [react(), temaAntesDaPintura(), precarregarPrimeiraTela()],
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
