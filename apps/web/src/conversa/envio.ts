// Sending from the chat screen: the optimistic bubble under its send key, the post, and the retry with the same key.
import { useMemo } from 'react';
import { useApi } from '../api/useApi';
import type { Mensagem } from '../conversas/api';
import type { ArmazemDeConversas } from '../conversas/store';
import { useArmazemDeConversas } from '../conversas/useConversas';
import { requisicoesDaConversa, type RequisicoesDaConversa } from './api';
import { chaveDaNovaTentativa, chavesDeEnvioDaPagina, envioDeMidia, envioDeModelo, novaChaveDeEnvio } from './chavesDeEnvio';
import { chaveLocal, locais, type Citacao } from './locais';
import { reenviavel } from './mensagem';
import type { OrigemDoEnvio } from './origemDoEnvio';

export interface Envios {
  texto(conversa: string, texto: string, origem: OrigemDoEnvio, citacao?: Citacao | null): Promise<void>;
  reenviar(conversa: string, m: Mensagem): Promise<void>;
  midia(conversa: string, arquivo: File, legenda: string): Promise<void>;
  modelo(conversa: string, templateId: string, variaveis: string[]): Promise<void>;
}

type PedidosDeEnvio = Pick<RequisicoesDaConversa, 'enviarTexto' | 'enviarMidia' | 'enviarModelo'>;

const bolhaPendente = (chave: string, content: string): Omit<Mensagem, 'bruta'> => ({
  id: chave,
  sender: 'seller',
  content,
  timestamp: new Date().toISOString(),
  deliveryStatus: 'sending',
  chaveDeEnvio: chave,
  pendente: true,
});

export function criarEnvios(armazem: ArmazemDeConversas, pedidos: PedidosDeEnvio): Envios {
  // What this device keeps of sends and messages is the signed-in person's only.
  const daPessoa = () => {
    chavesDeEnvioDaPagina.paraPessoa(armazem.pessoaAtual);
    locais.paraPessoa(armazem.pessoaAtual);
  };
  async function postar(conversa: string, m: Mensagem) {
    const chave = m.chaveDeEnvio ?? m.id;
    try {
      const { id } = await pedidos.enviarTexto({ conversationId: conversa, text: m.content, origem: String(m.bruta.origem ?? 'human'), chaveDeEnvio: chave });
      armazem.acertarEnvio(conversa, chave, { id });
    } catch {
      armazem.acertarEnvio(conversa, chave, 'failed');
    }
  }

  async function texto(conversa: string, texto: string, origem: string, citacao?: Citacao | null, chave = novaChaveDeEnvio()) {
      daPessoa();
      // The quote lives on this device only, under the send key that survives the id's replacement.
      if (citacao) locais.mudar(chave, { citacao });
      const m: Mensagem = { ...bolhaPendente(chave, texto), bruta: { origem } };
      armazem.acrescentarEnviada(conversa, m);
      armazem.mostrarEnvio(conversa, texto);
      await postar(conversa, m);
  }

  return {
    texto: (conversa, t, origem, citacao) => texto(conversa, t, origem, citacao),

    async reenviar(conversa, m) {
      if (!reenviavel(m)) return;
      const chave = chaveDaNovaTentativa(m);
      if (chave === m.chaveDeEnvio) {
        armazem.acertarEnvio(conversa, chave, 'sending');
        await postar(conversa, m);
        return;
      }
      // The failed message stays as the platform keeps it; the retry is a message of its own.
      locais.mudar(chaveLocal(m), { reenviada: true });
      await texto(conversa, m.content, String(m.bruta.origem ?? 'human'), null, chave);
    },

    // The bubble shows at once under the upload's key, which lives until the stored copy replaces the
    // bubble: a second click meanwhile (the stream reconnecting, a slow answer) repeats the same key.
    async midia(conversa, arquivo, legenda) {
      daPessoa();
      const envio = envioDeMidia(conversa, arquivo, legenda);
      const chave = chavesDeEnvioDaPagina.chave(envio);
      const previa = legenda || `📎 ${arquivo.name}`;
      armazem.acrescentarEnviada(conversa, { ...bolhaPendente(chave, previa), bruta: { messageType: 'midia' } });
      try {
        const { id } = await pedidos.enviarMidia(conversa, arquivo, legenda, chave);
        armazem.acertarEnvio(conversa, chave, { id });
      } catch (e) {
        // The composer keeps the file and says why; the person retries from there.
        armazem.descartarEnviada(conversa, chave);
        throw e;
      }
      armazem.mostrarEnvio(conversa, previa);
      const janela = await armazem.buscarMensagens(conversa).catch(() => null);
      if (janela?.itens.some((m) => !m.pendente && m.chaveDeEnvio === chave)) chavesDeEnvioDaPagina.esquecer(envio);
    },

    async modelo(conversa, templateId, variaveis) {
      daPessoa();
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
