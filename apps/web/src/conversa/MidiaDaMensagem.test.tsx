import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { ApiError } from '../api/erros';
import type { RequisicoesDaConversa } from './api';
import { MidiaDaMensagem } from './MidiaDaMensagem';

const documento = { kind: 'document', mimeType: 'application/pdf', filename: 'proposta.pdf', status: 'STORED' } as const;

describe('media that the platform will not hand over', { timeout: 20_000 }, () => {
  it.each([
    [423, { code: 'ARQUIVO_EM_ANALISE' }, 'Mídia em verificação de segurança. Ela aparece assim que a verificação terminar.'],
    [410, { code: 'ARQUIVO_INDISPONIVEL' }, 'Mídia bloqueada pela verificação de segurança e indisponível.'],
    [500, { message: 'Erro interno' }, 'Não foi possível carregar a mídia.'],
    [null, null, 'Não foi possível carregar a mídia.'],
  ])('status %j reads its own text', async (status, corpo, texto) => {
    const pedidos = { midia: () => Promise.reject(new ApiError('falha', status, corpo)) } as unknown as RequisicoesDaConversa;
    render(<MidiaDaMensagem messageId="conv-1-m46" midia={documento} pedidos={pedidos} />);
    await userEvent.click(screen.getByRole('button', { name: 'Abrir proposta.pdf' }));
    expect(await screen.findByRole('status')).toHaveTextContent(texto);
    expect(screen.queryByRole('link')).toBeNull();
  });
});
