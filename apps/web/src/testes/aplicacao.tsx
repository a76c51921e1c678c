import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { http, HttpResponse } from 'msw';
import { criarQueryClient } from '../api/consultas';
import { App } from '../raiz/App';
import { ContextoDaAplicacao } from '../aplicacao/contexto';
import { lerConfiguracao } from '../aplicacao/config';
import { Sessao } from '../sessao/sessao';
import { API, leiturasDoWorkspace, sessaoValida, tokens, usuario } from './servidor';

export const config = lerConfiguracao({ API_URL: API, WEB_URL: 'https://app.vorlane.test', META_APP_ID: '1234567890123456', META_CONFIG_ID: '6543210987654321' });

/** The whole client at a path, as after a page load. */
export function abrir(caminho: string) {
  window.history.replaceState(null, '', caminho);
  const sessao = new Sessao(API);
  const consultas = criarQueryClient();
  const tela = render(<App app={{ config, sessao, consultas }} />);
  return { sessao, consultas, tela };
}

export async function lembrarSessao() {
  await new Sessao(API).tokens.persistSession('velho', 'refresh-0', true);
}

/** A remembered session of a person with this role, restored with a quiet workspace. */
export function sessaoComPapel(role: string, status = 'available') {
  return [
    http.post(`${API}/auth/refresh`, () => HttpResponse.json(tokens(1))),
    http.get(`${API}/auth/session`, () => HttpResponse.json({ user: { ...usuario, role }, access: { accountStatus: 'active' } })),
    ...sessaoValida.slice(1),
    ...leiturasDoWorkspace(status),
  ];
}

/** The application context alone, for hooks tested outside the whole client. */
export function comAplicacao(sessao: Sessao, consultas: QueryClient) {
  return function Envoltorio({ children }: { children: ReactNode }) {
    return (
      <ContextoDaAplicacao.Provider value={{ config, sessao, consultas }}>
        <QueryClientProvider client={consultas}>{children}</QueryClientProvider>
      </ContextoDaAplicacao.Provider>
    );
  };
}
