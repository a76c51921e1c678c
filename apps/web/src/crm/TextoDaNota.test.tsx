import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { pedacosDaNota, TextoDaNota } from './TextoDaNota';

describe('a note\'s text', () => {
  it('splits mentions out of the text', () => {
    expect(pedacosDaNota('Falar com @[Ana Souza](usr-1) e @[Bruno](usr-2).')).toEqual([
      { tipo: 'texto', texto: 'Falar com ' },
      { tipo: 'mencao', nome: 'Ana Souza', id: 'usr-1' },
      { tipo: 'texto', texto: ' e ' },
      { tipo: 'mencao', nome: 'Bruno', id: 'usr-2' },
      { tipo: 'texto', texto: '.' },
    ]);
    expect(pedacosDaNota('sem menção @[aberta')).toEqual([{ tipo: 'texto', texto: 'sem menção @[aberta' }]);
  });

  it('markup and a script address in a mention stay text: no element, no link, no handler', () => {
    const nota = '<img src=x onerror="window.__injetado=1"> @[x](javascript:alert(1)) <b>negrito</b>';
    const { container } = render(<TextoDaNota texto={nota} />);
    expect(container.querySelector('img, b, a, script')).toBeNull();
    expect(screen.getByText('@x').tagName).toBe('SPAN');
    // A mention's id ends at the first ")", so the rest stays text.
    expect(container.textContent).toBe('<img src=x onerror="window.__injetado=1"> @x) <b>negrito</b>');
    expect((window as { __injetado?: number }).__injetado).toBeUndefined();
  });
});
