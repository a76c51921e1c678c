import { QueryClient } from '@tanstack/react-query';
import { describe, expect, it, vi } from 'vitest';
import { chavesDeConversas, type Conversa, type JanelaDeMensagens, type RequisicoesDeConversas } from '../conversas/api';
import { ArmazemDeConversas } from '../conversas/store';
import type { CorrenteDeTempoReal } from '../tempo-real/corrente';
import type { RequisicoesDaConversa } from './api';
import { chaveDaNovaTentativa } from './chavesDeEnvio';
import { criarEnvios } from './envio';
import { locais } from './locais';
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
  const enviarMidia = vi.fn<RequisicoesDaConversa['enviarMidia']>();
  const envios = criarEnvios(armazem, { enviarTexto, enviarMidia } as unknown as RequisicoesDaConversa);
  const bolhas = () => armazem.mensagens(CONVERSA)?.itens.map((m) => ({ id: m.id, status: m.deliveryStatus, chave: m.chaveDeEnvio })) ?? [];
  const guardada = (id: string, chaveDeEnvio: string, status = 'SENT') => ({
    id, direction: 'OUTBOUND', status, senderType: 'seller', content: 'Olá', timestamp: new Date().toISOString(), chaveDeEnvio,
  });
  return { armazem, envios, enviarTexto, enviarMidia, bolhas, guardada, mudarPagina: (p: unknown[]) => (pagina = p) };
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

describe('the key of a retry', () => {
  it.each([
    ['the POST failed and the platform never named it: the same key', { id: 'pending_a', chaveDeEnvio: 'pending_a', pendente: true }, true],
    ['accepted, then a receipt said failed: a new key', { id: 'msg-1', chaveDeEnvio: 'pending_a', pendente: true }, false],
    ['stored as failed when the history loaded: a new key', { id: 'msg-1', chaveDeEnvio: 'pending_a', pendente: false }, false],
    ['stored with no key at all: a new key', { id: 'msg-1', chaveDeEnvio: null, pendente: false }, false],
  ] as const)('%s', (_, m, mesma) => {
    expect(chaveDaNovaTentativa(m) === m.chaveDeEnvio).toBe(mesma);
  });
});

describe('a message the platform marked failed', () => {
  it('shows failed and its retry goes out as a new message with a new key; the failed one is not offered again', async () => {
    const { armazem, envios, enviarTexto, bolhas } = montar();
    enviarTexto.mockResolvedValueOnce({ id: 'msg-1' }).mockResolvedValueOnce({ id: 'msg-2' });
    await envios.texto(CONVERSA, 'Olá', 'human');
    armazem.aplicarStatus(CONVERSA, 'msg-1', 'FAILED');
    const falhou = armazem.mensagens(CONVERSA)!.itens[0]!;
    expect(falhou.deliveryStatus).toBe('failed');
    await envios.reenviar(CONVERSA, falhou);
    const [primeira, segunda] = enviarTexto.mock.calls.map(([corpo]) => corpo.chaveDeEnvio);
    expect(segunda).not.toBe(primeira);
    expect(bolhas().map((b) => [b.id, b.status])).toEqual([['msg-1', 'failed'], ['msg-2', 'sent']]);
    expect(locais.ler(primeira!)?.reenviada).toBe(true);
  });
});

describe('sending a file', () => {
  const arquivo = new File(['x'], 'planta.pdf', { type: 'application/pdf', lastModified: 1 });

  it('shows its bubble at once; a second send before the stored copy arrives repeats the key and keeps one bubble', async () => {
    const { armazem, envios, enviarMidia, bolhas, guardada, mudarPagina } = montar();
    let responder!: (r: { id: string }) => void;
    enviarMidia.mockReturnValueOnce(new Promise((r) => (responder = r))).mockResolvedValue({ id: 'msg-9' });
    const enviando = envios.midia(CONVERSA, arquivo, '');
    expect(armazem.mensagens(CONVERSA)!.itens.map((m) => [m.content, m.deliveryStatus])).toEqual([['📎 planta.pdf', 'sending']]);
    responder({ id: 'msg-9' });
    await enviando; // the reload brought no stored copy yet (the platform is slow to list it)
    await envios.midia(CONVERSA, arquivo, '');
    const [primeira, segunda] = enviarMidia.mock.calls.map((c) => c[3]);
    expect(segunda).toBe(primeira);
    expect(bolhas()).toHaveLength(1);

    mudarPagina([{ ...guardada('msg-9', primeira!), content: '', messageType: 'midia', mediaKind: 'document' }]);
    await envios.midia(CONVERSA, arquivo, '');
    expect(bolhas()).toEqual([{ id: 'msg-9', status: 'sent', chave: primeira }]);
    // Replaced by the stored copy: the key is done with, and the same file again is a new send.
    await envios.midia(CONVERSA, arquivo, '').catch(() => undefined);
    expect(enviarMidia.mock.calls.at(-1)![3]).not.toBe(primeira);
  });

  it('a refused upload leaves no bubble and the error to the composer', async () => {
    const { envios, enviarMidia, bolhas } = montar();
    enviarMidia.mockRejectedValueOnce(new Error('413'));
    await expect(envios.midia(CONVERSA, arquivo, 'a planta')).rejects.toThrow('413');
    expect(bolhas()).toEqual([]);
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
