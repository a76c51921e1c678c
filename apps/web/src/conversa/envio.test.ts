import { QueryClient } from '@tanstack/react-query';
import { describe, expect, it, vi } from 'vitest';
import { chavesDeConversas, type Conversa, type JanelaDeMensagens, type RequisicoesDeConversas } from '../conversas/api';
import { ArmazemDeConversas } from '../conversas/store';
import type { CorrenteDeTempoReal } from '../tempo-real/corrente';
import type { RequisicoesDaConversa } from './api';
import { criarEnvios } from './envio';
import { aplicarMarcas } from '../conversas/naoLidas';

const CONVERSA = 'conv-1';

/** The store over a fake platform whose latest page and text sends the test controls. */
function montar() {
  const consultas = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  let pagina: unknown[] = [];
  const pedidos = {
    mensagens: async () => ({ items: pagina, cursor: null, temMais: false }),
    lista: async () => [],
  } as unknown as RequisicoesDeConversas;
  const corrente = { assinar: () => () => undefined } as unknown as CorrenteDeTempoReal;
  const armazem = new ArmazemDeConversas(consultas, pedidos, corrente);
  consultas.setQueryData<JanelaDeMensagens>(chavesDeConversas.mensagens(CONVERSA), { itens: [], cursor: null, temMais: false });
  const enviarTexto = vi.fn<RequisicoesDaConversa['enviarTexto']>();
  const envios = criarEnvios(armazem, { enviarTexto } as unknown as RequisicoesDaConversa);
  const bolhas = () => armazem.mensagens(CONVERSA)?.itens.map((m) => ({ id: m.id, status: m.deliveryStatus, chave: m.chaveDeEnvio })) ?? [];
  const guardada = (id: string, chaveDeEnvio: string, status = 'SENT') => ({
    id, direction: 'OUTBOUND', status, senderType: 'seller', content: 'Olá', timestamp: new Date().toISOString(), chaveDeEnvio,
  });
  return { armazem, envios, enviarTexto, bolhas, guardada, mudarPagina: (p: unknown[]) => (pagina = p) };
}

describe('sending a text', () => {
  it('a failed send shows failed; the retry posts the same key and settles on the stored id', async () => {
    const { armazem, envios, enviarTexto, bolhas } = montar();
    enviarTexto.mockRejectedValueOnce(new Error('caiu')).mockResolvedValueOnce({ id: 'msg-1' });
    await envios.texto(CONVERSA, 'Olá', 'human');
    const [falha] = bolhas();
    expect(falha?.status).toBe('failed');
    await envios.reenviar(CONVERSA, armazem.mensagens(CONVERSA)!.itens[0]!);
    const chavesDeEnvio = enviarTexto.mock.calls.map(([corpo]) => corpo.chaveDeEnvio);
    expect(chavesDeEnvio).toEqual([falha!.chave, falha!.chave]);
    expect(bolhas()).toEqual([{ id: 'msg-1', status: 'sent', chave: falha!.chave }]);
  });

  it('a receipt for the id before the answer is kept and applied then; receipts only go forward, any letter case', async () => {
    const { armazem, envios, enviarTexto, bolhas } = montar();
    let responder!: (r: { id: string }) => void;
    enviarTexto.mockReturnValueOnce(new Promise((r) => (responder = r)));
    const enviando = envios.texto(CONVERSA, 'Olá', 'human');
    armazem.aplicarStatus(CONVERSA, 'msg-1', 'Delivered');
    responder({ id: 'msg-1' });
    await enviando;
    expect(bolhas()[0]?.status).toBe('delivered');
    armazem.aplicarStatus(CONVERSA, 'msg-1', 'SENT');
    expect(bolhas()[0]?.status).toBe('delivered');
    armazem.aplicarStatus(CONVERSA, 'msg-1', 'read');
    expect(bolhas()[0]?.status).toBe('read');
  });

  it('the stored message arriving by the stream before the answer leaves one bubble', async () => {
    const { armazem, envios, enviarTexto, bolhas, guardada, mudarPagina } = montar();
    let responder!: (r: { id: string }) => void;
    enviarTexto.mockReturnValueOnce(new Promise((r) => (responder = r)));
    const enviando = envios.texto(CONVERSA, 'Olá', 'human');
    const chave = bolhas()[0]!.chave!;
    mudarPagina([guardada('msg-1', chave)]);
    await armazem.buscarMensagens(CONVERSA);
    responder({ id: 'msg-1' });
    await enviando;
    expect(bolhas()).toEqual([{ id: 'msg-1', status: 'sent', chave }]);
  });
});

describe('"Marcar como não lida" on this device', () => {
  const conversa = (id: string, lastMessageAt: number, unreadCount = 0) => ({ id, lastMessageAt, unreadCount }) as Conversa;
  it.each([
    ['a marked conversation with nothing new shows one unread', conversa('a', 100), { a: 100 }, 1, { a: 100 }],
    ['a new message drops the mark', conversa('a', 200), { a: 100 }, 0, {}],
    ['real unread messages are kept as they are', conversa('a', 100, 3), { a: 100 }, 3, { a: 100 }],
    ['no mark, no change', conversa('a', 100), {}, 0, {}],
  ] as const)('%s', (_, c, marcas, naoLidas, restantes) => {
    const r = aplicarMarcas([c], marcas);
    expect(r.lista[0]?.unreadCount).toBe(naoLidas);
    expect(r.restantes).toEqual(restantes);
  });
});
