import { act, fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { Moldura } from '../raiz/Moldura';
import { instalarPonteFalsa } from './ponteFalsa';

describe('application frame', () => {
  it('is a plain column in a browser, without a title bar', () => {
    const { container } = render(<Moldura>conteúdo</Moldura>);
    expect(screen.queryByRole('button', { name: 'Fechar' })).toBeNull();
    expect(container.firstElementChild).not.toHaveAttribute('data-native');
  });

  it('inside the shell drives the window from its own title bar', async () => {
    let maximizada = false;
    const ponte = instalarPonteFalsa({ 'janela|esta_maximizada': () => maximizada });
    const { container } = render(<Moldura>conteúdo</Moldura>);
    const moldura = container.firstElementChild!;
    expect(moldura).toHaveAttribute('data-native');

    fireEvent.click(screen.getByRole('button', { name: 'Minimizar' }));
    fireEvent.click(screen.getByRole('button', { name: 'Maximizar' }));
    fireEvent.click(screen.getByRole('button', { name: 'Fechar' }));
    const barra = screen.getByText('Vorlane').parentElement!;
    fireEvent.mouseDown(barra, { button: 0, detail: 1 });
    fireEvent.mouseDown(barra, { button: 0, detail: 2 });
    fireEvent.mouseDown(barra, { button: 2, detail: 1 });
    fireEvent.mouseDown(screen.getByRole('button', { name: 'Fechar' }), { button: 0, detail: 1 });
    fireEvent.doubleClick(barra);
    await vi.waitFor(() => expect(ponte.nomes().filter((n) => n !== 'janela|esta_maximizada')).toHaveLength(5));
    expect(ponte.nomes().filter((n) => n !== 'janela|esta_maximizada')).toEqual([
      'janela|minimizar',
      'janela|alternar_maximizar',
      'janela|fechar',
      'janela|iniciar_arrasto',
      'janela|alternar_maximizar',
    ]);

    maximizada = true;
    await act(async () => ponte.emitir('vorlane://janela-redimensionada', { largura: 1920, altura: 1080, maximizada: true }));
    expect(await screen.findByRole('button', { name: 'Restaurar' })).toBeInTheDocument();
    expect(moldura).toHaveAttribute('data-maximized');
  });
});
