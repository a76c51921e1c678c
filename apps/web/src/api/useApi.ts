// The one way a hook reaches the request object: the signed-in session's ApiClient.
import { useAplicacao } from '../aplicacao/contexto';
import type { ApiClient } from './cliente';

export const useApi = (): ApiClient => useAplicacao().sessao.api;
