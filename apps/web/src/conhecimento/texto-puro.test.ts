import { describe, expect, it } from 'vitest';

// Names, passages, answers and addresses come from the platform: the agents' and the knowledge screens show
// them as React text, never as markup.
const fontes = import.meta.glob(['../agentes/**/*.tsx', '../conhecimento/**/*.tsx', '!**/*.test.tsx'], { query: '?raw', import: 'default', eager: true });

describe('platform text stays text', () => {
  it('no screen of the agents or of knowledge injects markup', () => {
    const comMarcacao = Object.entries(fontes)
      .filter(([, codigo]) => /dangerouslySetInnerHTML|innerHTML\s*=/.test(String(codigo)))
      .map(([caminho]) => caminho);
    // The glob reached both folders: an empty match would pass by reading nothing.
    const lidos = Object.keys(fontes);
    expect([lidos.some((c) => c.endsWith('/PaginaDeConhecimento.tsx')), lidos.some((c) => c.startsWith('../agentes/'))]).toEqual([true, true]);
    expect(comMarcacao).toEqual([]);
  });
});
