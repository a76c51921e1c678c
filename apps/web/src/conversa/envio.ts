// Sending from the chat screen: the optimistic bubble under its send key, the post, and the retry with the same key.
import { useMemo } from 'react';
import { useApi } from '../api/useApi';
import type { Mensagem } from '../conversas/api';
import type { ArmazemDeConversas } from '../conversas/store';
import { useArmazemDeConversas } from '../conversas/useConversas';
import { requisicoesDaConversa, type RequisicoesDaConversa } from './api';
import { chavesDeEnvioDaPagina, envioDeMidia, envioDeModelo, novaChaveDeEnvio } from './chavesDeEnvio';
import { locais, type Citacao } from './locais';
import type { OrigemDoEnvio } from './origemDoEnvio';

export interface Envios {
  texto(conversa: string, texto: string, origem: OrigemDoEnvio, citacao?: Citacao | null): Promise<void>;
  reenviar(conversa: string, m: Mensagem): Promise<void>;
  midia(conversa: string, arquivo: File, legenda: string): Promise<void>;
  modelo(conversa: string, templateId: string, variaveis: string[]): Promise<void>;
}

type PedidosDeEnvio = Pick<RequisicoesDaConversa, 'enviarTexto' | 'enviarMidia' | 'enviarModelo'>;

export function criarEnvios(armazem: ArmazemDeConversas, pedidos: PedidosDeEnvio): Envios {
  async function postar(conversa: string, m: Mensagem) {
    const chave = m.chaveDeEnvio ?? m.id;
    try {
      const { id } = await pedidos.enviarTexto({ conversationId: conversa, text: m.content, origem: String(m.bruta.origem ?? 'human'), chaveDeEnvio: chave });
      armazem.acertarEnvio(conversa, chave, { id });
    } catch {
      armazem.acertarEnvio(conversa, chave, 'failed');
    }
  }

  return {
    async texto(conversa, texto, origem, citacao) {
      const chave = novaChaveDeEnvio();
      // The quote lives on this device only, under the send key that survives the id's replacement.
      if (citacao) locais.mudar(chave, { citacao });
      const m: Mensagem = {
        id: chave,
        sender: 'seller',
        content: texto,
        timestamp: new Date().toISOString(),
        deliveryStatus: 'sending',
        chaveDeEnvio: chave,
        pendente: true,
        bruta: { origem },
      };
      armazem.acrescentarEnviada(conversa, m);
      armazem.mostrarEnvio(conversa, texto);
      await postar(conversa, m);
    },

    async reenviar(conversa, m) {
      if (m.deliveryStatus !== 'failed' || !m.chaveDeEnvio) return;
      armazem.acertarEnvio(conversa, m.chaveDeEnvio, 'sending');
      await postar(conversa, m);
    },

    // Media and templates have no optimistic bubble: the stream's message.sent brings the stored copy.
    async midia(conversa, arquivo, legenda) {
      const envio = envioDeMidia(conversa, arquivo, legenda);
      await pedidos.enviarMidia(conversa, arquivo, legenda, chavesDeEnvioDaPagina.chave(envio));
      chavesDeEnvioDaPagina.esquecer(envio);
      armazem.mostrarEnvio(conversa, legenda || `📎 ${arquivo.name}`);
    },

    async modelo(conversa, templateId, variaveis) {
      const envio = envioDeModelo(conversa, templateId, variaveis);
      await pedidos.enviarModelo({ conversationId: conversa, templateId, variables: variaveis, chaveDeEnvio: chavesDeEnvioDaPagina.chave(envio) });
      chavesDeEnvioDaPagina.esquecer(envio);
      armazem.marcarObsoletas();
    },
  };
}

/** The page's sends through its conversation store. */
export function useEnvios(): Envios {
  const api = useApi();
  const armazem = useArmazemDeConversas();
  return useMemo(() => criarEnvios(armazem, requisicoesDaConversa(api)), [armazem, api]);
}

/** Forgets the key of a media or template send the person gave up on. */
export const descartarMidia = (conversa: string, arquivo: File, legenda: string) => chavesDeEnvioDaPagina.esquecer(envioDeMidia(conversa, arquivo, legenda));
export const descartarModelo = (conversa: string, templateId: string, variaveis: string[]) =>
  chavesDeEnvioDaPagina.esquecer(envioDeModelo(conversa, templateId, variaveis));
