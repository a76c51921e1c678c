// The wizard's writes: a draft created on the first save, updated on the later ones.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useApi } from '../../api/useApi';
import { chavesDeAgentes, requisicoesDeAgentes, type Agent } from '../api';
import type { Formulario } from './formulario';

export interface PedidoDeSalvamento {
  id: string | null;
  formulario: Formulario;
  confirmarModoGarantido: boolean;
}

export function useSalvarAgente() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: ({ id, formulario, confirmarModoGarantido }: PedidoDeSalvamento): Promise<Agent> => {
      const p = requisicoesDeAgentes(api);
      // The agents' writer leaves empty fields out of a new agent and clears them in an update.
      return id ? p.atualizar(id, formulario, confirmarModoGarantido) : p.criar(formulario);
    },
    onSuccess: () => consultas.invalidateQueries({ queryKey: chavesDeAgentes.todas }),
  });
}
