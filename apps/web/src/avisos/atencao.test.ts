import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AvisoDeAtencao } from '../conversas/store';
import { AlertasDeConversa, dispararLembrete, type Ambiente } from './atencao';
import { CARTOES_VISIVEIS, PilhaDeCartoes } from './cartoes';
import type { Lembrete } from './lembretes';
import type { EstadoDaJanela, PreferenciaDeNotificacao } from './regras';

const aviso = (n: number, extra: Partial<AvisoDeAtencao> = {}): AvisoDeAtencao => ({
  chave: `espera:conv-${n}:2026-12-15T13:00:${String(n).padStart(2, '0')}Z`,
  conversationId: `conv-${n}`,
  titulo: `Cliente ${n} aguardando`,
  regra: null,
  texto: null,
  at: null,
  origem: 'espera',
  papel: null,
  href: `/onboarding/app/inbox/conv-${n}`,
  ...extra,
});

const lembrete: Lembrete = {
  chave: 'agd-visita:2026-12-15T13:05:00.000Z:15',
  horario: Date.parse('2026-12-15T12:50:00.000Z'),
  evento: { id: 'agd-visita', title: 'Visita técnica', startAt: '2026-12-15T13:05:00.000Z', allDay: false, reminderMinutes: 15, status: 'scheduled' },
};

function ambiente(preferencia: PreferenciaDeNotificacao, janela: EstadoDaJanela, som = true) {
  const sons = vi.fn();
  const notificacoes = vi.fn();
  const a: Ambiente = {
    preferencia: () => preferencia,
    somLigado: () => som,
    janela: () => janela,
    permissao: () => 'granted',
    tocar: sons,
    notificar: notificacoes,
  };
  return { a, sons, notificacoes };
}

const FRENTE = { visivel: true, focada: true };
const ATRAS = { visivel: true, focada: false };

describe('conversation alerts', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('a burst of 30 notices plays once, shows three cards and "+27", notifies three and sums up the rest', () => {
    const { a, sons, notificacoes } = ambiente('background', ATRAS);
    const pilha = new PilhaDeCartoes();
    const alertas = new AlertasDeConversa(a, pilha);
    const lista = Array.from({ length: 30 }, (_, i) => aviso(30 - i)); // newest first, as the store lists them
    alertas.receber(lista);
    alertas.receber(lista);
    alertas.receber([aviso(31), ...lista]);

    expect(sons).toHaveBeenCalledTimes(2);
    expect(pilha.atuais()).toHaveLength(31);
    expect(pilha.atuais().slice(0, CARTOES_VISIVEIS).map((c) => c.id)).toEqual([aviso(31), aviso(30), aviso(29)].map((x) => x.chave));
    expect(notificacoes.mock.calls.map(([n]) => n.titulo)).toEqual([
      'Controle de Espera',
      'Controle de Espera',
      'Controle de Espera',
      'Vorlane',
      'Controle de Espera',
    ]);
    expect(notificacoes.mock.calls[0]![0]).toEqual({ titulo: 'Controle de Espera', corpo: 'Cliente 1 aguardando', tag: aviso(1).chave });
    expect(notificacoes.mock.calls[3]![0].corpo).toBe('Mais 27 avisos de atendimento');

    vi.advanceTimersByTime(12_000);
    expect(pilha.atuais()).toEqual([]);
  });

  it('a card under the pointer waits, and closes after the rest of its time once left', () => {
    const pilha = new PilhaDeCartoes();
    new AlertasDeConversa(ambiente('always', FRENTE).a, pilha).receber([aviso(1)]);
    vi.advanceTimersByTime(10_000);
    pilha.pausar(aviso(1).chave);
    vi.advanceTimersByTime(60_000);
    expect(pilha.atuais()).toHaveLength(1);
    pilha.retomar(aviso(1).chave);
    vi.advanceTimersByTime(1_999);
    expect(pilha.atuais()).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(pilha.atuais()).toEqual([]);
  });

  it.each<[string, PreferenciaDeNotificacao, EstadoDaJanela, boolean, { som: number; cartoes: number; notificacoes: number }]>([
    ['in front, background only', 'background', FRENTE, true, { som: 1, cartoes: 1, notificacoes: 0 }],
    ['behind another program', 'background', ATRAS, true, { som: 1, cartoes: 1, notificacoes: 1 }],
    ['"Nunca" still sounds', 'never', ATRAS, true, { som: 1, cartoes: 0, notificacoes: 0 }],
    ['"Sempre" in front', 'always', FRENTE, true, { som: 1, cartoes: 1, notificacoes: 1 }],
    ['sound off', 'always', FRENTE, false, { som: 0, cartoes: 1, notificacoes: 1 }],
  ])('%s', (_caso, preferencia, janela, som, esperado) => {
    const { a, sons, notificacoes } = ambiente(preferencia, janela, som);
    const pilha = new PilhaDeCartoes();
    new AlertasDeConversa(a, pilha).receber([aviso(1, { papel: 'gestao' })]);
    expect({ som: sons.mock.calls.length, cartoes: pilha.atuais().length, notificacoes: notificacoes.mock.calls.length }).toEqual(esperado);
    for (const c of pilha.atuais()) expect(c).toMatchObject({ rotulo: 'Controle de Espera · gestão', destino: '/onboarding/app/inbox/conv-1' });
  });
});

describe('a due reminder', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it.each<[string, PreferenciaDeNotificacao, EstadoDaJanela, boolean, { som: number; cartoes: number; notificacoes: number }]>([
    ['in front, background only: a card, no notification', 'background', FRENTE, true, { som: 1, cartoes: 1, notificacoes: 0 }],
    ['hidden, background only: both', 'background', { visivel: false, focada: false }, true, { som: 1, cartoes: 1, notificacoes: 1 }],
    ['"Nunca": only the sound', 'never', ATRAS, true, { som: 1, cartoes: 0, notificacoes: 0 }],
    ['sound off: silent', 'background', ATRAS, false, { som: 0, cartoes: 1, notificacoes: 1 }],
  ])('%s', (_caso, preferencia, janela, som, esperado) => {
    const { a, sons, notificacoes } = ambiente(preferencia, janela, som);
    const pilha = new PilhaDeCartoes();
    dispararLembrete(lembrete, a, pilha, Date.parse('2026-12-15T13:00:00.000Z'));
    expect({ som: sons.mock.calls.length, cartoes: pilha.atuais().length, notificacoes: notificacoes.mock.calls.length }).toEqual(esperado);
    for (const [n] of notificacoes.mock.calls) expect(n).toMatchObject({ titulo: 'Lembrete: Visita técnica', tag: 'agd-visita' });
    vi.advanceTimersByTime(9_000);
    expect(pilha.atuais()).toEqual([]);
  });
});
