import { act, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { API, usarServidor } from '../testes/servidor';
import { montarComSessao } from './apoio-de-teste';
import { MetaPaymentReminder } from './MetaPaymentReminder';

usarServidor();

const conta = (aviso: string, numeros: string[]) => ({ wabaId: `w-${aviso}`, empresa: 'Padaria', numeros, modalidade: 'direta', aviso, verificadoEm: null, podeVerificar: true });

interface Cenario {
  /** What each reservation answers, in order; null once the list is used up. */
  reservas?: (string | null)[];
  wabas?: ReturnType<typeof conta>[];
  instanciaAberta?: string | null;
}

/** A signed-in owner whose company owes Meta a payment method; records every reminder request. */
async function montar({ reservas = [], wabas = [conta('orientar', ['+55 11 90000-0001'])], instanciaAberta = null }: Cenario = {}) {
  const pedidos: string[] = [];
  let aberta = instanciaAberta;
  const { consultas } = await montarComSessao(
    <MetaPaymentReminder />,
    http.get(`${API}/whatsapp/pagamento-meta`, () => {
      pedidos.push('visao');
      return HttpResponse.json({ wabas, acessoFinanceiro: true, links: { painel: 'https://business.facebook.com/billing' }, lembrete: { pendente: true, instanciaAberta: aberta, elegivelEm: null } });
    }),
    http.post(`${API}/whatsapp/pagamento-meta/lembrete/reservar`, () => {
      pedidos.push('reservar');
      aberta = reservas.shift() ?? null;
      return HttpResponse.json({ instancia: aberta });
    }),
    http.post(`${API}/whatsapp/pagamento-meta/lembrete/exibido`, async ({ request }) => {
      pedidos.push(`exibido ${((await request.json()) as { instancia: string }).instancia}`);
      return new HttpResponse(null, { status: 204 });
    }),
    http.post(`${API}/whatsapp/pagamento-meta/lembrete/adiar`, async ({ request }) => {
      pedidos.push(`adiar ${((await request.json()) as { instancia: string }).instancia}`);
      aberta = null;
      return new HttpResponse(null, { status: 204 });
    }),
  );
  return { pedidos, consultas };
}

const lembrete = () => screen.queryByRole('complementary', { name: 'Forma de pagamento pendente' });
const reservas = (pedidos: string[]) => pedidos.filter((p) => p === 'reservar').length;

let visibilidade: ReturnType<typeof vi.spyOn>;
function mostrarDocumento(estado: 'visible' | 'hidden') {
  visibilidade.mockReturnValue(estado);
  act(() => void document.dispatchEvent(new Event('visibilitychange')));
}

beforeEach(() => {
  visibilidade = vi.spyOn(document, 'visibilityState', 'get').mockReturnValue('visible');
  // Timers advance with the clock (requests and the session's restore need it) and on demand.
  vi.useFakeTimers({ shouldAdvanceTime: true, toFake: ['setTimeout', 'clearTimeout'] });
});
afterEach(() => vi.useRealTimers());

describe('the Meta payment reminder', () => {
  it('is reserved again 35 s after a refusal, then shows and reports itself shown', async () => {
    const { pedidos } = await montar({ reservas: [null, 'inst-1'] });
    await waitFor(() => expect(reservas(pedidos)).toBe(1));
    await act(() => vi.advanceTimersByTimeAsync(34_000));
    expect(reservas(pedidos)).toBe(1);
    expect(lembrete()).toBeNull();

    await act(() => vi.advanceTimersByTimeAsync(1_000));
    await waitFor(() => expect(pedidos).toContain('exibido inst-1'));
    expect(reservas(pedidos)).toBe(2);
    expect(lembrete()).toHaveTextContent('O número +55 11 90000-0001 está sem método de pagamento na Meta, que cobra as tarifas de mensagens diretamente.');
  });

  it('is not reserved while the document is hidden, and is as soon as it shows again', async () => {
    visibilidade.mockReturnValue('hidden');
    const { pedidos } = await montar({ reservas: [null, 'inst-2'] });
    await waitFor(() => expect(pedidos).toContain('visao'));
    await act(() => vi.advanceTimersByTimeAsync(35_000));
    expect(reservas(pedidos)).toBe(0);

    // Refused while visible, then hidden before the retry: the 35 s pass without one.
    mostrarDocumento('visible');
    await waitFor(() => expect(reservas(pedidos)).toBe(1));
    mostrarDocumento('hidden');
    await act(() => vi.advanceTimersByTimeAsync(70_000));
    expect(reservas(pedidos)).toBe(1);

    mostrarDocumento('visible');
    await waitFor(() => expect(pedidos).toContain('exibido inst-2'));
    expect(reservas(pedidos)).toBe(2);
    expect(lembrete()).not.toBeNull();
  });

  it.each([
    ['no account needs guidance', { wabas: [conta('falha', ['+55 11 90000-0002'])] }],
    ['another client holds the open instance', { instanciaAberta: 'inst-de-outro' }],
  ])('is neither reserved nor shown when %s', async (_caso, cenario) => {
    const { pedidos } = await montar({ reservas: ['inst-3'], ...cenario });
    await waitFor(() => expect(pedidos).toContain('visao'));
    await act(() => vi.advanceTimersByTimeAsync(35_000));
    expect(reservas(pedidos)).toBe(0);
    expect(lembrete()).toBeNull();
  });

  it('once dismissed is postponed and not adopted again from the overview', async () => {
    const { pedidos, consultas } = await montar({ reservas: ['inst-4'] });
    await waitFor(() => expect(lembrete()).not.toBeNull());
    const usuario = userEvent.setup({ advanceTimers: (ms) => vi.advanceTimersByTime(ms) });
    await usuario.click(screen.getByRole('button', { name: 'Fechar aviso' }));
    await waitFor(() => expect(pedidos).toContain('adiar inst-4'));
    expect(lembrete()).toBeNull();
    // An overview read before the postponement landed still names the instance as open.
    act(() => consultas.setQueriesData({ queryKey: ['whatsapp', 'pagamento-meta'] }, (v: object | undefined) => v && { ...v, lembrete: { pendente: true, instanciaAberta: 'inst-4', elegivelEm: null } }));
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(lembrete()).toBeNull();
  });
});
