import { z } from 'zod';
import type { Sessao } from '../sessao/sessao';
import type { SessionStore } from '../sessao/store';
import { CorrenteDeTempoReal } from './corrente';

const porSessao = new WeakMap<Sessao, CorrenteDeTempoReal>();

/** The one stream of the page's session; screens subscribe to it, never open their own. */
export function correnteDaSessao(sessao: Sessao): CorrenteDeTempoReal {
  let corrente = porSessao.get(sessao);
  if (!corrente) {
    corrente = new CorrenteDeTempoReal({
      url: `${sessao.api.baseUrl}/realtime/stream`,
      token: sessao.tokens.getAccessToken,
      renovarSessao: () => sessao.api.get('/auth/session', z.unknown()),
    });
    reiniciarComASessao(corrente, sessao.store);
    porSessao.set(sessao, corrente);
  }
  return corrente;
}

/**
 * Signing out or in as another person resets the stream: nothing of one person's connection or seen
 * ids carries over to the next, and every subscriber stays.
 */
export function reiniciarComASessao(corrente: CorrenteDeTempoReal, store: SessionStore): () => void {
  const pessoa = () => {
    const { status, user } = store.getState();
    return status === 'autenticado' ? (user?.id ?? null) : null;
  };
  let atual = pessoa();
  return store.subscribe(() => {
    const nova = pessoa();
    if (nova === atual) return;
    atual = nova;
    corrente.reiniciar();
  });
}
