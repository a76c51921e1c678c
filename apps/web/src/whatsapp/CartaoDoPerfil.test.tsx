import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { instalarPonteFalsa } from '../desktop/ponteFalsa';
import { API, servidor, usarServidor } from '../testes/servidor';
import { filaDeToasts, toastsAtuais } from '../ui/toasts';
import { montarComSessao } from './apoio-de-teste';
import { CartaoDoWhatsAppNoPerfil } from './CartaoDoPerfil';
import { DEMORA_CONECTANDO_MS } from './use-conectando';

usarServidor();

/** The card over a record that the test may change between reads. */
async function montar(inicial: object) {
  const conexao = { atual: inicial };
  const r = await montarComSessao(
    <CartaoDoWhatsAppNoPerfil />,
    http.get(`${API}/whatsapp/connection`, () => HttpResponse.json(conexao.atual)),
  );
  return { ...r, conexao };
}

/** The card once its record has loaded. */
const cartao = (titulo: string) => screen.findByRole('region', { name: titulo, busy: false }, { timeout: 5_000 });
const acoes = (regiao: HTMLElement) => [...within(regiao).queryAllByRole('button'), ...within(regiao).queryAllByRole('link')].map((b) => b.textContent);

afterEach(() => {
  filaDeToasts.visibleToasts.forEach((t) => filaDeToasts.close(t.key));
  delete window.vorlaneConexaoWhatsApp;
  vi.useRealTimers();
});

// Each case restores a whole session first; on a busy machine that takes seconds.
describe('the WhatsApp card of the profile', { timeout: 20_000 }, () => {
  const numero = { id: 'w-1', phoneNumber: '+55 11 3000-0000', displayName: 'Padaria Bom Dia', connectedAt: '2026-12-01T13:05:00Z', connected: true };
  it.each([
    ['never connected', { status: 'DISCONNECTED' }, 'WhatsApp', ['Conectar WhatsApp'], null],
    ['failed', { id: 'w-1', status: 'ERROR', errorMessage: 'Invalid OAuth access token' }, 'WhatsApp', ['Conectar novamente'], 'Invalid OAuth access token'],
    ['active', { ...numero, status: 'ACTIVE' }, 'WhatsApp conectado', ['Desconectar', 'Gerenciar'], null],
    ['unsteady', { ...numero, status: 'DEGRADED' }, 'WhatsApp conectado', ['Desconectar', 'Gerenciar'], null],
    ['to authorise again', { ...numero, status: 'REAUTH_REQUIRED', errorMessage: 'Missing permission' }, 'WhatsApp precisa de reconexão', ['Conectar novamente', 'Desconectar'], 'Missing permission'],
  ])('%s: its title, actions and error', async (_caso, registro, titulo, esperadas, erro) => {
    await montar(registro);
    const regiao = await cartao(titulo);
    expect(acoes(regiao)).toEqual(esperadas);
    if (erro) expect(within(regiao).getByRole('note')).toHaveTextContent(erro);
    else expect(within(regiao).queryByRole('note')).toBeNull();
    expect(within(regiao).queryByText('Conectando')).toBeNull();
  });

  it.each([
    ['ACTIVE', numero.connectedAt, 'Conectado', /^01\/12\/2026 às \d\d:05$/],
    ['DEGRADED', null, 'Instável', /^—$/],
  ])('%s lists the number, its name, its label and when it was connected', async (status, connectedAt, rotulo, quando) => {
    await montar({ ...numero, status, connectedAt });
    const fatos = within(await cartao('WhatsApp conectado')).getAllByRole('term').map((dt) => [dt.textContent, dt.nextElementSibling?.textContent]);
    expect(fatos.slice(0, 3)).toEqual([['Número', '+55 11 3000-0000'], ['Nome', 'Padaria Bom Dia'], ['Status', rotulo]]);
    expect(fatos[3]![0]).toBe('Conectado em');
    expect(fatos[3]![1]).toMatch(quando);
  });

  it('in the browser, opens the modality selector with the app number chosen', async () => {
    await montar({ status: 'DISCONNECTED' });
    await userEvent.click(within(await cartao('WhatsApp')).getByRole('button', { name: 'Conectar WhatsApp' }));
    const seletor = await screen.findByRole('dialog', { name: 'Conectar seu WhatsApp Business' });
    expect(within(seletor).getByRole('radio', { name: /Número do aplicativo WhatsApp Business/ })).toBeChecked();
  });

  it('inside the shell, hands off to the connection window, shows CONNECTING as progress, and opens again after two minutes', async () => {
    const { consultas, conexao } = await montar({ status: 'DISCONNECTED' });
    // The session came from web storage; only the button's road is the shell's here.
    instalarPonteFalsa();
    const abrir = vi.fn(() => Promise.resolve());
    window.vorlaneConexaoWhatsApp = abrir;
    servidor.use(http.post(`${API}/auth/passagem`, () => HttpResponse.json({ url: 'https://app.vorlane.test/passagem?token=unico' })));
    const scripts = document.querySelectorAll('script').length;
    await userEvent.click(within(await cartao('WhatsApp')).getByRole('button', { name: 'Conectar WhatsApp' }));
    await waitFor(() => expect(abrir).toHaveBeenCalledWith('https://app.vorlane.test/passagem?token=unico'));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.querySelectorAll('script')).toHaveLength(scripts);

    // The window closed with the platform still waiting for Meta: the shell's event reads the record again.
    vi.useFakeTimers({ shouldAdvanceTime: true, toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval'] });
    conexao.atual = { id: 'w-1', status: 'CONNECTING' };
    await act(() => consultas.invalidateQueries({ queryKey: ['whatsapp'] }));
    const regiao = await cartao('WhatsApp');
    await waitFor(() => expect(within(regiao).getByRole('status')).toHaveTextContent('Conectando'));
    expect(within(regiao).getByRole('button', { name: 'Conectar WhatsApp' })).toBeDisabled();
    expect(toastsAtuais().filter((t) => t.tom === 'erro')).toEqual([]);

    await act(() => vi.advanceTimersByTimeAsync(DEMORA_CONECTANDO_MS));
    await waitFor(() => expect(within(regiao).getByRole('button', { name: 'Conectar WhatsApp' })).toBeEnabled());
    expect(within(regiao).queryByRole('status')).toBeNull();
  });

  it.each([
    [200, 'WhatsApp desconectado', false],
    [500, 'Não foi possível desconectar.', true],
  ])('disconnecting answered %i: %s', async (status, toast, continuaAberto) => {
    const { conexao } = await montar({ ...numero, status: 'ACTIVE' });
    servidor.use(
      http.post(`${API}/whatsapp/connection/disconnect`, () => {
        if (status !== 200) return HttpResponse.json({ message: 'falhou' }, { status });
        conexao.atual = { ...numero, status: 'DISCONNECTED', connected: false };
        return HttpResponse.json(conexao.atual);
      }),
    );
    await userEvent.click(within(await cartao('WhatsApp conectado')).getByRole('button', { name: 'Desconectar' }));
    const dialogo = screen.getByRole('dialog', { name: 'Desconectar o seu WhatsApp?' });
    expect(dialogo).toHaveTextContent('Todo o histórico de conversas é preservado, e você pode reconectar quando quiser.');
    await userEvent.click(within(dialogo).getByRole('button', { name: 'Desconectar' }));
    if (continuaAberto) {
      await waitFor(() => expect(toastsAtuais()).toContainEqual({ tom: 'erro', titulo: toast }));
      expect(dialogo).toBeInTheDocument();
    } else {
      await waitFor(() => expect(toastsAtuais()).toContainEqual({ tom: 'sucesso', titulo: toast, texto: 'Seu histórico de conversas foi preservado.' }));
      expect(screen.queryByRole('dialog')).toBeNull();
      expect(await cartao('WhatsApp')).toBeInTheDocument();
    }
  });
});
