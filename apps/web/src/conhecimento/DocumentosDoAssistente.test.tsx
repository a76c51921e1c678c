import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { DocumentosDoAssistente } from './DocumentosDoAssistente';
import { LIMITE_EM_BYTES } from './regras';

usarServidor();

const CORS = { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Headers': 'Authorization, x-device-id', 'Access-Control-Allow-Methods': 'POST' };
const documento = (id: string, name: string, status: string) => ({ id, name, fileType: 'txt', fileSize: 2048, status, updatedAt: '2027-01-04T10:30:00Z' });

// Each file holds its own name: jsdom's XHR sends parts as "blob".
const arquivo = (nome: string) => new File([nome], nome, { type: 'text/plain' });

/** A file that claims more than the limit without holding the bytes; it must never be sent. */
function grande(nome: string) {
  const f = arquivo(nome);
  Object.defineProperty(f, 'size', { value: LIMITE_EM_BYTES + 1 });
  return f;
}

const abrir = (agenteId: string | null) =>
  render(<DocumentosDoAssistente agenteId={agenteId} />, { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) });

describe('the wizard’s documents', () => {
  it('before the agent exists nothing can be sent and nothing is read', () => {
    abrir(null);
    expect(screen.getByRole('button', { name: 'Salve o agente para enviar documentos' })).toBeDisabled();
    expect(screen.getByLabelText('Salve o agente para enviar documentos')).toBeDisabled();
    expect(screen.queryByRole('table')).toBeNull();
  });

  it('several files at once: one too large is refused by name, one the platform refuses is named, the rest go up', async () => {
    const lista = [documento('d1', 'catalogo.txt', 'ready')];
    const enviados: string[] = [];
    servidor.use(
      http.get(`${API}/agents/a1/documents`, () => HttpResponse.json(lista)),
      http.options(`${API}/agents/a1/documents`, () => new HttpResponse(null, { status: 204, headers: CORS })),
      http.post(`${API}/agents/a1/documents`, async ({ request }) => {
        const nome = await ((await request.formData()).get('file') as Blob).text();
        enviados.push(nome);
        if (nome === 'planilha.xlsx') return HttpResponse.json({ message: 'Envie PDF, DOCX, TXT ou Markdown.' }, { status: 422, headers: CORS });
        lista.push(documento(`d${lista.length + 1}`, nome, 'processing'));
        return HttpResponse.json(lista.at(-1), { headers: CORS });
      }),
    );
    abrir('a1');
    const tabela = await screen.findByRole('table');
    expect(within(tabela).getAllByRole('columnheader').map((c) => c.textContent)).toEqual(['Arquivo', 'Tamanho', 'Status', 'Atualizado em']);
    expect(screen.getByText('1 de 20')).toBeTruthy();
    expect(screen.getByText('PDF, DOCX, TXT ou Markdown · até 20 MB por arquivo · máximo de 20 arquivos')).toBeTruthy();

    const entrada = screen.getByLabelText('Arraste arquivos ou clique para enviar');
    await userEvent.setup({ applyAccept: false }).upload(entrada, [arquivo('regras.md'), grande('enorme.pdf'), arquivo('planilha.xlsx')]);

    const avisos = await screen.findByRole('alert');
    expect(within(avisos).getAllByRole('listitem').map((l) => l.textContent)).toEqual(['enorme.pdf passa de 20 MB.', 'Não foi possível enviar planilha.xlsx.']);
    expect(enviados).toEqual(['regras.md', 'planilha.xlsx']);
    const linha = await within(tabela).findByRole('row', { name: /regras\.md/ });
    expect(within(linha).getAllByRole('cell').map((c) => c.textContent)).toEqual(['regras.md', '2,0 KB', 'Processando', expect.stringMatching(/^04\/01\/2027/)]);
    expect(within(tabela).getByRole('row', { name: /catalogo\.txt/ }).textContent).toContain('Disponível');
    expect(screen.getByText('2 de 20')).toBeTruthy();
  });
});
