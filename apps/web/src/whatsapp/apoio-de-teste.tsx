// Test set-up of the WhatsApp screens: a restored owner's session around one component.
import { render } from '@testing-library/react';
import type { RequestHandler } from 'msw';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { criarQueryClient } from '../api/consultas';
import { Sessao } from '../sessao/sessao';
import { comAplicacao, lembrarSessao, sessaoComPapel } from '../testes/aplicacao';
import { API, servidor } from '../testes/servidor';

/** `respostas` come before the quiet workspace's answers, which MSW would try first. */
export async function montarComSessao(tela: ReactNode, ...respostas: RequestHandler[]) {
  servidor.use(...respostas, ...sessaoComPapel('owner'));
  await lembrarSessao();
  const sessao = new Sessao(API);
  await sessao.restaurar(new AbortController().signal);
  const consultas = criarQueryClient();
  render(<MemoryRouter>{tela}</MemoryRouter>, { wrapper: comAplicacao(sessao, consultas) });
  return { sessao, consultas };
}
