// Import structure, checked by dependency-cruiser from the repository's root (estrutura.mjs,
// which adds the web client's two-way folder pairs).
// Type-only imports count: a cycle through types still ties the files together.
/** @type {import('dependency-cruiser').IConfiguration} */
module.exports = {
  forbidden: [
    {
      name: 'sem-ciclos',
      comment: 'Two modules that import each other, directly or around a loop, can only be read, tested and changed together.',
      severity: 'error',
      from: { path: '^(apps/web/src|apps/platform-sim/src|packages/fluxo/src)/' },
      to: { circular: true },
    },
    {
      name: 'shell-so-pelo-desktop',
      comment: "The desktop shell's bridge is reached through desktop/, which keeps the browser build working without it.",
      severity: 'error',
      from: { path: '^apps/web/src/', pathNot: '^apps/web/src/desktop/' },
      to: { path: '^apps/web/src/desktop/shell\\.ts$' },
    },
    {
      name: 'http-sem-funcionalidades',
      comment: "The stand-in's http/ folder is the leaf every feature builds on: it imports none of them.",
      severity: 'error',
      from: { path: '^apps/platform-sim/src/http/' },
      to: { path: '^apps/platform-sim/src/', pathNot: '^apps/platform-sim/src/http/' },
    },
    {
      name: 'sem-resolucao',
      comment: 'An import of our own files that leads to no file: the checks above would not see past it.',
      severity: 'error',
      from: {},
      to: { couldNotResolve: true, path: '^(\\.|@vorlane/)' },
    },
  ],
  options: {
    doNotFollow: { path: 'node_modules' },
    exclude: { path: '(^|/)(node_modules|dist)/' },
    tsPreCompilationDeps: true,
    // The apps reach the engine as @vorlane/fluxo through their tsconfig paths.
    tsConfig: { fileName: 'tools/verificacao/tsconfig.caminhos.json' },
    // The stand-in and the engine import their TypeScript files as `./x.js`.
    enhancedResolveOptions: { extensions: ['.ts', '.tsx', '.js', '.mjs', '.json'] },
    reporterOptions: { text: { highlightFocused: true } },
  },
};
