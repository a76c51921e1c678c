import { renderHook, waitFor } from '@testing-library/react';
import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao, lembrarSessao, sessaoComPapel } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import type { EventoDoTempoReal } from './leitor';
import { useTempoReal } from './useTempoReal';

usarServidor();

/** The platform's stream, written by the test; each request is one connection. Set after the session's answers, which MSW would try first. */
function streamDoTeste() {
  const conexoes: { escrever: (name: string, id: string) => void; sinal: AbortSignal }[] = [];
  servidor.use(
    http.get(`${API}/realtime/stream`, ({ request }) => {
      let controle!: ReadableStreamDefaultController<Uint8Array>;
      const corpo = new ReadableStream<Uint8Array>({ start: (c) => void (controle = c) });
      conexoes.push({
        escrever: (name, id) => controle.enqueue(new TextEncoder().encode(`data: ${JSON.stringify({ name, data: { _evento: { eventId: id } } })}\n\n`)),
        sinal: request.signal,
      });
      return new HttpResponse(corpo, { headers: { 'Content-Type': 'text/event-stream' } });
    }),
  );
  return conexoes;
}

async function sessaoRestaurada() {
  servidor.use(...sessaoComPapel('owner'));
  await lembrarSessao();
  const sessao = new Sessao(API);
  await sessao.restaurar(new AbortController().signal);
  return comAplicacao(sessao, criarQueryClient());
}

describe('useTempoReal', () => {
  it('shares one connection between screens, each hearing its own events with its latest handler, until the last one leaves', async () => {
    const wrapper = await sessaoRestaurada();
    const conexoes = streamDoTeste();
    const ouvidos: string[] = [];
    const ouvir = (quem: string) => (e: EventoDoTempoReal) => ouvidos.push(`${quem}:${e.name}`);
    const crm = renderHook(({ quem }) => useTempoReal(['crm.updated'], ouvir(quem)), { wrapper, initialProps: { quem: 'crm' } });
    const agentes = renderHook(() => useTempoReal(['agent.updated', 'agent.deleted'], ouvir('agentes')), { wrapper });
    await waitFor(() => expect(conexoes).toHaveLength(1));

    conexoes[0]!.escrever('crm.updated', 'e1');
    conexoes[0]!.escrever('agent.deleted', 'e2');
    conexoes[0]!.escrever('message.received', 'e3');
    await waitFor(() => expect(ouvidos).toEqual(['crm:crm.updated', 'agentes:agent.deleted']));

    crm.rerender({ quem: 'crm-novo' });
    agentes.unmount();
    conexoes[0]!.escrever('crm.updated', 'e4');
    conexoes[0]!.escrever('agent.updated', 'e5');
    await waitFor(() => expect(ouvidos.slice(2)).toEqual(['crm-novo:crm.updated']));
    expect(conexoes).toHaveLength(1);
    expect(conexoes[0]!.sinal.aborted).toBe(false);

    crm.unmount();
    await waitFor(() => expect(conexoes[0]!.sinal.aborted).toBe(true));
  });
});
