import { act, renderHook, waitFor } from '@testing-library/react';
import { http, HttpResponse } from 'msw';
import { Blob as BlobDoNode } from 'node:buffer';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao, lembrarSessao } from '../testes/aplicacao';
import { API, servidor, tokens, usarServidor } from '../testes/servidor';
import { filaDeToasts, toastsAtuais } from '../ui/toasts';
import { useExportar } from './api';

usarServidor();
afterEach(() => filaDeToasts.clear());
// The fetch under jsdom is Node's, whose answers are Node's Blobs; a browser has one kind.
beforeEach(() => vi.stubGlobal('Blob', BlobDoNode));

const CSV = '\uFEFFOportunidade;Cliente\r\nCozinha;Sônia\r\n';

/** What the export clicked, and the bytes of the file it pointed at. */
function espiarDownload() {
  const arquivos: { nome: string; url: string }[] = [];
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
    arquivos.push({ nome: this.download, url: this.href });
  });
  const blobs = new Map<string, Blob>();
  vi.spyOn(URL, 'createObjectURL').mockImplementation((b) => {
    const url = `blob:teste/${blobs.size}`;
    blobs.set(url, b as Blob);
    return url;
  });
  vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => undefined);
  return { arquivos, bytes: async (url: string) => new Uint8Array(await blobs.get(url)!.arrayBuffer()) };
}

async function exportar() {
  const sessao = new Sessao(API);
  await lembrarSessao();
  await sessao.tokens.persistSession('vencido', 'refresh-0', true);
  const { result } = renderHook(() => useExportar(), { wrapper: comAplicacao(sessao, criarQueryClient()) });
  act(() => result.current.mutate({ status: 'open', pipelineId: 'pip', termo: ' cozinha ' }));
  await waitFor(() => expect(result.current.isPending).toBe(false));
  return result.current;
}

describe('the CSV export', () => {
  it('an expired token is refreshed and the file saved as "oportunidades.csv" with the list\'s filter', async () => {
    const consultas: string[] = [];
    servidor.use(
      http.post(`${API}/auth/refresh`, () => HttpResponse.json(tokens(1))),
      http.get(`${API}/crm/opportunities/export.csv`, ({ request }) => {
        const url = new URL(request.url);
        consultas.push(url.search);
        if (request.headers.get('Authorization') !== 'Bearer acesso-1') return HttpResponse.json({ code: 'TOKEN_EXPIRADO' }, { status: 401 });
        return new HttpResponse(CSV, { headers: { 'Content-Type': 'text/csv; charset=utf-8' } });
      }),
    );
    const download = espiarDownload();
    const r = await exportar();
    expect(r.error).toBeNull();
    expect(consultas).toEqual(['?status=open&pipelineId=pip&termo=cozinha', '?status=open&pipelineId=pip&termo=cozinha']);
    expect(download.arquivos.map((a) => a.nome)).toEqual(['oportunidades.csv']);
    // Byte for byte, the byte-order mark included.
    expect([...(await download.bytes(download.arquivos[0].url))]).toEqual([...new TextEncoder().encode(CSV)]);
    expect(toastsAtuais()).toEqual([]);
  });

  it.each([
    [403, 'Não foi possível exportar. Só a gestão exporta.', { message: 'Sem a capacidade export.' }],
    [500, 'Não foi possível exportar.', null],
    [503, 'Serviço temporariamente indisponível.', { message: 'Serviço temporariamente indisponível.' }],
  ])('a %d answer saves nothing and reads %j', async (status, texto, corpo) => {
    servidor.use(http.get(`${API}/crm/opportunities/export.csv`, () => HttpResponse.json(corpo, { status })));
    const download = espiarDownload();
    const r = await exportar();
    expect(r.isError).toBe(true);
    expect(download.arquivos).toEqual([]);
    expect(toastsAtuais().map((t) => t.titulo)).toEqual([texto]);
  });
});
