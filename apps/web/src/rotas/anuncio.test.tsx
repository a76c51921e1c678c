import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useNavigate } from 'react-router';
import { describe, expect, it } from 'vitest';
import { ESTADO_QUE_MANTEM_O_FOCO, useFocoNaTelaNova, useTituloDaTela } from './anuncio';

function Tela({ nome }: { nome: string }) {
  useTituloDaTela(nome);
  const navegar = useNavigate();
  return (
    <main>
      <h1>{nome}</h1>
      <button type="button" onClick={() => navegar('/b')}>
        Ir
      </button>
      <button type="button" onClick={() => navegar('/c', { state: ESTADO_QUE_MANTEM_O_FOCO })}>
        Ir pela busca
      </button>
    </main>
  );
}

function Aplicacao() {
  useFocoNaTelaNova();
  return (
    <Routes>
      <Route path="/a" element={<Tela nome="Clientes" />} />
      <Route path="/b" element={<Tela nome="Conversas" />} />
      <Route path="/c" element={<Tela nome="Perfil" />} />
    </Routes>
  );
}

describe('a route change', () => {
  it('names the screen in the title, moves focus to its heading, and leaves focus alone when an overlay keeps it', async () => {
    render(
      <MemoryRouter initialEntries={['/a']}>
        <Aplicacao />
      </MemoryRouter>,
    );
    expect(document.title).toBe('Clientes · Vorlane');
    expect(document.body).toHaveFocus(); // the first screen of a page load keeps the browser's focus

    await userEvent.click(screen.getByRole('button', { name: 'Ir' }));
    expect(document.title).toBe('Conversas · Vorlane');
    await waitFor(() => expect(screen.getByRole('heading', { name: 'Conversas' })).toHaveFocus());

    const botao = screen.getByRole('button', { name: 'Ir pela busca' });
    await userEvent.click(botao);
    expect(document.title).toBe('Perfil · Vorlane');
    await new Promise((r) => setTimeout(r, 50));
    expect(screen.getByRole('heading', { name: 'Perfil' })).not.toHaveFocus();
  });
});
