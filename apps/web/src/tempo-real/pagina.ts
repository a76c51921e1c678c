import { z } from 'zod';
import type { Sessao } from '../sessao/sessao';
import { FluxoDeTempoReal } from './fluxo';

const porSessao = new WeakMap<Sessao, FluxoDeTempoReal>();

/** The one stream of the page's session; screens subscribe to it, never open their own. */
export function fluxoDaSessao(sessao: Sessao): FluxoDeTempoReal {
  let fluxo = porSessao.get(sessao);
  if (!fluxo) {
    fluxo = new FluxoDeTempoReal({
      url: `${sessao.api.baseUrl}/realtime/stream`,
      token: sessao.tokens.getAccessToken,
      renovarSessao: () => sessao.api.get('/auth/session', z.unknown()),
    });
    porSessao.set(sessao, fluxo);
  }
  return fluxo;
}
