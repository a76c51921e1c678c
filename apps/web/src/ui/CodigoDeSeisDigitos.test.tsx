import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { CODIGO_VAZIO, CodigoDeSeisDigitos } from './CodigoDeSeisDigitos';

function montar() {
  const completar = vi.fn();
  function Caixas() {
    const [digitos, setDigitos] = useState(CODIGO_VAZIO);
    return <CodigoDeSeisDigitos digitos={digitos} aoMudar={setDigitos} aoCompletar={completar} />;
  }
  render(<Caixas />);
  const caixas = [1, 2, 3, 4, 5, 6].map((n) => screen.getByLabelText(`Dígito ${n}`) as HTMLInputElement);
  return { completar, caixas, valores: () => caixas.map((c) => c.value).join('|') };
}

describe('six-digit code entry', () => {
  it('is ready to type into as soon as it appears, and a pasted code fills every box', async () => {
    const { completar, caixas, valores } = montar();
    expect(caixas[0]).toHaveFocus();
    await userEvent.paste('314159');
    expect(valores()).toBe('3|1|4|1|5|9');
    expect(completar).toHaveBeenCalledWith('314159');
  });

  it.each([
    ['12 34 56', '1|2|3|4|5|6', 5, '123456'],
    ['código: 987-654', '9|8|7|6|5|4', 5, '987654'],
    ['12 3', '1|2|3|||', 3, null],
    ['1234567', '1|2|3|4|5|6', 5, '123456'],
  ])('pasting "%s" fills %s, focuses box %i and submits %s', async (colado, valores, foco, enviado) => {
    const { completar, caixas, valores: ler } = montar();
    await userEvent.click(caixas[0]!);
    await userEvent.paste(colado);
    expect(ler()).toBe(valores);
    expect(caixas[foco]).toHaveFocus();
    if (enviado) expect(completar).toHaveBeenCalledWith(enviado);
    else expect(completar).not.toHaveBeenCalled();
  });

  it('takes digits only, moves on typing, and submits once the sixth arrives', async () => {
    const { completar, caixas, valores } = montar();
    await userEvent.click(caixas[0]!);
    await userEvent.keyboard('4a2 9');
    expect(valores()).toBe('4|2|9|||');
    expect(caixas[3]).toHaveFocus();
    expect(completar).not.toHaveBeenCalled();
    await userEvent.keyboard('001');
    expect(completar).toHaveBeenCalledWith('429001');
  });

  it('Backspace on an empty box clears the previous one and moves there; arrows move', async () => {
    const { caixas, valores } = montar();
    await userEvent.click(caixas[0]!);
    await userEvent.keyboard('123');
    expect(caixas[3]).toHaveFocus();
    await userEvent.keyboard('{Backspace}');
    expect(valores()).toBe('1|2||||');
    expect(caixas[2]).toHaveFocus();
    await userEvent.keyboard('{ArrowLeft}{ArrowLeft}{ArrowLeft}');
    expect(caixas[0]).toHaveFocus();
    await userEvent.keyboard('{ArrowRight}');
    expect(caixas[1]).toHaveFocus();
    await userEvent.keyboard('{Backspace}');
    expect(valores()).toBe('1|||||');
    expect(caixas[1]).toHaveFocus();
  });

  it('offers one-time-code autofill on the first box only', () => {
    const { caixas } = montar();
    expect(caixas.map((c) => c.getAttribute('autocomplete'))).toEqual(['one-time-code', 'off', 'off', 'off', 'off', 'off']);
  });
});
