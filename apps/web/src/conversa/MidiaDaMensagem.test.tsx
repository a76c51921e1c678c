import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao } from '../testes/aplicacao';
import { API, servidor, usarServidor } from '../testes/servidor';
import { MidiaDaMensagem } from './MidiaDaMensagem';

usarServidor();

const documento = { kind: 'document', mimeType: 'application/pdf', filename: 'proposta.pdf', status: 'STORED' } as const;

describe('media that the platform will not hand over', { timeout: 20_000 }, () => {
  it.each([
    [423, { code: 'ARQUIVO_EM_ANALISE' }, 'Mídia em verificação de segurança. Ela aparece assim que a verificação terminar.'],
    [410, { code: 'ARQUIVO_INDISPONIVEL' }, 'Mídia bloqueada pela verificação de segurança e indisponível.'],
    [500, { message: 'Erro interno' }, 'Não foi possível carregar a mídia.'],
    [null, null, 'Não foi possível carregar a mídia.'],
  ])('status %j reads its own text', async (status, corpo, texto) => {
    servidor.use(http.get(`${API}/whatsapp/media/conv-1-m46`, () => (status === null ? HttpResponse.error() : HttpResponse.json(corpo, { status }))));
    render(<MidiaDaMensagem messageId="conv-1-m46" midia={documento} />, { wrapper: comAplicacao(new Sessao(API), criarQueryClient()) });
    await userEvent.click(screen.getByRole('button', { name: 'Abrir proposta.pdf' }));
    expect(await screen.findByRole('status')).toHaveTextContent(texto);
    expect(screen.queryByRole('link')).toBeNull();
  });

});
