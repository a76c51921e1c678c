import { renderToStaticMarkup } from 'react-dom/server';
import { MemoryRouter } from 'react-router';
import { describe, expect, it } from 'vitest';
import { blocosDe, primeiroParagrafo } from './textoRestrito';
import { TextoRestrito } from './TextoRestrito';

const html = (corpo: string) =>
  renderToStaticMarkup(
    <MemoryRouter>
      <TextoRestrito corpo={corpo} />
    </MemoryRouter>,
  );

describe('a news body', () => {
  it('reads headings, paragraphs, lists, bold, code and links', () => {
    expect(blocosDe('## Lembretes\n\nCada compromisso toca um **som**\ne `avisa`.\n\n- Escolha o som\n- Veja [a agenda](/onboarding/app/agenda)')).toEqual([
      { tipo: 'titulo', trechos: [{ tipo: 'texto', texto: 'Lembretes' }] },
      {
        tipo: 'paragrafo',
        trechos: [
          { tipo: 'texto', texto: 'Cada compromisso toca um ' },
          { tipo: 'negrito', texto: 'som' },
          { tipo: 'texto', texto: ' e ' },
          { tipo: 'codigo', texto: 'avisa' },
          { tipo: 'texto', texto: '.' },
        ],
      },
      {
        tipo: 'lista',
        itens: [
          [{ tipo: 'texto', texto: 'Escolha o som' }],
          [{ tipo: 'texto', texto: 'Veja ' }, { tipo: 'link', texto: 'a agenda', destino: '/onboarding/app/agenda' }],
        ],
      },
    ]);
  });

  it.each([
    ['## Título\n\nPrimeiro **parágrafo** com [link](https://x.com/a).\n\nSegundo.', 'Primeiro parágrafo com link.'],
    ['- só\n- itens', ''],
    ['', ''],
  ])('summarises %j as %j', (corpo, resumo) => expect(primeiroParagrafo(corpo)).toBe(resumo));

  it.each([
    ['[clique](javascript:alert(1))', '<p><span>clique</span>)</p>'],
    ['[x](data:text/html,oi)', '<p><span>x</span></p>'],
    ['[x](//outro.host/a)', '<p><span>x</span></p>'],
    ['<img src=x onerror=alert(1)>', '<p>&lt;img src=x onerror=alert(1)&gt;</p>'],
    ['[agenda](/onboarding/app/agenda)', '<p><a href="/onboarding/app/agenda">agenda</a></p>'],
    ['[site](https://vorlane.com.br/)', '<p><a href="https://vorlane.com.br/" target="_blank" rel="noopener noreferrer">site</a></p>'],
  ])('renders %j without anything the link rule refuses', (corpo, esperado) => expect(html(corpo)).toBe(esperado));

  // Property: whatever the platform sends, only the subset's elements come out, and no link leaves the rule.
  it('never yields other elements or unsafe links for arbitrary input', () => {
    let semente = 20261215;
    const aleatorio = () => ((semente = (semente * 1103515245 + 12345) % 2 ** 31) / 2 ** 31);
    const pecas = ['#', '## ', '- ', '* ', '**', '`', '[', ']', '(', ')', 'javascript:', 'data:', '//', '/', 'https://a.b/', '<script>', '"', "'", '&', '\n', '\n\n', ' ', 'texto', 'ção', '\u0000', '\r\n'];
    for (let i = 0; i < 500; i++) {
      const corpo = Array.from({ length: 1 + Math.floor(aleatorio() * 40) }, () => pecas[Math.floor(aleatorio() * pecas.length)]).join('');
      const saida = html(corpo);
      expect(saida.match(/<\/?([a-z0-9]+)/g)?.map((t) => t.replace(/[</]/g, '')).filter((t) => !['p', 'h4', 'ul', 'li', 'strong', 'code', 'a', 'span'].includes(t)) ?? []).toEqual([]);
      for (const [, href] of saida.matchAll(/href="([^"]*)"/g)) expect(href).toMatch(/^(\/(?![/\\])|https:\/\/)/);
    }
  });
});
