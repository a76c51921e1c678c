// The customer import's reads and writes: the preview of a file and the simple import.
import { useMutation, useQueryClient, type QueryClient } from '@tanstack/react-query';
import { z } from 'zod';
import { raizes } from '../api/chaves';
import { useApi } from '../api/useApi';
import { marcarClientesComoVelhos } from '../clientes/api';
import { TEMPO_DAS_GRAVACOES_MS } from './leitor';
import type { Coluna } from './mapeamento';


const esquemaDoAlvo = z.union([
  z.object({ tipo: z.literal('telefone') }),
  z.object({ tipo: z.literal('nome') }),
  z.object({ tipo: z.literal('campo'), chave: z.string() }),
  z.null(),
]);
const esquemaDaPrevia = z.object({
  totalDeLinhas: z.number(),
  separador: z.string(),
  amostra: z.array(z.array(z.string())),
  mapeamento: z.array(z.object({ indice: z.number(), coluna: z.string(), alvo: esquemaDoAlvo.catch(null) })),
  semDestino: z.array(z.string()),
  problemas: z.array(z.object({ coluna: z.string(), motivo: z.string(), linhas: z.array(z.number()) })),
});

const esquemaDoResultado = z.object({
  criados: z.number(),
  atualizados: z.number(),
  valoresGravados: z.number(),
  problemas: z.array(z.object({ linha: z.number(), motivo: z.string() })),
  interrompida: z.boolean(),
});

export interface PedidoDaImportacao {
  texto: string;
  mapeamento: Coluna[];
  limparVazios: boolean;
  aoInvalido: 'ignorar' | 'parar';
}

export function usePreviaDoArquivo() {
  const api = useApi();
  return useMutation({ mutationFn: (texto: string) => api.post('/dados-do-cliente/clientes/importar/previa', { texto }, esquemaDaPrevia) });
}

export function useImportarClientes() {
  const api = useApi();
  const consultas = useQueryClient();
  return useMutation({
    mutationFn: (pedido: PedidoDaImportacao) =>
      api.request({ method: 'POST', path: '/dados-do-cliente/clientes/importar', body: pedido, tempoLimiteMs: TEMPO_DAS_GRAVACOES_MS }, esquemaDoResultado),
    // Without an answer the platform may have written some rows: the list is read again either way.
    onSettled: () => marcarImportadosComoVelhos(consultas),
  });
}

/**
 * Imported customers show in the customers' lists and records and in the CRM's. The CRM reads this folder's file
 * reader, so it is asked by its roots here rather than imported back (the advanced import, in its own folder, calls
 * the CRM's `marcarCrmComoVelho`).
 */
export const marcarImportadosComoVelhos = (consultas: QueryClient) =>
  Promise.all([marcarClientesComoVelhos(consultas), ...[raizes.dadosDoCliente, raizes.crm, raizes.contextoDoCliente].map((raiz) => consultas.invalidateQueries({ queryKey: [raiz] }))]);
