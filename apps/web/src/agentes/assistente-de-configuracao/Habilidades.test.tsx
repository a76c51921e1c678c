import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { MemoryRouter } from 'react-router';
import { describe, expect, it } from 'vitest';
import { AUTOMACOES_PADRAO, type Automacao } from './formulario';
import { Habilidades } from './Habilidades';

const personalizada = (n: number): Automacao => ({ id: `custom-${n}`, title: `Regra ${n}`, trigger: 'custom', action: 'transfer_human', targetLabel: 'Encaminhar para humano' });

function montar(regras: Automacao[], filasVisiveis = true) {
  const guardadas: { atual: Automacao[] } = { atual: regras };
  function Tela() {
    const [r, setR] = useState(regras);
    return (
      <Habilidades
        regras={r}
        maxResponses={50}
        filasVisiveis={filasVisiveis}
        mudar={(campos) => {
          guardadas.atual = campos.rules!;
          setR(campos.rules!);
        }}
      />
    );
  }
  render(
    <MemoryRouter>
      <Tela />
    </MemoryRouter>,
  );
  return guardadas;
}

describe('step 4', () => {
  it('the eleventh custom automation cannot be added; removing one frees its place', async () => {
    montar([...AUTOMACOES_PADRAO, ...Array.from({ length: 10 }, (_, i) => personalizada(i + 1))]);
    const adicionar = screen.getByRole('button', { name: 'Adicionar automação' });
    expect(adicionar).toBeDisabled();
    await userEvent.click(screen.getByRole('button', { name: 'Remover Regra 3' }));
    expect(adicionar).toBeEnabled();
  });

  it.each([true, false])('the details follow the row being worked on (queue module shown: %s)', async (filasVisiveis) => {
    montar([...AUTOMACOES_PADRAO], filasVisiveis);
    const detalhes = screen.getByRole('complementary', { name: 'Detalhes da ação' });
    await userEvent.click(screen.getByRole('combobox', { name: 'Ação de Atendimento concluído' }));
    expect(within(detalhes).getByText('O agente encerra a conversa depois de confirmar que a solicitação foi resolvida.')).toBeInTheDocument();
    expect(within(detalhes).queryByText('Definido pelo roteamento')).toBeNull();
    await userEvent.click(screen.getByRole('combobox', { name: 'Ação de Transferência solicitada' }));
    expect(within(detalhes).getByText('Definido pelo roteamento')).toBeInTheDocument();
    expect(within(detalhes).queryByRole('link', { name: 'Consultar roteamento →' }) !== null).toBe(filasVisiveis);
  });

  it('a new automation starts empty, and its action and sentence are kept with the action’s label', async () => {
    const guardadas = montar([...AUTOMACOES_PADRAO]);
    expect(screen.getByText('Nenhuma automação adicional')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Adicionar automação' }));
    await userEvent.selectOptions(screen.getByRole('combobox', { name: 'Ação de Nova automação' }), 'Encerrar conversa');
    await userEvent.type(screen.getByRole('textbox', { name: /Quando esta regra vale/ }), 'o cliente pedir desconto');
    expect(guardadas.atual.at(-1)).toMatchObject({ title: 'Nova automação', trigger: 'custom', action: 'end_chat', targetLabel: 'Encerrar conversa', objective: 'o cliente pedir desconto' });
    expect(guardadas.atual.slice(0, 4)).toEqual(AUTOMACOES_PADRAO);
  });
});
