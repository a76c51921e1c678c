// Send keys (`chaveDeEnvio`): the platform stores one message per key, so a repeat never sends twice.

/** A text's temporary id and key: the time keeps them readable, the random part keeps two in one millisecond apart. */
export function novaChaveDeEnvio(agora = Date.now()): string {
  return `pending_${agora.toString(36)}_${crypto.randomUUID()}`;
}

/**
 * The key of a retry: a send the platform never named (its id is still the key) repeats its key, so a
 * first attempt that did get through is not sent twice; one the platform stored and then marked failed
 * needs a new key, since the old one names that failed message.
 */
export function chaveDaNovaTentativa(m: { id: string; chaveDeEnvio: string | null; pendente: boolean }, agora = Date.now()): string {
  return m.pendente && m.chaveDeEnvio !== null && m.id === m.chaveDeEnvio ? m.chaveDeEnvio : novaChaveDeEnvio(agora);
}

/**
 * Keys of media and template sends, by what is being sent: a retry after a failure or a time-out
 * reuses the key, so the platform answers the first outcome instead of sending (and billing) twice.
 * A key is forgotten only when its send succeeded or the person discarded it.
 */
export class ChavesDeEnvioGuardadas {
  private readonly porEnvio = new Map<string, string>();
  private dono: string | null = null;

  /** Keys belong to the person who sent: another one on this page starts afresh. */
  paraPessoa(pessoa: string | null): void {
    if (pessoa === this.dono) return;
    this.dono = pessoa;
    this.porEnvio.clear();
  }

  chave(envio: string): string {
    let chave = this.porEnvio.get(envio);
    if (!chave) this.porEnvio.set(envio, (chave = novaChaveDeEnvio()));
    return chave;
  }

  esquecer(envio: string): void {
    this.porEnvio.delete(envio);
  }
}

export const envioDeMidia = (conversa: string, arquivo: { name: string; size: number; lastModified: number }, legenda: string) =>
  JSON.stringify(['midia', conversa, arquivo.name, arquivo.size, arquivo.lastModified, legenda]);

export const envioDeModelo = (conversa: string, modelo: string, variaveis: readonly string[]) =>
  JSON.stringify(['modelo', conversa, modelo, variaveis]);

export const chavesDeEnvioDaPagina = new ChavesDeEnvioGuardadas();
