import type { QueryClient } from '@tanstack/react-query';
import { createContext, useContext, useSyncExternalStore } from 'react';
import type { ClientConfig } from './config';
import type { Sessao } from '../sessao/sessao';
import type { EstadoDaSessao } from '../sessao/store';

export interface Aplicacao {
  config: ClientConfig;
  sessao: Sessao;
  consultas: QueryClient;
}

export const ContextoDaAplicacao = createContext<Aplicacao | null>(null);

export function useAplicacao(): Aplicacao {
  const app = useContext(ContextoDaAplicacao);
  if (!app) throw new Error('useAplicacao fora da aplicação');
  return app;
}

export function useEstadoDaSessao(): EstadoDaSessao {
  const { store } = useAplicacao().sessao;
  return useSyncExternalStore(store.subscribe, store.getState);
}
