import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { Campo } from './Campo';

describe('a form field', () => {
  it('says under the input what is wrong or expected, and marks it invalid only for an error', () => {
    const casos: [caso: string, notas: { erro?: string | false; aviso?: string | false; dica?: string }, lido: string, invalido: boolean, classe: string | null][] = [
      ['nothing to say', { erro: false }, '', false, null],
      ['an error', { erro: 'E-mail inválido' }, 'E-mail inválido', true, 'erro-do-campo'],
      ['a warning', { aviso: 'Caps Lock está ligado' }, 'Caps Lock está ligado', false, 'erro-do-campo'],
      ['a hint', { dica: 'Pelo menos 8 caracteres' }, 'Pelo menos 8 caracteres', false, 'dica-do-campo'],
      ['an error over a hint', { dica: 'Pelo menos 8 caracteres', erro: 'Fraca demais' }, 'Fraca demais', true, 'erro-do-campo'],
      ['a warning over a hint', { dica: 'Pelo menos 8 caracteres', aviso: 'Caps Lock está ligado' }, 'Caps Lock está ligado', false, 'erro-do-campo'],
    ];
    for (const [caso, notas, lido, invalido, classe] of casos) {
      const { container, unmount } = render(<Campo id="senha" rotulo="Senha" value="" onChange={() => {}} {...notas} />);
      const entrada = screen.getByLabelText('Senha');
      expect(entrada, caso).toHaveClass('entrada');
      expect(entrada, caso).toHaveAccessibleDescription(lido);
      expect(entrada.getAttribute('aria-invalid'), caso).toBe(String(invalido));
      const nota = container.querySelector('.campo > span');
      expect(nota?.className ?? null, caso).toBe(classe);
      unmount();
    }
  });

  it('keeps the label on the input when an action sits beside it', () => {
    render(
      <Campo
        id="senha"
        rotulo="Senha"
        type="password"
        value=""
        onChange={() => {}}
        erro="Informe sua senha"
        acao={
          <button type="button" className="botao">
            Mostrar senha
          </button>
        }
      />,
    );
    const entrada = screen.getByLabelText('Senha');
    expect(entrada.parentElement).toHaveClass('entrada-com-acao');
    expect(entrada.parentElement).toContainElement(screen.getByRole('button', { name: 'Mostrar senha' }));
    expect(entrada).toHaveAccessibleDescription('Informe sua senha');
  });
});
