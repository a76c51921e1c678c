import { InfiniteQueryObserver, QueryClient } from '@tanstack/react-query';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { marcarClientesComoVelhos } from './api';

const consultas = new QueryClient({ defaultOptions: { queries: { retry: false } } });
afterEach(() => consultas.clear());

/** The customer list with `n` pages loaded and on screen; each read answers the cursor it was given. */
async function listaCom(n: number) {
  const ler = vi.fn(({ pageParam }: { pageParam: string | null }) => Promise.resolve({ cursor: pageParam, proximo: String(Number(pageParam ?? 0) + 40) }));
  const observador = new InfiniteQueryObserver(consultas, {
    queryKey: ['customers', 'pagina', { ordem: 'recente' }],
    queryFn: ler,
    initialPageParam: null as string | null,
    getNextPageParam: (p) => p.proximo,
  });
  const parar = observador.subscribe(() => {});
  await vi.waitFor(() => expect(observador.getCurrentResult().isSuccess).toBe(true));
  for (let i = 1; i < n; i++) await observador.fetchNextPage();
  ler.mockClear();
  return { observador, ler, parar };
}

describe('a write with many pages of customers loaded', () => {
  it('reads the first page once, not every page again', async () => {
    const { observador, ler, parar } = await listaCom(50);
    expect(observador.getCurrentResult().data?.pages).toHaveLength(50);
    await marcarClientesComoVelhos(consultas);
    expect(ler.mock.calls.map(([c]) => c.pageParam)).toEqual([null]);
    expect(observador.getCurrentResult().data?.pages).toHaveLength(1);
    expect(observador.getCurrentResult().hasNextPage).toBe(true);
    parar();
  });

  it('reads a single page again as it was', async () => {
    const { ler, parar } = await listaCom(1);
    await marcarClientesComoVelhos(consultas);
    expect(ler).toHaveBeenCalledTimes(1);
    parar();
  });
});
