import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll } from 'vitest';

export const API = 'http://api.teste';

export const usuario = {
  id: 'u-1',
  companyId: 'c-1',
  name: 'Marina Souza',
  email: 'marina@padaria.com.br',
  role: 'manager',
  avatarUrl: null,
  createdAt: '2026-01-02T10:00:00Z',
};

export const empresa = { id: 'c-1', name: 'Padaria Bom Dia', createdAt: '2026-01-01T00:00:00Z' };

export const permissoes = {
  userId: 'u-1',
  companyId: 'c-1',
  role: 'manager',
  managerial: true,
  permissions: {},
};

export function tokens(n: number) {
  return { accessToken: `acesso-${n}`, refreshToken: `refresh-${n}`, expiresAt: '2030-01-01T00:00:00Z', user: usuario };
}

/** The three reads of a restore, answering a valid session. */
export const sessaoValida = [
  http.get(`${API}/auth/session`, () => HttpResponse.json({ user: usuario, access: { accountStatus: 'active' } })),
  http.get(`${API}/companies/me`, () => HttpResponse.json(empresa)),
  http.get(`${API}/me/permissions`, () => HttpResponse.json(permissoes)),
];

export const servidor = setupServer();

/** Starts MSW for the file; every unhandled request is a test failure. */
export function usarServidor() {
  beforeAll(() => servidor.listen({ onUnhandledRequest: 'error' }));
  afterEach(() => servidor.resetHandlers());
  afterAll(() => servidor.close());
}

/** What the workspace shell reads in the background, answering a quiet workspace. */
export function leiturasDoWorkspace(status = 'available') {
  return [
    http.get(`${API}/users/me`, () => HttpResponse.json({ ...usuario, status })),
    http.post(`${API}/presence/heartbeat`, () => new HttpResponse(null, { status: 204 })),
    http.get(`${API}/acesso-as-conversas/minha`, () => HttpResponse.json({ revisao: 1 })),
    http.get(`${API}/visibilidade/minha`, () => HttpResponse.json({ revisao: 1 })),
    http.get(`${API}/empresa/propriedade`, () => HttpResponse.json({ pendente: null })),
    http.get(`${API}/empresas`, () => HttpResponse.json({ empresas: [], externas: [] })),
    ...leiturasDosAvisos(),
    ...leiturasDaCaixa(),
  ];
}

/** The inbox's reads (started with the shell), answering an empty inbox and a stream that stays quiet. */
export function leiturasDaCaixa(conversas: unknown[] = []) {
  return [
    http.get(`${API}/conversations`, () => HttpResponse.json(conversas)),
    http.get(`${API}/conversations/resumo-de-acesso`, () => HttpResponse.json({ visiveis: conversas.length })),
    http.get(`${API}/etiquetas/disponiveis`, () => HttpResponse.json([])),
    http.get(`${API}/empresa/recursos`, () => HttpResponse.json([{ chave: 'filas', ligado: true }])),
    http.get(`${API}/whatsapp/connection`, () => HttpResponse.json({ id: 'w-1', status: 'ACTIVE' })),
    http.get(`${API}/whatsapp/pagamento-meta`, () => HttpResponse.json({ wabas: [], acessoFinanceiro: false, links: {}, lembrete: { pendente: false } })),
    http.get(`${API}/realtime/stream`, () => new HttpResponse(new ReadableStream(), { headers: { 'Content-Type': 'text/event-stream' } })),
    // The conversation's context asks whether the loss analysis is on.
    http.get(`${API}/analise-de-perdas/config`, () => HttpResponse.json({ enabled: false })),
  ];
}

/** The attention signals' reads (agenda, news, banners, pop-ups), answering nothing pending. */
export function leiturasDosAvisos() {
  return [
    http.get(`${API}/agenda/upcoming`, () => HttpResponse.json([])),
    http.get(`${API}/platform-notifications`, () => HttpResponse.json({ items: [], page: 1, totalPages: 1, unreadCount: 0 })),
    http.get(`${API}/platform-notifications/banners`, () => HttpResponse.json([])),
    http.get(`${API}/system-popups/active`, () => HttpResponse.json([])),
  ];
}
