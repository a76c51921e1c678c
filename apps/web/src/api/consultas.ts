import { QueryClient } from '@tanstack/react-query';
import { ApiError } from './erros';

const SEM_NOVA_TENTATIVA = [401, 403, 404];

export function deveRepetirLeitura(falhas: number, erro: unknown): boolean {
  if (erro instanceof ApiError && erro.status !== null && SEM_NOVA_TENTATIVA.includes(erro.status)) return false;
  return falhas < 2;
}

export function criarQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: { staleTime: 30_000, refetchOnWindowFocus: false, retry: deveRepetirLeitura },
      mutations: { retry: false },
    },
  });
}
